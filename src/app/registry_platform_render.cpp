/*
 * Fills the shared BehaviourRegistry with the types the renderer brings to a scene, such as the
 * camera, meshes, light and outline, so they can be looked up by name.
 */
#include "app/behaviour_registry.h"
#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_platform_render_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Camera>();
    r.add<MeshRenderer>();
    r.add<DirectionalLight>();
    r.add<RenderSettings>();
    r.add<Outline>();
    r.add<CharacterRig>();
}

}  // namespace cl
