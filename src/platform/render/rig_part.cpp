/*
 * Picks the animation state and time a rig is posed from, and supplies the matrix steps and the
 * append call with which a figure is built up from primitives.
 */
#include "platform/render/rig_part.h"

#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"

namespace cl {

RigClock rig_clock(const Behaviour& rig, const std::string& fallback_state, float fallback_time) {
    // looked up by registered name: the renderer needs only the animator's inline accessors
    for (auto& c : rig.game_object().components()) {
        // The name match is what makes the static_cast below valid, as there is no dynamic check.
        if (!c->alive() || std::string_view(c->type_name()) != Animator::kTypeName || !c->enabled()) continue;
        const auto* a = static_cast<const Animator*>(c.get());
        // An animator without a current state is passed over, so the search may still end at the
        // fallback.
        if (!a->current_state().empty()) return {a->current_state(), a->time_in_state()};
    }
    return {fallback_state, fallback_time};
}

glm::mat4 rig_translate(const glm::mat4& m, glm::vec3 t) {
    return glm::translate(m, t);
}

glm::mat4 rig_rotate(const glm::mat4& m, glm::vec3 e) {
    glm::mat4 r = glm::rotate(m, glm::radians(e.y), {0, 1, 0});
    r = glm::rotate(r, glm::radians(e.x), {1, 0, 0});
    return glm::rotate(r, glm::radians(e.z), {0, 0, 1});
}

glm::mat4 rig_scale(const glm::mat4& m, glm::vec3 s) {
    return glm::scale(m, s);
}

void add_rig_part(std::vector<RigPart>& out, MeshKind m, const glm::mat4& at, glm::vec3 size,
                  const glm::vec4& c) {
    out.push_back({m, rig_scale(at, size), c});
}

}  // namespace cl
