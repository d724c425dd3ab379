#include "app/behaviour_registry.h"
#include "menus/character_selection.h"
#include "menus/player_customization_manager.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_menu_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<CharacterSelection>();
    r.add<PlayerCustomizationManager>();
}

}  // namespace cl
