#include "analytics/remote_config_calls.h"

#include "platform/scene/engine.h"
#include "platform/services/remote_config_service.h"

namespace cl {

void fetch_remote_config() {}

bool remote_switch(const std::string& key) {
    Engine* e = Engine::current_or_null();
    RemoteConfigService* rc = e ? e->system<RemoteConfigService>() : nullptr;
    return rc && rc->get_bool(key);
}

}  // namespace cl
