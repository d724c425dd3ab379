#pragma once
#include <glm/glm.hpp>

namespace cl {

// What the camera sees this frame: culls bounding spheres against the frustum and tells how large they look,
// so far figures can use coarser meshes and drop details smaller than a pixel.
class ViewVolume {
public:
    ViewVolume() = default;
    // from the camera's view-projection and the viewport height in pixels
    ViewVolume(const glm::mat4& view_proj, float viewport_height);

    // true when a sphere (world centre and radius, metres) is at least partly inside the frustum
    bool sees(const glm::vec3& centre, float radius) const;
    // the on-screen radius in pixels of a sphere of `radius` metres at `centre` (huge when at or behind the
    // eye)
    float pixels(const glm::vec3& centre, float radius) const;

private:
    glm::vec4 planes_[6]{};
    glm::vec4 depth_row_{0, 0, 0, 1};  // clip w: the depth in front of the eye
    float pixels_per_unit_ = 1.0f;     // at depth 1 m
};

}  // namespace cl
