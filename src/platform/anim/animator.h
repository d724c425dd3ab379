#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// A state name kept once for the whole game: two of them compare by address. A character asking for the
// same state every frame holds one, made once, instead of comparing the text each time.
class StateName {
public:
    explicit StateName(std::string_view name);
    const std::string& str() const { return *name_; }
    const std::string* id() const { return name_; }

private:
    const std::string* name_;
};

// The animation state machine of a character or prop: which named state plays, since when, how fast.
// The renderer poses the object from it.
class Animator : public Behaviour {
    CL_BEHAVIOUR(Animator)
public:
    std::vector<std::string> states;  // state names this controller knows; empty = any name
    std::string default_state = "idle1";
    std::vector<std::string> looping;  // states that loop (others hold their last pose)
    float state_length = 1.0f;         // seconds of one cycle of a state
    bool keep_state_on_hide = false;

    // jumps to a state in this frame's animation update; playing the current state again without a start
    // time continues it. normalized_time < 0 means "no start time"
    void play(const std::string& state, int layer = -1, float normalized_time = -1.0f);
    void play(const StateName& state, int layer = -1, float normalized_time = -1.0f);
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }  // 0 freezes the pose
    const std::string& current_state() const { return current_; }
    float time_in_state() const { return time_; }  // seconds, scaled by speed
    float normalized_time() const;                 // cycles since the state began (at most 1 unless looping)
    float cycle_fraction() const;                  // 0..1 through the current cycle, for posing
    bool has_state(const std::string& name) const;
    bool is_looping(const std::string& name) const;

    // advances by dt seconds of game time (the animation system calls it)
    void advance(float dt);

    void describe(Fields& f) override;
    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    void reset_to_default();
    void request(const std::string* state, float normalized_time);
    bool disabled_as_component_ = false;
    std::string current_;
    // the stored copies of the current and requested names; the current one is forgotten whenever the
    // fields may have written current_
    const std::string* current_id_ = nullptr;
    const std::string* requested_ = nullptr;
    float requested_time_ = -1.0f;
    bool has_request_ = false;
    float time_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace cl
