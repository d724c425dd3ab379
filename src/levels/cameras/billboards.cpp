#include "levels/cameras/billboards.h"

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "platform/scene/transform.h"

namespace cl {

namespace {
// The world point of a child's local position, with the arithmetic of the transform's own world matrix
// (its translation column; the chain of matrices turns -0 into +0), so the bar lands on the very floats
// that setting the local position and then reading the world one would give, without the second write.
glm::vec3 world_point(const Transform* parent, const glm::vec3& local) {
    if (!parent) return local;
    const glm::mat4& m = parent->local_to_world();
    const glm::vec3 l = local + 0.0f;
    return glm::vec3(m[0] * l.x + m[1] * l.y + m[2] * l.z + m[3]);
}
}  // namespace

void CameraRotateCanvas::describe(Fields& f) {
    f.field("BillboardX", BillboardX)
        .field("BillboardY", BillboardY)
        .field("BillboardZ", BillboardZ)
        .field("OffsetToCamera", OffsetToCamera)
        .field("localStartPosition", localStartPosition);
}

void CameraRotateCanvas::start() {
    localStartPosition = transform().local_position();
}

void CameraRotateCanvas::late_update() {
    Camera* cam = Camera::main_camera();
    if (!cam) return;
    Transform& t = transform();
    t.look_at(t.position() + cam->transform().forward(), cam->transform().up());
    if (!BillboardX || !BillboardY || !BillboardZ) {
        glm::vec3 e = t.euler_angles();
        if (!BillboardX) e.x = 0.0f;
        if (!BillboardY) e.y = 0.0f;
        if (!BillboardZ) e.z = 0.0f;
        t.set_euler_angles(e);
    }
    // one position write: the start place pushed along the new facing
    t.set_position(world_point(t.parent(), localStartPosition) + t.forward() * OffsetToCamera);
}

void BillBoard::update() {
    if (Camera* cam = Camera::main_camera()) transform().set_rotation(cam->transform().rotation());
}

}  // namespace cl
