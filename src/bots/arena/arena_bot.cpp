#include "bots/arena/arena_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "levels/arena/drav_l2_player_cont.h"
#include "levels/arena/lvl2_player_ai.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace cl {

namespace {
constexpr float kTouch = 0.65f;    // centres this near: the bodies meet
constexpr float kStand = 1.3f;     // further than this the target is out of the kick's reach
constexpr float kCrowd = 2.0f;     // another fighter this near is about to kick too
constexpr int kMaxCrowd = 2;       // ... and this many of them end a fight
constexpr float kLead = 1.0f;      // a fight is worth starting when the next fighter is this much further off
constexpr float kWeak = 2.0f;      // metres a full health bar counts for when picking the target
constexpr float kBold = 0.5f;      // below this much of its own bar it only runs
constexpr float kEdge = 2.5f;      // this near the arena's edge the run turns round the arena
constexpr float kClear = 1.2f;     // from a crate's or pillar's side
constexpr float kStuck = 0.5f;     // running and not leaving a circle this wide ...
constexpr int kPinnedFrames = 20;  // ... for this long: hemmed in
constexpr int kFleeFrames = 30;    // a run lasts at least this long (plus up to half again)
constexpr int kUnhurtFrames = 45;  // the target's bar holding this long: the kicks go to someone else
constexpr int kNudgeFrames = 4;    // a step into the target; a single frame of stick moves nothing

glm::vec2 flat(const glm::vec3& p) {
    return {p.x, p.z};
}

float health(const lvl2playerAi& f) {
    return f.img ? f.img->fill_amount() : 1.0f;
}

bool standing(const lvl2playerAi& f) {
    return !f.die && health(f) > 0.0f;
}

// Away from the fighters; near the edge round the arena (spin picks the way) rather than into a wall or
// a corner; clear of crates and pillars.
glm::vec2 way_out(Engine& e, glm::vec2 me, glm::vec2 away, glm::vec2 half, float spin) {
    glm::vec2 run = glm::length(away) > 1e-4f ? glm::normalize(away) : glm::vec2{0.0f};
    const glm::vec2 room = half - glm::abs(me);
    const float near = glm::clamp((kEdge - std::min(room.x, room.y)) / kEdge, 0.0f, 1.0f);
    if (near > 0.0f) {
        const glm::vec2 out = glm::normalize(me);
        run += near * (spin * glm::vec2{-out.y, out.x} - 0.5f * out);
    }
    for (NavMeshObstacle* o : e.find_objects_of_type<NavMeshObstacle>()) {
        const glm::vec2 at = flat(o->transform().position());
        const glm::vec2 h = 0.5f * flat(o->transform().lossy_scale());
        const glm::vec2 off = me - glm::clamp(me, at - h, at + h);
        const float d = glm::length(off);
        if (d < kClear && d > 0.0f) run += off / d * ((kClear - d) / kClear);
    }
    return glm::length(run) > 1e-4f ? glm::normalize(run) : glm::vec2{spin, 0.0f};
}
}  // namespace

ArenaBot::ArenaBot(Drav_L2_PlayerCont& player) : player_(&player) {}

void ArenaBot::start(BotContext& c) {
    if (!c.hands.tap("UiManager.btnstart2") && !c.hands.tap("UiManager.offlevel2Guide")) LevelBot::start(c);
}

void ArenaBot::steer(BotContext& c) {
    Drav_L2_PlayerCont* p = player_.get();
    if (!p || c.lose) {
        c.hands.stick(std::nullopt);
        return;
    }
    const glm::vec2 me = flat(p->transform().position());
    std::vector<lvl2playerAi*> fighters;
    for (lvl2playerAi* f : c.engine.find_objects_of_type<lvl2playerAi>())
        if (standing(*f)) fighters.push_back(f);
    const auto at = [](const lvl2playerAi* f) { return flat(f->transform().position()); };
    const auto dist = [&](const lvl2playerAi* f) { return glm::distance(me, at(f)); };
    const auto crowd = [&](const lvl2playerAi* t) {
        return std::count_if(fighters.begin(), fighters.end(),
                             [&](const lvl2playerAi* f) { return f != t && dist(f) < kCrowd; });
    };
    const auto aim = [&](lvl2playerAi* f) {
        target_ = f;
        target_bar_ = health(*f);
        unhurt_frames_ = 0;
    };
    const bool bold = (p->img ? p->img->fill_amount() : 1.0f) > kBold;
    if (glm::distance(me, last_at_) > kStuck) {
        last_at_ = me;
        stuck_frames_ = 0;
    }
    const bool pinned = stuck_frames_ >= kPinnedFrames;

    // the fight: step into the target until the bodies meet (the kicks go to the fighter last touched),
    // then stand and kick while it is in reach and the crowd stays thin; hemmed in, fight on regardless
    lvl2playerAi* target = target_.get();
    if (target && standing(*target) && dist(target) <= kStand &&
        (pinned || (bold && crowd(target) < kMaxCrowd))) {
        const float bar = health(*target);
        if (bar < target_bar_) unhurt_frames_ = 0;
        target_bar_ = bar;
        // out of touch, or its bar does not drop (the kicks go to someone touched since): touch it again
        if (dist(target) > kTouch || ++unhurt_frames_ > kUnhurtFrames) {
            unhurt_frames_ = 0;
            nudge_frames_ = kNudgeFrames;
        }
        if (nudge_frames_ > 0) {
            --nudge_frames_;
            touching_ = 0;
            c.hands.stick(glm::normalize(at(target) - me));
        } else {
            c.hands.stick(std::nullopt);
            // a frame after meeting, so the touch has counted
            if (++touching_ > 1 && !p->stay) c.hands.tap("Drav_L2_PlayerCont.kicking");
        }
        return;
    }
    target_ = {};
    if (pinned) stuck_frames_ = 0;

    // the nearest, or the weaker of two about as near, while the next one is still a little way off
    lvl2playerAi* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (lvl2playerAi* f : fighters)
        if (const float s = dist(f) + kWeak * health(*f); s < best_score) {
            best = f;
            best_score = s;
        }
    float next = std::numeric_limits<float>::max();
    for (lvl2playerAi* f : fighters)
        if (f != best) next = std::min(next, dist(f));
    if (flee_frames_ > 0) --flee_frames_;
    if (bold && best && flee_frames_ == 0 && next - dist(best) >= kLead && crowd(best) < kMaxCrowd) {
        if (dist(best) <= kStand) aim(best);
        c.hands.stick(glm::normalize(at(best) - me));
        return;
    }

    // no fight worth having: run, the nearest fighters pushing hardest
    glm::vec2 away{0.0f};
    for (lvl2playerAi* f : fighters) {
        const glm::vec2 off = me - at(f);
        const float d = std::max(glm::length(off), 0.3f);
        away += off / (d * d * d);
    }
    if (flee_frames_ == 0) {
        flee_frames_ = kFleeFrames + c.dice.range(0, kFleeFrames / 2);
        const float side = glm::dot(away, glm::vec2{-me.y, me.x});
        spin_ = side > 0.0f ? 1.0f : side < 0.0f ? -1.0f : (c.dice.value() < 0.5f ? -1.0f : 1.0f);
    }
    // hemmed in against a wall or a crate: kick the way free
    ++stuck_frames_;
    const auto nearest =
        std::min_element(fighters.begin(), fighters.end(),
                         [&](const lvl2playerAi* a, const lvl2playerAi* b) { return dist(a) < dist(b); });
    if (stuck_frames_ >= kPinnedFrames && nearest != fighters.end() && dist(*nearest) <= kStand) {
        aim(*nearest);
        c.hands.stick(glm::normalize(at(*nearest) - me));
        return;
    }
    c.hands.stick(way_out(c.engine, me, away, {p->maxX, p->maxZ}, spin_));
}

}  // namespace cl
