/*
 * Keeps behaviours in one bucket per registered type, sorted by scene order, and remembers for
 * each type asked about which buckets match it. That memory is filled from both sides: add() tests
 * a new bucket against the known queries, and query() tests a new question against the existing
 * buckets. Removal leaves a hole that the same order can fill again, and holes are swept out in
 * bulk. first() then compares only the front entries of the matching buckets, while all() gathers
 * them and sorts.
 */
#include "platform/scene/behaviour_index.h"

#include <algorithm>

#include "platform/scene/behaviour.h"

namespace cl {

namespace {
// tombstones are swept once they are this many and half the bucket
constexpr std::size_t kCompactAt = 16;
}  // namespace

// The index may run up to entries.size(), which front() reads as an empty bucket.
void BehaviourIndex::skip_dead(Bucket& k) {
    while (k.first_live < k.entries.size() && !k.entries[k.first_live].b) ++k.first_live;
}

void BehaviourIndex::add(Behaviour& b, std::uint64_t order) {
    if (b.indexed_) return;
    const BehaviourTypeInfo* type = b.type_info();
    if (!type) {
        ++untyped_;
        return;
    }
    b.indexed_ = true;
    b.index_order_ = order;
    auto [it, fresh] = buckets_.try_emplace(type);
    if (fresh) {
        it->second = std::make_unique<Bucket>();
        bucket_order_.push_back(it->second.get());
        for (auto& [_, q] : queries_)
            if (q->is(b)) q->buckets.push_back(it->second.get());
    }
    Bucket& k = *it->second;
    // These queries met the bucket while it had no live entry to test, so b now answers for it.
    // The list is then cleared, or a later add would give them the same bucket twice.
    for (Query* q : k.unresolved)
        if (q->is(b)) q->buckets.push_back(&k);
    k.unresolved.clear();
    auto at = std::lower_bound(k.entries.begin(), k.entries.end(), order,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    const std::size_t pos = static_cast<std::size_t>(at - k.entries.begin());
    if (at != k.entries.end() && at->order == order) {
        at->b = &b;  // shown again: its old place
        --k.dead;
    } else {
        k.entries.insert(at, Entry{order, &b});
    }
    // An entry placed before the old front becomes the front: with first_live 3 and pos 1 it drops
    // to 1.
    k.first_live = std::min(k.first_live, pos);
}

void BehaviourIndex::remove(Behaviour& b) {
    if (!b.indexed_) return;
    b.indexed_ = false;
    Bucket& k = *buckets_.at(b.type_info());
    auto at = std::lower_bound(k.entries.begin(), k.entries.end(), b.index_order_,
                               [](const Entry& e, std::uint64_t o) { return e.order < o; });
    if (at == k.entries.end() || at->b != &b) return;
    at->b = nullptr;
    ++k.dead;
    // With 16 dead, 31 entries are swept (32 > 31) but 32 are not until one more dies. After a
    // sweep only live entries remain, so the front is 0 again.
    if (k.dead >= kCompactAt && k.dead * 2 > k.entries.size()) {
        k.entries.erase(
            std::remove_if(k.entries.begin(), k.entries.end(), [](const Entry& e) { return !e.b; }),
            k.entries.end());
        k.dead = 0;
        k.first_live = 0;
    } else {
        skip_dead(k);
    }
}

void BehaviourIndex::clear() {
    // The flags must be reset while the behaviours exist, since add() ignores a behaviour still
    // marked as indexed.
    for (Bucket* k : bucket_order_)
        for (Entry& e : k->entries)
            if (e.b) e.b->indexed_ = false;
    buckets_.clear();
    bucket_order_.clear();
    queries_.clear();
}

// The matcher is stored on the first call for a type; later calls with that type reuse it and
// ignore their own.
BehaviourIndex::Query& BehaviourIndex::query(std::type_index type, Matcher is) const {
    auto [it, fresh] = queries_.try_emplace(type);
    if (fresh) {
        it->second = std::make_unique<Query>();
        Query& q = *it->second;
        q.is = is;
        // a bucket's behaviours share one class, so one of them answers for all; an empty bucket answers
        // at its next add
        for (Bucket* k : bucket_order_) {
            if (Behaviour* any = k->front()) {
                if (q.is(*any)) q.buckets.push_back(k);
            } else {
                k->unresolved.push_back(&q);
            }
        }
    }
    return *it->second;
}

Behaviour* BehaviourIndex::first(std::type_index type, Matcher is) const {
    const Query& q = query(type, is);
    Behaviour* best = nullptr;
    for (const Bucket* k : q.buckets)
        if (Behaviour* b = k->front(); b && (!best || b->index_order_ < best->index_order_)) best = b;
    return best;
}

void BehaviourIndex::all(std::type_index type, Matcher is, std::vector<Behaviour*>& out) const {
    const Query& q = query(type, is);
    const std::size_t from = out.size();
    for (const Bucket* k : q.buckets)
        for (std::size_t i = k->first_live; i < k->entries.size(); ++i)
            if (k->entries[i].b) out.push_back(k->entries[i].b);
    // One bucket is already in order. With several, only the part appended here is sorted, so what
    // the caller had in `out` stays put.
    if (q.buckets.size() > 1)
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                  [](const Behaviour* a, const Behaviour* b) { return a->index_order_ < b->index_order_; });
}

}  // namespace cl
