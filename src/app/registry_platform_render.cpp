#include "app/behaviour_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_platform_render_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Camera>();
}

}  // namespace cl
