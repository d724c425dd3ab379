/*
 * Marks the member as on the rope and caches its own animator, overwriting whatever value either
 * field held before start.
 */
#include "levels/tug_of_war/level_3_character.h"

#include "platform/anim/animator.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace cl {

void Level_3_Character::describe(Fields& f) {
    f.field("active", active).field("anim", anim);
}

void Level_3_Character::start() {
    active = true;
    anim = game_object().get_component<Animator>();
}

}  // namespace cl
