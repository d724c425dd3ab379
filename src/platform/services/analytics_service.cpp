/*
 * Records named events as JSON lines in a file and in a bounded in-memory queue. log_event checks
 * the event, drops it if muted, tries the file when there is one, then stores it in memory whether
 * or not the write succeeded. The file writer is created by the first append, so a memory-only
 * service never makes one.
 */
#include "platform/services/analytics_service.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/log/log.h"
#include "platform/services/jsonl_file.h"

namespace cl {

std::string utc_time_iso8601() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    // Continues after the 19 characters strftime wrote; the zero padding turns 7 ms into ".007Z".
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

AnalyticsService::AnalyticsService(std::filesystem::path data_dir) {
    if (!data_dir.empty()) file_ = data_dir / "events.jsonl";
}

// Defined here because destroying the unique_ptr needs the complete JsonLinesFile, which the
// header only declares.
AnalyticsService::~AnalyticsService() = default;

bool AnalyticsService::append(const std::string& line, std::string& why) {
    if (!out_) out_ = std::make_unique<JsonLinesFile>(file_);
    return out_->append(line, why);
}

void AnalyticsService::log_event(const std::string& name, const nlohmann::json& params) {
    // Checked before muting, so a malformed event is logged as an error even while muted.
    if (name.empty() || !(params.is_object() || params.is_null())) {
        log::error("Analytics event \"" + name + "\" was not recorded: " +
                   (name.empty() ? "it has no name" : "its parameters are not an object"));
        return;
    }
    if (muted_) return;
    AnalyticsEvent event{name, params.is_null() ? nlohmann::json::object() : params};
    if (!file_.empty()) {
        // The ordered type keeps time, name and params in this order in the line.
        const nlohmann::ordered_json line{
            {"time", utc_time_iso8601()}, {"name", event.name}, {"params", event.params}};
        std::string why;
        // Invalid UTF-8 in a name or text must not stop the line from being written.
        if (append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", why)) {
            // A successful write re-arms the report, so each unbroken run of failures is logged
            // once.
            failure_reported_ = false;
        } else if (!failure_reported_) {
            failure_reported_ = true;
            log::error("Cannot write analytics events to " + file_.string() + ": " + why +
                       "; events are kept in memory");
        }
    }
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) events_.pop_front();
}

}  // namespace cl
