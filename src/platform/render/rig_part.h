#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace cl {

class Behaviour;

// One primitive of a procedurally posed figure, relative to the figure's object.
struct RigPart {
    MeshKind mesh;
    glm::mat4 local;
    glm::vec4 color;
};

// The state a rig poses from: its object's Animator when there is one, else the rig's own fallback.
struct RigClock {
    std::string state;
    float time = 0.0f;  // seconds in the state, already scaled by the animator speed
};
RigClock rig_clock(const Behaviour& rig, const std::string& fallback_state, float fallback_time);

// Time in a rig's own `state`, for rigs without an Animator: restarts whenever the state changes.
struct FallbackClock {
    std::string state;
    float time = 0.0f;  // seconds
    void advance(const std::string& current, float dt) {
        if (current != state) {
            state = current;
            time = 0.0f;
        }
        time += dt;
    }
};

// Small matrix helpers for building figures.
glm::mat4 rig_translate(const glm::mat4& m, glm::vec3 t);
glm::mat4 rig_rotate(const glm::mat4& m, glm::vec3 euler_deg);  // applied z, x, y like the transforms
glm::mat4 rig_scale(const glm::mat4& m, glm::vec3 s);
// appends a primitive of `size` (metres along its own axes) at `at`
void add_rig_part(std::vector<RigPart>& out, MeshKind m, const glm::mat4& at, glm::vec3 size,
                  const glm::vec4& c);

}  // namespace cl
