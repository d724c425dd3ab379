/*
 * Holds the steering shared by joystick-driven players; Move only sets a velocity, so limits and
 * flags are left to its callers.
 */
#include "base/joystick_player.h"

#include "base/stick_steering.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/fields.h"
#include "platform/ui/joystick.h"

namespace cl {

void JoystickPlayer::Move() {
    drive_along_stick(thisRigidbody.get(), joystick.get(), moveSpeed);
}

// Returns f so that a derived class can chain its own fields.
Fields& JoystickPlayer::describe_steering(Fields& f) {
    return f.field("thisRigidbody", thisRigidbody)
        .field("joystick", joystick)
        .field("moveSpeed", moveSpeed)
        .field("maxX", maxX)
        .field("maxZ", maxZ)
        .field("move", move)
        .field("GmRun", GmRun)
        .field("die", die)
        .field("win", win);
}

}  // namespace cl
