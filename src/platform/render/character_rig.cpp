/*
 * Builds a humanoid from primitives by walking its skeleton outward from the root. On draw, a
 * figure in view takes its joint angles from current_pose, build_parts appends the parts in object
 * space, and the draw list places them with the object's matrix. Each joint's matrix is derived
 * from its parent's, so a turn of the spine carries the arms and head with it. Accessories, looked
 * up by name, and the pose's held item add their own parts through callbacks. late_update keeps
 * the fallback clock running.
 */
#include "platform/render/character_rig.h"

#include <cmath>
#include <unordered_map>

#include "platform/render/outline.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
constexpr glm::vec4 kDark{0.08f, 0.08f, 0.1f, 1.0f};

struct Builder {
    std::vector<RigPart>& out;
    void add(MeshKind m, const glm::mat4& at, glm::vec3 size, const glm::vec4& c) {
        add_rig_part(out, m, at, size, c);
    }
    // a limb segment hanging from `joint`; returns the joint at its far end
    glm::mat4 segment(const glm::mat4& joint, float length, float width, const glm::vec4& c) {
        // The capsule mesh is 2 tall, so half the length is its scale: a 0.42 m thigh gets 0.21.
        // It is centred on its origin, hence the shift down by half.
        add(MeshKind::Capsule, rig_translate(joint, {0, -length * 0.5f, 0}), {width, length * 0.5f, width},
            c);
        return rig_translate(joint, {0, -length, 0});
    }
};

bool one_of(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

std::unordered_map<std::string, RigAccessory>& accessories() {
    static std::unordered_map<std::string, RigAccessory> table;
    return table;
}

void face_and_hair(Builder& b, const glm::mat4& head, const CharacterRig& r) {
    for (float x : {-0.06f, 0.06f})
        b.add(MeshKind::Sphere, rig_translate(head, {x, 0.02f, 0.14f}), glm::vec3(0.045f), kDark);
    b.add(MeshKind::Box, rig_translate(head, {0, -0.07f, 0.147f}), {0.07f, 0.018f, 0.01f},
          {0.75f, 0.3f, 0.3f, 1.0f});
    const std::string& h = r.hair_style;
    // Eyes and mouth are already added, so a bald figure keeps its face.
    if (h == "none") return;
    // "short" is this cap alone; the other styles add to it. It is wider than the 0.3 m head but
    // shifted up and back, which leaves the face free.
    b.add(MeshKind::Sphere, rig_translate(head, {0, 0.06f, -0.025f}), {0.33f, 0.24f, 0.33f}, r.hair);
    if (h == "long")
        b.add(MeshKind::Box, rig_translate(head, {0, -0.09f, -0.12f}), {0.3f, 0.3f, 0.09f}, r.hair);
    if (h == "bun")
        b.add(MeshKind::Sphere, rig_translate(head, {0, 0.17f, -0.09f}), glm::vec3(0.14f), r.hair);
    if (h == "spiky")
        for (float x : {-0.08f, 0.0f, 0.08f})
            b.add(MeshKind::Cone, rig_rotate(rig_translate(head, {x, 0.18f, -0.02f}), {-15, 0, -x * 200}),
                  {0.08f, 0.14f, 0.08f}, r.hair);
}
}  // namespace

void add_rig_accessory(const std::string& name, const RigAccessory& accessory) {
    accessories()[name] = accessory;
}

// The pointer stays valid when more accessories are added, since an unordered_map does not move
// its elements; adding the same name again changes what it points to.
const RigAccessory* find_rig_accessory(const std::string& name) {
    const auto it = accessories().find(name);
    return it == accessories().end() ? nullptr : &it->second;
}

HumanPose CharacterRig::current_pose() const {
    const RigClock c = rig_clock(*this, state, clock_.time);
    return pose_for_state(c.state, c.time);
}

void CharacterRig::build_parts(std::vector<RigPart>& out) const {
    const HumanPose p = current_pose();
    Builder b{out};
    const float w = build;
    // The offset comes before the turn, so it runs along the object's own axes however far the
    // body has tipped.
    const glm::mat4 root = rig_rotate(rig_translate(glm::mat4(1.0f), p.root_offset), p.root_euler);
    // From 0.9 m, the 0.04 m hip offset and the 0.42 and 0.4 m segments leave the ankle at 0.04 m.
    const glm::mat4 hips = rig_translate(root, {0, 0.9f - p.hips_drop, 0});
    b.add(MeshKind::Box, rig_translate(hips, {0, 0.0f, 0}), {0.32f * w, 0.18f, 0.2f}, pants);

    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        glm::mat4 j = rig_translate(hips, {side * 0.095f * w, -0.04f, 0});
        // A positive turn about x moves a hanging limb backward, so swing is negated to go
        // forward. The knee keeps its sign and folds the shin back; the elbow below is negated to
        // fold forward. `side` mirrors the spread.
        j = rig_rotate(j, {-p.leg_swing[s], 0, side * p.leg_spread[s]});
        j = b.segment(j, 0.42f, 0.15f, pants);
        j = rig_rotate(j, {p.knee[s], 0, 0});
        j = b.segment(j, 0.4f, 0.13f, pants);
        b.add(MeshKind::Box, rig_translate(j, {0, -0.02f, 0.04f}), {0.13f, 0.08f, 0.24f}, shoes);
    }

    const glm::mat4 spine =
        rig_rotate(rig_translate(hips, {0, 0.06f, 0}), {p.spine_pitch, p.spine_yaw, p.spine_roll});
    b.add(MeshKind::Box, rig_translate(spine, {0, 0.27f, 0}), {0.40f * w, 0.52f, 0.24f}, shirt);
    b.add(MeshKind::Box, rig_translate(spine, {0, 0.36f, 0.121f}), {0.15f, 0.11f, 0.01f}, accent);
    const RigAccessory* worn = find_rig_accessory(accessory);
    if (worn && worn->back) worn->back(spine, *this, out);

    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        // Half the torso width plus half the 0.11 m arm, so the arm touches the shirt's side at
        // any build.
        glm::mat4 j = rig_translate(spine, {side * (0.2f * w + 0.055f), 0.5f, 0});
        j = rig_rotate(j, {-p.arm_swing[s], 0, side * p.arm_spread[s]});
        j = b.segment(j, 0.3f, 0.11f, shirt);
        j = rig_rotate(j, {-p.elbow[s], 0, 0});
        j = b.segment(j, 0.26f, 0.095f, shirt);
        b.add(MeshKind::Sphere, rig_translate(j, {0, -0.03f, 0}), glm::vec3(0.1f), skin);
        // j is now the wrist, and s == 1 is the right arm.
        if (p.held && s == 1) p.held(j, *this, out);
    }

    glm::mat4 head = rig_rotate(rig_translate(spine, {0, 0.56f, 0}), {p.head_pitch, p.head_yaw, 0});
    b.add(MeshKind::Cylinder, rig_translate(head, {0, 0.03f, 0}), {0.1f, 0.04f, 0.1f}, skin);
    // The head has turned about the neck; only now does the matrix move up to its middle, where
    // face, hair and accessories are placed.
    head = rig_translate(head, {0, 0.17f, 0});
    const bool masked = worn && worn->covers_face;
    if (!masked) {
        b.add(MeshKind::Sphere, head, {0.3f, 0.32f, 0.3f}, skin);
        face_and_hair(b, head, *this);
    }
    if (worn && worn->head) worn->head(head, *this, out);
}

void CharacterRig::describe(Fields& f) {
    f.field("skin", skin)
        .field("shirt", shirt)
        .field("pants", pants)
        .field("shoes", shoes)
        .field("hair", hair)
        .field("accent", accent)
        .field("hair_style", hair_style)
        .field("accessory", accessory)
        .field("build", build)
        .field("state", state)
        .field("speed", speed);
}

// Returns the first problem found, or an empty string. "none" has no table entry and must be let
// through; other accessories must have been added before this check.
std::string CharacterRig::check_links() const {
    if (!one_of(hair_style, {"none", "short", "long", "bun", "spiky"}))
        return "hair_style: \"" + hair_style + "\" is none of none, short, long, bun, spiky";
    if (accessory != "none" && !find_rig_accessory(accessory))
        return "accessory: unknown accessory \"" + accessory + "\"";
    return {};
}

void CharacterRig::draw(DrawList& out) const {
    const Transform& t = transform();
    // Only the x scale is read, so the culling sphere and the shadow take the scale as uniform.
    // abs() keeps the radius positive for a mirrored object.
    const float s = t.lossy_scale().x;
    const glm::vec3 feet = t.position();
    // a figure reaches at most 2 m from its middle, even lying down after a fall
    if (!out.sees(feet + glm::vec3(0, 0.9f * s, 0), 2.0f * std::abs(s))) return;
    // The list is shared between drawables, so its contents are used up here and not kept.
    std::vector<RigPart>& parts = out.scratch();
    build_parts(parts);
    out.parts(t.local_to_world(), parts, shown_outline(game_object().get_component<Outline>()));
    out.blob_shadow(feet, s);
}

void CharacterRig::late_update() {
    // Scaling the step rather than the total time lets speed change without a jump in the pose.
    clock_.advance(state, engine().time().delta * speed);
}

}  // namespace cl
