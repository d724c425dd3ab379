#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/engine_system.h"

namespace cl {

enum class FetchStatus { None, Pending, Success, Failure };
enum class FetchFailure { None, Throttled, Error };

// What the service knows about its last fetch; times are seconds of the real clock given to update().
struct FetchInfo {
    FetchStatus status = FetchStatus::None;
    FetchFailure failure = FetchFailure::None;
    double fetch_time_s = 0.0;       // completion of the last successful server fetch
    double throttled_until_s = 0.0;  // end of the current throttling period
};

// Stand-in for the remote-config service. The "server" is a JSON object of key -> bool, number or
// string in data_dir/<server_file>. Fetched values are visible only after activate(). As an engine
// service (Engine::system<RemoteConfigService>()) it follows the engine's real clock at the end of each
// frame.
class RemoteConfigService : public EngineSystem {
public:
    static constexpr double kLatencyS = 0.2;          // real seconds from fetch to completion
    static constexpr int kFetchesPerWindow = 5;       // server fetches allowed per window
    static constexpr double kThrottleWindowS = 60.0;  // real seconds

    // Empty data_dir = the server lives in memory only.
    explicit RemoteConfigService(std::filesystem::path data_dir,
                                 std::string server_file = "remote_config_server.json");

    // Sets one key on the server (a bool, number or string); false, with an error logged, otherwise.
    bool set_server_value(const std::string& key, const nlohmann::json& value);
    // Values read when neither the activated values nor the server define a key (an object).
    void set_defaults(const nlohmann::json& defaults);
    // Starts a fetch at the current real time; done(ok) runs later, from update(). Values younger
    // than cache_expiration_s (seconds) come from the cache; throttled fetches complete with false.
    void fetch(double cache_expiration_s, std::function<void(bool ok)> done);
    // Advances the real clock (seconds, never backwards) and completes the fetches that are due.
    void update(double real_time_s);
    void frame_end(double real_time) override { update(real_time); }
    // Makes the last fetched values the active ones; false when there was nothing new.
    bool activate();
    // Activated value (else default) of key; false / 0 / "" when neither defines it.
    bool get_bool(const std::string& key) const;
    long long get_long(const std::string& key) const;
    double get_double(const std::string& key) const;
    std::string get_string(const std::string& key) const;
    // From now on server fetches fail with an error (true) or reach the server (false).
    void set_fetch_failure(bool fail) { fail_fetches_ = fail; }
    // The result of the next dependency check.
    void set_dependencies_available(bool ok) { dependencies_available_ = ok; }
    // Checks (and would repair) the platform's device dependencies; done runs from update() with
    // "Available" or the failing status.
    void check_dependencies(std::function<void(const std::string& status)> done);
    // The activated values, key -> value.
    const nlohmann::json& active_values() const { return active_; }
    // The last fetch as one word: "success", "throttled", "error", "pending" or "none".
    std::string last_fetch_name() const;
    // True once a server fetch has succeeded.
    bool has_fetched() const { return has_fetched_; }
    const FetchInfo& info() const { return info_; }
    // The server file, empty when the server lives in memory.
    const std::filesystem::path& server_file() const { return server_file_; }

private:
    enum class Source { Cache, Throttled, Server };
    struct Pending {
        double due_s;  // real time at which done runs
        Source source;
        std::function<void(bool)> done;
        unsigned call = 0;  // the fetch call it answers
    };

    bool read_server(nlohmann::json& out, std::string& why) const;
    const nlohmann::json* find(const std::string& key) const;
    // a value that is not of the asked type reads as that type's zero; each key warns once
    void wrong_type(const std::string& key, const char* type) const;
    void complete(Pending& p);

    std::filesystem::path server_file_;
    nlohmann::json memory_server_ = nlohmann::json::object();
    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    bool has_fetched_ = false;
    // fetched_ holds values that activate() has not yet made active
    bool fetched_is_new_ = false;
    double now_s_ = 0.0;
    std::deque<double> server_fetches_s_;  // start times of server fetches in the throttle window
    std::vector<Pending> pending_;
    FetchInfo info_;
    bool fail_fetches_ = false;
    // the last-fetch information follows the newest fetch call, as the real service's does
    unsigned calls_ = 0;
    bool dependencies_available_ = true;
    std::vector<std::function<void()>> checks_;
    mutable std::vector<std::string> warned_;
};

}  // namespace cl
