#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace cl {

using json = nlohmann::json;
class Engine;
class Fields;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

// Which callbacks a behaviour type overrides; the engine keeps the others out of its per-frame lists.
enum CallbackBits : std::uint32_t {
    kCbUpdate = 1u << 0,
    kCbLateUpdate = 1u << 1,
    kCbFixedUpdate = 1u << 2,
    kCbStart = 1u << 3,
    kCbDraw = 1u << 4,  // a Drawable: on the engine's draw list while enabled
};

// a new dense number for each behaviour type's information, from 0
std::uint32_t next_behaviour_type_id();

struct BehaviourTypeInfo {
    const char* name;
    std::uint32_t callbacks;
    std::uint32_t id = next_behaviour_type_id();
};

// A component with the engine's callbacks. Order: awake, on_enable, start (before the first update),
// fixed_update per physics step, update, late_update, on_disable, on_destroy.
class Behaviour : public Lifetime {
public:
    // bits a base class adds to what its subtypes override (Drawable: kCbDraw)
    static constexpr std::uint32_t kListedCallbacks = 0;
    Behaviour() = default;
    ~Behaviour() override;

    GameObject& game_object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const char* type_name() const { return type_ ? type_->name : "Behaviour"; }
    const BehaviourTypeInfo* type_info() const { return type_; }

    bool enabled() const { return enabled_; }
    // enables or disables; on_enable / on_disable run synchronously when the object is active
    void set_enabled(bool e);
    bool is_active_and_enabled() const;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_collision_stay(const Collision&) {}
    virtual void on_collision_exit(const Collision&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_begin_drag(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}

    // declares every field (designer-set and state) and button action, once, by name
    virtual void describe(Fields&) {}
    // what a reference to this component's object adds when printed ("text", "fill", ...)
    virtual void inspect(nlohmann::json&) const {}
    // checks links that only make sense once the whole scene exists (button bindings); empty when fine
    virtual std::string check_links() const { return {}; }
    // checks what only the whole scene can tell (every box on a layer carries its behaviour), given the
    // scene's root objects before it is woken; empty when fine
    virtual std::string check_scene(const std::vector<GameObject*>& roots) const {
        (void)roots;
        return {};
    }
    // takes pointer events when it (or a child without such a behaviour) is tapped
    virtual bool handles_pointer() const { return false; }

    // starts a routine hosted here; it ends with this behaviour's object, or when the object is hidden
    RoutineHandle start_routine(Routine r);
    void stop_routine(RoutineHandle& h);
    bool routine_running(RoutineHandle h) const;
    void stop_all_routines();

    // calls fn once after `delay` game seconds (next frame when <= 0)
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    // calls fn after `time` game seconds, then every `rate` seconds
    void invoke_repeating(const std::string& name, float time, float rate, std::function<void()> fn);
    void cancel_invoke();
    void cancel_invoke(const std::string& name);
    bool is_invoking(const std::string& name) const;

    void init_type_info(const BehaviourTypeInfo& t) { type_ = &t; }

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class BehaviourIndex;
    GameObject* object_ = nullptr;
    const BehaviourTypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not
    bool started_ = false;
    bool start_queued_ = false;
    int routine_count_ = 0;
    bool indexed_ = false;           // in the engine's index of behaviours by type
    std::uint64_t index_order_ = 0;  // its place in scene order there
};

template <class T>
constexpr std::uint32_t callback_mask() {
    std::uint32_t m = T::kListedCallbacks;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) m |= kCbUpdate;
    if constexpr (!std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>) m |= kCbLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>) m |= kCbFixedUpdate;
    return m;
}

template <class T>
const BehaviourTypeInfo& behaviour_type_info() {
    static const BehaviourTypeInfo info{T::kTypeName, callback_mask<T>()};
    return info;
}

// `b` as a T, or nullptr: dynamic_cast's answer, asked once per behaviour type and remembered, since a
// behaviour's type information names exactly the class it was made as
template <class T>
T* behaviour_cast(Behaviour* b) {
    const BehaviourTypeInfo* info = b->type_info();
    if (!info) return dynamic_cast<T*>(b);
    thread_local std::vector<std::int8_t> is_t;  // by type id: 0 not asked yet, 1 a T, -1 not
    if (info->id >= is_t.size()) is_t.resize(info->id + 1, 0);
    std::int8_t& k = is_t[info->id];
    if (k == 0) k = dynamic_cast<T*>(b) ? 1 : -1;
    if (k < 0) return nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return static_cast<T*>(b);
    else
        return dynamic_cast<T*>(b);
}

// Names a behaviour type for scene files, the scenario runner and find-by-type.
#define CL_BEHAVIOUR(Name) \
public:                    \
    static constexpr const char* kTypeName = #Name;

}  // namespace cl
