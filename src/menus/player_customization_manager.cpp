#include "menus/player_customization_manager.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"

namespace cl {

void PlayerCustomizationManager::describe(Fields& f) {
    f.field("partA", partA).field("partB", partB).field("playerMaterials", playerMaterials).field("Body", Body);
    f.field("bodyMaterial", bodyMaterial);
}

void PlayerCustomizationManager::awake() { claim_instance_if_none(Instance, this); }

void PlayerCustomizationManager::start() { dress_as_selected(); }

void PlayerCustomizationManager::RandomPlayer() { dress_as_selected(); }

void PlayerCustomizationManager::dress_as_selected() {
    const int s = engine().prefs().get_int("SelectedCharacter", 0);
    EnableCharacterParts(s);
    ApplyMaterial(s);
}

void PlayerCustomizationManager::EnableCharacterParts(int selectedCharacter) {
    for (std::size_t j = 0; j < partA.size(); ++j) {
        const bool wear = static_cast<int>(j) == selectedCharacter;
        if (GameObject* a = partA[j].get()) a->set_active(wear);
        // partB entries past partA's length are left alone
        if (j < partB.size())
            if (GameObject* b = partB[j].get()) b->set_active(wear);
    }
}

void PlayerCustomizationManager::ApplyMaterial(int selectedCharacter) {
    if (selectedCharacter < 0 || selectedCharacter >= static_cast<int>(playerMaterials.size())) return;
    if (selectedCharacter >= static_cast<int>(partA.size()) || !Body) return;
    bodyMaterial = playerMaterials[static_cast<std::size_t>(selectedCharacter)];
}

}  // namespace cl
