#include "app/behaviour_registry.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_platform_media_behaviours() {
    [[maybe_unused]] auto& r = BehaviourRegistry::instance();
}

}  // namespace cl
