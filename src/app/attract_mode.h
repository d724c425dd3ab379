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
    // real seconds after the player's input ends the demo in which no input reaches the menu: the rest of
    // the click, touch or key press that ended it (its release, a key's repeat, the click after the
    // mouse moved) would otherwise press the button under it
    static constexpr double kSettleSeconds = 0.6;

    explicit AttractMode(Engine& engine);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    // once a frame before the engine steps: the real seconds since the last frame and whether the player
    // gave any input in them
    void frame(double real_dt, bool player_input);
    bool active() const { return bots_ != nullptr; }
    // the window keeps the player's input (presses, releases, moves) from the game: during the demo and
    // while it settles
    bool keeps_input() const { return active() || settle_ > 0.0; }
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
    double settle_ = 0.0;
    std::unique_ptr<Autoplay> bots_;
    nlohmann::json kept_prefs_;
    Ref<GameObject> banner_;
};

}  // namespace cl
