/*
 * Dresses a figure as the character stored in the prefs. start and RandomPlayer both lead to
 * dress_as_selected, which turns on the parts belonging to that index and copies its CharacterLook
 * onto the body's rig. partA, partB and playerMaterials are parallel lists indexed by character,
 * so their order has to match. check_links tries the looks on a throwaway rig.
 */
#include "menus/player_customization_manager.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/character_rig.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"

namespace cl {

void CharacterLook::describe(Fields& f) {
    f.field("name", name)
        .field("skin", skin)
        .field("shirt", shirt)
        .field("pants", pants)
        .field("shoes", shoes);
    f.field("hair", hair)
        .field("accent", accent)
        .field("hair_style", hair_style)
        .field("accessory", accessory);
    f.field("build", build);
}

void CharacterLook::apply_to(CharacterRig& rig) const {
    rig.skin = skin;
    rig.shirt = shirt;
    rig.pants = pants;
    rig.shoes = shoes;
    rig.hair = hair;
    rig.accent = accent;
    rig.hair_style = hair_style;
    rig.accessory = accessory;
    rig.build = build;
}

void PlayerCustomizationManager::describe(Fields& f) {
    f.field("partA", partA)
        .field("partB", partB)
        .field("playerMaterials", playerMaterials)
        .field("Body", Body);
}

std::string PlayerCustomizationManager::check_links() const {
    // a look the figure cannot wear is a scene error, not a silent default at run time
    for (std::size_t i = 0; i < playerMaterials.size(); ++i) {
        // A fresh rig for each look keeps one look's values out of the next check; the first
        // problem ends the search and is reported with its index.
        CharacterRig probe;
        playerMaterials[i].apply_to(probe);
        if (std::string problem = probe.check_links(); !problem.empty())
            return "playerMaterials[" + std::to_string(i) + "]: " + problem;
    }
    return {};
}

void PlayerCustomizationManager::awake() {
    claim_instance_if_none(Instance, this);
}

void PlayerCustomizationManager::start() {
    dress_as_selected();
}

// Nothing is drawn at random: the stored selection is applied again, as in start.
void PlayerCustomizationManager::RandomPlayer() {
    dress_as_selected();
}

void PlayerCustomizationManager::dress_as_selected() {
    const int s = engine().require<PrefsStore>().get_int(keys::SelectedCharacter, 0);
    EnableCharacterParts(s);
    ApplyMaterial(s);
}

void PlayerCustomizationManager::EnableCharacterParts(int selectedCharacter) {
    for (std::size_t j = 0; j < partA.size(); ++j) {
        // An index outside the list matches no entry, so all the parts visited here go off.
        const bool wear = static_cast<int>(j) == selectedCharacter;
        if (GameObject* a = partA[j].get()) a->set_active(wear);
        // partB entries past partA's length are left alone
        if (j < partB.size())
            if (GameObject* b = partB[j].get()) b->set_active(wear);
    }
}

void PlayerCustomizationManager::ApplyMaterial(int selectedCharacter) {
    if (selectedCharacter < 0 || selectedCharacter >= static_cast<int>(playerMaterials.size())) return;
    // The look also needs a partA entry, though that may be null: with five looks and three partA
    // entries, 3 and 4 leave the body unchanged.
    if (selectedCharacter >= static_cast<int>(partA.size())) return;
    if (CharacterRig* body = Body.get())
        playerMaterials[static_cast<std::size_t>(selectedCharacter)].apply_to(*body);
}

}  // namespace cl
