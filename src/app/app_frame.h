#pragma once

namespace cl {

class Engine;

// One frame of the app: a game frame, or, while a full-screen ad covers the game, only the ad's own
// clock (the game is suspended as a phone suspends the app). real_dt is seconds of wall clock.
void app_frame(Engine& engine, double real_dt);

}  // namespace cl
