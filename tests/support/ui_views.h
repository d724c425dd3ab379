#pragma once
#include <functional>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace cl::test {

inline bool full_screen(const GameObject* o) {
    const auto* rt = o->get_component<RectTransform>();
    return rt && rt->rect.z >= 1080.0f && rt->rect.w >= 1920.0f;
}

inline void activate_all(GameObject* o) {
    o->set_active(true);
    for (Label* l : o->get_components<Label>()) l->set_enabled(true);
    for (int i = 0; i < o->child_count(); ++i) activate_all(o->child(i));
}

// Calls `look` once for each view of the loaded scenes' canvases: one top-level part of a canvas with
// everything under it shown (every panel, every label enabled), over the parts of the canvas that are not
// full-screen panels; puts the parts' own active flags back after each.
inline void for_every_view(Engine& engine, const std::function<void(GameObject& part)>& look) {
    for (Canvas* canvas : engine.find_objects_of_type<Canvas>(true)) {
        GameObject& root = canvas->game_object();
        if (!root.active_in_hierarchy()) continue;
        std::vector<GameObject*> parts;
        for (int i = 0; i < root.child_count(); ++i) parts.push_back(root.child(i));
        for (GameObject* part : parts) {
            std::vector<bool> was;
            for (GameObject* p : parts) was.push_back(p->active_self());
            for (GameObject* p : parts) p->set_active(p == part || (p->active_self() && !full_screen(p)));
            activate_all(part);
            look(*part);
            for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->set_active(was[i]);
        }
    }
}

}  // namespace cl::test
