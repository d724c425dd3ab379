/*
 * Owns the objects and drives their lives: creation, copying, waking, per-frame callbacks, delayed
 * calls and destruction. step() runs one frame in a fixed order of phases, and most of the rest
 * either feeds the lists it walks or is called from it. Destruction of an object is only queued by
 * destroy(); process_destroys() carries it out between phases, so pointers in the callback lists
 * are not freed while a phase is walking them. A behaviour is awakened once, enabled and disabled
 * in pairs, and started once from a queue at the beginning of a frame.
 */
#include "platform/scene/engine.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/drawable.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/ui/ui_system.h"

namespace cl {

// Each call gives a number not handed out before in this process; the atomic counter keeps that
// true when several threads ask at once.
std::size_t next_system_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

namespace {
Engine* g_current = nullptr;
// Sums of small time steps can land a hair short of a due time. With this slack, something due at
// 0.02 already runs when the clock reads 0.01999995.
constexpr double kClockSlack = 1e-7;
}  // namespace

struct Engine::Invoke {
    Behaviour* host;
    // Asked instead of the host whether the host still lives; the host pointer itself is only
    // compared when calls are cancelled or looked up.
    std::shared_ptr<LifeToken> token;
    std::string name;
    std::function<void()> fn;
    double next;
    // Zero or less means once per frame, see tick_invokes().
    float rate;
    bool repeating;
    std::uint64_t frame;  // scheduled in this frame: waits for the next
    bool dead = false;
};

Engine& Engine::current() {
    return *g_current;
}
Engine* Engine::current_or_null() {
    return g_current;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    // Remembered so that the destructor can hand the role of current engine back, which lets
    // engines nest.
    previous_current_ = g_current;
    g_current = this;
    log::init(config_.data_dir);
    log::set_debug(config_.debug);
    const std::uint64_t seed =
        config_.seeded
            ? config_.seed
            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.seed_with(seed);
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UiSystem>(*this);
    scenes_ = std::make_unique<SceneManager>(*this, config_.assets_dir / "scenes");
    if (!config_.assets_dir.empty()) scenes_->load_build_list();
}

// The order matters: systems commit while they still exist, and the index is cleared while its
// behaviours do, because clearing writes to them. Lives end before the systems go, and the memory
// of the objects is released last.
Engine::~Engine() {
    save_prefs();
    routines_.stop_everything();
    index_.clear();
    // every object goes, survivors included, without callbacks: the run is over
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->end_life();
        o->end_life();
    }
    for (auto& o : templates_) o->end_life();
    // a system may rely on the ones added before it, so those go last
    systems_by_slot_.clear();
    while (!systems_.empty()) systems_.pop_back();
    objects_.clear();
    templates_.clear();
    if (g_current == this) g_current = previous_current_;
}

void Engine::save_prefs() {
    for (auto& s : systems_) s->commit();
}

void Engine::missing_system(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangled name is copied before its malloc'd buffer is freed. If demangling fails, the
    // raw type name is shown instead.
    const std::string shown = status == 0 && name ? name : type.name();
    std::free(name);
    throw std::logic_error("this engine has no " + shown);
}

void Engine::set_time_scale(float s) {
    // Negative values and NaN fail this test and leave the scale as it was. Zero stops the game
    // clock while the unscaled delta and the real clock go on.
    if (s >= 0.0f) time_.scale = s;
}

// ---- lifecycle ----

void Engine::register_lists(Behaviour& b) {
    // Without type information the callbacks are unknown, so the behaviour goes into all three
    // lists. This must run once per behaviour, as a second entry would update it twice a frame;
    // awakened_ in awaken() sees to that.
    const std::uint32_t m = b.type_ ? b.type_->callbacks : (kCbUpdate | kCbLateUpdate | kCbFixedUpdate);
    if (m & kCbUpdate) update_list_.push_back(&b);
    if (m & kCbLateUpdate) late_list_.push_back(&b);
    if (m & kCbFixedUpdate) fixed_list_.push_back(&b);
}

void Engine::awaken(Behaviour& b) {
    if (b.awakened_) {
        if (b.enabled_) call_enable(b);
        return;
    }
    // Set before awake() runs, so an activation from inside awake() cannot register or awaken the
    // behaviour a second time.
    b.awakened_ = true;
    register_lists(b);
    b.awake();
    // awake() may have destroyed or disabled the behaviour or hidden its object, so everything is
    // checked again before enabling.
    if (b.alive() && b.enabled_ && b.object_->active_in_hierarchy() && !b.object_->destroy_pending_)
        call_enable(b);
}

namespace {
// The flag is what permits the static_cast to Drawable in call_enable() and call_disable(); a
// behaviour without type information is not drawn.
bool is_drawable(const Behaviour& b) {
    return b.type_info() && (b.type_info()->callbacks & kCbDraw);
}
}  // namespace

void Engine::call_enable(Behaviour& b) {
    if (b.enable_called_) return;
    b.enable_called_ = true;
    if (is_drawable(b)) drawables_.push_back(static_cast<Drawable*>(&b));
    b.on_enable();
    // Queued until it has started, and only once at a time. If it is disabled before its turn,
    // run_starts() drops it and the next enable queues it again.
    if (!b.started_ && !b.start_queued_) {
        b.start_queued_ = true;
        start_queue_.push_back(&b);
    }
}

void Engine::call_disable(Behaviour& b) {
    // Does nothing unless on_enable() came first, so callers may call it freely on behaviours in
    // either state.
    if (!b.enable_called_) return;
    b.enable_called_ = false;
    if (is_drawable(b)) {
        auto it = std::find(drawables_.begin(), drawables_.end(), static_cast<Drawable*>(&b));
        if (it != drawables_.end()) drawables_.erase(it);
    }
    b.on_disable();
}

void Engine::object_became_active(GameObject& o) {
    // copy: awake may add components
    std::vector<Behaviour*> comps;
    for (auto& c : o.components_) comps.push_back(c.get());
    for (Behaviour* b : comps) {
        // A callback of an earlier component may have hidden the object; the remaining ones then
        // wait for the next activation.
        if (!o.active_in_hierarchy_) break;
        if (!b->awakened_)
            awaken(*b);
        else if (b->enabled_)
            call_enable(*b);
    }
}

void Engine::object_became_inactive(GameObject& o) {
    for (auto& c : o.components_) {
        call_disable(*c);
        // Routines stop when the object is hidden, even those of a disabled behaviour. Disabling a
        // behaviour through call_disable() alone leaves its routines running.
        routines_.stop_all(*c);
    }
}

void Engine::run_starts() {
    std::vector<Behaviour*> q;
    // Taking the queue away first means that a behaviour enabled by someone's start() lands in the
    // new queue and starts next frame.
    q.swap(start_queue_);
    for (Behaviour* b : q) {
        if (!b->alive()) continue;
        // Cleared before the checks below, so that a behaviour skipped for being disabled can be
        // queued again by call_enable().
        b->start_queued_ = false;
        if (b->started_ || !b->enable_called_ || b->object_->destroy_pending_) continue;
        b->started_ = true;
        b->start();
    }
}

// ---- objects ----

void Engine::push_object(std::unique_ptr<GameObject> o) {
    // The number only grows and objects are appended, so objects_ stays in this order. It also
    // forms the upper part of the index key.
    o->order_ = next_object_order_++;
    objects_.push_back(std::move(o));
}

// Object 3, slot 2 gives 3 * 65536 + 2 = 196610, which sorts before object 4, slot 0 at 262144.
void Engine::index_component(GameObject& o, Behaviour& b, std::size_t slot) {
    // components keep their slots for the object's life, so object and slot give the scene order
    if (b.alive()) index_.add(b, (o.order_ << 16) | std::min<std::size_t>(slot, 0xffff));
}

// Brings the index in line with the object's present state, so active_in_hierarchy_ must be set
// before the call. Repeating it is harmless, because the index ignores an add of what it has and a
// remove of what it has not.
void Engine::index_object(GameObject& o) {
    const bool in = o.alive() && o.active_in_hierarchy_;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Behaviour& b = *o.components_[i];
        if (in)
            index_component(o, b, i);
        else
            index_.remove(b);
    }
}

// The object is not yet in objects_; the caller owns it and has to push it and later clear the
// staged flag.
std::unique_ptr<GameObject> Engine::make_staged_object(std::string name) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    o->staged_ = true;
    return o;
}

GameObject* Engine::create_object(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    raw->scene_generation_ = scene_generation_;
    push_object(std::move(o));
    if (parent)
        raw->attach_to(parent);
    else
        raw->refresh_active(true);
    return raw;
}

// Builds the copy parent first and runs no callbacks: the objects stay staged and flags are set
// directly. `map` and `pairs` collect original and copy for the caller, which copies the fields
// once the tree is complete.
GameObject* Engine::copy_tree(GameObject& src, GameObject* parent,
                              std::unordered_map<const GameObject*, GameObject*>& map,
                              std::vector<std::pair<Behaviour*, Behaviour*>>& pairs) {
    auto o = make_staged_object(src.name);
    GameObject* raw = o.get();
    raw->tag = src.tag;
    raw->layer = src.layer;
    raw->active_self_ = src.active_self_;
    raw->scene_generation_ = scene_generation_;
    raw->transform_.set_local_position(src.transform_.local_position());
    raw->transform_.set_local_rotation(src.transform_.local_rotation());
    raw->transform_.set_local_scale(src.transform_.local_scale());
    map[&src] = raw;
    push_object(std::move(o));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        ++chain_clock_;
    }
    for (auto& c : src.components_) {
        // Destroyed components are left out, so later ones can sit in a lower slot in the copy
        // than in the original.
        if (!c->alive()) continue;
        auto copy = BehaviourRegistry::instance().create(c->type_name());
        // The rest of the tree is still copied when one type is not registered.
        if (!copy) {
            log::error(std::string("Cannot copy a component of unregistered type ") + c->type_name());
            continue;
        }
        copy->enabled_ = c->enabled_;
        copy->object_ = raw;
        pairs.emplace_back(c.get(), copy.get());
        raw->components_.push_back(std::move(copy));
    }
    for (GameObject* child : src.children_)
        if (!child->destroyed()) copy_tree(*child, raw, map, pairs);
    return raw;
}

GameObject* Engine::copy_and_wake(GameObject& original, GameObject* parent, const glm::vec3* position,
                                  const glm::quat* rotation) {
    // a copy placed inside its original would be copied along with it by the next copy
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &original) {
            log::error("Cannot copy " + original.path() + " into itself");
            return nullptr;
        }
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<std::pair<Behaviour*, Behaviour*>> pairs;
    GameObject* root = copy_tree(original, nullptr, map, pairs);
    // Copying a live "Lamp" gives "Lamp(Clone)", while a copy of a template keeps the plain name.
    if (!original.is_template()) root->name += "(Clone)";
    std::unordered_map<const Behaviour*, Behaviour*> components(pairs.begin(), pairs.end());
    FieldContext ctx;
    ctx.remap = &map;
    ctx.remap_components = &components;
    // Fields are copied only now because a field may refer to an object or component anywhere in
    // the tree, and its counterpart has to be in the maps by then.
    for (auto& [s, d] : pairs) copy_fields(*s, *d, ctx);
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
        ++chain_clock_;
    }
    // the pose is in place before the copy wakes, as callers of a positioned copy expect
    if (position) root->transform_.set_position(*position);
    if (rotation) root->transform_.set_rotation(*rotation);
    std::vector<GameObject*> sub;
    collect_subtree(*root, sub);
    // The whole tree leaves the staged state before refresh_active() touches any part of it. Under
    // an inactive parent the copy stays inactive too.
    for (GameObject* o : sub) o->staged_ = false;
    root->refresh_active(parent ? parent->active_in_hierarchy_ : true);
    return root;
}

GameObject* Engine::instantiate(GameObject& original, GameObject* parent) {
    return copy_and_wake(original, parent, nullptr, nullptr);
}

GameObject* Engine::instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                GameObject* parent) {
    return copy_and_wake(original, parent, &position, &rotation);
}

// Null, dead and template objects are ignored. A positive delay counts on the game clock, so it
// stretches with the time scale, and it does not mark the object as pending: an immediate destroy
// can still overtake it.
void Engine::destroy(GameObject* o, float delay) {
    if (!o || !o->alive() || o->is_template()) return;
    if (delay > 0.0f) {
        delayed_destroys_.push_back({o, time_.game + delay});
        return;
    }
    if (o->destroy_pending_) return;
    o->destroy_pending_ = true;
    destroy_queue_.push_back(o);
}

// Unlike an object, a behaviour ends its life within this call. Its memory stays until its object
// is freed, and lists_dirty_ makes the next process_destroys() drop it from the callback lists.
void Engine::destroy(Behaviour* b) {
    if (!b || !b->alive()) return;
    call_disable(*b);
    // Only a behaviour that was awakened on an object that has been active hears on_destroy();
    // process_destroys() applies the same rule.
    if (b->awakened_ && b->object_->ever_active_) b->on_destroy();
    routines_.stop_all(*b);
    index_.remove(*b);
    b->end_life();
    lists_dirty_ = true;
}

void Engine::dont_destroy_on_load(GameObject* o) {
    if (!o) return;
    // The flag goes on the root because unload_scene_objects() looks only at objects without a
    // parent.
    o->root()->dont_destroy_ = true;
}

void Engine::collect_subtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* c : o.children_) collect_subtree(*c, out);
}

void Engine::process_destroys() {
    if (destroy_queue_.empty() && !lists_dirty_) return;
    // Callbacks may destroy further objects, so batches are taken until the queue stays empty.
    // Within a batch the disables run first, then on_destroy(), and only then do lives end, so a
    // callback can still reach the other objects of its batch.
    while (!destroy_queue_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(destroy_queue_);
        std::vector<GameObject*> doomed;
        for (GameObject* r : roots)
            if (r->alive()) collect_subtree(*r, doomed);
        for (GameObject* o : doomed) {
            // Children are marked too, so a destroy() aimed at one from a callback does not queue
            // it again.
            o->destroy_pending_ = true;
            for (auto& c : o->components_)
                if (c->alive()) call_disable(*c);
        }
        for (GameObject* o : doomed)
            for (auto& c : o->components_)
                if (c->alive() && c->awakened_ && o->ever_active_) c->on_destroy();
        for (GameObject* o : doomed) {
            // Systems are told while the object and its components are still alive.
            for (auto& sys : systems_) sys->object_destroyed(*o);
            for (auto& c : o->components_) {
                routines_.stop_all(*c);
                c->end_life();
            }
            // Has to come before index_object(), which removes the components because the object
            // is no longer active.
            o->active_in_hierarchy_ = false;
            index_object(*o);
            o->end_life();
        }
        for (GameObject* r : roots)
            if (r->parent_ && r->parent_->alive()) {
                // Only a parent that lives on needs its child list mended; links inside a doomed
                // tree go with the tree.
                auto& sib = r->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
            }
        lists_dirty_ = true;
    }
    // The test reads the behaviour itself, so these lists must be swept before the objects below
    // are freed; otherwise they would hold dangling pointers.
    auto dead_b = [](Behaviour* b) { return !b->alive(); };
    update_list_.erase(std::remove_if(update_list_.begin(), update_list_.end(), dead_b), update_list_.end());
    late_list_.erase(std::remove_if(late_list_.begin(), late_list_.end(), dead_b), late_list_.end());
    fixed_list_.erase(std::remove_if(fixed_list_.begin(), fixed_list_.end(), dead_b), fixed_list_.end());
    start_queue_.erase(std::remove_if(start_queue_.begin(), start_queue_.end(), dead_b), start_queue_.end());
    // Only marked here; tick_invokes() erases the entries after its loop.
    for (auto& inv : invokes_)
        if (!inv->token->alive) inv->dead = true;
    // components destroyed on their own are freed with their object; whole objects are freed now
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->alive(); }),
                   objects_.end());
    lists_dirty_ = false;
}

// ---- finding ----

Behaviour* Engine::find_behaviour(std::string_view type_name) const {
    // Searches in creation order and, unlike the tag lookups, also finds components on inactive
    // objects.
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        for (auto& c : o->components_)
            if (c->alive() && type_name == c->type_name()) return c.get();
    }
    return nullptr;
}

std::vector<Behaviour*> Engine::find_behaviours(std::string_view type_name) const {
    std::vector<Behaviour*> out;
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        for (auto& c : o->components_)
            if (c->alive() && type_name == c->type_name()) out.push_back(c.get());
    }
    return out;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->alive() && o->active_in_hierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::find_objects_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && o->active_in_hierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* Engine::find(std::string_view path) const {
    // For "Canvas/Panel/Title" the head is "Canvas" and the child path "Panel/Title". Several
    // roots may share the head's name, so the search goes on when one of them has no active match.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed() || o->parent_ || o->name != head) continue;
        if (slash == std::string_view::npos) {
            if (o->active_in_hierarchy()) return o.get();
            continue;
        }
        if (GameObject* c = o->find_child(path.substr(slash + 1)); c && c->active_in_hierarchy()) return c;
    }
    // A bare name prefers an active root; only when there is none does an active object at any
    // depth count.
    if (slash == std::string_view::npos)
        for (auto& o : objects_)
            if (!o->destroyed() && o->active_in_hierarchy() && o->name == path) return o.get();
    return nullptr;
}

GameObject* Engine::find_template(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name == name) return t.get();
    return nullptr;
}

// ---- scenes ----

void Engine::unload_scene_objects() {
    // Queuing the roots is enough, as process_destroys() takes their subtrees along. Roots already
    // pending are skipped because they are in the queue.
    for (auto& o : objects_)
        if (!o->parent_ && !o->dont_destroy_ && !o->destroy_pending_) {
            o->destroy_pending_ = true;
            destroy_queue_.push_back(o.get());
        }
    process_destroys();
    templates_.clear();
    // an asked-for delayed destroy of a gone object is moot; survivors keep theirs
    delayed_destroys_.erase(
        std::remove_if(delayed_destroys_.begin(), delayed_destroys_.end(), [](auto& d) { return !d.object; }),
        delayed_destroys_.end());
    // Objects made from now on carry the new number, which tells them from those of the scene just
    // unloaded.
    ++scene_generation_;
}

void Engine::adopt_staged(std::vector<std::unique_ptr<GameObject>> objects, std::vector<GameObject*> roots,
                          std::vector<std::unique_ptr<GameObject>> templates) {
    // Template trees are marked throughout and kept out of objects_, so the searches there do not
    // meet them and destroy() refuses them.
    for (auto& t : templates) {
        std::vector<GameObject*> sub;
        collect_subtree(*t, sub);
        for (GameObject* o : sub) {
            o->staged_ = false;
            o->template_ = true;
        }
    }
    for (auto& o : objects) {
        o->scene_generation_ = scene_generation_;
        o->staged_ = false;
        push_object(std::move(o));
    }
    for (auto& t : templates) templates_.push_back(std::move(t));
    // The whole scene counts as active before the first awake, so awake can find any shown object;
    // then every awake and enable of the scene runs, before any start.
    std::vector<GameObject*> shown;
    std::function<void(GameObject*, bool)> mark = [&](GameObject* o, bool parent_active) {
        const bool now = parent_active && o->active_self_;
        o->active_in_hierarchy_ = now;
        if (now) {
            // Set, like the index entry, for the whole scene before any awake; without it a
            // behaviour destroyed early would miss its on_destroy().
            o->ever_active_ = true;
            shown.push_back(o);
            index_object(*o);
        }
        for (GameObject* c : o->children_) mark(c, now);
    };
    for (GameObject* r : roots) mark(r, true);
    // An awake earlier in this loop may have hidden or destroyed the object. Parents come before
    // their children, since mark() records them on the way down.
    for (GameObject* o : shown)
        if (o->alive() && o->active_in_hierarchy_) object_became_active(*o);
}

void Engine::notify_scene_loaded() {
    for (auto& s : systems_) s->scene_loaded();
}

// ---- delayed calls ----

void Behaviour::invoke(const std::string& name, float delay, std::function<void()> fn) {
    // A negative delay counts as zero, and even a zero delay does not run in the current frame
    // because the frame number is stored along.
    Engine& e = engine();
    e.invokes_.push_back(std::make_unique<Engine::Invoke>(
        Engine::Invoke{this, life_token(), name, std::move(fn), e.time_.game + std::max(0.0f, delay), 0.0f,
                       false, e.time_.frame}));
}

void Behaviour::invoke_repeating(const std::string& name, float time, float rate, std::function<void()> fn) {
    Engine& e = engine();
    e.invokes_.push_back(std::make_unique<Engine::Invoke>(
        Engine::Invoke{this, life_token(), name, std::move(fn), e.time_.game + std::max(0.0f, time), rate,
                       true, e.time_.frame}));
}

void Behaviour::cancel_invoke() {
    // Marking instead of erasing keeps the list steady when a delayed call cancels others while
    // tick_invokes() is walking it.
    for (auto& i : engine().invokes_)
        if (i->host == this) i->dead = true;
}

void Behaviour::cancel_invoke(const std::string& name) {
    for (auto& i : engine().invokes_)
        if (i->host == this && i->name == name) i->dead = true;
}

// A one-shot call is marked dead before it runs, so from inside it this is false unless the name
// was scheduled again; a repeating call still sees itself.
bool Behaviour::is_invoking(const std::string& name) const {
    for (auto& i : engine().invokes_)
        if (i->host == this && !i->dead && i->name == name) return true;
    return false;
}

void Engine::tick_invokes() {
    // Calls added by the functions below fall beyond n and are left for the next frame.
    const std::size_t n = invokes_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Invoke& i = *invokes_[k];
        if (i.dead || !i.token->alive) {
            i.dead = true;
            continue;
        }
        // a call scheduled in this frame waits for the next one
        if (i.frame == time_.frame || time_.game + kClockSlack < i.next) continue;
        if (i.repeating) {
            // At most one call is made per frame: with next at 2.0, rate 0.5 and the clock at 4.0,
            // one call runs and next becomes 2.5, so later frames catch up. Without a positive
            // rate, next moves along with the clock and the call comes every frame.
            i.next += i.rate > 0.0f ? i.rate : time_.delta;
        } else {
            i.dead = true;
        }
        i.fn();  // an Invoke stays put while the list grows: it is held by pointer
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i->dead; }),
                   invokes_.end());
}

// ---- the frame ----

void Engine::step(double real_dt) {
    // 1. clocks
    time_.frame += 1;
    // A long stall is cut for the game but not for the real clock: with a limit of 0.1, a frame of
    // 0.5 moves the game by 0.1 at scale 1 and real time by 0.5. This also bounds the physics
    // steps below.
    time_.unscaled_delta = static_cast<float>(std::min<double>(real_dt, config_.max_frame_time));
    time_.delta = time_.unscaled_delta * time_.scale;
    time_.game += time_.delta;
    time_.real += real_dt;
    routines_.set_clocks(time_.game, time_.real, time_.frame);

    // 2. input
    input_->begin_frame();

    // 3. first-frame callbacks
    run_starts();
    process_destroys();

    // 4. physics steps
    const float step_len = config_.fixed_step;
    // Physics catches up in whole steps. With a step of 0.02, the fixed clock at 0 and the game at
    // 0.05, it runs at 0.02 and 0.04 and leaves 0.01 for a later frame.
    while (time_.fixed + step_len <= time_.game + kClockSlack) {
        time_.fixed += step_len;
        time_.in_fixed_step = true;
        input_->begin_fixed_step();
        // Behaviours awakened by a callback are appended and wait for the next pass. An index is
        // used because that growth may move the list's storage.
        const std::size_t n = fixed_list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = fixed_list_[i];
            if (b->started_ && b->enable_called_ && b->alive() && !b->object_->destroy_pending_)
                b->fixed_update();
        }
        for (auto& s : systems_) s->fixed_step(step_len);
        input_->end_fixed_step();
        time_.in_fixed_step = false;
        process_destroys();
    }

    // 5. UI events and per-frame callbacks
    ui_->dispatch();
    {
        const std::size_t n = update_list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = update_list_[i];
            // A behaviour can be disabled or destroyed by one that ran earlier in this loop, so
            // its state is checked just before its turn.
            if (b->started_ && b->enable_called_ && b->alive() && !b->object_->destroy_pending_) b->update();
        }
    }
    process_destroys();

    // 6. routines, delayed calls, delayed destroys
    routines_.tick(time_.game, time_.real, time_.frame);
    tick_invokes();
    if (!delayed_destroys_.empty()) {
        std::vector<DelayedDestroy> due;
        // Requests still waiting go to the front; due ones and those whose object is gone go to
        // the back and leave the list. They are moved out before destroy() is called, and
        // partition does not keep their order.
        auto it = std::partition(
            delayed_destroys_.begin(), delayed_destroys_.end(),
            [&](const DelayedDestroy& d) { return d.object && d.at > time_.game + kClockSlack; });
        due.assign(it, delayed_destroys_.end());
        delayed_destroys_.erase(it, delayed_destroys_.end());
        for (auto& d : due)
            if (d.object) destroy(d.object.get());
    }
    process_destroys();

    // 7. animation
    for (auto& s : systems_) s->animate(time_.delta);

    // 8. after-frame callbacks, tweens, audio
    {
        // Runs after the systems have animated, so late_update() sees this frame's animation and
        // can adjust it.
        const std::size_t n = late_list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = late_list_[i];
            if (b->started_ && b->enable_called_ && b->alive() && !b->object_->destroy_pending_)
                b->late_update();
        }
    }
    for (auto& s : systems_) s->late_frame(time_.delta, time_.unscaled_delta);
    process_destroys();

    // 9. services' clocks and scene changes
    for (auto& s : systems_) s->frame_end(time_.real);
    // Comes last, so a pending scene change is not applied between the phases of a frame.
    scenes_->apply_pending();
}

}  // namespace cl
