#pragma once
#include <string>
#include <string_view>

namespace cl {

class Button;
class Engine;

// Clicks a button as a player's tap would (the input's listeners see the press). False when it cannot be
// clicked.
bool press_button(Engine& engine, Button& button);

// Clicks the first shown, interactable button bound to "Type.action", as a player's tap would.
// False when no such button is there; `why` (when given) then says so.
bool press_bound_button(Engine& engine, std::string_view type_dot_action, std::string* why = nullptr);

}  // namespace cl
