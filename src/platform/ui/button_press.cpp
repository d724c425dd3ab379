/*
 * Walks the buttons in the engine's order, passing over bound ones that cannot be clicked; the
 * binding's path and argument play no part in the match.
 */
#include "platform/ui/button_press.h"

#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace cl {

bool press_bound_button(Engine& engine, std::string_view type_dot_action, std::string* why) {
    const std::string action(type_dot_action);
    for (Button* b : engine.find_objects_of_type<Button>())
        if (b->bound_to(action) && b->can_click()) return b->click();
    if (why) *why = "no shown, interactable button bound to " + action;
    return false;
}

}  // namespace cl
