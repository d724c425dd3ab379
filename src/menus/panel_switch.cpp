/*
 * Hides the objects in toHide first and then shows those in toShow, so an object listed in both
 * ends up shown; null entries are skipped.
 */
#include "menus/panel_switch.h"

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void PanelSwitch::describe(Fields& f) {
    f.field("toShow", toShow).field("toHide", toHide);
    f.action("Apply", &PanelSwitch::Apply);
}

void PanelSwitch::Apply() {
    for (auto& o : toHide)
        if (GameObject* g = o.get()) g->set_active(false);
    for (auto& o : toShow)
        if (GameObject* g = o.get()) g->set_active(true);
}

}  // namespace cl
