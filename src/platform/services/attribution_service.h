#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/engine_system.h"

namespace cl {

class JsonLinesFile;

// How the attribution network is started.
struct AttributionConfig {
    bool debug = false;
    bool logging = true;  // the stand-in writes each record to the log too (never the key)
    bool gdpr = false, ad_personalization = false, ad_user_data = false, report_2g = false;
    bool coppa = false, kids_app = false, delayed_deep_link = false;
    int tracking_wait_s = 0;
    bool remote_config = true;
};

// One ad impression as the attribution network takes it.
struct AttributionImpression {
    std::string ad_network;
    std::string mediation_platform;
    std::string ad_unit_id;
    int ad_type = 0;  // 1 rewarded, 2 app-open, 3 interstitial, 5 banner
    double ecpm = 0.0;
    std::string currency;
    bool rendered = false;
    nlohmann::json custom_properties = nlohmann::json::object();
};

// Stand-in for the attribution network: each impression record is one JSON object a line in
// data_dir/attribution.jsonl, flushed per record. The app key stays in memory: no record, log line
// or answer carries it.
class AttributionService : public EngineSystem {
public:
    explicit AttributionService(std::filesystem::path data_dir);
    ~AttributionService() override;

    void pre_initialize(const std::string& app_key);
    void initialize(const std::string& app_key, const AttributionConfig& config);
    bool initialized() const { return initialized_; }
    // the device's id in the network (stand-in: fixed per run)
    std::string distinct_id() const { return "stand-in-device"; }
    // while muted, impressions are dropped unrecorded: play that is not the player's (the menu's demo)
    void set_muted(bool muted) { muted_ = muted; }
    // dropped (with one error) before initialisation
    void track_ad_impression(const AttributionImpression& impression);
    static constexpr std::size_t kKeptRecords = 200;
    // the latest records (at most kKeptRecords), oldest first; the file has them all
    const std::deque<nlohmann::json>& records() const { return records_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<JsonLinesFile> out_;
    std::string app_key_;
    AttributionConfig config_;
    bool initialized_ = false;
    bool failure_reported_ = false;
    bool early_reported_ = false;
    bool muted_ = false;
    std::deque<nlohmann::json> records_;
};

}  // namespace cl
