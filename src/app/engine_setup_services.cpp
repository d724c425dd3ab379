#include "app/engine_setup.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings/settings_service.h"

namespace cl {

// Each keeps its files in the data folder (memory only when the run has none). A new service is one
// more line here.
void install_services(Engine& engine) {
    const auto& data = engine.config().data_dir;
    engine.add_system<SettingsService>(engine.config().assets_dir, Settings::default_config_dir());
    engine.add_system<PrefsStore>(data);
    engine.add_system<AnalyticsService>(data);
    engine.add_system<RemoteConfigService>(data);
    engine.add_system<AdNetworks>(&engine.ui());
    engine.add_system<AttributionService>(data);
}

}  // namespace cl
