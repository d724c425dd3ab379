#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "platform/time/coroutine.h"

#include "platform/scene/ref.h"

namespace cl {

class Behaviour;
class RoutineScheduler;
struct RoutineSlot;

// A timed sequence written as a C++20 coroutine. It does nothing until a behaviour starts it;
// then it runs at once up to its first wait and belongs to that behaviour.
class Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // `co_await other()` inside a routine runs `other` on the same host and resumes when it ends
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

// Identifies a started routine, for stopping it; empty when nothing was started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Frame, GameTime, RealTime, Until, Child };

struct RoutineSlot {
    Routine::Handle handle;
    Behaviour* host = nullptr;
    std::shared_ptr<LifeToken> host_token;
    std::uint64_t id = 0;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::uint64_t wait_frame = 0;  // frame in which the wait began; never resumed in that frame
    std::function<bool()> predicate;
    RoutineSlot* parent = nullptr;  // waiting for this child to end
    RoutineSlot* child = nullptr;
    bool dead = false;
    RoutineScheduler* scheduler = nullptr;
};

// Runs every routine of one engine context.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // starts on host and runs to the first wait; empty handle if it finished at once
    RoutineHandle start(Behaviour& host, Routine routine);
    // resumes every routine whose wait is over; called once a frame after the per-frame callbacks
    void tick(double game_time, double real_time, std::uint64_t frame);
    void stop(RoutineHandle h);
    // true while the routine started with this handle has neither finished nor been stopped
    bool is_running(RoutineHandle h) const;
    void stop_all(const Behaviour& host);
    void stop_everything();
    std::size_t running_count() const;

    double game_time() const { return game_time_; }
    double real_time() const { return real_time_; }
    std::uint64_t frame() const { return frame_; }
    // the clocks as the current frame sees them; set by the engine at the start of each frame
    void set_clocks(double game_time, double real_time, std::uint64_t frame) {
        game_time_ = game_time;
        real_time_ = real_time;
        frame_ = frame;
    }

private:
    friend struct Routine::ChildAwaiter;
    RoutineSlot* find(std::uint64_t id);
    void resume(RoutineSlot& s);
    void kill(RoutineSlot& s);
    void sweep();

    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    std::uint64_t next_id_ = 1;
    double game_time_ = 0.0, real_time_ = 0.0;
    std::uint64_t frame_ = 0;
    int ticking_ = 0;
};

namespace detail {
struct TimedAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// waits t seconds of game time (frozen at time scale 0), rounded up to the frame grid
inline detail::TimedAwaiter wait_seconds(double t) {
    return {WaitKind::GameTime, t};
}
// waits t seconds of real time, whatever the time scale
inline detail::TimedAwaiter wait_real_seconds(double t) {
    return {WaitKind::RealTime, t};
}
// resumes in the next frame's routine pass
inline detail::TimedAwaiter next_frame() {
    return {WaitKind::Frame, 0.0};
}
// resumes in the first routine pass where the predicate holds
inline detail::UntilAwaiter wait_until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace cl
