// A fuzzed settings file, read as the game's own file and as the user's file over the real one.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const cl::GameSettings real = cl::Settings::load(cl::fuzz::assets_dir(), {});
    const std::string text = cl::fuzz::text_of(data, size);
    for (bool over_real : {false, true}) {
        cl::GameSettings s = over_real ? real : cl::GameSettings{};
        try {
            cl::Settings::apply(cl::Settings::parse(text, "settings.json"), "settings.json", s);
        } catch (const cl::SettingsError& e) {
            (void)nlohmann::json(e.what()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    return 0;
}
