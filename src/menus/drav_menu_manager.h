#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// The main menu: music and reports on opening, Play, the exit dialog, the switches and the web pages.
class Drav_MenuManager : public Behaviour {
    CL_BEHAVIOUR(Drav_MenuManager)
public:
    static inline Ref<Drav_MenuManager> Instance;
    Ref<GameObject> loadingScreen;

    void MenuPlayButton();
    void Exit();
    void ExitPanelClickEvent();
    void ExitPanelNoClickEvent();
    void ToggleMusicOff();
    void ToggleMusicOn();
    void ToggleSoundOff();
    void ToggleSoundOn();
    void PlayClickSound();
    void OpenURL(const std::string& URL);
    void MoreGames();
    void PrivacyPolicy();
    void RateUs();

    void describe(Fields& f) override;
    void awake() override;
    void start() override;

private:
    Routine Loading_(std::string scene);
    void load_page_addresses();
    void set_switch(const char* key, int value);
    // page addresses from the game's settings; empty when the settings cannot be read
    std::string developer_page_, privacy_page_, store_page_;
};

}  // namespace cl
