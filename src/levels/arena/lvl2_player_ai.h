#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

class Drav_L2_PlayerCont;
class Image;
class NavMeshAgent;

// A computer fighter of the arena brawl: walks on the navigation mesh to the nearest other fighter (the
// player included) and kicks it while it stays within reach; falls when its own bar is empty.
class lvl2playerAi : public Behaviour {
    CL_BEHAVIOUR(lvl2playerAi)
public:
    Ref<Drav_L2_PlayerCont> pc;
    Ref<NavMeshAgent> ag;
    Ref<Image> img;
    std::vector<Ref<GameObject>> allplayer;
    Ref<GameObject> mainplayer;
    float dist = 1000.0f;
    bool findit = false;
    bool checkdie = false;
    bool stay = false;
    bool die = false;
    // designer-set
    float reach = 1.0f;              // path distance at which the fighter kicks
    float playerDamageMin = 0.005f;  // a kick's toll on the player's bar, drawn in [min, max]
    float playerDamageMax = 0.025f;
    float fighterDamageMin = 0.001f;  // ... and on another computer fighter's
    float fighterDamageMax = 0.003f;
    float retargetTime = 0.0f;  // seconds a fighter spends on another computer fighter before it looks
                                // for someone else; 0 keeps the target until it falls
    float targetSince = 0.0f;   // game clock at the last search

    static constexpr float kKickInterval = 0.6f;

    void findplayer();
    Routine keppkicking();

    void describe(Fields& f) override;
    std::string check_links() const override;
    std::string check_scene(const std::vector<GameObject*>& roots) const override;
    void start() override;
    void update() override;

private:
    bool target_dead();
    bool tired_of(GameObject& target);
    // the target's fighter parts, looked up once a target
    void size_up(GameObject& target);
    Ref<GameObject> given_up_;  // skipped by the search that follows giving up on it
    RoutineHandle kick_routine_;
    Ref<GameObject> sized_up_;
    Ref<lvl2playerAi> target_ai_;
    Ref<Drav_L2_PlayerCont> target_pc_;
};

}  // namespace cl
