#pragma once
#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "platform/core/stop_signals.h"

namespace cl {

class Engine;
class SceneManager;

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
    // the next line of a script, at most kMaxLine bytes; false at its end, or with `error` set when the
    // script cannot be read on (a line too long, a read error)
    static bool next_line(std::istream& in, std::string& line, std::string& error);
    static constexpr std::size_t kMaxLine = 64 * 1024;
    // the build index of a scene named (any case) or given by its index; -1 when the build list has none
    static int scene_index(const SceneManager& scenes, const std::string& name_or_index);
    // runs n frames of kFrameTime, fewer when the game quits
    void frames(long n);
    // caps the frames this runner will ever run (fuzzing runs many short scripts); unlimited by default
    void set_frame_budget(long frames) { frame_budget_ = frames; }
    // false once the budget is spent or a stop signal came
    bool frames_left() const { return frame_budget_ != 0 && !stop_signal(); }
    Engine& engine() { return engine_; }
    // called after each frame the runner runs (a benchmark draws them); none by default
    void set_frame_hook(std::function<void()> hook) { frame_hook_ = std::move(hook); }

    // the longest error an answer carries, in bytes: a refused line is never echoed back whole
    static constexpr std::size_t kMaxErrorBytes = 200;

private:
    bool carry_out(const std::string& line, std::string& answer, std::string& error);
    Engine& engine_;
    std::istream& in_;
    std::ostream& out_;
    long frame_budget_ = -1;
    std::function<void()> frame_hook_;
};

}  // namespace cl
