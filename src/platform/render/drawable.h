#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"
#include "platform/render/rig_part.h"
#include "platform/scene/behaviour.h"

namespace cl {

class Outline;

// What drawables hand the world renderer each frame, in world space. The renderer batches it; a drawable
// never sees GL.
class DrawList {
public:
    struct Shape {
        MeshKind mesh = MeshKind::Box;
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        std::string_view texture;  // assets/textures/<name>.png or a built-in; empty: untextured
        glm::vec4 uv{0, 0, 1, 1};  // offset xy, scale zw, in texture repeats
        bool unlit = false;        // full colour without light or fog
        bool blended = false;      // drawn after the solid world, behind it in depth, without writing depth
    };
    virtual ~DrawList() = default;
    // false when a sphere of `radius` metres around `centre` is out of the camera's view
    virtual bool sees(const glm::vec3& centre, float radius) const = 0;
    // false when the shape is out of view (nothing was added)
    virtual bool shape(const Shape& s) = 0;
    // the highlight shell around a shape added just before
    virtual void outline(const Shape& s, const Outline& o) = 0;
    // a figure's parts placed by `world`; parts smaller than a pixel are left out
    virtual void parts(const glm::mat4& world, const std::vector<RigPart>& parts, const Outline* outline) = 0;
    // the soft blob shadow under a figure of `scale` standing at `feet`
    virtual void blob_shadow(const glm::vec3& feet, float scale) = 0;
    // an empty list to build a figure's parts in, reused from drawable to drawable
    virtual std::vector<RigPart>& scratch() = 0;
};

// A behaviour the world renderer draws. It is on the engine's draw list while it is enabled on an active
// object, in the order drawables were enabled.
class Drawable : public Behaviour {
public:
    static constexpr std::uint32_t kListedCallbacks = kCbDraw;
    virtual void draw(DrawList& out) const = 0;
};

// the outline when it is shown now, else nullptr
const Outline* shown_outline(const Outline* o);

}  // namespace cl
