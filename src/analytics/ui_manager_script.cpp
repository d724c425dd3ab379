/*
 * Passes paid ad impressions on to the attribution service, one record per call. awake copies the
 * platform and the app key out of the game settings, start lets the registered instance run
 * InitSDK, and on_ is set once the key has passed its checks and the service is initialised. Until
 * then TrackAdImpression returns without logging or sending, so an impression shown earlier is
 * dropped, not queued.
 */
#include "analytics/ui_manager_script.h"

#include <cctype>
#include <sstream>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"
#include "platform/services/ad_networks.h"
#include "platform/services/attribution_service.h"
#include "platform/settings/settings_service.h"

namespace cl {

namespace {

constexpr const char* kTag = "[Attribution] ";

// Accepts exactly 16 hexadecimal digits of either case. The loop variable is unsigned because
// isxdigit is undefined for negative char values.
bool is_app_key(const std::string& k) {
    if (k.size() != 16) return false;
    for (unsigned char c : k)
        if (!std::isxdigit(c)) return false;
    return true;
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 12.50 gives
// 12.5, 1234567 gives 1.23457e+06.
std::string shortest(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

}  // namespace

void UIManagerScript::describe(Fields& f) {
    f.field("isDebug", isDebug);
}

void UIManagerScript::awake() {
    claim_instance_first_registers(instance, this);
    const GameSettings& s = game_settings(engine());
    platform_ = s.mediation_platform;
    // a key the player's settings got wrong is not replaced by the game's own: the bridge stays off
    const auto* service = engine().system<SettingsService>();
    // Remembered apart from AppKey: an empty key alone would make InitSDK report a malformed key
    // as well, a second error for the same setting.
    key_left_out_ = service && !service->error("attribution.app_key").empty();
    AppKey = key_left_out_ ? std::string() : s.attribution_app_key;
}

void UIManagerScript::start() {
    // A further component that is not the registered instance must not initialise the service a
    // second time.
    if (instance.get() == this) InitSDK();
}

void UIManagerScript::InitSDK() {
    log::info(std::string(kTag) + "init click");
    AttributionService* a = engine().system<AttributionService>();
    if (!a) return;
    if (key_left_out_) {
        // the settings service has said what was wrong with the key
        log::info("The app key was left out of the settings, so attribution is off");
        return;
    }
    if (!is_app_key(AppKey)) {
        log::error(
            "Attribution: the app key in the settings (attribution.app_key) is not 16 hexadecimal "
            "characters; attribution is off");
        return;
    }
    a->pre_initialize(AppKey);
    AttributionConfig c;
    c.debug = isDebug;
    a->initialize(AppKey, c);
    on_ = true;
    if (isDebug) log::error("Distinct Id " + a->distinct_id());
}

void UIManagerScript::TrackAdImpression(const AdInfo& info, int ad_type) {
    AttributionService* a = engine().system<AttributionService>();
    if (!a || !on_) return;
    // Revenue is for one impression and eCPM for a thousand: 0.0125 becomes 12.5.
    const double ecpm = info.revenue * 1000.0;
    const AdNetworks* n = engine().system<AdNetworks>();
    // an ordinary event: the log file has it, the console (warnings and errors) does not
    log::info(std::string(kTag) + "Ad Impression Tracked - Platform: " + info.network +
              ", Ad ID: " + info.unit + ", eCPM: " + shortest(ecpm) +
              ", Country: " + (n ? n->country_code() : "") + ", Ad Type: " + std::to_string(ad_type));
    AttributionImpression r;
    r.ad_network = info.network;
    r.mediation_platform = platform_;
    r.ad_unit_id = info.unit;
    r.ad_type = ad_type;
    r.ecpm = ecpm;
    r.currency = "USD";
    r.rendered = true;
    r.custom_properties = getCustomProperties();
    a->track_ad_impression(r);
}

nlohmann::json UIManagerScript::getCustomProperties() {
    return {{"K1", "V1"}, {"K2", "V2"}, {"K3", 2}};
}

}  // namespace cl
