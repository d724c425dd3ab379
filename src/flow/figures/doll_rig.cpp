/*
 * Builds the doll from simple shapes each time it is drawn. Every late update moves the body's yaw
 * toward the object's and stores the remaining gap as the head turn. The part builder then turns
 * the body back by that gap, while the head stays in the object's own frame.
 */
#include "flow/figures/doll_rig.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
// Brings degrees into the range from -180 up to, but not including, 180, so that a turn takes the
// short way: 350 becomes -10 and 190 becomes -170. fmod keeps the sign of its input, hence the
// added 360 for a negative remainder.
float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

void DollRig::build_parts(std::vector<RigPart>& out) const {
    const glm::vec4 white{0.98f, 0.98f, 0.98f, 1.0f}, shoe{0.15f, 0.1f, 0.1f, 1.0f};
    const float sway = std::sin(time_ * 1.3f) * 1.5f;
    // the object's rotation points the head; the body is turned back by the lag
    const glm::mat4 body = rig_rotate(glm::mat4(1.0f), {0, -head_turn_, sway * 0.3f});
    for (float x : {-0.28f, 0.28f}) {
        add_rig_part(out, MeshKind::Cylinder, rig_translate(body, {x, 0.7f, 0}), {0.26f, 0.7f, 0.26f}, skin);
        add_rig_part(out, MeshKind::Cylinder, rig_translate(body, {x, 0.28f, 0}), {0.28f, 0.24f, 0.28f},
                     white);
        add_rig_part(out, MeshKind::Box, rig_translate(body, {x, 0.08f, 0.08f}), {0.32f, 0.16f, 0.5f}, shoe);
    }
    add_rig_part(out, MeshKind::Cone, rig_translate(body, {0, 1.85f, 0}), {1.6f, 1.3f, 1.4f}, dress);
    add_rig_part(out, MeshKind::Box, rig_translate(body, {0, 2.65f, 0}), {0.8f, 0.75f, 0.5f}, shirt);
    // The sign mirrors the arm to x -0.5 or 0.5. Sleeve and hand are placed from the shoulder
    // matrix, so they swing with it as one piece.
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 shoulder =
            rig_rotate(rig_translate(body, {s * 0.5f, 2.92f, 0}), {-4.0f, 0, s * (8.0f + sway)});
        add_rig_part(out, MeshKind::Capsule, rig_translate(shoulder, {0, -0.42f, 0}), {0.2f, 0.42f, 0.2f},
                     shirt);
        add_rig_part(out, MeshKind::Sphere, rig_translate(shoulder, {0, -0.9f, 0}), glm::vec3(0.22f), skin);
    }
    add_rig_part(out, MeshKind::Cylinder, rig_translate(body, {0, 3.1f, 0}), {0.22f, 0.1f, 0.22f}, skin);
    // Starts from the identity and not from the body matrix, which keeps the lag out of the head.
    // Hair, eyes and mouth are placed from this matrix and move with it.
    const glm::mat4 head = rig_rotate(rig_translate(glm::mat4(1.0f), {0, 3.55f, 0}), {sway, 0, 0});
    add_rig_part(out, MeshKind::Sphere, head, {0.8f, 0.82f, 0.78f}, skin);
    add_rig_part(out, MeshKind::Sphere, rig_translate(head, {0, 0.14f, -0.06f}), {0.86f, 0.68f, 0.84f}, hair);
    add_rig_part(out, MeshKind::Box, rig_translate(head, {0, 0.22f, 0.3f}), {0.66f, 0.2f, 0.18f}, hair);
    for (float s : {-1.0f, 1.0f}) {
        add_rig_part(out, MeshKind::Sphere, rig_translate(head, {s * 0.44f, 0.02f, -0.1f}),
                     {0.26f, 0.34f, 0.26f}, hair);
        add_rig_part(out, MeshKind::Sphere, rig_translate(head, {s * 0.4f, 0.22f, -0.08f}),
                     {0.2f, 0.12f, 0.1f}, {0.95f, 0.2f, 0.3f, 1});
        add_rig_part(out, MeshKind::Sphere, rig_translate(head, {s * 0.15f, 0.0f, 0.36f}),
                     {0.11f, 0.13f, 0.05f}, eyes);
        add_rig_part(out, MeshKind::Sphere, rig_translate(head, {s * 0.24f, -0.14f, 0.32f}),
                     {0.1f, 0.06f, 0.04f}, {1.0f, 0.6f, 0.6f, 1.0f});
    }
    add_rig_part(out, MeshKind::Box, rig_translate(head, {0, -0.2f, 0.37f}), {0.12f, 0.03f, 0.02f},
                 {0.7f, 0.2f, 0.25f, 1});
}

void DollRig::describe(Fields& f) {
    f.field("skin", skin)
        .field("dress", dress)
        .field("shirt", shirt)
        .field("hair", hair)
        .field("eyes", eyes)
        .field("body_lag", body_lag)
        .field("state", state);
}

void DollRig::draw(DrawList& out) const {
    std::vector<RigPart>& parts = out.scratch();
    build_parts(parts);
    out.parts(transform().local_to_world(), parts, nullptr);
}

void DollRig::late_update() {
    const float dt = engine().time().delta;
    time_ += dt;
    const float yaw = transform().euler_angles().y;
    // The first update takes over the object's yaw as it is; starting from 0 would make the body
    // swing round when the doll appears.
    if (!has_yaw_) {
        body_yaw_ = yaw;
        has_yaw_ = true;
    }
    // Share of the gap closed in this frame: a lag of 0.25 s and a frame of 0.05 s give 0.2. The
    // cap at 1 stops a long frame from overshooting, and a lag of 0 or less makes the body follow
    // at once.
    const float k = body_lag > 0.0f ? std::min(1.0f, dt / body_lag) : 1.0f;
    // With the body at 350 and the object at 10, the gap of -340 wraps to 20; a share of 0.2 moves
    // the body to 354 and leaves a head turn of 16.
    body_yaw_ += wrap180(yaw - body_yaw_) * k;
    head_turn_ = wrap180(yaw - body_yaw_);
}

}  // namespace cl
