#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

struct AdInfo;

// The bridge to the attribution network: started once, then one record per paid ad impression.
class UIManagerScript : public Behaviour {
    CL_BEHAVIOUR(UIManagerScript)
public:
    static inline Ref<UIManagerScript> instance;
    bool isDebug = false;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;

    void InitSDK();
    // ad_type: 1 rewarded, 2 app-open, 3 interstitial, 5 banner
    void TrackAdImpression(const AdInfo& info, int ad_type);
    static nlohmann::json getCustomProperties();
    // false when the app key was unusable and the bridge stays off
    bool on() const { return on_; }

private:
    // the app key, from the settings; never printed
    std::string AppKey;
    std::string platform_;
    bool on_ = false;
    bool key_left_out_ = false;  // the user's settings had a bad app key
};

}  // namespace cl
