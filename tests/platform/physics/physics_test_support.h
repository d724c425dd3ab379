/*
 * Records physics callbacks as text lines and gives tests the means to step the engine and count
 * those lines. Probes on scene objects append to one static log, shared by all of them, and a test
 * advances frames and then compares line counts. SetUp empties that log, so the counts cover a
 * single test.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "support/engine_fixture.h"

namespace cl::test {

// Writes every contact and trigger callback it receives as "<object> <callback> <other object>".
class PhysicsProbe : public Behaviour {
    CL_BEHAVIOUR(PhysicsProbe)
public:
    // The list is a function-local static, built on first use, so this header needs no separate
    // definition in a source file.
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    void on_collision_enter(const Collision& c) override { note("collision_enter", c.game_object); }
    void on_collision_stay(const Collision& c) override { note("collision_stay", c.game_object); }
    void on_collision_exit(const Collision& c) override { note("collision_exit", c.game_object); }
    void on_trigger_enter(Collider& c) override { note("trigger_enter", &c.game_object()); }
    void on_trigger_stay(Collider& c) override { note("trigger_stay", &c.game_object()); }
    void on_trigger_exit(Collider& c) override { note("trigger_exit", &c.game_object()); }

private:
    void note(const char* what, GameObject* other) {
        log().push_back(game_object().name + " " + what + " " + (other ? other->name : "?"));
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        BehaviourRegistry::instance().add<PhysicsProbe>();
        EngineTest::SetUp();
        // The log outlives each test, and lines left from an earlier one would raise the counts.
        PhysicsProbe::log().clear();
    }
    PhysicsWorld& world() { return *engine().system<PhysicsWorld>(); }
    GameObject* object(const std::string& name) { return engine().find(name); }
    template <class T>
    T* component(const std::string& name) {
        GameObject* o = object(name);
        return o ? o->get_component<T>() : nullptr;
    }
    // runs frames until n more physics steps have happened
    void physics_steps(int n) {
        // A frame that leaves fixed time unchanged does not lower n, so physics_steps(2) may run
        // more than two frames.
        while (n > 0) {
            const double before = engine().time().fixed;
            frames(1);
            if (engine().time().fixed != before) --n;
        }
    }
    // how many logged lines equal `line`
    static int count(const std::string& line) {
        const auto& l = PhysicsProbe::log();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
    // how many logged lines contain `part`
    static int count_containing(const std::string& part) {
        const auto& l = PhysicsProbe::log();
        // The match can fall anywhere in the line: "trigger_enter" counts entries for every
        // object, while an object name matches on either side of the callback.
        return static_cast<int>(std::count_if(
            l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; }));
    }
};

}  // namespace cl::test
