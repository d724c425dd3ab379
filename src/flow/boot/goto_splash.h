#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// Holds the one-time privacy prompt, then waits on the loading screen and moves on to `sceneName`.
class Goto_Splash : public Behaviour {
    CL_BEHAVIOUR(Goto_Splash)
public:
    std::string sceneName;
    float timeToLoad = 2.0f;  // seconds of real time on the loading screen
    Ref<GameObject> loadingScreen;
    Ref<GameObject> privacyScreen;

    void PrivacyOkButton();
    // the prompt's link: the privacy policy in the browser (the prompt stays until OK)
    void OpenPrivacyPolicy();

    void describe(Fields& f) override;
    void awake() override;
};

}  // namespace cl
