/*
 * Resolves nested rectangles to canvas coordinates by adding up the offsets of ancestors, and
 * tests points against the result.
 */
#include "platform/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "platform/scene/fields.h"

namespace cl {

void RectTransform::describe(Fields& f) {
    f.field("rect", rect);
}

glm::vec4 RectTransform::screen_rect() const {
    glm::vec4 r = rect;
    for (GameObject* p = game_object().parent(); p; p = p->parent()) {
        if (auto* pr = p->get_component<RectTransform>()) {
            // This call already includes the ancestors further up, so the loop must stop here or
            // they would count twice. A child at (10, 20) in a parent at (100, 200) lands at (110,
            // 220).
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
