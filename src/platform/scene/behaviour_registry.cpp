/*
 * Looks behaviour types up by name, builds instances of them and answers which fields and actions
 * they declare. The name lists are filled on the first question about a type, by building one
 * throwaway instance and letting it describe itself; later questions read the stored lists.
 */
#include "platform/scene/behaviour_registry.h"

#include <algorithm>

#include "platform/scene/fields.h"

namespace cl {

BehaviourRegistry& BehaviourRegistry::instance() {
    static BehaviourRegistry r;
    return r;
}

std::unique_ptr<Behaviour> BehaviourRegistry::create(const std::string& type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : it->second.create();
}

const BehaviourRegistry::Entry* BehaviourRegistry::describe(const std::string& type) const {
    auto it = types_.find(type);
    if (it == types_.end()) return nullptr;
    const Entry& e = it->second;
    // The throwaway instance has no object, so a type's describe() must not call game_object(),
    // transform() or engine(), which go through that pointer.
    if (!e.described) {
        auto proto = e.create();
        Fields f(proto.get());
        proto->describe(f);
        e.fields.clear();
        e.actions.clear();
        for (auto& fe : f.entries()) e.fields.push_back(fe.name);
        for (auto& a : f.actions()) e.actions.push_back(a.name);
        e.described = true;
    }
    return &e;
}

bool BehaviourRegistry::has_field(const std::string& type, const std::string& field) const {
    const Entry* e = describe(type);
    return e && std::find(e->fields.begin(), e->fields.end(), field) != e->fields.end();
}

bool BehaviourRegistry::has_action(const std::string& type, const std::string& action) const {
    const Entry* e = describe(type);
    return e && std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end();
}

std::vector<std::string> BehaviourRegistry::field_names(const std::string& type) const {
    const Entry* e = describe(type);
    return e ? e->fields : std::vector<std::string>{};
}

std::vector<std::string> BehaviourRegistry::type_names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : types_) out.push_back(k);
    // The map's own order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace cl
