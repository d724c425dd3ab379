#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace cl {

class Behaviour;
class Engine;

// A node of the scene tree: name, tag, layer, active flag, transform and components.
class GameObject : public Lifetime {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // shows or hides the object; callbacks run synchronously
    void set_active(bool active);
    bool compare_tag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // child by name, or by a path of names separated by '/'
    GameObject* find_child(std::string_view path) const;
    GameObject* root();
    // the path of names from the root, for messages
    std::string path() const;
    // moves the object to the end of its parent's children: UI drawn after (over) all its siblings.
    // Not from a callback that walks the parent's children (show / hide of the parent).
    void set_as_last_sibling();

    // every component, in the order added
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    template <class T>
    T* add_component();
    // adds an already constructed component (scene loader, copies)
    Behaviour* add_component(std::unique_ptr<Behaviour> b);

    bool destroyed() const { return destroy_pending_ || !alive(); }
    bool survives_loads() const { return dont_destroy_; }
    // true once the object has been active in the hierarchy at least once
    bool ever_active() const { return ever_active_; }
    bool is_template() const { return template_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    void attach_to(GameObject* parent);
    void refresh_active(bool parent_active);

    Engine& engine_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool ever_active_ = false;
    bool destroy_pending_ = false;
    bool dont_destroy_ = false;
    bool template_ = false;  // held by the scene as a source for copies; never runs
    bool staged_ = false;    // built by the loader, not yet part of the world
    unsigned scene_generation_ = 0;
    std::uint64_t order_ = 0;  // place among the engine's objects, which keep creation order
};

}  // namespace cl

#include "platform/scene/behaviour.h"

namespace cl {

template <class T>
T* GameObject::get_component() const {
    for (auto& c : components_)
        if (auto* t = behaviour_cast<T>(c.get()); t && t->alive()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = behaviour_cast<T>(c.get()); t && t->alive()) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && !staged_ && !template_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (GameObject* c : children_) {
        if (!include_inactive && !c->active_self_) continue;
        if (auto* t = c->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy_ && !staged_ && !template_) return out;
    for (T* t : get_components<T>()) out.push_back(t);
    for (GameObject* c : children_) {
        if (!include_inactive && !c->active_self_) continue;
        for (T* t : c->get_components_in_children<T>(include_inactive)) out.push_back(t);
    }
    return out;
}
template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->get_component<T>()) return t;
    return nullptr;
}
template <class T>
T* GameObject::add_component() {
    auto b = std::make_unique<T>();
    b->init_type_info(behaviour_type_info<T>());
    return static_cast<T*>(add_component(std::move(b)));
}

// shows or hides the object behind a reference; nothing when the reference is empty
inline void set_active_if_set(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->set_active(active);
}

}  // namespace cl
