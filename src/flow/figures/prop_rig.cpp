/*
 * Draws a knife or a needle from a few basic shapes, with its motion worked out from a state name
 * and a time. Each late update advances the fallback clock. Drawing asks rig_clock which state and
 * time apply and builds the pose afresh from them, so no position is carried from frame to frame.
 */
#include "flow/figures/prop_rig.h"

#include <cmath>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void PropRig::build_parts(std::vector<RigPart>& out) const {
    const RigClock c = rig_clock(*this, state, clock_.time);
    const float t = c.time;
    glm::mat4 m(1.0f);
    if (kind == "knife") {
        if (c.state == "knife_down") {
            // The drop takes a quarter of a second and speeds up on the way: at 0.125 s the height
            // is 0.2625, and from 0.25 s on it is 0, which keeps the knife down.
            const float k = std::min(1.0f, t / 0.25f);
            m = rig_rotate(rig_translate(m, {0, 0.35f * (1.0f - k * k), 0}), {0, 0, 0});
        } else {
            // Hovers within 0.03 of the height where the drop starts, so the change of state makes
            // no large jump.
            m = rig_translate(m, {0, 0.35f + 0.03f * std::sin(t * 3.0f), 0});
        }
        add_rig_part(out, MeshKind::Box, rig_translate(m, {0, 0.3f, 0}), {0.05f, 0.2f, 0.07f},
                     {0.35f, 0.2f, 0.1f, 1});
        add_rig_part(out, MeshKind::Box, rig_translate(m, {0, 0.19f, 0}), {0.14f, 0.025f, 0.09f},
                     {0.2f, 0.2f, 0.22f, 1});
        add_rig_part(out, MeshKind::Box, rig_translate(m, {0, 0.05f, 0}), {0.015f, 0.26f, 0.08f}, color);
        add_rig_part(out, MeshKind::Cone, rig_translate(m, {0, -0.1f, 0}), {0.015f, 0.05f, 0.08f}, color);
        return;
    }
    float x = 0.0f, tilt = 0.0f, peck = 0.0f;
    if (c.state == "needle_zigzag_simple" || c.state == "needle_zigzag_timeout") {
        const bool hurry = c.state == "needle_zigzag_timeout";
        const float f = hurry ? 3.0f : 1.2f;
        const float phase = std::fmod(t * f, 1.0f);
        // A triangle wave: phase 0 gives -0.12, 0.25 gives 0 and 0.5 gives 0.12, then it runs
        // back. The needle crosses at an even speed and joins up where the phase wraps.
        x = (phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f) * 0.12f;
        tilt = x * 80.0f;
        // The absolute value keeps the peck upward, with two lifts in each full sweep.
        peck = 0.03f * std::abs(std::sin(t * f * 6.2832f));
        if (hurry) tilt += 6.0f * std::sin(t * 47.0f);
    } else {
        peck = 0.02f * std::sin(t * 2.0f);
        tilt = 3.0f * std::sin(t * 1.3f);
    }
    m = rig_rotate(rig_translate(m, {x, 0.02f + peck, 0}), {0, 0, tilt});
    add_rig_part(out, MeshKind::Cone, rig_translate(m, {0, 0.03f, 0}), {0.02f, 0.06f, 0.02f}, color);
    add_rig_part(out, MeshKind::Cylinder, rig_translate(m, {0, 0.3f, 0}), {0.02f, 0.24f, 0.02f}, color);
    add_rig_part(out, MeshKind::Box, rig_translate(m, {0, 0.52f, 0}), {0.018f, 0.035f, 0.008f},
                 {0.3f, 0.3f, 0.35f, 1});
}

void PropRig::describe(Fields& f) {
    f.field("kind", kind).field("state", state).field("color", color);
}

std::string PropRig::check_links() const {
    // The part builder draws a needle for any kind other than "knife", so an unknown name has to
    // be reported here to be noticed.
    if (kind != "knife" && kind != "needle") return "kind: \"" + kind + "\" is neither knife nor needle";
    return {};
}

void PropRig::draw(DrawList& out) const {
    std::vector<RigPart>& parts = out.scratch();
    build_parts(parts);
    out.parts(transform().local_to_world(), parts, nullptr);
}

void PropRig::late_update() {
    clock_.advance(state, engine().time().delta);
}

}  // namespace cl
