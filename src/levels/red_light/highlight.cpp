/*
 * Turns a character's outline on or off, and leaves a character without an Outline component
 * untouched.
 */
#include "levels/red_light/highlight.h"

#include "platform/render/outline.h"
#include "platform/scene/game_object.h"

namespace cl {

void set_highlight(GameObject& character, bool on) {
    if (auto* o = character.get_component<Outline>()) o->highlighted = on;
}

}  // namespace cl
