/*
 * Dresses a contestant once at start: draws one index k, leaves the accessory at k active and
 * switches the others off, then colours shirt and pants from the materials entry with the same
 * index.
 */
#include "levels/red_light/ai_player_accessory_manager.h"

#include "platform/log/log.h"
#include "platform/render/character_rig.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void AIPlayerAccessoryManager::describe(Fields& f) {
    f.field("accessories", accessories).field("materials", materials).field("aiRenderer", aiRenderer);
}

void AIPlayerAccessoryManager::start() {
    if (accessories.empty() || materials.empty() || !aiRenderer) {
        log::warning("Please assign accessories, materials, and the AI Renderer.");
        return;
    }
    const int k = engine().random().range(0, static_cast<int>(accessories.size()));
    // With three accessories and k = 1, entries 0 and 2 are switched off and 1 on; empty entries
    // are skipped.
    for (std::size_t j = 0; j < accessories.size(); ++j)
        if (GameObject* acc = accessories[j].get()) acc->set_active(static_cast<int>(j) == k);
    // an accessory without a colour of its own keeps the default tracksuit
    if (k < static_cast<int>(materials.size())) {
        aiRenderer->shirt = materials[static_cast<std::size_t>(k)];
        aiRenderer->pants = materials[static_cast<std::size_t>(k)];
    }
}

}  // namespace cl
