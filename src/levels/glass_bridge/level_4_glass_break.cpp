/*
 * Pushes the shards of a shattered panel downwards with random impulses as soon as the object
 * starts.
 */
#include "levels/glass_bridge/level_4_glass_break.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void Level_4_GlassBreak::describe(Fields& f) {
    f.field("list_glass_parts", list_glass_parts).field("speed", speed);
}

void Level_4_GlassBreak::start() {
    break_glasses();
}

void Level_4_GlassBreak::break_glasses() {
    Random& r = engine().random();
    for (const Ref<Rigidbody>& part : list_glass_parts) {
        Rigidbody* rb = part.get();
        if (!rb) continue;
        // The far bound is excluded, so a and c lie between -2 and 1. Draws of -2, -3 and 1 at
        // speed 2 give the impulse (-4, -6, 2).
        const int a = r.range(-2, 2);
        const int b = r.range(-2, -5);  // reversed bounds: -2, -3 or -4
        const int c = r.range(-2, 2);
        rb->add_force(glm::vec3(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)) * speed,
                      ForceMode::Impulse);
    }
}

}  // namespace cl
