// A fuzzed file as prefs.db: the store opens (or moves it aside), reads, prints and saves.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    // memory-backed when there is such a folder: every save waits for the disk
    static const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    static const fs::path dir = base / ("chalkline-prefs-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "prefs.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        cl::PrefsStore store(dir);
        (void)store.to_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        store.set_int("fuzz", 1);
        store.save();
    }
    {
        cl::PrefsStore again(dir);
        (void)again.to_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    fs::remove_all(dir, ec);
    return 0;
}
