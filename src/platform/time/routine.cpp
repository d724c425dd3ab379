/*
 * Runs coroutines on behalf of behaviours and wakes them when their waits are over. start takes
 * over the coroutine's frame, puts it in a slot and runs it to its first wait; the awaiters write
 * into that slot what it waits for, and tick tests this and resumes it. A routine waiting for a
 * child is woken by resume when the child finishes, not by tick's own test. ticking_ counts nested
 * runs: while it is above zero dead slots stay in slots_, and sweep destroys them afterwards.
 */
#include "platform/time/routine.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace cl {

namespace {
// Waits compare clocks that are sums of frame deltas; the slack keeps "2 s" from slipping a frame.
constexpr double kClockSlack = 1e-7;
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineSlot* ps = parent.promise().slot;
    RoutineScheduler& sch = *ps->scheduler;
    // start runs the child up to its first wait; a child that finished or was refused gives id 0,
    // for which find returns null.
    const RoutineHandle ch = sch.start(*ps->host, Routine(child));
    RoutineSlot* cs = sch.find(ch.id);
    if (!cs) return false;  // the child ended at once: carry on without suspending
    ps->kind = WaitKind::Child;
    ps->wait_frame = sch.frame();
    ps->child = cs;
    cs->parent = ps;
    return true;
}

void detail::TimedAwaiter::await_suspend(Routine::Handle h) const {
    RoutineSlot* s = h.promise().slot;
    RoutineScheduler& sch = *s->scheduler;
    s->kind = kind;
    s->wait_frame = sch.frame();
    if (kind == WaitKind::GameTime) s->until = sch.game_time() + seconds;
    if (kind == WaitKind::RealTime) s->until = sch.real_time() + seconds;
}

void detail::UntilAwaiter::await_suspend(Routine::Handle h) {
    RoutineSlot* s = h.promise().slot;
    s->kind = WaitKind::Until;
    s->wait_frame = s->scheduler->frame();
    s->predicate = std::move(predicate);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s->handle) s->handle.destroy();
}

RoutineSlot* RoutineScheduler::find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& s : slots_)
        if (s->id == id && !s->dead) return s.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Behaviour& host, Routine routine) {
    // From here the frame is this function's to destroy, until the slot takes it over.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host.game_object().active_in_hierarchy() || host.game_object().destroyed()) {
        log::error("Coroutine couldn't be started because the game object '" + host.game_object().name +
                   "' is inactive!");
        h.destroy();
        return {};
    }
    auto slot = std::make_unique<RoutineSlot>();
    RoutineSlot& s = *slot;
    s.handle = h;
    s.host = &host;
    s.host_token = host.life_token();
    s.id = next_id_++;
    s.scheduler = this;
    // Set before the first resume, since the awaiters reach the slot through the promise.
    h.promise().slot = &s;
    slots_.push_back(std::move(slot));
    ++host.routine_count_;
    const std::uint64_t id = s.id;
    ++ticking_;  // a routine that ends at once must not have its slot swept before we read it
    resume(s);
    const bool finished = s.dead;
    --ticking_;
    sweep();
    return finished ? RoutineHandle{} : RoutineHandle{id};
}

void RoutineScheduler::resume(RoutineSlot& s) {
    s.kind = WaitKind::None;
    ++ticking_;  // no frame may be destroyed while a routine runs
    s.handle.resume();
    --ticking_;
    if (s.handle.done()) {
        RoutineSlot* parent = s.parent;
        // Unlinked first, because kill also kills the parent, and a parent whose child ended
        // normally has to go on.
        s.parent = nullptr;
        kill(s);
        if (parent && !parent->dead) {
            parent->child = nullptr;
            resume(*parent);
        }
    }
}

void RoutineScheduler::kill(RoutineSlot& s) {
    if (s.dead) return;
    // Marked before the links are followed: parent and child point at each other, and the early
    // return above ends the recursion.
    s.dead = true;
    // The host may be gone by now; its token tells whether the pointer can still be used.
    if (s.host_token && s.host_token->alive) --s.host->routine_count_;
    if (s.child) kill(*s.child);
    if (s.parent) kill(*s.parent);
    if (!ticking_) sweep();
}

void RoutineScheduler::tick(double game_time, double real_time, std::uint64_t frame) {
    set_clocks(game_time, real_time, frame);
    ++ticking_;
    // Routines started during this loop are appended beyond n and wait for a later tick; slots are
    // held by pointer, so s stays valid when the vector grows.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& s = *slots_[i];
        // A wait begun in frame 7 is first tested in frame 8, even if its time is already up.
        if (s.dead || s.wait_frame >= frame) continue;
        bool ready = false;
        switch (s.kind) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::GameTime:
                ready = game_time + kClockSlack >= s.until;
                break;
            case WaitKind::RealTime:
                ready = real_time + kClockSlack >= s.until;
                break;
            case WaitKind::Until:
                ready = s.predicate && s.predicate();
                break;
            case WaitKind::None:
            case WaitKind::Child:
                break;
        }
        if (ready) resume(s);
    }
    --ticking_;
    sweep();
}

void RoutineScheduler::sweep() {
    if (ticking_) return;
    // a routine's frame may be destroyed only while no routine is running
    auto it = std::stable_partition(slots_.begin(), slots_.end(), [](auto& s) { return !s->dead; });
    // Taken out of slots_ before any frame is destroyed: the destructors of a routine's locals may
    // call back into the scheduler.
    std::vector<std::unique_ptr<RoutineSlot>> dead;
    dead.reserve(static_cast<std::size_t>(slots_.end() - it));
    std::move(it, slots_.end(), std::back_inserter(dead));
    slots_.erase(it, slots_.end());
    for (auto& s : dead)
        if (s->handle) {
            Routine::Handle h = s->handle;
            s->handle = {};
            h.destroy();
        }
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!h) return;
    for (auto& s : slots_)
        if (s->id == h.id && !s->dead) {
            kill(*s);
            return;
        }
}

bool RoutineScheduler::is_running(RoutineHandle h) const {
    if (!h) return false;
    return std::any_of(slots_.begin(), slots_.end(), [&](auto& s) { return s->id == h.id && !s->dead; });
}

void RoutineScheduler::stop_all(const Behaviour& host) {
    if (host.routine_count_ == 0) return;
    // Holds back the sweep inside kill, which would erase from slots_ while the loop walks it.
    ++ticking_;
    for (auto& s : slots_)
        if (!s->dead && s->host == &host && s->host_token->alive) kill(*s);
    --ticking_;
    sweep();
}

void RoutineScheduler::stop_everything() {
    ++ticking_;
    for (auto& s : slots_) kill(*s);
    --ticking_;
    sweep();
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](auto& s) { return !s->dead; }));
}

}  // namespace cl
