/*
 * Poses two animated figures by rebuilding their lists of coloured primitives from the current
 * time. For both, late_update moves the time state forward and the const build_parts only reads
 * it, so a list reflects the latest late_update. The doll keeps its own clock and a trailing body
 * yaw; the prop takes its state and time from rig_clock. Part matrices are relative to the object,
 * so the object's own position and yaw are not in them.
 */
#include "platform/render/doll_rig.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
void add(std::vector<RigPart>& out, MeshKind m, const glm::mat4& at, glm::vec3 size, const glm::vec4& c) {
    out.push_back({m, rig_scale(at, size), c});
}
// Brings an angle in degrees into -180 up to but not including 180. fmod keeps the sign of its
// input, hence the added turn for negatives: 190 gives 370, then 10, then -170, while -190 gives
// -10, then 350, then 170.
float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

void DollRig::build_parts(std::vector<RigPart>& out) const {
    const glm::vec4 white{0.98f, 0.98f, 0.98f, 1.0f}, shoe{0.15f, 0.1f, 0.1f, 1.0f};
    // In degrees, between -1.5 and 1.5. Body, arms and head all use this one value, so they move
    // in step.
    const float sway = std::sin(time_ * 1.3f) * 1.5f;
    // the object's rotation points the head; the body is turned back by the lag
    const glm::mat4 body = rig_rotate(glm::mat4(1.0f), {0, -head_turn_, sway * 0.3f});
    // Cylinder meshes are 2 tall, so their y scale is a half height: the leg at 0.7 with scale 0.7
    // spans 0 to 1.4. Boxes are 1 tall, so the shoe spans 0 to 0.16.
    for (float x : {-0.28f, 0.28f}) {
        add(out, MeshKind::Cylinder, rig_translate(body, {x, 0.7f, 0}), {0.26f, 0.7f, 0.26f}, skin);
        add(out, MeshKind::Cylinder, rig_translate(body, {x, 0.28f, 0}), {0.28f, 0.24f, 0.28f}, white);
        add(out, MeshKind::Box, rig_translate(body, {x, 0.08f, 0.08f}), {0.32f, 0.16f, 0.5f}, shoe);
    }
    add(out, MeshKind::Cone, rig_translate(body, {0, 1.85f, 0}), {1.6f, 1.3f, 1.4f}, dress);
    add(out, MeshKind::Box, rig_translate(body, {0, 2.65f, 0}), {0.8f, 0.75f, 0.5f}, shirt);
    for (float s : {-1.0f, 1.0f}) {
        // The rotation comes after the move to the shoulder, so the arm hangs from that pivot and
        // swings about it. The factor s mirrors the z angle, which keeps both arms tilted outward
        // by 6.5 to 9.5 degrees.
        const glm::mat4 shoulder =
            rig_rotate(rig_translate(body, {s * 0.5f, 2.92f, 0}), {-4.0f, 0, s * (8.0f + sway)});
        add(out, MeshKind::Capsule, rig_translate(shoulder, {0, -0.42f, 0}), {0.2f, 0.42f, 0.2f}, shirt);
        add(out, MeshKind::Sphere, rig_translate(shoulder, {0, -0.9f, 0}), glm::vec3(0.22f), skin);
    }
    add(out, MeshKind::Cylinder, rig_translate(body, {0, 3.1f, 0}), {0.22f, 0.1f, 0.22f}, skin);
    // Starts from the identity and not from body, so the head keeps the object's yaw exactly while
    // everything built on body lags behind.
    const glm::mat4 head = rig_rotate(rig_translate(glm::mat4(1.0f), {0, 3.55f, 0}), {sway, 0, 0});
    add(out, MeshKind::Sphere, head, {0.8f, 0.82f, 0.78f}, skin);
    add(out, MeshKind::Sphere, rig_translate(head, {0, 0.14f, -0.06f}), {0.86f, 0.68f, 0.84f}, hair);
    add(out, MeshKind::Box, rig_translate(head, {0, 0.22f, 0.3f}), {0.66f, 0.2f, 0.18f}, hair);
    for (float s : {-1.0f, 1.0f}) {
        add(out, MeshKind::Sphere, rig_translate(head, {s * 0.44f, 0.02f, -0.1f}), {0.26f, 0.34f, 0.26f},
            hair);
        add(out, MeshKind::Sphere, rig_translate(head, {s * 0.4f, 0.22f, -0.08f}), {0.2f, 0.12f, 0.1f},
            {0.95f, 0.2f, 0.3f, 1});
        add(out, MeshKind::Sphere, rig_translate(head, {s * 0.15f, 0.0f, 0.36f}), {0.11f, 0.13f, 0.05f},
            eyes);
        add(out, MeshKind::Sphere, rig_translate(head, {s * 0.24f, -0.14f, 0.32f}), {0.1f, 0.06f, 0.04f},
            {1.0f, 0.6f, 0.6f, 1.0f});
    }
    add(out, MeshKind::Box, rig_translate(head, {0, -0.2f, 0.37f}), {0.12f, 0.03f, 0.02f},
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

void DollRig::late_update() {
    const float dt = engine().time().delta;
    time_ += dt;
    const float yaw = transform().euler_angles().y;
    // The first call takes the yaw as it is; otherwise the body would swing round from 0 when the
    // doll appears.
    if (!has_yaw_) {
        body_yaw_ = yaw;
        has_yaw_ = true;
    }
    // Share of the remaining gap closed this frame: dt 0.05 with a lag of 0.25 gives 0.2. The cap
    // at 1 stops a long frame from overshooting, and a lag of zero or less snaps at once without
    // dividing.
    const float k = body_lag > 0.0f ? std::min(1.0f, dt / body_lag) : 1.0f;
    // Wrapping the difference makes the body take the short way round. From 170 to a yaw of -170
    // the raw gap is -340, wrapped 20; with k at 0.2 the body goes to 174 and head_turn_ becomes
    // 16.
    body_yaw_ += wrap180(yaw - body_yaw_) * k;
    head_turn_ = wrap180(yaw - body_yaw_);
}

void PropRig::build_parts(std::vector<RigPart>& out) const {
    const RigClock c = rig_clock(*this, state, clock_.time);
    const float t = c.time;
    glm::mat4 m(1.0f);
    // Any kind other than "knife" is drawn as the needle below.
    if (kind == "knife") {
        if (c.state == "knife_down") {
            // k stops at 1 after 0.25 s, so the knife stays down. Squaring it makes the fall speed
            // up: halfway in time the height is still 0.2625 of 0.35.
            const float k = std::min(1.0f, t / 0.25f);
            m = rig_rotate(rig_translate(m, {0, 0.35f * (1.0f - k * k), 0}), {0, 0, 0});
        } else {
            m = rig_translate(m, {0, 0.35f + 0.03f * std::sin(t * 3.0f), 0});
        }
        add(out, MeshKind::Box, rig_translate(m, {0, 0.3f, 0}), {0.05f, 0.2f, 0.07f}, {0.35f, 0.2f, 0.1f, 1});
        add(out, MeshKind::Box, rig_translate(m, {0, 0.19f, 0}), {0.14f, 0.025f, 0.09f},
            {0.2f, 0.2f, 0.22f, 1});
        add(out, MeshKind::Box, rig_translate(m, {0, 0.05f, 0}), {0.015f, 0.26f, 0.08f}, color);
        add(out, MeshKind::Cone, rig_translate(m, {0, -0.1f, 0}), {0.015f, 0.05f, 0.08f}, color);
        return;
    }
    float x = 0.0f, tilt = 0.0f, peck = 0.0f;
    if (c.state == "needle_zigzag_simple" || c.state == "needle_zigzag_timeout") {
        const bool hurry = c.state == "needle_zigzag_timeout";
        const float f = hurry ? 3.0f : 1.2f;
        const float phase = std::fmod(t * f, 1.0f);
        // A triangle wave from phase: 0 gives -1, 0.25 gives 0, 0.5 gives 1, then back down.
        // Scaled, x runs between -0.12 and 0.12 and tilt between -9.6 and 9.6 degrees.
        x = (phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f) * 0.12f;
        tilt = x * 80.0f;
        // The absolute sine lifts the needle twice per cycle and brings it back down at both ends
        // of the sweep.
        peck = 0.03f * std::abs(std::sin(t * f * 6.2832f));
        if (hurry) tilt += 6.0f * std::sin(t * 47.0f);
    } else {
        // Added to the base height of 0.02, this keeps the needle's origin between 0 and 0.04.
        peck = 0.02f * std::sin(t * 2.0f);
        tilt = 3.0f * std::sin(t * 1.3f);
    }
    m = rig_rotate(rig_translate(m, {x, 0.02f + peck, 0}), {0, 0, tilt});
    add(out, MeshKind::Cone, rig_translate(m, {0, 0.03f, 0}), {0.02f, 0.06f, 0.02f}, color);
    add(out, MeshKind::Cylinder, rig_translate(m, {0, 0.3f, 0}), {0.02f, 0.24f, 0.02f}, color);
    add(out, MeshKind::Box, rig_translate(m, {0, 0.52f, 0}), {0.018f, 0.035f, 0.008f},
        {0.3f, 0.3f, 0.35f, 1});
}

void PropRig::describe(Fields& f) {
    f.field("kind", kind).field("state", state).field("color", color);
}

// An empty result means no problem was found.
std::string PropRig::check_links() const {
    if (kind != "knife" && kind != "needle") return "kind: \"" + kind + "\" is neither knife nor needle";
    return {};
}

void PropRig::late_update() {
    // Runs even when an Animator drives the pose, since rig_clock may fall back to this time.
    clock_.advance(state, engine().time().delta);
}

}  // namespace cl
