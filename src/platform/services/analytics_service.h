#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/engine_system.h"

namespace cl {

class JsonLinesFile;

struct AnalyticsEvent {
    std::string name;
    nlohmann::json params;  // always an object
};

// Stand-in for the analytics service: every event goes, one JSON object a line, to data_dir/events.jsonl
// (rotated as the log is); memory keeps the most recent ones. An engine service:
// Engine::system<AnalyticsService>().
class AnalyticsService : public EngineSystem {
public:
    // Empty path = memory only.
    explicit AnalyticsService(std::filesystem::path data_dir);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Records an event; params must be an object (null counts as empty). A file that cannot be
    // written is reported once and the event is kept in memory.
    void log_event(const std::string& name, const nlohmann::json& params = nlohmann::json::object());
    // while muted, events are dropped unrecorded: play that is not the player's (the menu's demo)
    void set_muted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // how many of the latest events memory keeps: an hour of play must not grow without end
    static constexpr std::size_t kKeptEvents = 1000;
    // The latest events of this run (at most kKeptEvents), oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    // The event file, empty when memory only.
    const std::filesystem::path& file() const { return file_; }

private:
    bool append(const std::string& line, std::string& why);

    std::filesystem::path file_;
    std::unique_ptr<JsonLinesFile> out_;
    std::deque<AnalyticsEvent> events_;
    bool failure_reported_ = false;
    bool muted_ = false;
};

// The current UTC time as ISO-8601 with milliseconds, e.g. "2024-05-01T12:34:56.789Z".
std::string utc_time_iso8601();

}  // namespace cl
