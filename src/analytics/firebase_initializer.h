#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

struct AdEvent;

// Prepares analytics and remote configuration at start, fetches fresh values whenever the main menu
// opens, and reports every ad impression's revenue as "ad_impression".
class FirebaseInitializer : public Behaviour {
    CL_BEHAVIOUR(FirebaseInitializer)
public:
    static inline Ref<FirebaseInitializer> instance;

    void awake() override;
    void start() override;

    void FetchFireBase();
    void FetchDataAsync();
    // ok: this fetch's own outcome
    void FetchComplete(bool ok);
    void InitializeFirebase();
    void AdimpressionCallBAck();
    void OnAdRevenuePaidEvent(const AdEvent& e);

private:
    std::string platform_;  // the mediation service's name
};

}  // namespace cl
