/*
 * Lets game code use remote config without holding an engine: fetches go through the
 * FirebaseInitializer instance, reads through the current engine's service.
 */
#include "analytics/remote_config_calls.h"

#include "analytics/firebase_initializer.h"
#include "platform/scene/engine.h"
#include "platform/services/remote_config_service.h"

namespace cl {

void fetch_remote_config() {
    if (auto* f = FirebaseInitializer::instance.get()) f->FetchFireBase();
}

namespace {
RemoteConfigService* remote_config() {
    // Null without an engine or service; the readers then return false or 0.
    Engine* e = Engine::current_or_null();
    return e ? e->system<RemoteConfigService>() : nullptr;
}
}  // namespace

bool remote_switch(const std::string& key) {
    RemoteConfigService* rc = remote_config();
    return rc && rc->get_bool(key);
}

double remote_number(const std::string& key) {
    RemoteConfigService* rc = remote_config();
    return rc ? rc->get_double(key) : 0.0;
}

}  // namespace cl
