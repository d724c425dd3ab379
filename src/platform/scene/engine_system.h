#pragma once
#include <cstddef>

namespace cl {

class GameObject;
class Painter;

// A subsystem plugged into the frame loop (physics, navigation, animation, tweens, audio, renderer state),
// or a service the engine holds for the game (preferences, analytics, remote config, ad networks), found by
// type with Engine::system<T>(). Each hook runs at its fixed slot of the frame (see engine.h for the
// order); a system overrides only the hooks it uses, a service often none.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // one physics step of `dt` seconds, after the fixed_update callbacks
    virtual void fixed_step(float /*dt*/) {}
    // after routines: animators take the states requested this frame; dt is scaled frame time
    virtual void animate(float /*dt*/) {}
    // after late_update: tweens, audio clocks; dt scaled, real_dt unscaled seconds
    virtual void late_frame(float /*dt*/, float /*real_dt*/) {}
    // an object is about to be freed (its components are still readable)
    virtual void object_destroyed(GameObject&) {}
    // the old scene's objects are gone and the new scene's are awake
    virtual void scene_loaded() {}
    // last in the frame, before an asked-for scene change: services' clocks; real_time is the engine's
    // real clock in seconds
    virtual void frame_end(double /*real_time*/) {}
    // the run makes its state durable: at a scene change, when the window loses focus, at the end
    virtual void commit() {}
    // when a frame is drawn, after the canvases: what the system shows over the whole picture
    virtual void paint(Painter& /*p*/) const {}
};

// A dense number per system type, handed out on first use: Engine::system<T>() is an index with it.
std::size_t next_system_slot();
template <class T>
std::size_t system_slot() {
    static const std::size_t slot = next_system_slot();
    return slot;
}

}  // namespace cl
