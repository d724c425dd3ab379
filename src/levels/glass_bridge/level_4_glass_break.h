#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

class Rigidbody;

// A shattered panel: when first shown, its shards burst apart and fall.
class Level_4_GlassBreak : public Behaviour {
    CL_BEHAVIOUR(Level_4_GlassBreak)
public:
    std::vector<Ref<Rigidbody>> list_glass_parts;
    float speed = 1.0f;  // force scale of the burst

    void break_glasses();

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
