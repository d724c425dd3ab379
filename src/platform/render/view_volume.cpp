/*
 * Derives six inward-facing frustum planes, a depth row and a pixel scale from the view-projection
 * matrix once, so that testing and measuring a sphere later takes only a few dot products.
 */
#include "platform/render/view_volume.h"

namespace cl {

ViewVolume::ViewVolume(const glm::mat4& vp, float viewport_height) {
    const glm::vec4 r0{vp[0][0], vp[1][0], vp[2][0], vp[3][0]};
    const glm::vec4 r1{vp[0][1], vp[1][1], vp[2][1], vp[3][1]};
    const glm::vec4 r2{vp[0][2], vp[1][2], vp[2][2], vp[3][2]};
    const glm::vec4 r3{vp[0][3], vp[1][3], vp[2][3], vp[3][3]};
    // A clip-space point is inside when -w <= x, y, z <= w, so each w row plus or minus another
    // row is one plane.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(glm::vec3(raw[i]));
        planes_[i] = len > 0.0f ? raw[i] / len : raw[i];
    }
    // scale the depth row to metres so the vertical focal length is |row 1| over it
    const float depth_len = glm::length(glm::vec3(r3));
    depth_row_ = depth_len > 0.0f ? r3 / depth_len : r3;
    // With equal row lengths and a 600-pixel viewport this is 300, so radius 1 at depth 10
    // measures 30 pixels.
    pixels_per_unit_ =
        depth_len > 0.0f ? glm::length(glm::vec3(r1)) / depth_len * viewport_height * 0.5f : 1.0f;
}

bool ViewVolume::sees(const glm::vec3& c, float radius) const {
    for (const glm::vec4& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

float ViewVolume::pixels(const glm::vec3& c, float radius) const {
    const float depth = depth_row_.x * c.x + depth_row_.y * c.y + depth_row_.z * c.z + depth_row_.w;
    if (depth <= radius) return 1e9f;
    return radius * pixels_per_unit_ / depth;
}

}  // namespace cl
