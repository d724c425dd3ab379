/*
 * Shifts its object by velocity times frame time, so the speed does not depend on the frame rate:
 * 2 units per second over 0.02 s moves it 0.04.
 */
#include "levels/red_light/movement.h"

#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace cl {

void Movement::describe(Fields& f) {
    f.field("movementVector", movementVector);
}

void Movement::update() {
    transform().translate(movementVector * Time::delta_time());
}

}  // namespace cl
