/*
 * Finds a fighter's health bar by a fixed walk through its child objects and lowers its fill. The
 * lookup and the load-time check share that walk, so they cannot disagree about the path.
 */
#include "flow/health_bar.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace cl {

namespace {
GameObject* bar_object(const GameObject& fighter, int branch) {
    GameObject* a = fighter.child(branch);
    GameObject* b = a ? a->child(0) : nullptr;
    return b ? b->child(0) : nullptr;
}
}  // namespace

Image* health_image(const GameObject& fighter, int branch) {
    GameObject* o = bar_object(fighter, branch);
    return o ? o->get_component<Image>() : nullptr;
}

std::string health_bar_problem(const GameObject& fighter, int branch) {
    const std::string where = "child " + std::to_string(branch) + "/0/0";
    GameObject* o = bar_object(fighter, branch);
    if (!o) return "the health bar needs the object path " + where;
    if (!o->get_component<Image>()) return "the health bar at " + where + " has no Image";
    return {};
}

void lower_health(Image* bar, float amount) {
    // A null bar is skipped, so a failed lookup can be passed straight in. An amount of 0.25 takes
    // a full bar to 0.75.
    if (bar) bar->set_fill_amount(bar->fill_amount() - amount);
}

}  // namespace cl
