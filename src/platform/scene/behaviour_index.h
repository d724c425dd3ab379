#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace cl {

class Behaviour;
struct BehaviourTypeInfo;

// The live behaviours of objects active in the hierarchy, by type, in scene order: what find-by-type
// returns without walking the scene. The engine adds a behaviour when its object becomes active in the
// hierarchy (or it joins an active object) and removes it when the object leaves the hierarchy or the
// behaviour or its object is destroyed.
class BehaviourIndex {
public:
    // whether a behaviour is of the type asked for (a class or an interface it derives from)
    using Matcher = bool (*)(const Behaviour&);

    // `order` sorts behaviours in scene order; a behaviour already in the index is left as it is
    void add(Behaviour& b, std::uint64_t order);
    void remove(Behaviour& b);
    void clear();
    // false once a behaviour without registered type information came: lookups must walk the scene
    bool complete() const { return untyped_ == 0; }

    // the first behaviour in scene order that `is` accepts; `type` names the question
    Behaviour* first(std::type_index type, Matcher is) const;
    // every such behaviour, in scene order
    void all(std::type_index type, Matcher is, std::vector<Behaviour*>& out) const;

private:
    struct Entry {
        std::uint64_t order;
        Behaviour* b;  // nullptr once removed, until the bucket is compacted
    };
    struct Query;
    // the behaviours of one registered type
    struct Bucket {
        std::vector<Entry> entries;  // sorted by order
        std::size_t dead = 0;
        std::size_t first_live = 0;      // no live entry before this one
        std::vector<Query*> unresolved;  // queries made while the bucket was empty: told at the next add
        Behaviour* front() const { return first_live < entries.size() ? entries[first_live].b : nullptr; }
    };
    struct Query {
        Matcher is;
        std::vector<Bucket*> buckets;  // the buckets whose type `is` accepts
    };

    Query& query(std::type_index type, Matcher is) const;
    static void skip_dead(Bucket& k);

    std::unordered_map<const BehaviourTypeInfo*, std::unique_ptr<Bucket>> buckets_;
    std::vector<Bucket*> bucket_order_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<Query>> queries_;
    std::size_t untyped_ = 0;
};

}  // namespace cl
