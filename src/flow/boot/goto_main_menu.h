#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// The splash screen: the app-open ad, then the loading wait, then `sceneName`.
class Goto_MainMenu : public Behaviour {
    CL_BEHAVIOUR(Goto_MainMenu)
public:
    std::string sceneName;
    float timeToLoad = 2.0f;  // seconds of real time on the loading screen
    Ref<GameObject> loadingScreen;

    void describe(Fields& f) override;
    void awake() override;
};

}  // namespace cl
