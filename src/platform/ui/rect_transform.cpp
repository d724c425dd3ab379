/*
 * Works out where a UI element lies on the reference canvas. screen_rect() climbs the ancestors on
 * each call and caches nothing, so a moved parent or new insets show at once, in contains() too.
 */
#include "platform/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/ui_system.h"

namespace cl {

void RectTransform::describe(Fields& f) {
    f.field("rect", rect).field("anchor", anchor);
}

glm::vec4 RectTransform::screen_rect() const {
    glm::vec4 r = rect;
    if (!anchor.empty()) {
        const SafeInsets in = engine().ui().safe_insets();
        if (anchor == "top") r.y += in.top;
        if (anchor == "bottom") r.y -= in.bottom;
    }
    // The parent's screen_rect() already includes its own ancestors, so the climb stops at the
    // first: x 20 inside a parent at 100 gives 120.
    for (GameObject* p = game_object().parent(); p; p = p->parent()) {
        if (auto* pr = p->get_component<RectTransform>()) {
            const glm::vec4 base = pr->screen_rect();
            r.x += base.x;
            r.y += base.y;
            break;
        }
    }
    return r;
}

bool RectTransform::contains(glm::vec2 p) const {
    const glm::vec4 r = screen_rect();
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

void Canvas::describe(Fields& f) {
    f.field("sort_order", sort_order);
}

void RectTransform::inspect(json& out) const {
    out["rect"] = {rect.x, rect.y, rect.z, rect.w};
}

}  // namespace cl
