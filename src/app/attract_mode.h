#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/scene/ref.h"

namespace cl {

class Autoplay;
class Engine;
class GameObject;

// The shelf demo of the window: after kIdleSeconds without input on the main menu the bots play the
// levels under a "DEMO" banner. Nothing is kept: the store is not committed meanwhile and the player's
// preferences are put back when any key, click, touch or pad button returns the game to the main menu.
class AttractMode {
public:
    static constexpr double kIdleSeconds = 30.0;

    explicit AttractMode(Engine& engine);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    // once a frame before the engine steps: the real seconds since the last frame and whether the player
    // gave any input in them
    void frame(double real_dt, bool player_input);
    bool active() const { return bots_ != nullptr; }
    double idle_seconds() const { return idle_; }

private:
    void begin();
    // back to the player's preferences, and to the main menu unless the window is closing
    void end(bool to_menu = true);
    void show_banner();
    void mute_reports(bool muted);
    bool on_main_menu() const;

    Engine& engine_;
    double idle_ = 0.0;
    std::unique_ptr<Autoplay> bots_;
    nlohmann::json kept_prefs_;
    Ref<GameObject> banner_;
};

}  // namespace cl
