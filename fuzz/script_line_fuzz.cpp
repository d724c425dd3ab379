// A fuzzed scenario script on a fresh engine: every line is answered or refused with an error line.
#include <sstream>

#include "app/scenario_runner.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // the small scenes of the tests: a real level takes seconds to load in this build
    auto engine = cl::fuzz::make_engine(cl::fuzz::fixture_assets_dir());
    std::istringstream in(cl::fuzz::text_of(data, size));
    std::ostringstream out;
    cl::ScenarioRunner runner(*engine, in, out);
    runner.set_frame_budget(240);  // a long wait is a slow input, not a finding
    runner.run();
    return 0;
}
