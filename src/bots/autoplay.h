#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot.h"
#include "platform/core/random.h"
#include "platform/scene/ref.h"

namespace cl {

class Engine;
class LevelPlayer;
class UiManager;

struct AutoplayOptions {
    int cycles = 1;                  // rounds of the ten level slots; 0 plays on until stopped
    bool lose = false;               // the bots lose every try on purpose
    std::uint64_t seed = 1;          // the bots' own dice
    double max_try_seconds = 240.0;  // seconds a try may take before it counts as stuck
    double max_boot_seconds = 60.0;  // from boot or the menu to the first level
};

// One level slot played to its end (won, or out of tries).
struct SlotReport {
    int cycle = 0;
    int slot = 0;
    std::string scene;
    std::string bot;
    bool won = false;
    double game_seconds = 0.0;
    int coins = 0;  // the wallet afterwards
    int lives = 0;  // tries left
};

// Plays the game the way a player would, from boot or the main menu (privacy notice, menu, shop) through
// the level cycle, with the bot of each level. Call tick() before every engine step: it looks at the scene
// and feeds that frame's input.
class Autoplay {
public:
    Autoplay(Engine& engine, AutoplayOptions options);
    ~Autoplay();
    void tick();
    bool finished() const { return stage_ == Stage::Done; }
    // a try got stuck, a level had no bot or no level was reached; why() says what
    bool failed() const { return !failure_.empty(); }
    const std::string& why() const { return failure_; }
    const std::vector<SlotReport>& slots() const { return slots_; }
    int cycles_done() const { return cycles_done_; }
    // tries that reached their result panel
    int tries_done() const { return tries_done_; }
    // the outcome of the last try that ended
    bool last_try_won() const { return try_won_; }
    // called as each slot and each cycle ends
    std::function<void(const SlotReport&)> on_slot;
    std::function<void(int cycle)> on_cycle;
    // lets go of everything held (leaving attract mode)
    void release();

private:
    enum class Stage { Menus, Level, Result, Leaving, Done };
    void begin_try();
    void play_try();
    void finish_try(bool won);
    void leave_result();
    void arrived();
    void fail(std::string why);
    bool every(int frames) const;

    Engine& engine_;
    AutoplayOptions options_;
    Random dice_;
    BotHands hands_;
    Stage stage_ = Stage::Menus;
    std::unique_ptr<LevelBot> bot_;
    Ref<UiManager> ui_;
    Ref<LevelPlayer> player_;
    bool was_running_ = false;
    bool try_won_ = false;
    unsigned loads_seen_ = 0;
    std::uint64_t frames_in_stage_ = 0;
    double stage_began_ = 0.0;  // real seconds: a paused game must still time out
    SlotReport current_;
    bool slot_open_ = false;
    double slot_began_ = 0.0;
    int failed_tries_ = 0;
    int slots_done_ = 0;
    int tries_done_ = 0;
    int cycles_done_ = 0;
    std::vector<SlotReport> slots_;
    std::string failure_;
};

}  // namespace cl
