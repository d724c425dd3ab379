// A figure built in a test engine, and what it shows.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/character_rig.h"
#include "support/engine_fixture.h"

namespace cl::test {

// height of the highest part, in metres above the figure's feet
inline float top_of(const std::vector<RigPart>& parts) {
    float top = -1e9f;
    for (const RigPart& p : parts) top = std::max(top, p.local[3].y);
    return top;
}

class RigTest : public EngineTest {
protected:
    CharacterRig& rig(const std::string& state, float speed = 1.0f) {
        GameObject* o = engine().create_object("Figure");
        auto* r = o->add_component<CharacterRig>();
        r->state = state;
        r->speed = speed;
        return *r;
    }
    std::vector<RigPart> parts(const CharacterRig& r) {
        std::vector<RigPart> out;
        r.build_parts(out);
        return out;
    }
};

}  // namespace cl::test
