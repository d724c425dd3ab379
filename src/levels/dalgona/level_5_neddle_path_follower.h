#pragma once
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/time/routine.h"

namespace cl {

class Level_5_timer;

// The needle: while the hold lasts it travels the outline from waypoint to waypoint; a new hold carries on
// toward the same waypoint.
class level_5_neddlePathFollower : public Behaviour {
    CL_BEHAVIOUR(level_5_neddlePathFollower)
public:
    std::vector<Ref<GameObject>> waypoints;
    float moveSpeed = 5.0f;  // units per second
    int currentWaypointIndex = 0;
    bool isMoving = false;
    RoutineHandle moveCoroutine;
    Ref<Level_5_timer> timer_script;

    Routine MoveAlongPath();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void update() override;

private:
    bool clock_runs() const;
};

}  // namespace cl
