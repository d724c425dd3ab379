#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/random.h"

namespace cl {

class Button;
class Engine;
class GameObject;

// A bot's hands: everything it does goes in through the engine's input, as a person's taps, keys and
// stick would (so a recording of a bot's run replays like any other).
class BotHands {
public:
    explicit BotHands(Engine& engine) : engine_(engine) {}
    // the stick; nullopt lets go
    void stick(std::optional<glm::vec2> axes);
    // a tap on a shown button; false when it cannot be tapped
    bool tap(Button& button);
    // a tap on the shown, interactable button bound to "Type.action"
    bool tap(std::string_view type_dot_action);
    // the pointer, in screen pixels (origin bottom left)
    void pointer_down(glm::vec2 screen);
    void pointer_move(glm::vec2 screen);
    void pointer_up();
    void key_down(const std::string& name);
    void key_up(const std::string& name);
    // a key down and up within one frame: the game sees it pressed that frame
    void key_tap(const std::string& name);
    // a tap within one frame where a world point appears through the main camera; false when it is off screen
    bool tap_world(const glm::vec3& world);
    // the first live button under a shown panel
    bool tap_panel(GameObject* panel);

private:
    Engine& engine_;
};

// What a level's bot is given each frame: the world to look at, its hands, its own dice (never the
// engine's: a bot must not change the game's draws) and whether it is to lose on purpose.
struct BotContext {
    Engine& engine;
    BotHands& hands;
    Random& dice;
    bool lose = false;
};

// Plays the running part of one level: the level flow (start panel, guides, result panels) is the
// LevelRunBot's. Reads only what a player could see or hear from the scene.
class LevelBot {
public:
    virtual ~LevelBot() = default;
    virtual const char* name() const = 0;
    // now and then while the run has not begun (or stopped): tap through the start panel, guides and
    // offers; the default taps the level flow's start panel and first-level guide and turns down offers
    virtual void start(BotContext& c);
    // once a frame while the player's running flag is up, before the engine steps
    virtual void steer(BotContext& c) = 0;
    // the run stopped (caught, won, paused): let go of everything held
    virtual void release(BotContext& c) { c.hands.stick(std::nullopt); }
};

// The bot that plays the loaded scene's level, or null when no bot knows it.
std::unique_ptr<LevelBot> bot_for_scene(Engine& engine);

}  // namespace cl
