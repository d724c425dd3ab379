/*
 * Steps a label through a countdown; the blank fifth step delays hiding by a second, about five in
 * all.
 */
#include "base/count_down.h"

#include "platform/ui/label.h"

namespace cl {

Routine count_down(Ref<GameObject> counter, Ref<Label> text) {
    set_active_if_set(counter, true);
    for (const char* shown : {"3", "2", "1", "GO", ""}) {
        if (Label* l = text.get()) l->text = shown;
        co_await wait_real_seconds(1.0);
    }
    set_active_if_set(counter, false);
}

}  // namespace cl
