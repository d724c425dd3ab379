/*
 * Maps each type's kTypeName to a factory, so that code holding only a name can build the
 * behaviour or ask what it declares.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// Every behaviour type a scene file may name, with its declared fields and actions.
class BehaviourRegistry {
public:
    static BehaviourRegistry& instance();

    template <class T>
    void add() {
        Entry& e = types_[T::kTypeName];
        e.create = [] {
            auto b = std::make_unique<T>();
            // Without this, type_name() would answer "Behaviour" and the engine would put the
            // instance in all three per-frame lists.
            b->init_type_info(behaviour_type_info<T>());
            return std::unique_ptr<Behaviour>(std::move(b));
        };
        // Adding a type again replaces its factory, so the stored names are gathered anew.
        e.described = false;
    }
    bool has(const std::string& type) const { return types_.count(type) > 0; }
    // nullptr for an unknown type
    std::unique_ptr<Behaviour> create(const std::string& type) const;
    bool has_field(const std::string& type, const std::string& field) const;
    bool has_action(const std::string& type, const std::string& action) const;
    std::vector<std::string> field_names(const std::string& type) const;
    std::vector<std::string> type_names() const;

private:
    struct Entry {
        std::function<std::unique_ptr<Behaviour>()> create;
        // Mutable because describe() fills these in during const lookups.
        mutable bool described = false;
        mutable std::vector<std::string> fields, actions;
    };
    const Entry* describe(const std::string& type) const;
    std::unordered_map<std::string, Entry> types_;
};

}  // namespace cl
