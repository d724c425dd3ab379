/*
 * Prepares one panel and bursts it. start gives the panel a hidden shattered copy and a landing
 * marker as children, and instantiate_breakGlass later shows that copy in place of the whole
 * panel.
 */
#include "levels/glass_bridge/level_4_glass.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace cl {

void Level_4_Glass::describe(Fields& f) {
    f.field("type", type)
        .field("is_active", is_active)
        .field("pref_glass", pref_glass)
        .field("pref_pos_jump", pref_pos_jump)
        .field("break_glass", break_glass)
        .field("pos_jumping", pos_jumping);
}

std::string Level_4_Glass::check_links() const {
    if (!pref_pos_jump) return "pref_pos_jump: no landing marker";
    if (!game_object().get_component<Collider>()) return "a panel needs a collider to be tapped";
    return {};
}

void Level_4_Glass::start() {
    if (pref_glass) {
        break_glass = engine().instantiate(*pref_glass, &game_object());
        break_glass->transform().set_local_position({0.0f, -1.0f, 0.0f});
        break_glass->set_active(false);
    }
    if (pref_pos_jump) {
        pos_jumping = engine().instantiate(*pref_pos_jump, &game_object());
        pos_jumping->transform().set_local_position({0.0f, -0.48f, 0.0f});
    }
}

void Level_4_Glass::instantiate_breakGlass() {
    // The shattered copy is a child of the panel, so only the panel's own renderer and collider go
    // off below. Deactivating the whole panel object would hide the shards with it.
    if (GameObject* b = break_glass.get()) b->set_active(true);
    if (auto* r = game_object().get_component<MeshRenderer>()) r->set_enabled(false);
    if (auto* c = game_object().get_component<Collider>()) c->set_enabled(false);
}

}  // namespace cl
