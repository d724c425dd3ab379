#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/random.h"
#include "platform/scene/behaviour_index.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"

namespace cl {

class Drawable;
class Input;
class UiSystem;

struct EngineConfig {
    std::filesystem::path assets_dir;  // holds scenes/, audio/, fonts/, settings.json
    std::filesystem::path data_dir;    // prefs.db, events.jsonl, chalkline.log; empty = nothing on disk
    std::uint64_t seed = 0;
    bool seeded = false;  // false: seed from the clock
    bool debug = false;   // debug keys
    bool headless = true;
    float fixed_step = 0.02f;  // seconds of game time per physics step
    float max_frame_time = 1.0f / 3.0f;
};

// Clocks of one engine context, in seconds.
struct TimeState {
    double game = 0.0;   // scaled; stops at time scale 0
    double real = 0.0;   // unscaled
    double fixed = 0.0;  // game time of the last physics step
    float delta = 0.0f;  // scaled frame time
    float unscaled_delta = 0.0f;
    float scale = 1.0f;
    std::uint64_t frame = 0;
    bool in_fixed_step = false;
};

// One run of the game: the object world, clocks, routines, scenes, input, UI, and the systems and
// services that engine setup adds (physics, audio, ..., the preferences store, analytics, remote config).
//
// One frame (step):
//   1. clocks advance (frame time = capped real delta x time scale)
//   2. input flags refresh
//   3. pending first-frame (start) callbacks
//   4. physics steps of 0.02 s from the accumulator: fixed_update callbacks, then systems' fixed_step
//      (simulation, trigger and contact callbacks)
//   5. UI events (clicks, drags), then update callbacks
//   6. routines, delayed calls, delayed destroys
//   7. systems' animate
//   8. late_update callbacks, then systems' late_frame (tweens, audio)
//   9. systems' frame_end (services' clocks); the scene change that was asked for
// Pending destroys are carried out at the end of each phase. Rendering follows step().
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // the context of this run (the newest engine alive)
    static Engine& current();
    static Engine* current_or_null();

    const EngineConfig& config() const { return config_; }

    // runs one frame; real_dt is the wall-clock seconds since the last frame
    void step(double real_dt);

    // a new, active root (or child) object; components added to it wake at once
    GameObject* create_object(std::string name, GameObject* parent = nullptr);
    // copies an object tree (a template or a live object); an active copy wakes inside this call
    GameObject* instantiate(GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // marks for destruction at the end of the current phase, or after `delay` game seconds
    void destroy(GameObject* o, float delay = 0.0f);
    void destroy(Behaviour* b);
    // keeps a root object through later scene loads
    void dont_destroy_on_load(GameObject* o);

    // the drawables enabled on active objects, in the order they were enabled
    const std::vector<Drawable*>& drawables() const { return drawables_; }
    // every object alive, in creation order (templates excluded)
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
    // Finding by type or tag still sees an object whose destruction was asked for this phase.
    // first behaviour whose registered type name matches, active or not, scene order
    Behaviour* find_behaviour(std::string_view type_name) const;
    std::vector<Behaviour*> find_behaviours(std::string_view type_name) const;
    GameObject* find_with_tag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> find_objects_with_tag(std::string_view tag) const;
    // active object by name, or by path "Root/Child"
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_template(std::string_view name) const;

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // negative values are ignored; affects frame time from the next frame
    void set_time_scale(float s);
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }

    // Systems and services are found by their exact type, so a new one needs no engine change.
    // The system or service of type T, or nullptr when this run has none.
    template <class T>
    T* system() const {
        const std::size_t slot = system_slot<std::remove_cv_t<T>>();
        return slot < systems_by_slot_.size() ? static_cast<T*>(systems_by_slot_[slot]) : nullptr;
    }
    // For what every run has (the preferences store); throws std::logic_error naming T when absent.
    template <class T>
    T& require() const {
        if (T* s = system<T>()) return *s;
        missing_system(typeid(T));
    }
    // every system and service, in the order added
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }
    // Adds a system; they run their hooks in the order added and are destroyed in the reverse order.
    template <class T, class... Args>
    T* add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        const std::size_t slot = system_slot<T>();
        if (slot >= systems_by_slot_.size()) systems_by_slot_.resize(slot + 1, nullptr);
        systems_by_slot_[slot] = raw;
        systems_.push_back(std::move(s));
        return raw;
    }
    // What the game keeps for one run instead of a file static: made on first use and gone with this
    // engine, so a second engine in the same process starts clean.
    template <class T>
    T& run_state() {
        std::shared_ptr<void>& slot = run_state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    int target_frame_rate = -1;
    // called at a scene change, when the window loses focus and when the run ends: every system commits
    void save_prefs();

    // scene loader hooks
    void adopt_staged(std::vector<std::unique_ptr<GameObject>> objects, std::vector<GameObject*> roots,
                      std::vector<std::unique_ptr<GameObject>> templates);
    void unload_scene_objects();
    void notify_scene_loaded();
    // creates an object that belongs to no scene yet and runs nothing (loader, copies)
    std::unique_ptr<GameObject> make_staged_object(std::string name);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    struct Invoke;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };

    void awaken(Behaviour& b);
    void call_enable(Behaviour& b);
    void call_disable(Behaviour& b);
    void object_became_active(GameObject& o);
    void object_became_inactive(GameObject& o);
    void register_lists(Behaviour& b);
    // keeps the index by type in step with the object's place in the hierarchy
    void index_object(GameObject& o);
    void index_component(GameObject& o, Behaviour& b, std::size_t slot);
    void push_object(std::unique_ptr<GameObject> o);
    void run_starts();
    void process_destroys();
    void collect_subtree(GameObject& o, std::vector<GameObject*>& out);
    GameObject* copy_tree(GameObject& src, GameObject* parent,
                          std::unordered_map<const GameObject*, GameObject*>& map,
                          std::vector<std::pair<Behaviour*, Behaviour*>>& pairs);
    void tick_invokes();
    [[noreturn]] static void missing_system(const std::type_info& type);
    // copies `original` (placed at a world pose when given) under parent, then wakes the copy if it is shown
    GameObject* copy_and_wake(GameObject& original, GameObject* parent, const glm::vec3* position,
                              const glm::quat* rotation);

    EngineConfig config_;
    Engine* previous_current_ = nullptr;
    TimeState time_;
    RoutineScheduler routines_;
    Random random_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // by system_slot<T>(): systems are asked for many times a frame, a hash of the type's name would show
    std::vector<EngineSystem*> systems_by_slot_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> run_state_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Behaviour*> update_list_, late_list_, fixed_list_;
    std::vector<Drawable*> drawables_;
    std::vector<Behaviour*> start_queue_;
    std::vector<GameObject*> destroy_queue_;
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<std::unique_ptr<Invoke>> invokes_;
    BehaviourIndex index_;  // alive behaviours of objects active in the hierarchy
    std::uint64_t next_object_order_ = 1;
    bool lists_dirty_ = false;
    bool quit_requested_ = false;
    unsigned scene_generation_ = 1;
    // counts the changes that can move a transform's version without its own edit; never 0, which no kept
    // sum was added up at
    std::uint64_t chain_clock_ = 1;
};

template <class T>
T* Engine::find_object_of_type(bool include_inactive) const {
    if (!include_inactive && index_.complete()) {
        Behaviour* b = index_.first(std::type_index(typeid(T)),
                                    [](const Behaviour& x) { return dynamic_cast<const T*>(&x) != nullptr; });
        return b ? behaviour_cast<T>(b) : nullptr;
    }
    for (auto& o : objects_) {
        if (!o->alive() || (!include_inactive && !o->active_in_hierarchy())) continue;
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> Engine::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && index_.complete()) {
        std::vector<Behaviour*> found;
        index_.all(
            std::type_index(typeid(T)),
            [](const Behaviour& x) { return dynamic_cast<const T*>(&x) != nullptr; }, found);
        out.reserve(found.size());
        for (Behaviour* b : found) out.push_back(behaviour_cast<T>(b));
        return out;
    }
    for (auto& o : objects_) {
        if (!o->alive() || (!include_inactive && !o->active_in_hierarchy())) continue;
        for (T* t : o->get_components<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace cl
