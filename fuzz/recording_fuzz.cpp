// A fuzzed recording: read or refused with a reason; what is read replays a few hundred frames on the
// small scenes of the tests.
#include <sstream>

#include "app/app_frame.h"
#include "fuzz_support.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/input_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(cl::fuzz::text_of(data, size));
    cl::Recording rec;
    std::string why;
    if (!cl::read_recording(in, "fuzz", rec, why)) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    auto engine = cl::fuzz::make_engine(cl::fuzz::fixture_assets_dir());
    cl::load_prefs_json(engine->require<cl::PrefsStore>(), rec.prefs);
    cl::InputReplay replay(*engine, rec);
    for (int frames = 0; frames < 300 && !replay.done() && !engine->quit_requested(); ++frames) {
        replay.feed();
        cl::app_frame(*engine, 1.0 / 60.0);
    }
    return 0;
}
