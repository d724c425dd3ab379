/*
 * Turns joystick input into movement, facing and animation for a player object. The functions keep
 * no state, and tolerate a missing joystick, body or animator.
 */
#include "base/stick_steering.h"

#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/joystick.h"

namespace cl {

glm::vec2 stick_axes(const Joystick* joystick) {
    return joystick ? glm::vec2{joystick->horizontal(), joystick->vertical()} : glm::vec2{0.0f};
}

void drive_along_stick(Rigidbody* body, const Joystick* joystick, float move_speed) {
    if (!body) return;
    const glm::vec2 axes = stick_axes(joystick);
    // At full stick, speed 200 with a 0.02 s step gives 4 units per second.
    const float s = move_speed * Time::delta_time();
    // The vertical part is overwritten with 0 on every call, so the body keeps no falling or
    // jumping speed. A missing joystick stops it.
    body->set_velocity({axes.x * s, 0.0f, axes.y * s});
}

namespace {
const StateName kRun("run");
}  // namespace

void run_along_stick(GameObject& player, glm::vec2 axes) {
    Animator* anim = player.get_component<Animator>();
    if (anim) anim->play(kRun);
    const float dt = Time::delta_time();
    // look_at keeps the facing when the frame that ends a pick-up pause has no frame time yet
    Transform& t = player.transform();
    t.look_at(t.position() + glm::vec3{axes.x * dt, 0.0f, axes.y * dt});
    if (anim) anim->set_speed(1.0f);
}

void place_body(GameObject& player, Rigidbody* body, const glm::vec3& at) {
    if (player.transform().position() == at) return;
    // With a body the move goes through physics instead of writing the transform directly.
    if (body)
        body->move_position(at);
    else
        player.transform().set_position(at);
}

}  // namespace cl
