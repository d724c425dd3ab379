#pragma once
#include "platform/scene/game_object.h"
#include "platform/time/routine.h"

namespace cl {

class Label;

// Shows `counter` and reads "3", "2", "1", "GO" on `text`, a second each in real time, then hides it.
// Awaited by the behaviour that counts: it stops with that behaviour's object.
Routine count_down(Ref<GameObject> counter, Ref<Label> text);

}  // namespace cl
