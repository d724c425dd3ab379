#pragma once
#include <string>
#include <string_view>

namespace cl {

class Engine;

// Clicks the first shown, interactable button bound to "Type.action", as a player's tap would.
// False when no such button is there; `why` (when given) then says so.
bool press_bound_button(Engine& engine, std::string_view type_dot_action, std::string* why = nullptr);

}  // namespace cl
