/*
 * Plays the bridge from the colours of its panels. watch() runs both before and during the run and
 * stores which side of each pair was lit, so the answer is still there once the hint has gone;
 * steer() then reads that memory for the pair on offer and presses one arrow key per landing.
 * Panels 2k and 2k + 1 of the bridge's list form pair k.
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
}  // namespace

GlassBridgeBot::GlassBridgeBot(Level_4_Controller& bridge) : bridge_(&bridge) {
    safe_side_.assign(bridge.list_glasses.size() / 2, -1);
    looks_.resize(bridge.list_glasses.size());
}

bool GlassBridgeBot::coloured(std::size_t i, int colour) {
    const Level_4_Controller* b = bridge_.get();
    const Level_4_Glass* g = b && i < b->list_glasses.size() ? b->list_glasses[i].get() : nullptr;
    if (!g || colour >= static_cast<int>(b->mats.size())) return false;
    if (looks_.size() <= i) looks_.resize(i + 1);
    const MeshRenderer* r = looks_[i].get();
    // Looks the renderer up again when the remembered one is gone or this place in the list now
    // holds another object.
    if (!r || &r->game_object() != &g->game_object()) {
        looks_[i] = g->game_object().get_component<MeshRenderer>();
        r = looks_[i].get();
    }
    return r && r->color == b->mats[static_cast<std::size_t>(colour)];
}

void GlassBridgeBot::watch() {
    const Level_4_Controller* b = bridge_.get();
    if (!b) return;
    for (std::size_t k = 0; k < safe_side_.size(); ++k) {
        const Level_4_Glass* p = b->list_glasses[2 * k].get();
        const Level_4_Glass* q = b->list_glasses[2 * k + 1].get();
        if (!p || !q) continue;
        const bool p_lit = coloured(2 * k, kHint);
        // Both lit or neither lit tells nothing, so what was learnt earlier stays.
        if (p_lit == coloured(2 * k + 1, kHint)) continue;
        const bool p_is_left = p->transform().position().x <= q->transform().position().x;
        // List order need not be left to right, so position decides. If p is lit but stands on the
        // right, true == false fails and the side is 1.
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
    // Counts frames since landing or the last key, so the ninth is the first that may act.
    if (++wait_frames_ < kFramesToDecide) return;
    if (b->finish_pos && b->finish_pos->active_in_hierarchy()) {
        if (c.hands.tap_world(b->finish_pos->transform().position())) wait_frames_ = 0;
        return;
    }
    for (std::size_t k = 0; k < safe_side_.size(); ++k) {
        if (!coloured(2 * k, kOffered) || !coloured(2 * k + 1, kOffered)) continue;
        int side = safe_side_[k] < 0 ? c.dice.range(0, 2) : safe_side_[k];  // not seen: a guess
        if (c.lose) side = 1 - side;
        c.hands.key_tap(side == 0 ? "left" : "right");
        wait_frames_ = 0;
        return;
    }
}

}  // namespace cl
