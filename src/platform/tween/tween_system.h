#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/tween/tween.h"

namespace cl {

class Engine;

// Runs every tween of one engine after the late_update callbacks: game time by default, real time for
// tweens that ask for it. A tween whose target is destroyed dies silently.
class TweenSystem : public EngineSystem {
public:
    // starts running t from the next update (the tween system of e, if it has one)
    static void add(Engine* e, const TweenPtr& t);
    void add(TweenPtr t);

    void late_frame(float dt, float real_dt) override;

    // tweens and sequences in the running list (kept-alive finished ones included)
    std::size_t running_count() const { return running_.size(); }
    // kills everything at once, without completion
    void kill_all();

private:
    std::vector<TweenPtr> running_;
};

}  // namespace cl
