/*
 * Moves the needle along its waypoints while the player holds and the level clock runs. update
 * starts a movement routine when a hold begins and stops it when the hold or the clock ends. The
 * routine advances currentWaypointIndex, which lives in the object and so survives a stopped
 * routine.
 */
#include "levels/dalgona/level_5_neddle_path_follower.h"

#include "levels/dalgona/level_5_timer.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void level_5_neddlePathFollower::describe(Fields& f) {
    f.field("waypoints", waypoints)
        .field("moveSpeed", moveSpeed)
        .field("currentWaypointIndex", currentWaypointIndex)
        .field("isMoving", isMoving)
        .field("timer_script", timer_script);
}

std::string level_5_neddlePathFollower::check_links() const {
    if (waypoints.empty()) return "waypoints: the needle has no path";
    for (std::size_t k = 0; k < waypoints.size(); ++k)
        if (!waypoints[k]) return "waypoints[" + std::to_string(k) + "]: no object";
    if (!timer_script) return "timer_script: no Level_5_timer";
    return {};
}

// A missing timer counts as a stopped clock, so the needle stays still without one.
bool level_5_neddlePathFollower::clock_runs() const {
    return timer_script && timer_script->active;
}

void level_5_neddlePathFollower::update() {
    Input& in = engine().input();
    // The press edge is needed here: a hold begun before the clock runs does not start the needle
    // later.
    if (in.hold_went_down() && !isMoving && clock_runs()) {
        isMoving = true;
        moveCoroutine = start_routine(MoveAlongPath());
    }
    // the clock at 0 (or a result) ends a hold under way, as letting go would
    if ((in.hold_went_up() || !clock_runs()) && isMoving) {
        // Cleared along with the stop because MoveAlongPath also tests this flag on waking, and
        // the next press needs it false.
        isMoving = false;
        stop_routine(moveCoroutine);
    }
}

Routine level_5_neddlePathFollower::MoveAlongPath() {
    while (currentWaypointIndex < static_cast<int>(waypoints.size())) {
        GameObject* target = waypoints[static_cast<std::size_t>(currentWaypointIndex)].get();
        if (!target) co_return;
        // Arrival is within 0.1 units, not exact. At speed 5 and a 0.02 s frame a step is 0.1
        // units, so a waypoint 1 unit away takes about nine steps.
        while (glm::distance(transform().position(), target->transform().position()) > 0.1f) {
            transform().set_position(move_towards(transform().position(), target->transform().position(),
                                                  moveSpeed * Time::delta_time()));
            co_await next_frame();
            if (!isMoving) co_return;
        }
        ++currentWaypointIndex;
    }
}

}  // namespace cl
