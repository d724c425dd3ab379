#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// The boss of the final fight: kicks the player every 0.6 s while the fight lasts.
class enemfight : public Behaviour {
    CL_BEHAVIOUR(enemfight)
public:
    Ref<GameObject> mnplayer;
    bool fight = false;
    bool kick = false;
    bool die = false;
    bool win = false;

    static constexpr float kKickInterval = 0.6f;

    void kicking();
    Routine keppkicking();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;
};

// A food item on the final fight's track; it takes a random place across the track on its first frame.
class instantfood : public Behaviour {
    CL_BEHAVIOUR(instantfood)
public:
    static constexpr float kMinX = -4.5f;
    static constexpr float kMaxX = 2.0f;
    void start() override;
};

}  // namespace cl
