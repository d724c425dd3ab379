#pragma once
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/replay/state_hash.h"

namespace cl {

class Engine;

// A recorded session, one JSON object a line:
//   {"format":"chalkline-input","format_version":1,"version":"0.1.0","seed":7,"prefs":{...}}
//   {"frame":12,"event":"keydown","key":"space"}        keydown, keyup
//   {"frame":40,"event":"down","x":540.0,"y":960.0}     down, move (screen pixels, origin bottom left), up
//   {"frame":41,"event":"axes","x":0.0,"y":1.0}         the device axes; {"event":"axes","release":true}
//   {"frame":90,"event":"press","object":"Canvas/Play"} a button pressed without the pointer
//   {"frame":0,"event":"load","scene":3}                a scene loaded from outside the game
//   {"frame":700,"event":"ad-close"}                    the full-screen ad's close button
//   {"frame":800,"event":"app","state":"background"}    the window lost (or regained) focus
//   {"end":900,"events":7,"check":"...","hash":"..."}
// The first line holds the preferences the run started with.
// An event's frame is the number of app frames run before it was fed (game frames and the frames a
// full-screen ad held the game suspended, see app_frames()): it takes effect in the next one.
// The last line holds the frame the run ended on, the count and FNV-1a of the event lines and of the end
// frame (a damaged or cut file is refused) and the state hash the run ended with.
struct Recording {
    struct Entry {
        std::uint64_t frame = 0;
        InputEvent event;
    };
    std::string version;
    std::uint64_t seed = 0;
    nlohmann::json prefs = nlohmann::json::object();
    std::vector<Entry> events;
    std::uint64_t end_frame = 0;
    std::string hash;
};

// Writes every input event fed to the engine while it lives (it listens to the engine's Input).
class InputRecorder : public InputListener {
public:
    // false from ok() when the file cannot be written
    InputRecorder(Engine& engine, const std::string& path, const std::string& version, std::uint64_t seed,
                  const nlohmann::json& prefs);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return static_cast<bool>(out_); }
    void on_input(const InputEvent& e) override;
    // writes the closing line with the state hash and stops listening; false when the file could not be
    // written
    bool finish();

private:
    Engine& engine_;
    std::ofstream out_;
    Fnv1a check_;
    std::uint64_t count_ = 0;
    bool finished_ = false;
};

// Reads a recording; false with `why` when the file is damaged, cut or from another version.
bool read_recording(std::istream& in, const std::string& version, Recording& out, std::string& why);

// frames of the app loop so far: game frames, and frames run while a full-screen ad suspended the game
std::uint64_t app_frames(Engine& engine);

class PrefsStore;
// Replaces every preference with those of a PrefsStore::to_json() object.
void load_prefs_json(PrefsStore& store, const nlohmann::json& prefs);

// Feeds a recording's events to an engine at the frames they were recorded on.
class InputReplay {
public:
    InputReplay(Engine& engine, const Recording& recording) : engine_(engine), rec_(recording) {}
    // feeds what was recorded before the engine's next frame
    void feed();
    // every frame of the recording has run (the caller runs app frames: a game frame, or the ad's clock
    // while a full-screen ad suspends the game)
    bool done() const;

private:
    Engine& engine_;
    const Recording& rec_;
    std::size_t next_ = 0;
};

}  // namespace cl
