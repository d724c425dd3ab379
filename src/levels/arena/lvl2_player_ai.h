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

    static constexpr float kReach = 1.0f;  // path distance at which the fighter kicks
    static constexpr float kKickInterval = 0.6f;

    void findplayer();
    Routine keppkicking();

    void describe(Fields& f) override;
    std::string check_links() const override;
    std::string check_scene(const std::vector<GameObject*>& roots) const override;
    void start() override;
    void update() override;

private:
    bool target_dead() const;
    RoutineHandle kick_routine_;
};

}  // namespace cl
