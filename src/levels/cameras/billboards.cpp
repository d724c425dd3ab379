/*
 * Aligns objects with the main camera, either by copying its rotation or by a look rotation from
 * which single axes can be dropped. The second way relies on start() having saved the local
 * position that late_update() returns to.
 */
#include "levels/cameras/billboards.h"

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"
#include "platform/scene/transform.h"

namespace cl {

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
    // Looking along the camera's forward, not at the camera, keeps the panel parallel to the
    // screen even at its edges.
    t.look_at(t.position() + cam->transform().forward(), cam->transform().up());
    if (!BillboardX || !BillboardY || !BillboardZ) {
        glm::vec3 e = t.euler_angles();
        if (!BillboardX) e.x = 0.0f;
        if (!BillboardY) e.y = 0.0f;
        if (!BillboardZ) e.z = 0.0f;
        t.set_euler_angles(e);
    }
    // Without this reset the push below would add up, moving the panel by another OffsetToCamera
    // each frame.
    t.set_local_position(localStartPosition);
    t.translate(t.forward() * OffsetToCamera);
}

void BillBoard::update() {
    if (Camera* cam = Camera::main_camera()) transform().set_rotation(cam->transform().rotation());
}

}  // namespace cl
