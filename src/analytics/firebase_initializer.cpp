/*
 * Links remote configuration and the ad networks to analytics from one object that lives across
 * scenes. At start it asks for a dependency check, which leads to setting empty defaults, and
 * separately subscribes to ad revenue, so a failed check does not stop the reports. A fetch runs
 * from FetchFireBase to FetchComplete, where fresh values are activated. Callbacks hold a Ref to
 * this object and test it before use, and an absent service just skips its step.
 */
#include "analytics/firebase_initializer.h"

#include <cstdio>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/settings/settings_service.h"

namespace cl {

namespace {

// 1.5 gives "1.500 s"; a text longer than 31 characters would be cut to fit the buffer.
std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

}  // namespace

void FirebaseInitializer::awake() {
    // the boot scene comes round again when the level cycle wraps: a second one would report every
    // impression twice
    if (instance && instance.get() != this) {
        engine().destroy(&game_object());
        return;
    }
    instance = this;
    engine().dont_destroy_on_load(&game_object());
    platform_ = game_settings(engine()).mediation_platform;
}

void FirebaseInitializer::start() {
    // A duplicate marked for destruction in awake may still reach start; this test stops it before
    // it subscribes.
    if (instance.get() != this) return;
    if (auto* rc = engine().system<RemoteConfigService>()) {
        Ref<FirebaseInitializer> self(this);
        rc->check_dependencies([self](const std::string& status) {
            if (status != "Available") {
                log::error("Could not resolve all Firebase dependencies: " + status);
                return;
            }
            if (self) self->InitializeFirebase();
        });
    }
    AdimpressionCallBAck();
}

void FirebaseInitializer::InitializeFirebase() {
    if (auto* rc = engine().system<RemoteConfigService>()) rc->set_defaults(nlohmann::json::object());
}

// Must run once: the subscription tokens are not kept, so a second call would report each
// impression twice.
void FirebaseInitializer::AdimpressionCallBAck() {
    AdNetworks* n = engine().system<AdNetworks>();
    if (!n) return;
    Ref<FirebaseInitializer> self(this);
    // app-open revenue is not reported here
    for (AdFamily f : {AdFamily::Interstitial, AdFamily::Rewarded, AdFamily::Banner, AdFamily::MRec})
        n->subscribe(f, [self](const AdEvent& e) {
            if (self && e.kind == AdCallback::RevenuePaid) self->OnAdRevenuePaidEvent(e);
        });
}

void FirebaseInitializer::OnAdRevenuePaidEvent(const AdEvent& e) {
    auto* a = engine().system<AnalyticsService>();
    if (!a) return;
    // Revenue goes out unconverted and labelled USD, so e.info.revenue has to be in that currency.
    a->log_event("ad_impression", {{"ad_platform", platform_},
                                   {"ad_source", e.info.network},
                                   {"ad_unit_name", e.info.unit},
                                   {"ad_format", e.info.format},
                                   {"value", e.info.revenue},
                                   {"currency", "USD"}});
}

void FirebaseInitializer::FetchFireBase() {
    FetchDataAsync();
}

void FirebaseInitializer::FetchDataAsync() {
    log::info("Fetching data...");
    auto* rc = engine().system<RemoteConfigService>();
    if (!rc) return;
    Ref<FirebaseInitializer> self(this);
    rc->fetch(0.0, [self](bool ok) {
        if (self) self->FetchComplete(ok);
    });
}

void FirebaseInitializer::FetchComplete(bool ok) {
    log::info(ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
    auto* rc = engine().system<RemoteConfigService>();
    if (!rc) return;
    // Judged by its own outcome: the service's last fetch may be a later one, still pending or
    // throttled, and this one's values would be lost.
    if (ok) {
        // Fetched values take effect only on activation; without this call the game would keep the
        // earlier ones.
        rc->activate();
        log::info("Remote data loaded and ready (last fetch time " + seconds_text(rc->info().fetch_time_s) +
                  ").");
        return;
    }
    // A failed fetch only logs its reason and starts no retry; the next attempt comes with the
    // next call of FetchDataAsync. A status outside the three cases below adds no further log
    // line.
    const FetchInfo& info = rc->info();
    if (info.status == FetchStatus::Pending)
        log::info("Latest Fetch call still pending.");
    else if (info.status == FetchStatus::Failure && info.failure == FetchFailure::Throttled)
        log::info("Fetch throttled until " + seconds_text(info.throttled_until_s));
    else if (info.status == FetchStatus::Failure && info.failure == FetchFailure::Error)
        log::info("Fetch failed for unknown reason");
}

}  // namespace cl
