#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace cl {

class Engine;
class InputRecorder;
struct GameOptions;

// the version a recording is stamped with; another version's recording is refused
const char* build_version();

// Starts recording the engine's input to `path` (the seed and the starting preferences in its first line);
// null with a message on `err` when the file cannot be written.
std::unique_ptr<InputRecorder> start_recording(Engine& engine, const std::string& path, std::uint64_t seed,
                                               std::ostream& err);
// Closes the recording and prints "state hash: ..." on `out`; false when the file could not be written.
bool finish_recording(InputRecorder& recorder, Engine& engine, std::ostream& out, std::ostream& err);

// --replay FILE: plays a recording headless and prints its state hash; 0 when it matches the recorded one,
// 1 when the run went elsewhere, 2 when the file is refused.
int run_replay(const GameOptions& options);

// a seed for a run that was given none (the clock; it is written into the recording)
std::uint64_t fresh_seed();

}  // namespace cl
