/*
 * Plays the bridge from what the panels show: each frame the bot notes which panel of a pair has
 * the hint's colour, and on the ninth steer call spent on the ground it acts. An active finish
 * wins over any jump; otherwise the first pair with both panels offered gets the key for its noted
 * side. Watching begins in start() and goes on in steer(), so a hint seen at either time counts.
 */
#include "bots/glass_bridge/glass_bridge_bot.h"

#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
constexpr int kHint = 2, kOffered = 1;  // the bridge's colours: lit by the hint, offered to jump on
constexpr int kFramesToDecide = 9;      // a person looks before jumping

bool coloured(const Level_4_Controller& b, const Level_4_Glass* g, int colour) {
    if (!g || colour >= static_cast<int>(b.mats.size())) return false;
    const auto* r = g->game_object().get_component<MeshRenderer>();
    return r && r->color == b.mats[static_cast<std::size_t>(colour)];
}
}  // namespace

GlassBridgeBot::GlassBridgeBot(Level_4_Controller& bridge) : bridge_(&bridge) {
    // Panels 2k and 2k+1 form pair k; the division rounds down, so an odd last panel belongs to no
    // pair.
    safe_side_.assign(bridge.list_glasses.size() / 2, -1);
}

void GlassBridgeBot::watch() {
    const Level_4_Controller* b = bridge_.get();
    if (!b) return;
    for (std::size_t k = 0; k < safe_side_.size(); ++k) {
        const Level_4_Glass* p = b->list_glasses[2 * k].get();
        const Level_4_Glass* q = b->list_glasses[2 * k + 1].get();
        // Only a pair with exactly one lit panel tells anything; otherwise the earlier note stays,
        // so it outlasts the hint.
        if (!p || !q || coloured(*b, p, kHint) == coloured(*b, q, kHint)) continue;
        const bool p_is_left = p->transform().position().x <= q->transform().position().x;
        const bool p_lit = coloured(*b, p, kHint);
        // If p is lit but stands on the right, true == false gives 1; if p is unlit on the left, q
        // is lit and the result is 1 too.
        safe_side_[k] = p_lit == p_is_left ? 0 : 1;
    }
}

void GlassBridgeBot::start(BotContext& c) {
    watch();  // the hint plays before the run
    if (!c.hands.tap("Level_4_Ui.btn_start")) LevelBot::start(c);
}

void GlassBridgeBot::steer(BotContext& c) {
    Level_4_Controller* b = bridge_.get();
    if (!b) return;
    watch();
    if (b->in_air) {  // the jump is under way: look again once landed
        wait_frames_ = 0;
        return;
    }
    if (++wait_frames_ < kFramesToDecide) return;
    if (b->finish_pos && b->finish_pos->active_in_hierarchy()) {
        // The count restarts only when the tap succeeds, so a failed one is tried again next
        // frame.
        if (c.hands.tap_world(b->finish_pos->transform().position())) wait_frames_ = 0;
        return;
    }
    for (std::size_t k = 0; k < safe_side_.size(); ++k) {
        const Level_4_Glass* p = b->list_glasses[2 * k].get();
        const Level_4_Glass* q = b->list_glasses[2 * k + 1].get();
        if (!coloured(*b, p, kOffered) || !coloured(*b, q, kOffered)) continue;
        int side = safe_side_[k] < 0 ? c.dice.range(0, 2) : safe_side_[k];  // not seen: a guess
        if (c.lose) side = 1 - side;
        c.hands.key_tap(side == 0 ? "left" : "right");
        wait_frames_ = 0;
        return;
    }
}

}  // namespace cl
