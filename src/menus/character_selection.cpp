#include "menus/character_selection.h"

#include "platform/scene/fields.h"

namespace cl {

int CharacterSelection::first_level_scene_index() {
    if (auto* c = instance.get()) return c->firstlevelScene_index;
    return remembered_first_level_index_;
}

void CharacterSelection::describe(Fields& f) { f.field("firstlevelScene_index", firstlevelScene_index); }

void CharacterSelection::awake() {
    if (!instance) instance = this;
    // the level flow reads it after the shop's scene is gone
    remembered_first_level_index_ = firstlevelScene_index;
}

}  // namespace cl
