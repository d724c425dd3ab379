#pragma once

namespace cl {

class GameObject;
class Rigidbody;

// The first beat of a joystick player's win: it turns to the camera and stops, the win effect shows,
// the win animation and sound play.
void strike_win_pose(GameObject& player, Rigidbody* body);

}  // namespace cl
