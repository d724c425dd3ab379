/*
 * Simulates ad loading, display and payment against a clock that moves only in tick, which
 * frame_end and advance both call. A load request just stores a due time; tick compares it with
 * now_, settles the outcome and queues the resulting callbacks in outbox_. Only frame_end empties
 * that queue, so events raised under a full-screen ad wait until game frames resume. Full-screen
 * units go from load to ready to show, then to close or the end of the countdown. Neither load nor
 * create_banner starts anything until initialisation has completed.
 */
#include "platform/services/ad_networks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace cl {

namespace {

constexpr std::array<const char*, 3> kNetworks = {"Chalkboard Ads", "Playground Exchange", "Recess Media"};

// seconds of countdown before the close button appears
double countdown_for(AdFamily f) {
    switch (f) {
        case AdFamily::Rewarded:
            return 10.0;
        case AdFamily::AppOpen:
            return 3.0;
        default:
            return 5.0;
    }
}

const char* format_for(AdFamily f) {
    switch (f) {
        case AdFamily::Interstitial:
            return "INTER";
        case AdFamily::Rewarded:
            return "REWARDED";
        case AdFamily::AppOpen:
            return "APP_OPEN";
        case AdFamily::Banner:
            return "BANNER";
        case AdFamily::MRec:
            return "MREC";
    }
    return "";
}

}  // namespace

const char* position_name(ScreenPosition p) {
    switch (p) {
        case ScreenPosition::Top:
            return "top";
        case ScreenPosition::Bottom:
            return "bottom";
        case ScreenPosition::TopLeft:
            return "top_left";
        case ScreenPosition::TopRight:
            return "top_right";
        case ScreenPosition::BottomLeft:
            return "bottom_left";
        case ScreenPosition::BottomRight:
            return "bottom_right";
        case ScreenPosition::Centre:
            return "centre";
    }
    return "";
}

// A medium rectangle at BottomRight lands at x 480, y 1420. A wide banner is as broad as the
// screen, so left, centre and right all come to 0 and only the vertical part of its position
// matters.
AdRect ad_rect(ScreenPosition p, bool medium) {
    const float w = medium ? 600.0f : 1080.0f, h = medium ? 500.0f : 150.0f;
    const float left = 0.0f, centre = (1080.0f - w) * 0.5f, right = 1080.0f - w;
    const float top = 0.0f, middle = (1920.0f - h) * 0.5f, bottom = 1920.0f - h;
    switch (p) {
        case ScreenPosition::Top:
            return {centre, top, w, h};
        case ScreenPosition::Bottom:
            return {centre, bottom, w, h};
        case ScreenPosition::TopLeft:
            return {left, top, w, h};
        case ScreenPosition::TopRight:
            return {right, top, w, h};
        case ScreenPosition::BottomLeft:
            return {left, bottom, w, h};
        case ScreenPosition::BottomRight:
            return {right, bottom, w, h};
        case ScreenPosition::Centre:
            return {centre, middle, w, h};
    }
    return {centre, bottom, w, h};
}

// Inverts position_name by an exact, case-sensitive match. A new position must join this list as
// well as the switch there, or its name will not parse.
std::optional<ScreenPosition> parse_position(const std::string& s) {
    for (auto p :
         {ScreenPosition::Top, ScreenPosition::Bottom, ScreenPosition::TopLeft, ScreenPosition::TopRight,
          ScreenPosition::BottomLeft, ScreenPosition::BottomRight, ScreenPosition::Centre})
        if (s == position_name(p)) return p;
    return std::nullopt;
}

const char* family_name(AdFamily f) {
    switch (f) {
        case AdFamily::Interstitial:
            return "interstitial";
        case AdFamily::Rewarded:
            return "rewarded";
        case AdFamily::AppOpen:
            return "app_open";
        case AdFamily::Banner:
            return "banner";
        case AdFamily::MRec:
            return "mrec";
    }
    return "";
}

void AdNetworks::initialize() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    init_due_ = now_ + steering_.init_delay;
}

// Tokens count up and are not reused, so a token held by a delivery in progress cannot come to
// mean a different listener.
int AdNetworks::subscribe(AdFamily family, std::function<void(const AdEvent&)> fn) {
    listeners_.push_back({next_token_, family, std::move(fn)});
    return next_token_++;
}

void AdNetworks::unsubscribe(int token) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.token == token; });
}

// The event's contents, revenue included, are fixed now, but the listeners are looked up at
// delivery. One that subscribes before the next frame_end therefore still hears it.
void AdNetworks::post(AdFamily family, AdCallback kind, const std::string& unit, const std::string& network,
                      const std::string& error) {
    AdEvent e{kind,
              {unit, network, format_for(family), kind == AdCallback::RevenuePaid ? steering_.revenue : 0.0},
              error};
    outbox_.push_back([this, family, e] {
        // a listener may subscribe or unsubscribe others: go by token over a copy
        std::vector<int> tokens;
        for (const Listener& l : listeners_)
            if (l.family == family) tokens.push_back(l.token);
        for (int t : tokens) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [&](const Listener& l) { return l.token == t; });
            // A listener removed by an earlier one in this delivery is skipped. One added during
            // it is not in tokens and first hears the next event.
            if (it == listeners_.end()) continue;
            // Called through a copy, because the callback may change listeners_ and so invalidate
            // the iterator or destroy the stored function.
            auto fn = it->fn;
            fn(e);
        }
    });
}

void AdNetworks::post_impression(AdFamily family, const std::string& unit, const std::string& network) {
    post(family, AdCallback::RevenuePaid, unit, network);
}

// Call once per load attempt, since it spends fill credit. Network and forced failures return
// first and leave the credit untouched.
std::string AdNetworks::load_outcome() {
    if (!steering_.network) return "network error: no internet connection";
    if (steering_.fail == Failure::Load) return "load failed: internal error";
    // error diffusion: exactly the asked share of loads fill, the same way every run
    fill_credit_ += std::clamp(steering_.fill, 0.0, 1.0);
    // With fill 0.4 the credit runs 0.4, 0.8, 1.2: the third load fills and leaves 0.2, then 0.6
    // and 1.0 fill the fifth, two in five. The small tolerance keeps rounding, as in ten additions
    // of 0.1, from delaying a fill by one load.
    if (fill_credit_ + 1e-9 >= 1.0) {
        fill_credit_ -= 1.0;
        return {};
    }
    return "no fill";
}

std::string AdNetworks::next_network() {
    // Units, banners and views share this one turn counter, so each fill or banner refresh moves
    // the rotation on for the others too.
    return kNetworks[network_turn_++ % kNetworks.size()];
}

void AdNetworks::load(AdFamily family, const std::string& unit) {
    ++load_requests_;
    if (!initialized_ || unit.empty()) return;
    Unit& u = units_[unit];
    u.family = family;
    // A repeated request neither restarts a pending delay nor discards an ad that is ready.
    if (u.state != Unit::Idle) return;
    u.state = Unit::Loading;
    u.due = now_ + steering_.load_delay;
}

bool AdNetworks::is_ready(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.state == Unit::Ready;
}

bool AdNetworks::is_loading(const std::string& unit) const {
    auto it = units_.find(unit);
    return it != units_.end() && it->second.state == Unit::Loading;
}

void AdNetworks::show(const std::string& unit) {
    auto it = units_.find(unit);
    if (it == units_.end() || it->second.state != Unit::Ready || showing_) return;
    Unit& u = it->second;
    // A loaded ad is spent by one attempt to show it, even one that fails, so the unit needs a new
    // load before the next.
    u.state = Unit::Idle;
    if (steering_.fail == Failure::Show) {
        post(u.family, AdCallback::DisplayFailed, unit, u.network,
             "display failed: the ad could not be shown");
        return;
    }
    const double length = countdown_for(u.family);
    showing_ = Showing{u.family, unit, u.network, length, length, false};
    post(u.family, AdCallback::Displayed, unit, u.network);
    post_impression(u.family, unit, u.network);
}

// Needs showing_ to hold an ad; both callers check that first.
void AdNetworks::finish_showing(bool pressed_close) {
    (void)pressed_close;
    // Copied because the reset destroys the strings that the events below still need.
    const Showing s = *showing_;
    showing_.reset();
    // The reward depends on the countdown, not on how the ad ended: closing with 4 s left posts
    // only Hidden. The reward is queued first, so listeners know of it when Hidden arrives.
    if (s.family == AdFamily::Rewarded && s.remaining <= 0.0)
        post(s.family, AdCallback::RewardReceived, s.unit, s.network);
    post(s.family, AdCallback::Hidden, s.unit, s.network);
}

bool AdNetworks::close() {
    if (!showing_) return false;
    finish_showing(true);
    return true;
}

void AdNetworks::create_banner(AdFamily family, const std::string& unit, ScreenPosition position) {
    if (!initialized_ || unit.empty()) return;
    // Creating an existing unit again starts it over, hidden and unloaded. Its timer entry is
    // replaced with it, as tick expects the two maps to hold the same units.
    banners_[unit] = Banner{unit, family, position, false, false, {}};
    banner_timers_[unit] = BannerTimer{now_ + steering_.load_delay, -1.0};
}

void AdNetworks::show_banner(const std::string& unit) {
    auto it = banners_.find(unit);
    // Showing a visible banner again must not pay a second impression or restart its refresh
    // period.
    if (it == banners_.end() || it->second.visible) return;
    it->second.visible = true;
    // A banner still loading pays nothing here; tick posts its first impression when the load
    // fills.
    if (it->second.loaded) {
        post_impression(it->second.family, unit, it->second.network);
        banner_timers_[unit].next_impression = now_ + kBannerRefreshS;
    }
}

void AdNetworks::hide_banner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.visible = false;
    // Stops the refresh only. A pending load carries on while hidden, and the next show_banner
    // pays a new impression at once.
    banner_timers_[unit].next_impression = -1.0;
}

void AdNetworks::destroy_banner(const std::string& unit) {
    banners_.erase(unit);
    // The timer must go too, or tick would recreate an empty banner through banners_[id].
    banner_timers_.erase(unit);
}

SafeInsets AdNetworks::banner_insets() const {
    SafeInsets in;
    for (const auto& [unit, b] : banners_) {
        if (!b.visible || !b.loaded || b.family != AdFamily::Banner) continue;
        // A wide banner at Bottom has y 1770 and ends at 1920, giving a bottom inset of 150; one
        // at Centre touches neither edge and adds nothing. Banners at the same edge overlap, hence
        // the maximum rather than a sum.
        const AdRect r = ad_rect(b.position, false);
        if (r.y <= 0.0f) in.top = std::max(in.top, r.h);
        if (r.y + r.h >= 1920.0f) in.bottom = std::max(in.bottom, r.h);
    }
    return in;
}

bool AdNetworks::covers(float x, float y) const {
    for (const auto& [unit, b] : banners_)
        if (b.visible && b.loaded && ad_rect(b.position, b.family == AdFamily::MRec).contains(x, y))
            return true;
    for (const auto& v : views_)
        if (v.loaded && ad_rect(v.position, true).contains(x, y)) return true;
    return false;
}

void AdNetworks::second_initialize(std::function<void()> done) {
    if (second_initialized_) {
        if (done) outbox_.push_back(std::move(done));
        return;
    }
    // Several calls may arrive before completion. The first queued step takes the whole waiting
    // list, and later ones find it empty, so each callback runs once.
    if (done) second_init_waiting_.push_back(std::move(done));
    outbox_.push_back([this] {
        second_initialized_ = true;
        auto waiting = std::move(second_init_waiting_);
        second_init_waiting_.clear();
        for (auto& fn : waiting) fn();
    });
}

int AdNetworks::create_view(const std::string& unit, ScreenPosition position,
                            std::function<void(ViewEvent, const std::string&)> events) {
    const int id = next_view_++;
    views_.push_back({id, unit, position, false});
    view_states_[id] = ViewState{std::move(events), -1.0};
    return id;
}

void AdNetworks::load_view(int id) {
    auto it = view_states_.find(id);
    // Calling this again before the load is due restarts the delay. After a fill it starts another
    // load, and the view stays on screen even if that one fails.
    if (it != view_states_.end()) it->second.due = now_ + steering_.load_delay;
}

void AdNetworks::destroy_view(int id) {
    std::erase_if(views_, [&](const View& v) { return v.id == id; });
    // A result already in outbox_ holds its own copy of the callback and is still delivered.
    view_states_.erase(id);
}

void AdNetworks::set_app_state(bool foreground) {
    outbox_.push_back([this, foreground] {
        auto listeners = app_state_listeners_;
        for (auto& fn : listeners) fn(foreground);
    });
}

void AdNetworks::tick(double dt) {
    now_ += std::max(0.0, dt);
    // Loads are accepted from this step on, while the listeners hear of it only when the outbox is
    // delivered.
    if (initializing_ && now_ >= init_due_) {
        initializing_ = false;
        initialized_ = true;
        outbox_.push_back([this] {
            auto listeners = init_listeners_;
            for (auto& fn : listeners) fn();
        });
    }
    // These loops only queue callbacks and run none, so no listener can change the containers
    // while they are being walked.
    for (auto& [id, u] : units_) {
        if (u.state != Unit::Loading || now_ < u.due) continue;
        const std::string error = load_outcome();
        if (error.empty()) {
            u.state = Unit::Ready;
            u.network = next_network();
            post(u.family, AdCallback::Loaded, id, u.network);
        } else {
            u.state = Unit::Idle;
            post(u.family, AdCallback::LoadFailed, id, {}, error);
        }
    }
    for (auto& [id, t] : banner_timers_) {
        Banner& b = banners_[id];
        if (!b.loaded && t.next_load >= 0.0 && now_ >= t.next_load) {
            const std::string error = load_outcome();
            if (error.empty()) {
                b.loaded = true;
                b.network = next_network();
                t.next_load = -1.0;
                post(b.family, AdCallback::Loaded, id, b.network);
                // A hidden banner earns nothing on loading; its refresh period starts when it is
                // shown.
                if (b.visible) {
                    post_impression(b.family, id, b.network);
                    t.next_impression = now_ + kBannerRefreshS;
                }
            } else {
                // the network retries banners by itself
                t.next_load = now_ + kBannerRetryS;
                post(b.family, AdCallback::LoadFailed, id, {}, error);
            }
        }
        if (b.loaded && b.visible && t.next_impression >= 0.0 && now_ >= t.next_impression) {
            b.network = next_network();
            post_impression(b.family, id, b.network);
            // Adding to the due time, not to now_, keeps the period from drifting: a refresh due
            // at 30.0 and handled at 30.02 is next due at 60.0.
            t.next_impression += kBannerRefreshS;
        }
    }
    for (auto& v : views_) {
        ViewState& s = view_states_[v.id];
        if (s.due < 0.0 || now_ < s.due) continue;
        // Cleared before the outcome is known, so a failed view is not retried as banners are; it
        // needs another load_view.
        s.due = -1.0;
        const std::string error = load_outcome();
        auto events = s.events;
        if (!error.empty()) {
            if (events) outbox_.push_back([events, error] { events(ViewEvent::LoadFailed, error); });
            continue;
        }
        v.loaded = true;
        // A revenue of 0.0025 gives 2500 and the text "2500 USD". Rounding avoids losing a micro
        // when the product falls just below a whole number.
        const auto micros =
            static_cast<std::int64_t>(std::llround(std::clamp(steering_.revenue, 0.0, kMaxRevenueUsd) * 1e6));
        const std::string network = next_network();
        if (events)
            outbox_.push_back([events, network, micros] {
                events(ViewEvent::Loaded, "network " + network);
                events(ViewEvent::Impression, "");
                events(ViewEvent::Paid, std::to_string(micros) + " USD");
            });
    }
    // An ad left at zero with auto_close off is not touched again and stays until close().
    if (showing_ && showing_->remaining > 0.0) {
        showing_->remaining = std::max(0.0, showing_->remaining - dt);
        if (showing_->remaining <= 0.0 && steering_.auto_close) finish_showing(false);
    }
}

void AdNetworks::advance(double dt) {
    ++suspended_frames_;
    tick(dt);
}

void AdNetworks::frame_end(double real_time) {
    // The first frame only sets the baseline, so the clock does not jump by the engine's starting
    // time.
    if (last_real_ < 0.0) last_real_ = real_time;
    const double dt = real_time - last_real_;
    last_real_ = real_time;
    tick(dt);
    // deliver what is waiting; callbacks may post more, which wait for the next frame
    auto box = std::move(outbox_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before callbacks
    // add to it.
    outbox_.clear();
    for (auto& fn : box) fn();
    // told on a change only: the canvas keeps what it was last told
    if (const SafeInsets in = banner_insets(); ui_ && in != told_) ui_->set_safe_insets(told_ = in);
}

}  // namespace cl
