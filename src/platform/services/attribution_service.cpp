/*
 * Turns each ad impression into one JSON line that goes to the log, to a file and to a bounded
 * list in memory. Impressions are recorded only once initialize() has run and while the service is
 * not muted. The file object is made at the first record, and a failed write does not keep the
 * record out of memory.
 */
#include "platform/services/attribution_service.h"

#include "platform/log/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/jsonl_file.h"

namespace cl {

AttributionService::AttributionService(std::filesystem::path data_dir) {
    // With an empty data_dir, file_ stays empty and track_ad_impression() skips the file.
    if (!data_dir.empty()) file_ = data_dir / "attribution.jsonl";
}

AttributionService::~AttributionService() = default;

void AttributionService::pre_initialize(const std::string& app_key) {
    app_key_ = app_key;
}

void AttributionService::initialize(const std::string& app_key, const AttributionConfig& config) {
    app_key_ = app_key;
    config_ = config;
    initialized_ = true;
    if (config_.logging)
        log::info(std::string("Attribution: initialised (debug ") + (config_.debug ? "on" : "off") + ")");
}

void AttributionService::track_ad_impression(const AttributionImpression& i) {
    if (!initialized_) {
        if (!early_reported_) log::error("Attribution: an ad impression came before initialisation; dropped");
        early_reported_ = true;
        return;
    }
    if (muted_) return;
    nlohmann::ordered_json line{{"time", utc_time_iso8601()},
                                {"ad_network", i.ad_network},
                                {"mediation_platform", i.mediation_platform},
                                {"ad_unit_id", i.ad_unit_id},
                                {"ad_type", i.ad_type},
                                {"ecpm", i.ecpm},
                                {"currency", i.currency},
                                {"rendered", i.rendered},
                                {"custom_properties", i.custom_properties}};
    // Indent -1 keeps the record on one line. The replace handler swaps invalid UTF-8 for U+FFFD,
    // where the default one would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (config_.logging) log::info("Attribution: ad impression " + text);
    if (!file_.empty()) {
        if (!out_) out_ = std::make_unique<JsonLinesFile>(file_);
        std::string why;
        if (out_->append(text + "\n", why)) {
            // A success rearms the error, so each run of failed writes is logged once.
            failure_reported_ = false;
        } else if (!failure_reported_) {
            failure_reported_ = true;
            log::error("Cannot write attribution records to " + file_.string() + ": " + why);
        }
    }
    // Parsing the written text gives memory the same values as the file, replacement characters
    // included.
    records_.push_back(nlohmann::json::parse(text));
    if (records_.size() > kKeptRecords) records_.pop_front();
}

}  // namespace cl
