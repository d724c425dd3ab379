#include "platform/ui/button_press.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace cl {

bool press_button(Engine& engine, Button& button) {
    if (!button.can_click()) return false;
    engine.input().note_press(button.game_object().path());
    return button.click();
}

bool press_bound_button(Engine& engine, std::string_view type_dot_action, std::string* why) {
    const std::string action(type_dot_action);
    for (Button* b : engine.find_objects_of_type<Button>())
        if (b->bound_to(action) && b->can_click()) return press_button(engine, *b);
    if (why) *why = "no shown, interactable button bound to " + action;
    return false;
}

}  // namespace cl
