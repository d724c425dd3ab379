// The scenario runner's steering of the ad networks, the app state and remote config, and their
// parts of `dump`.
#include <cmath>
#include <cstdlib>

#include "ads/ad_manager_applovin.h"
#include "app/scenario_hooks.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/services/remote_config_service.h"

namespace cl {

namespace {

// The whole text has to be one finite number. strtod stops at the first character it cannot use,
// so "0.5x" leaves end on the x and fails; "inf" and "nan" parse but are turned down by isfinite.
// For empty text end already stands on the closing zero, which is why emptiness is tested apart. v
// is overwritten even on failure.
bool number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(v);
}

// v changes only on a match, and case counts: "On" is refused.
bool on_off(const std::string& s, bool& v) {
    if (s != "on" && s != "off") return false;
    v = s == "on";
    return true;
}

// the facade's name for a unit, as dump prints it
std::string family_of(const std::string& unit) {
    // Compares the unit with the facade's id fields from the top, so an id that two fields share
    // gets the first name. Without a facade, or for an id that none of the five holds, the answer
    // is empty.
    const AdManagerAppLovin* f = AdManagerAppLovin::Instance.get();
    if (!f) return "";
    if (unit == f->Interstitial_ID) return "interstitial";
    if (unit == f->ResumeInterstitial_ID) return "interstitial_resume";
    if (unit == f->ForceInterstitial_ID) return "interstitial_force";
    if (unit == f->Rewarded_ID) return "rewarded";
    if (unit == f->AppOpen_ID) return "app_open";
    return "";
}

}  // namespace

// Most branches test the key and the value together, so a known key with a bad value matches none
// of them: "fill 1.5" ends in the general error at the bottom just as an unknown key does. Only
// close and revenue explain a bad value with a message of their own. Settings are written through
// a reference, straight into the networks' steering.
bool steer_ads(Engine& engine, const std::string& key, const std::string& value, std::string& error) {
    AdNetworks* ads = engine.system<AdNetworks>();
    if (!ads) {
        error = "ads: this run has no ad networks";
        return false;
    }
    AdNetworks::Steering& s = ads->steering();
    double v = 0.0;
    bool b = false;
    if (key == "off" && value.empty()) {
        // a run without the ad facade, as a scene started on its own: no breaks, no ads
        if (AdManagerAppLovin* f = AdManagerAppLovin::Instance.get()) {
            // The break object is fetched while the facade is still whole, then followed up to its
            // topmost parent, so everything under that root goes with it.
            GameObject* breaks = f->AdBreak ? f->AdBreak.get() : nullptr;
            while (breaks && breaks->parent()) breaks = breaks->parent();
            engine.destroy(&f->game_object());
            if (breaks) engine.destroy(breaks);
        }
        return true;
    }
    if (key == "close") {
        if (!value.empty()) {
            error = "ads close: expected no value";
            return false;
        }
        // Noted only while an ad is up, and ahead of close(), after which showing() would no
        // longer tell.
        if (ads->showing()) engine.input().note_ad_close();
        if (!ads->close()) {
            error = "ads close: no full-screen ad is showing";
            return false;
        }
        return true;
    }
    if (key == "banners" && on_off(value, b)) {
        // both of the facade's banners at once, as the main menu shows them, in any scene
        AdManagerAppLovin* f = AdManagerAppLovin::Instance.get();
        if (!f) {
            error = "ads banners: this run has no ad facade";
            return false;
        }
        for (const std::string* unit : {&f->Adaptive_banner_ID, &f->banner_ID_new})
            b ? ads->show_banner(*unit) : ads->hide_banner(*unit);
        return true;
    }
    if (key == "fill" && number(value, v) && v >= 0.0 && v <= 1.0) {
        s.fill = v;
    } else if (key == "load-delay" && number(value, v) && v >= 0.0) {
        s.load_delay = v;
    } else if (key == "init-delay" && number(value, v) && v >= 0.0) {
        s.init_delay = v;
    } else if (key == "revenue" && number(value, v)) {
        // paid in micros as a 64-bit count: far below where that would overflow
        if (!(v >= 0.0 && v <= AdNetworks::kMaxRevenueUsd)) {
            error = "ads revenue: expected 0 to " +
                    std::to_string(static_cast<int>(AdNetworks::kMaxRevenueUsd)) + " USD an impression";
            return false;
        }
        s.revenue = v;
    } else if (key == "fail" && (value == "load" || value == "show" || value == "none")) {
        // The condition above lets just three words in, so the last arm can only mean none.
        s.fail = value == "load"   ? AdNetworks::Failure::Load
                 : value == "show" ? AdNetworks::Failure::Show
                                   : AdNetworks::Failure::None;
    } else if (key == "network" && on_off(value, b)) {
        s.network = b;
    } else if (key == "auto-close" && on_off(value, b)) {
        s.auto_close = b;
    } else {
        error =
            "ads: expected fill 0..1, load-delay S, init-delay S, fail load|show|none, network on|off, "
            "revenue X, close, auto-close on|off, banners on|off or off; got \"" +
            key + (value.empty() ? "" : " " + value) + "\"";
        return false;
    }
    return true;
}

// Going to the background also saves the preferences, and the change is noted on the input before
// the networks hear of it. A run without ad networks still succeeds.
bool steer_app(Engine& engine, const std::string& state, std::string& error) {
    if (state != "background" && state != "foreground") {
        error = "app: expected background or foreground, got \"" + state + "\"";
        return false;
    }
    const bool foreground = state == "foreground";
    engine.input().note_app_state(foreground);
    // as the window losing focus does: the store commits
    if (!foreground) engine.save_prefs();
    if (AdNetworks* ads = engine.system<AdNetworks>()) ads->set_app_state(foreground);
    return true;
}

bool steer_remote(Engine& engine, const std::string& key, const std::string& value, std::string& error) {
    // False with an untouched error tells the remote command to treat the key as a server value.
    // It also means that fail and deps cannot be set as server keys through that command.
    if (key != "fail" && key != "deps") return false;
    RemoteConfigService* rc = engine.system<RemoteConfigService>();
    if (!rc) {
        error = "remote: this run has no remote config";
        return false;
    }
    if (key == "fail" && (value == "fetch" || value == "none")) {
        rc->set_fetch_failure(value == "fetch");
    } else if (key == "deps" && (value == "ok" || value == "fail")) {
        rc->set_dependencies_available(value == "ok");
    } else {
        error = "remote: expected fail fetch|none or deps ok|fail, got \"" + key + " " + value + "\"";
    }
    // The result is read from error, so the caller has to pass it in empty.
    return error.empty();
}

nlohmann::json ads_state(Engine& engine) {
    using nlohmann::json;
    AdNetworks* ads = engine.system<AdNetworks>();
    // Shows up as null under "ads" in the dump, which sets a run without networks apart from one
    // with nothing loaded.
    if (!ads) return nullptr;
    json d;
    d["initialised"] = ads->initialized();
    if (const auto& s = ads->showing())
        d["showing"] = {{"family", family_of(s->unit)}, {"unit", s->unit}};
    else
        d["showing"] = nullptr;
    json banners = json::array();
    auto rect_of = [](const AdRect& r) { return json::array({r.x, r.y, r.w, r.h}); };
    // A banner is listed once it is both visible and loaded, while the views below need only be
    // loaded.
    for (const auto& [unit, b] : ads->banners())
        if (b.visible && b.loaded)
            banners.push_back({{"unit", unit},
                               {"position", position_name(b.position)},
                               {"rect", rect_of(ad_rect(b.position, b.family == AdFamily::MRec))}});
    for (const auto& v : ads->views())
        if (v.loaded)
            banners.push_back({{"unit", v.unit},
                               {"position", position_name(v.position)},
                               {"rect", rect_of(ad_rect(v.position, true))}});
    d["banners"] = banners;
    json ready = json::object();
    const AdManagerAppLovin* f = AdManagerAppLovin::Instance.get();
    // All five names are entered as false first, so the object has the same keys when there is no
    // facade to ask.
    for (const char* family :
         {"interstitial", "interstitial_resume", "interstitial_force", "rewarded", "app_open"})
        ready[family] = false;
    if (f)
        for (const std::string* unit : {&f->Interstitial_ID, &f->ResumeInterstitial_ID,
                                        &f->ForceInterstitial_ID, &f->Rewarded_ID, &f->AppOpen_ID})
            ready[family_of(*unit)] = ads->is_ready(*unit);
    d["ready"] = ready;
    d["loads"] = ads->load_requests();
    d["debugger"] = ads->debugger_opened();
    return d;
}

nlohmann::json remote_state(Engine& engine) {
    RemoteConfigService* rc = engine.system<RemoteConfigService>();
    if (!rc) return nullptr;
    return {{"active", rc->active_values()}, {"last_fetch", rc->last_fetch_name()}};
}

}  // namespace cl
