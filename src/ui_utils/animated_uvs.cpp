/*
 * Adds speed times frame time to a stored offset and hands it to the renderer, so a speed of 0.5
 * moves the texture offset by 0.5 a second at any frame rate.
 */
#include "ui_utils/animated_uvs.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace cl {

void AnimatedUVs::describe(Fields& f) {
    f.field("speedY", speedY).field("speedx", speedx).field("offsety", offsety).field("offsetx", offsetx);
}

void AnimatedUVs::awake() {
    rend = game_object().get_component<MeshRenderer>();
}

void AnimatedUVs::update() {
    const float dt = Time::delta_time();
    offsety += dt * speedY;
    offsetx += dt * speedx;
    if (MeshRenderer* r = rend.get()) r->set_texture_offset("_MainTex", {offsetx, offsety});
}

}  // namespace cl
