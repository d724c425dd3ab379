#pragma once
#include <glm/glm.hpp>

namespace cl {

class GameObject;
class Joystick;
class Rigidbody;

// The players steered with the on-screen joystick (red light, the arena) share these steps.

// the stick's axes (horizontal, vertical); (0, 0) without a joystick
glm::vec2 stick_axes(const Joystick* joystick);
// The body's velocity follows the stick: move_speed x the frame's game time per unit of axis.
void drive_along_stick(Rigidbody* body, const Joystick* joystick, float move_speed);
// The player turns toward where the stick points and plays its run at full speed.
void run_along_stick(GameObject& player, glm::vec2 axes);
// Puts the body (the object itself, without one) at `at` unless it is there already.
void place_body(GameObject& player, Rigidbody* body, const glm::vec3& at);

}  // namespace cl
