/*
 * Imitates a key-value server with delay, caching and throttling, all timed by the clock passed to
 * update(). A fetch() only queues an answer; update() completes it when due, and a successful
 * server read lands in fetched_. Nothing changes for readers until activate() copies that into
 * active_, which the getters consult before defaults_. The getters convert between types and fall
 * back to a zero value.
 */
#include "platform/services/remote_config_service.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/from_chars.h"
#include "platform/log/log.h"
#include "platform/scene/json_reader.h"

namespace cl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool is_server_value(const json& v) {
    return v.is_boolean() || v.is_number() || v.is_string();
}

std::string format_real_time(double s) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

RemoteConfigService::RemoteConfigService(fs::path data_dir, std::string server_file) {
    // Only a file name: the server file always lives in the data folder.
    if (!data_dir.empty()) server_file_ = data_dir / fs::path(server_file).filename();
}

bool RemoteConfigService::read_server(json& out, std::string& why) const {
    if (server_file_.empty()) {
        out = memory_server_;
        return true;
    }
    std::error_code ec;
    // A missing file reads as an empty server, which lets the first set_server_value() create it.
    if (!fs::exists(server_file_, ec)) {
        out = json::object();
        return true;
    }
    if (!read_json_file(server_file_, out, why)) {
        why = why == "cannot be read" ? why : "not valid JSON: " + why;
        return false;
    }
    if (!out.is_object()) {
        why = "expected an object of key -> value";
        return false;
    }
    for (const auto& [key, value] : out.items()) {
        if (!is_server_value(value)) {
            why = "key \"" + key + "\": expected a boolean, number or string";
            return false;
        }
    }
    return true;
}

bool RemoteConfigService::set_server_value(const std::string& key, const json& value) {
    if (key.empty() || !is_server_value(value)) {
        log::error("Remote config server: cannot set key \"" + key +
                   "\": " + (key.empty() ? "the key is empty" : "expected a boolean, number or string"));
        return false;
    }
    json server;
    std::string why;
    if (!read_server(server, why)) {
        // Leave a broken file for the person who broke it to see.
        log::error("Remote config server file " + server_file_.string() + " is malformed (" + why +
                   "); key \"" + key + "\" was not set");
        return false;
    }
    server[key] = value;
    if (server_file_.empty()) {
        memory_server_ = std::move(server);
        return true;
    }
    std::error_code ec;
    // The error code is not checked here: without the folder, opening the temporary file fails and
    // is reported below.
    fs::create_directories(server_file_.parent_path(), ec);
    // The new text goes to a neighbouring file that is then renamed over the old one, so a failed
    // write leaves the previous server contents in place.
    const fs::path tmp = server_file_.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << json_text(server, 2) << '\n';
        // Closing flushes the buffer and records a failure in the stream, so the test after it
        // also catches errors that appear only at the flush.
        out.close();
        if (!out) {
            log::error("Remote config server file " + tmp.string() + " cannot be written");
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, server_file_, ec);
    if (ec) {
        log::error("Remote config server file " + server_file_.string() +
                   " cannot be written: " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

void RemoteConfigService::set_defaults(const json& defaults) {
    if (!defaults.is_object()) {
        log::error("Remote config defaults must be an object of key -> value; ignored");
        return;
    }
    defaults_ = defaults;
}

void RemoteConfigService::fetch(double cache_expiration_s, std::function<void(bool ok)> done) {
    // Cached and throttled calls are numbered too, so complete() can tell whether an answer
    // belongs to the newest call.
    const unsigned call = ++calls_;
    // Age counts from the completion of the last successful server fetch. If that was at 10.2 and
    // the limit is 60, a call at 65 has age 54.8 and is answered from the cache. A limit of 0 goes
    // past the cache.
    if (has_fetched_ && now_s_ - info_.fetch_time_s < cache_expiration_s) {
        // Due at once, yet still queued: done runs in the next update(), not inside fetch().
        pending_.push_back({now_s_, Source::Cache, std::move(done), call});
        return;
    }
    // The window slides. After starts at 0, 1, 2, 3 and 4, a fetch at 30 finds five entries and is
    // throttled until 0 + 60 = 60; at 60 the first entry drops out and one fetch is allowed again.
    while (!server_fetches_s_.empty() && server_fetches_s_.front() <= now_s_ - kThrottleWindowS)
        server_fetches_s_.pop_front();
    if (static_cast<int>(server_fetches_s_.size()) >= kFetchesPerWindow) {
        info_.throttled_until_s = server_fetches_s_.front() + kThrottleWindowS;
        log::info("Fetch throttled until " + format_real_time(info_.throttled_until_s));
        pending_.push_back({now_s_, Source::Throttled, std::move(done), call});
        return;
    }
    server_fetches_s_.push_back(now_s_);
    info_.status = FetchStatus::Pending;
    info_.failure = FetchFailure::None;
    pending_.push_back({now_s_ + kLatencyS, Source::Server, std::move(done), call});
}

void RemoteConfigService::update(double real_time_s) {
    now_s_ = std::max(now_s_, real_time_s);
    // Completions run in order of their due time; a callback may start another fetch.
    auto checks = std::move(checks_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. A check added
    // by one of these callbacks waits for the next update().
    checks_.clear();
    for (auto& c : checks) c();
    std::vector<Pending> due;
    // Fetches not yet due stay at the front; the due ones are moved out and erased before any
    // callback runs, because a callback that calls fetch() appends to pending_.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due_s > now_s_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    // Stable, so answers due at the same time keep the order of their calls.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due_s < b.due_s; });
    for (Pending& p : due) complete(p);
}

void RemoteConfigService::complete(Pending& p) {
    bool ok = false;
    // an older call's answer leaves the status of the newer one alone
    const FetchInfo before = info_;
    switch (p.source) {
        // Answers true without touching info_, so the status still describes the earlier fetch.
        case Source::Cache:
            ok = true;
            break;
        case Source::Throttled:
            info_.status = FetchStatus::Failure;
            info_.failure = FetchFailure::Throttled;
            break;
        // The server is read now, not when fetch() was called, so a value set during the delay is
        // included. On failure fetched_ keeps its earlier values.
        case Source::Server: {
            json values;
            std::string why;
            if (fail_fetches_) {
                info_.status = FetchStatus::Failure;
                info_.failure = FetchFailure::Error;
            } else if (read_server(values, why)) {
                fetched_ = std::move(values);
                fetched_is_new_ = true;
                has_fetched_ = true;
                info_.status = FetchStatus::Success;
                info_.failure = FetchFailure::None;
                // The due time, not now_s_, so a late update() does not make the values look
                // younger.
                info_.fetch_time_s = p.due_s;
                ok = true;
            } else {
                log::error("Remote config server file " + server_file_.string() + " is malformed: " + why);
                info_.status = FetchStatus::Failure;
                info_.failure = FetchFailure::Error;
            }
            break;
        }
    }
    // Say call 1 starts at 0 and call 2 at 0.1: when call 1 completes at 0.2, the status goes back
    // to Pending for call 2. The fetch time is kept, since the cache check in fetch() depends on
    // it.
    if (p.call != calls_) {
        const double fetch_time = info_.fetch_time_s;
        info_ = before;
        info_.fetch_time_s = fetch_time;
    }
    if (p.done) p.done(ok);
}

bool RemoteConfigService::activate() {
    if (!fetched_is_new_) return false;
    active_ = fetched_;
    fetched_is_new_ = false;
    return true;
}

// The pointer leads into active_ or defaults_, so it must not be kept across activate() or
// set_defaults(). Null means neither has the key.
const json* RemoteConfigService::find(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
    return nullptr;
}

bool RemoteConfigService::get_bool(const std::string& key) const {
    const json* v = find(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0.0;
    if (v->is_string()) {
        const std::string s = lower(v->get<std::string>());
        if (s == "1" || s == "true" || s == "t" || s == "yes" || s == "y" || s == "on") return true;
        // The listed words and the empty string are false without a warning; other text, such as
        // "maybe", is false with one.
        if (!(s == "0" || s == "false" || s == "f" || s == "no" || s == "n" || s == "off" || s.empty()))
            wrong_type(key, "boolean");
        return false;
    }
    return false;
}

long long RemoteConfigService::get_long(const std::string& key) const {
    const json* v = find(key);
    if (!v) return 0;
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_number_integer()) return v->get<long long>();
    if (v->is_number()) {
        const double d = v->get<double>();
        // Casting a double outside the range of long long is undefined, so the limit sits just
        // under 2^63, about 9.22e18. The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives
        // -2.
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<long long>(d) : 0;
    }
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        long long out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole text must be consumed: "12" gives 12, while "12px" and an empty string give 0
        // with a warning.
        if (ec == std::errc{} && end == s.data() + s.size()) return out;
        wrong_type(key, "whole number");
        return 0;
    }
    return 0;
}

double RemoteConfigService::get_double(const std::string& key) const {
    const json* v = find(key);
    if (!v) return 0.0;
    if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        double out = 0.0;
        auto [end, ec] = from_chars_double(s.data(), s.data() + s.size(), out);
        // Text that parses to infinity or NaN is refused as well, so a string value cannot yield
        // either.
        if (ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out)) return out;
        wrong_type(key, "number");
        return 0.0;
    }
    return 0.0;
}

std::string RemoteConfigService::get_string(const std::string& key) const {
    const json* v = find(key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_boolean()) return v->get<bool>() ? "true" : "false";
    // The number's JSON text, so 1.5 reads as "1.5" and 2.0 as "2.0".
    if (v->is_number()) return v->dump();
    return {};
}

void RemoteConfigService::wrong_type(const std::string& key, const char* type) const {
    // Remembered by key alone: a key that has warned as a boolean stays quiet when later read as a
    // number. warned_ is mutable because the getters are const.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    log::warning("Remote config key \"" + key + "\" is not a " + type + "; it reads as 0");
}

void RemoteConfigService::check_dependencies(std::function<void(const std::string& status)> done) {
    // The result is fixed at the time of the call; changing the setting before the next update()
    // does not alter it.
    const bool ok = dependencies_available_;
    checks_.push_back([ok, done = std::move(done)] {
        if (done) done(ok ? "Available" : "UnavailableMissing");
    });
}

std::string RemoteConfigService::last_fetch_name() const {
    switch (info_.status) {
        case FetchStatus::None:
            return "none";
        case FetchStatus::Pending:
            return "pending";
        case FetchStatus::Success:
            return "success";
        case FetchStatus::Failure:
            return info_.failure == FetchFailure::Throttled ? "throttled" : "error";
    }
    return "none";
}

}  // namespace cl
