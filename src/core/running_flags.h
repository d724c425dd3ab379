#pragma once
#include <string_view>

namespace cl {

class Behaviour;
class Engine;
class GameObject;

// Writes a declared bool field ("GmRun", "gamerun", "highlighted", ...) of a behaviour, found by field name,
// for behaviours this code only knows by their type name. False when there is no such field.
bool set_declared_flag(Behaviour& b, std::string_view field, bool value);
// the same on the first behaviour of that type on the object
bool set_declared_flag(GameObject& o, std::string_view type, std::string_view field, bool value);
// the same on the first behaviour of that type in the scene
bool set_declared_flag(Engine& e, std::string_view type, std::string_view field, bool value);

}  // namespace cl
