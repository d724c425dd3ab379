#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/ui/ui_system.h"

namespace cl {

// Unit families of the ad-mediation network; every unit of a family reports through the family's
// shared callbacks.
enum class AdFamily { Interstitial, Rewarded, AppOpen, Banner, MRec };
enum class AdCallback {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RevenuePaid,
    RewardReceived
};
enum class ScreenPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

// What a callback carries about the ad: the unit, the network that served it, the revenue of the
// impression (USD) and the format as the network names it.
struct AdInfo {
    std::string unit;
    std::string network;
    std::string format;
    double revenue = 0.0;
};

struct AdEvent {
    AdCallback kind;
    AdInfo info;
    std::string error;  // load and display failures
};

// The events of a medium-rectangle view of the second network; each comes with a text (the response,
// the error, or "<micros> <currency>" for a payment).
enum class ViewEvent { Loaded, LoadFailed, Paid, Impression, Clicked, FullScreenOpened, FullScreenClosed };

const char* position_name(ScreenPosition p);
// Where an ad sits, in reference pixels (1080 x 1920, origin top left): x, y, width, height. Banners
// span the width; medium rectangles are 600 x 500.
struct AdRect {
    float x, y, w, h;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
AdRect ad_rect(ScreenPosition p, bool medium);
// the close button of a full-screen ad
constexpr AdRect kCloseButton{870, 330, 120, 120};
std::optional<ScreenPosition> parse_position(const std::string& s);
const char* family_name(AdFamily f);

// Stand-in for the two ad networks: the ad-mediation network (units by id, loads that complete after
// a delay with a configurable fill, full-screen ads that run a countdown, banners that pay per
// impression and refresh every 30 s) and the second network (medium-rectangle views, app-state
// notifications). Its clock is the engine's real clock; while a full-screen ad shows, the app loop
// suspends the game and drives the clock with advance(). Callbacks are delivered at the end of the
// next game frame, on the game's thread, as the real networks do.
class AdNetworks : public EngineSystem {
public:
    // ui: the canvas whose safe area follows the banners on screen, or none
    explicit AdNetworks(UiSystem* ui = nullptr) : ui_(ui) {}
    enum class Failure { None, Load, Show };
    // the most one impression may pay, USD: paid in micros, far from a 64-bit count's end
    static constexpr double kMaxRevenueUsd = 1000.0;
    struct Steering {
        double fill = 1.0;        // share of loads that fill
        double load_delay = 1.0;  // seconds a load takes
        double init_delay = 0.5;  // seconds until initialisation completes
        Failure fail = Failure::None;
        bool network = true;      // off: loads fail with a network error, no internet reachability
        double revenue = 0.0025;  // of each impression, USD, 0..kMaxRevenueUsd
        bool auto_close = true;   // a full-screen ad closes itself when its countdown ends
    };
    // a full-screen ad on screen
    struct Showing {
        AdFamily family;
        std::string unit;
        std::string network;
        double length = 0.0;  // seconds of countdown
        double remaining = 0.0;
        bool rewarded = false;  // pays on reaching the end
    };
    struct Banner {
        std::string unit;
        AdFamily family;
        ScreenPosition position;
        bool loaded = false;
        bool visible = false;
        std::string network;
    };
    struct View {
        int id;
        std::string unit;
        ScreenPosition position;
        bool loaded = false;
    };
    static constexpr double kBannerRefreshS = 30.0;
    static constexpr double kBannerRetryS = 10.0;
    static constexpr const char* kCountryCode = "US";

    Steering& steering() { return steering_; }

    // --- the ad-mediation network
    void set_sdk_key(const std::string& key) { sdk_key_ = key; }
    void set_user_id(const std::string& id) { user_id_ = id; }
    // completes after init_delay; the listeners then run in the order they subscribed
    void initialize();
    void on_initialized(std::function<void()> fn) { init_listeners_.push_back(std::move(fn)); }
    bool initialized() const { return initialized_; }
    void open_debugger() { debugger_opened_ = true; }
    bool debugger_opened() const { return debugger_opened_; }
    const char* country_code() const { return kCountryCode; }
    // the family's shared callbacks; returns a token for unsubscribe
    int subscribe(AdFamily family, std::function<void(const AdEvent&)> fn);
    void unsubscribe(int token);

    // full-screen units: a load of a unit that is loaded or loading is ignored (but counted)
    void load(AdFamily family, const std::string& unit);
    bool is_ready(const std::string& unit) const;
    bool is_loading(const std::string& unit) const;
    void show(const std::string& unit);
    // presses the close button of the shown full-screen ad; false when none shows
    bool close();
    const std::optional<Showing>& showing() const { return showing_; }
    bool suspends_game() const { return showing_.has_value(); }
    // the clock while the game is suspended
    void advance(double dt);
    // frames of the app loop run under a full-screen ad (advance() calls), with no game frame
    std::uint64_t suspended_frames() const { return suspended_frames_; }
    int load_requests() const { return load_requests_; }

    // banners and the medium rectangle: created hidden, loaded and refreshed by the network itself
    void create_banner(AdFamily family, const std::string& unit, ScreenPosition position);
    void show_banner(const std::string& unit);
    void hide_banner(const std::string& unit);
    void destroy_banner(const std::string& unit);
    const std::map<std::string, Banner>& banners() const { return banners_; }
    // whether a banner or view on screen covers this reference point (it takes the tap there)
    bool covers(float x, float y) const;
    // the heights the full-width banners on screen take at the top and the bottom edge
    SafeInsets banner_insets() const;

    // --- the second network
    void second_initialize(std::function<void()> done);
    int create_view(const std::string& unit, ScreenPosition position,
                    std::function<void(ViewEvent, const std::string&)> events = {});
    void load_view(int id);
    void destroy_view(int id);
    const std::vector<View>& views() const { return views_; }
    void on_app_state(std::function<void(bool foreground)> fn) {
        app_state_listeners_.push_back(std::move(fn));
    }
    // the desktop's focus: the listeners hear it at the end of the next frame
    void set_app_state(bool foreground);
    bool internet_reachable() const { return steering_.network; }

    void frame_end(double real_time) override;
    // the banners and views on screen and the full-screen ad as a card (ad_cards.cpp)
    void paint(Painter& p) const override;

private:
    struct Unit {
        AdFamily family;
        enum State { Idle, Loading, Ready } state = Idle;
        double due = 0.0;
        std::string network;
    };
    struct Listener {
        int token;
        AdFamily family;
        std::function<void(const AdEvent&)> fn;
    };
    struct BannerTimer {
        double next_load = -1.0;  // when a load completes (or is retried)
        double next_impression = -1.0;
    };
    struct ViewState {
        std::function<void(ViewEvent, const std::string&)> events;
        double due = -1.0;
    };

    void tick(double dt);
    void post(AdFamily family, AdCallback kind, const std::string& unit, const std::string& network,
              const std::string& error = {});
    void post_impression(AdFamily family, const std::string& unit, const std::string& network);
    // decides a load's outcome: empty = filled, else the error text
    std::string load_outcome();
    std::string next_network();
    void finish_showing(bool pressed_close);

    UiSystem* ui_ = nullptr;
    SafeInsets told_;  // what ui_ was last told
    Steering steering_;
    std::string sdk_key_, user_id_;
    double now_ = 0.0;
    double last_real_ = -1.0;
    bool initializing_ = false, initialized_ = false, debugger_opened_ = false;
    double init_due_ = 0.0;
    std::vector<std::function<void()>> init_listeners_;
    std::vector<Listener> listeners_;
    int next_token_ = 1;
    std::map<std::string, Unit> units_;
    std::map<std::string, Banner> banners_;
    std::map<std::string, BannerTimer> banner_timers_;
    std::optional<Showing> showing_;
    int load_requests_ = 0;
    std::uint64_t suspended_frames_ = 0;
    double fill_credit_ = 0.0;
    unsigned network_turn_ = 0;
    // events wait here for the next game frame's end
    std::vector<std::function<void()>> outbox_;
    std::vector<View> views_;
    std::map<int, ViewState> view_states_;
    int next_view_ = 1;
    bool second_initialized_ = false;
    std::vector<std::function<void()>> second_init_waiting_;
    std::vector<std::function<void(bool)>> app_state_listeners_;
};

}  // namespace cl
