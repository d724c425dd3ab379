// Finding by type through the engine's index answers as a walk over the scene would.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// an abstract base some behaviours share, as the game's level seams do
class ProbeBase : public Behaviour {
public:
    virtual int kind() const = 0;
};

class ProbeA : public ProbeBase {
    CL_BEHAVIOUR(ProbeA)
public:
    int kind() const override { return 1; }
};

// The scene JSON sets seek through describe(), and awake() leaves its result in found for the test
// to read afterwards. With no name to seek, awake() does no search, which is the case for the
// probes added at random below.
class ProbeB : public ProbeBase {
    CL_BEHAVIOUR(ProbeB)
public:
    int kind() const override { return 2; }
    // finds another probe while the scene wakes, before that one's object has woken
    std::string seek;
    bool found = false;
    void describe(Fields& f) override { f.field("seek", seek); }
    void awake() override {
        if (!seek.empty())
            for (ProbeA* a : engine().find_objects_of_type<ProbeA>())
                if (a->game_object().name == seek) found = true;
    }
};

// what finding by type returned before the index: every alive, active object in order, each one's
// components in order
template <class T>
std::vector<T*> walk(const Engine& e) {
    std::vector<T*> out;
    // Asks active_in_hierarchy(), not the object's own flag, so a child of a hidden parent is left
    // out. Whether a behaviour is enabled is not asked, so disabled ones count.
    for (auto& o : e.objects())
        if (o->alive() && o->active_in_hierarchy())
            for (T* t : o->get_components<T>()) out.push_back(t);
    return out;
}

class BehaviourIndexTest : public EngineTest {
protected:
    // Registered before any test loads a scene, because the JSON names these types as text.
    void SetUp() override {
        BehaviourRegistry::instance().add<ProbeA>();
        BehaviourRegistry::instance().add<ProbeB>();
        EngineTest::SetUp();
    }
    template <class T>
    void expect_as_walked(const std::string& when) {
        SCOPED_TRACE(when);
        // The vectors are compared element by element, so a right set in the wrong order fails
        // too. The single finder must give the front of the same list, or null when it is empty.
        const std::vector<T*> want = walk<T>(engine());
        EXPECT_EQ(engine().find_objects_of_type<T>(), want);
        EXPECT_EQ(engine().find_object_of_type<T>(), want.empty() ? nullptr : want.front());
    }
    // ProbeBase is abstract, so no component has exactly that type: its answer has to merge the
    // ProbeA and ProbeB components in scene order.
    void expect_all_as_walked(const std::string& when) {
        expect_as_walked<ProbeA>(when);
        expect_as_walked<ProbeB>(when);
        expect_as_walked<ProbeBase>(when);
    }
};

TEST_F(BehaviourIndexTest, FirstInSceneOrderAmongActiveObjectsDisabledBehavioursIncluded) {
    load_json(R"({"objects": [
        {"name": "P", "children": [{"name": "C", "components": [{"type": "ProbeA"}]}]},
        {"name": "Q", "components": [{"type": "ProbeB", "enabled": false}, {"type": "ProbeA"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "ProbeA"}]}
    ]})");
    GameObject* p = engine().find("P");
    ProbeA* first = engine().find("P/C")->get_component<ProbeA>();
    ProbeA* second = engine().find("Q")->get_component<ProbeA>();
    EXPECT_EQ(engine().find_object_of_type<ProbeA>(), first);
    EXPECT_EQ(engine().find_object_of_type<ProbeBase>(), first);
    EXPECT_EQ(engine().find_object_of_type<ProbeB>(), engine().find("Q")->get_component<ProbeB>())
        << "a disabled behaviour on an active object is found";
    // Only the parent's flag changes; C keeps its own, yet its probe must drop out of the answers
    // and come back.
    p->set_active(false);
    EXPECT_EQ(engine().find_object_of_type<ProbeA>(), second) << "a hidden parent hides its children";
    // Q lists its disabled ProbeB before its ProbeA, so a query for the base gives the ProbeB.
    EXPECT_EQ(engine().find_object_of_type<ProbeBase>(), engine().find("Q")->get_component<ProbeB>());
    p->set_active(true);
    EXPECT_EQ(engine().find_object_of_type<ProbeA>(), first) << "shown again, it is first again";
    // Destroying is deferred: the probe is still found right after this call and is gone only once
    // a frame has run. The pointer first must not be used after that frame.
    engine().destroy(&first->game_object());
    EXPECT_EQ(engine().find_object_of_type<ProbeA>(), first) << "found until the end of the phase";
    frames(1);
    EXPECT_EQ(engine().find_object_of_type<ProbeA>(), second);
    // Passing true includes inactive objects: Q's probe and Hidden's make 2, as C's is already
    // destroyed.
    EXPECT_EQ(engine().find_objects_of_type<ProbeA>(true).size(), 2u) << "the hidden one, asked for";
}

// Seeker stands before Later in the scene. If an object could be found only after its own awake(),
// found would stay false.
TEST_F(BehaviourIndexTest, AwakeFindsObjectsOfTheSceneThatHaveNotWokenYet) {
    load_json(R"({"objects": [
        {"name": "Seeker", "components": [{"type": "ProbeB", "seek": "Later"}]},
        {"name": "Later", "components": [{"type": "ProbeA"}]}
    ]})");
    EXPECT_TRUE(engine().find("Seeker")->get_component<ProbeB>()->found);
}

// Applies 600 random changes to one scene and compares the index with a full walk after each, so a
// change that leaves the index stale is caught at the step that caused it.
TEST_F(BehaviourIndexTest, AnswersAsAWalkOverTheSceneThroughShowsHidesCopiesAndDestroys) {
    load_json(R"({"objects": [{"name": "Root", "components": [{"type": "ProbeA"}]}]})");
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message leads back to the same change.
    std::mt19937 rng(11);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    // Held as Ref because objects vanish while the loop runs; a raw pointer kept from an earlier
    // step could dangle.
    std::vector<Ref<GameObject>> made{engine().find("Root")};
    for (int step = 0; step < 600; ++step) {
        std::vector<GameObject*> live;
        for (auto& r : made)
            if (r && !r->destroyed()) live.push_back(r.get());
        // pick() divides by its argument, so an empty list must not reach it. The cases below
        // accept null for some.
        GameObject* some = live.empty() ? nullptr : live[pick(live.size())];
        std::string what;
        // Two of the eight values create an object and one destroys an object, so creating is
        // drawn about twice as often.
        switch (pick(8)) {
            case 0:
            case 1: {
                GameObject* o = engine().create_object("O" + std::to_string(step), pick(2) ? some : nullptr);
                // An object gets from none to three probes, at most ProbeA, ProbeB, ProbeA in that
                // order, which also tests the order of components within one object.
                if (pick(2)) o->add_component<ProbeA>();
                if (pick(2)) o->add_component<ProbeB>();
                if (pick(3) == 0) o->add_component<ProbeA>();
                made.emplace_back(o);
                what = "create";
                break;
            }
            case 2:
                if (some) some->set_active(!some->active_self());
                what = "show or hide";
                break;
            // walk() ignores the enabled flag, so this change must leave the answers as they were.
            case 3:
                if (some)
                    if (auto* b = some->get_component<ProbeBase>()) b->set_enabled(!b->enabled());
                what = "enable or disable";
                break;
            case 4:
                if (some) engine().destroy(some);
                what = "destroy object";
                break;
            case 5:
                if (some)
                    if (auto* b = some->get_component<ProbeB>()) engine().destroy(b);
                what = "destroy component";
                break;
            case 6:
                if (some && some->active_in_hierarchy()) made.emplace_back(engine().instantiate(*some));
                what = "copy";
                break;
            case 7:
                if (some) some->add_component<ProbeA>();
                what = "add component";
                break;
        }
        expect_all_as_walked("step " + std::to_string(step) + ": " + what);
        // A frame runs after about one step in four, so several destroyed objects can be waiting
        // at once, and the index is checked both before and after they go.
        if (pick(4) == 0) {
            frames(1);
            expect_all_as_walked("step " + std::to_string(step) + ": after a frame");
        }
        // Stops at the first bad step, since later ones would mostly repeat the same mismatch.
        if (HasFailure()) return;
    }
    load_json(R"({"objects": [{"name": "Fresh", "components": [{"type": "ProbeB"}]}]})");
    expect_all_as_walked("after a scene load");
}

}  // namespace
}  // namespace cl::test
