/*
 * Keeps the scene tree and its active flags in step. Reparenting and set_active both work out
 * whether the level above is active and hand that to refresh_active, which updates this object,
 * tells the engine and recurses into the children. Components added to an active object are
 * indexed and awakened at once.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace cl {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
    end_life();
    for (auto& c : components_) c.reset();
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::find_child(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name != head || c->destroyed()) continue;
        if (slash == std::string_view::npos) return c;
        // A miss here moves on to the next sibling of the same name, so "A/B" finds B under a
        // second A when the first has none.
        if (GameObject* r = c->find_child(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Behaviour* GameObject::add_component(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->object_ = this;
    components_.push_back(std::move(b));
    if (active_in_hierarchy_) {
        engine_.index_component(*this, *raw, components_.size() - 1);
        engine_.awaken(*raw);
    }
    return raw;
}

void GameObject::attach_to(GameObject* parent) {
    // Attaching to the same parent again keeps the sibling position.
    if (parent_ == parent) return;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++engine_.chain_clock_;
    // A root counts as under an active parent unless it is staged or a template.
    refresh_active(parent_ ? parent_->active_in_hierarchy_ : !(staged_ || template_));
}

void GameObject::set_as_last_sibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : !(staged_ || template_);
    refresh_active(parent_active);
}

void GameObject::refresh_active(bool parent_active) {
    const bool now = parent_active && active_self_ && !staged_ && !template_ && !destroy_pending_;
    // Hiding a child of a hidden parent stops here: only active_self_ changed, so no callbacks run
    // and the subtree keeps its state.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    engine_.index_object(*this);
    if (now) {
        ever_active_ = true;
        engine_.object_became_active(*this);
    } else {
        engine_.object_became_inactive(*this);
    }
    // children may be added or removed by callbacks: walk a copy
    auto kids = children_;
    for (GameObject* c : kids)
        if (c->alive()) c->refresh_active(active_in_hierarchy_);
}

}  // namespace cl
