#pragma once

namespace cl {

class Engine;

// One frame of the app: a game frame, or, while a full-screen ad covers the game, only the ad's own
// clock (the game is suspended as a phone suspends the app). real_dt is seconds of wall clock.
void app_frame(Engine& engine, double real_dt);

// After each shown frame of a window: the heap's free pages go back to the system after a scene load (the
// last scene freed its memory in pieces between live objects) and every few seconds (the software GL's
// frame scratch, kept in the heap by the renderer, leaves holes there too).
class FreePageRelease {
public:
    static constexpr double kEverySeconds = 5.0;
    // real_seconds: the wall clock, any origin
    void after_frame(Engine& engine, double real_seconds);

private:
    unsigned loads_seen_ = 0;
    double last_ = 0.0;
};

}  // namespace cl
