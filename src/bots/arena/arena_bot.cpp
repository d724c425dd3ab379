/*
 * Steers by frame count alone: each leg is a run along one side of the square followed by a
 * standing kick. The count advances only in steer, so the pattern pauses whenever the run does.
 */
#include "bots/arena/arena_bot.h"

#include "levels/arena/drav_l2_player_cont.h"

namespace cl {

namespace {
constexpr int kRunFrames = 72;   // 1.2 s along a side
constexpr int kKickFrames = 42;  // the kick, standing
const glm::vec2 kSides[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
}  // namespace

ArenaBot::ArenaBot(Drav_L2_PlayerCont& player) : player_(&player) {}

void ArenaBot::start(BotContext& c) {
    if (!c.hands.tap("UiManager.btnstart2") && !c.hands.tap("UiManager.offlevel2Guide")) LevelBot::start(c);
}

void ArenaBot::steer(BotContext& c) {
    if (!player_ || c.lose) {
        c.hands.stick(std::nullopt);
        return;
    }
    // A leg lasts 72 + 42 = 114 frames. Frame 200 gives leg 1 and at 86, which is inside the
    // second kick.
    const int leg = frame_ / (kRunFrames + kKickFrames);
    const int at = frame_ % (kRunFrames + kKickFrames);
    ++frame_;
    if (at < kRunFrames) {
        c.hands.stick(kSides[leg % 4]);
    } else if (at == kRunFrames) {
        c.hands.stick(std::nullopt);
        c.hands.tap("Drav_L2_PlayerCont.kicking");
    }
}

}  // namespace cl
