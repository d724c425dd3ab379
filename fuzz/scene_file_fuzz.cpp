// A fuzzed scene file: it builds, or it is refused with a SceneError; nothing else may happen.
#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto engine = cl::fuzz::make_engine(cl::fuzz::assets_dir());
    try {
        cl::StagedScene staged = cl::stage_scene_text(*engine, cl::fuzz::text_of(data, size), "fuzzed.json");
    } catch (const cl::SceneError& e) {
        // the error must print (a log line, the runner's answer)
        (void)nlohmann::json(e.what()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
