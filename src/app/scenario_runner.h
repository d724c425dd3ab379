#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace cl {

class Engine;

// Plays a text script against an engine, one command a line, one answer line per command.
class ScenarioRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    ScenarioRunner(Engine& engine, std::istream& in, std::ostream& out)
        : engine_(engine), in_(in), out_(out) {}
    // runs to the end of the script or until the game quits; exit code 0, or 2 after an error line
    int run();
    // carries out one command line; returns false with `error` set when it cannot be carried out
    bool execute(const std::string& line, std::string& answer, std::string& error);
    // runs n frames of kFrameTime, fewer when the game quits
    void frames(long n);
    // caps the frames this runner will ever run (fuzzing runs many short scripts); unlimited by default
    void set_frame_budget(long frames) { frame_budget_ = frames; }
    bool frames_left() const { return frame_budget_ != 0; }
    Engine& engine() { return engine_; }

    // the longest error an answer carries, in bytes: a refused line is never echoed back whole
    static constexpr std::size_t kMaxErrorBytes = 200;

private:
    bool carry_out(const std::string& line, std::string& answer, std::string& error);
    Engine& engine_;
    std::istream& in_;
    std::ostream& out_;
    long frame_budget_ = -1;
};

}  // namespace cl
