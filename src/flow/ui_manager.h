#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

class Animator;
class Image;
class Label;

// How a try of a level ended; the first result stands.
enum class LevelResult { none, won, lost };
// Why a try was lost, for the lose panel's title; `other` keeps the scene's own title.
enum class LossCause { other, time_up, caught, out };

// The HUD of every level: start panel, camera-intro guide, countdown, level timer, pause menu,
// coin award, reward pick-ups and the actions of the win and lose panels.
class UiManager : public Behaviour {
    CL_BEHAVIOUR(UiManager)
public:
    static inline Ref<UiManager> instance;

    Ref<Label> LevelText;  // disabled until play begins
    Ref<Label> Coins_text;
    Ref<GameObject> Coins_Attraction;
    Ref<Image> timerFiller_lvl5;
    Ref<GameObject> red;
    Ref<GameObject> green;
    Ref<GameObject> startpanel;
    Ref<GameObject> gameplaypanel;
    Ref<GameObject> losepanel;
    Ref<GameObject> winpanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> pausebutton;
    Ref<GameObject> wineffet;
    TemplateRef bloodeefect;
    Ref<Label> timershow;
    Ref<Label> txtpr;  // optional
    float t = 65.0f;   // seconds left; may go below 0
    float fulltime = 0.0f;
    float ts = 1.0f;
    bool startcount = false;
    Ref<GameObject> Guide;
    Ref<Animator> camfollow;  // optional
    Ref<GameObject> Counter;
    Ref<Label> countertext;
    Ref<GameObject> level1Guide;
    bool isguide = false;
    bool iscounter = false;
    Ref<GameObject> reward_panel;
    bool PausePanelEnabled = false;
    bool ingamereward = false;
    bool Wingamereward = false;
    Ref<GameObject> Loading;
    Ref<Label> loseTitle;  // optional: the lose panel's title, set to the reason of a loss
    std::string timeUpText = "TIME'S UP";
    std::string caughtText = "CAUGHT";
    std::string outText = "OUT";  // knocked out, fallen, cracked: the level's own word
    // state of the coin award
    int coins = 0;
    int targetCoins = 0;
    int increment = 1;
    float delay = 0.06f;

    // button actions
    void btnstart();
    void btnstart2();
    void btnstartlvl5();
    void disable_level1Guide();
    void offlevel2Guide();
    void DisableLevel6Guide();
    void Pause_Game();
    void Resume_Game();
    void btn_retry();
    void nextlvl();
    void Home();
    void RewardPanel_Yes();
    void Rewardpanel_No();
    void Rewardbutton_Yes();

    LevelResult result = LevelResult::none;
    // A level calls this before it starts its win or loss: false when the try already has a result, and
    // the level then ignores the later one. True when the scene has no level flow.
    static bool claim_result(LevelResult r, LossCause why = LossCause::other);

    // called by code
    void LoadNextScene();
    // the coin award; the caller starts it on its own behaviour
    Routine Levelcoins();
    void Check_RC();
    void Givereward();
    void Givereward1();

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void update() override;

private:
    Routine Guide_off();
    Routine counter();
    Routine counter1();
    Routine late_next();
    Routine LateRestart();
    Routine Late_Home();

    static void show(const Ref<GameObject>& o, bool shown);
    static void play_level_music();
    static void play_main_menu_music();
    static void start_player(Engine& e);
    void begin_play();
    // "level" to the next slot of the cycle
    void advance_level_slot();
    void pick_random_character();
    int level() const;
};

}  // namespace cl
