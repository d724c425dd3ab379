#pragma once

namespace cl {

class GameObject;

// Switches the outline highlight of a character on or off; nothing when it has none.
void set_highlight(GameObject& character, bool on);

}  // namespace cl
