/*
 * Loads small scenes from inline JSON, steps the engine frame by frame and compares the exact
 * order of behaviour callbacks. Recorder appends each callback to the shared g_log, and take()
 * hands back what has gathered since the previous take(), so an expectation covers just the steps
 * in between. A behaviour type has to be registered before a scene that names it is loaded. The
 * last tests leave the log aside and look at the pose during awake and at three ways of claiming a
 * static instance across loads.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// One list for all Recorders, so callbacks of different objects fall into a single sequence whose
// order can be compared.
std::vector<std::string> g_log;

// Writes every callback it gets as "<id>.<callback>".
class Recorder : public Behaviour {
    CL_BEHAVIOUR(Recorder)
public:
    std::string id;
    // Works together with spawn: when both are set, start() makes a copy in the middle of the
    // start phase.
    bool spawn_on_start = false;
    Ref<GameObject> spawn;
    // These names are the keys of the scene JSON; a key that is not described here is a load
    // error.
    void describe(Fields& f) override {
        f.field("id", id).field("spawn_on_start", spawn_on_start).field("spawn", spawn);
    }
    void awake() override { g_log.push_back(id + ".awake"); }
    void on_enable() override { g_log.push_back(id + ".enable"); }
    void start() override {
        g_log.push_back(id + ".start");
        if (spawn_on_start && spawn) {
            // For an active source, the copy's awake and enable are logged during this call, ahead
            // of the line pushed below, which is how the log shows that waking is synchronous.
            GameObject* c = engine().instantiate(*spawn);
            g_log.push_back("copy returned " + c->name);
        }
    }
    void update() override { g_log.push_back(id + ".update"); }
    void late_update() override { g_log.push_back(id + ".late"); }
    void on_disable() override { g_log.push_back(id + ".disable"); }
    void on_destroy() override { g_log.push_back(id + ".destroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        // Has to come before any scene naming Recorder is loaded, since an unknown type name fails
        // the load.
        BehaviourRegistry::instance().add<Recorder>();
        EngineTest::SetUp();
        // The log is global, so callbacks an earlier test left after its last take() would
        // otherwise show up in this one.
        g_log.clear();
    }
    // A bare take() serves to throw away setup callbacks before the part under test.
    std::vector<std::string> take() {
        auto out = g_log;
        g_log.clear();
        return out;
    }
};

TEST_F(LifecycleTest, SceneCallbacksComeInEngineOrder) {
    load_json(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "id": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "id": "b"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "id": "h"}]},
        {"name": "Off", "components": [{"type": "Recorder", "id": "off", "enabled": false}]}
    ]})");
    // Awake and enable run as a pair for one object before the next is touched, so b.awake follows
    // a.enable. A disabled behaviour on an active object still wakes; one on an inactive object
    // gets nothing, hence no h entry.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "off.awake"}));
    frames(1);
    // Within a frame the phases are passes over all objects: both starts, then both updates, then
    // both lates. The disabled behaviour takes part in none of them.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));

    engine().find_template("x");
    GameObject* hidden = nullptr;
    // objects() lists inactive objects too, so Hidden can be picked out by name.
    for (auto& o : engine().objects())
        if (o->name == "Hidden") hidden = o.get();
    ASSERT_NE(hidden, nullptr);
    hidden->set_active(true);  // creation then enable, synchronously
    EXPECT_EQ(take(), (std::vector<std::string>{"h.awake", "h.enable"}));
    frames(1);
    auto f = take();
    // The start put off by set_active comes ahead of the updates of a and b. Just the front is
    // compared, as the rest of the frame is covered above.
    EXPECT_EQ(f.front(), "h.start");
    hidden->set_active(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"h.disable"}));
    hidden->set_active(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"h.enable"}));
}

TEST_F(LifecycleTest, CopyOfActiveTemplateWakesInsideTheCall) {
    load_json(R"({"templates": [{"name": "T", "components": [{"type": "Recorder", "id": "t"}]}],
                 "objects": [{"name": "S", "components": [
                     {"type": "Recorder", "id": "s", "spawn_on_start": true, "spawn": "templates/T"}]}]})");
    take();
    frames(1);
    // The copy wakes inside S's start but has no start, update or late in this frame, even though
    // the update phase is still to come.
    EXPECT_EQ(take(), (std::vector<std::string>{"s.start", "t.awake", "t.enable", "copy returned T",
                                                "s.update", "s.late"}));
    frames(1);
    // One frame later the copy has caught up: its start precedes the updates, and it then runs
    // after s in both phases.
    EXPECT_EQ(take(), (std::vector<std::string>{"t.start", "s.update", "t.update", "s.late", "t.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesReadEmpty) {
    load_json(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "a"}],
                               "children": [{"name": "C", "components": [{"type": "Recorder", "id": "c"}]}]}]})");
    frames(1);
    take();
    GameObject* a = engine().find("A");
    Ref<GameObject> ra = a;
    // Refers to a component on the child, to show that destroying A empties references into the
    // tree below it as well.
    Ref<Recorder> rc = engine().find("A/C")->get_component<Recorder>();
    engine().destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the phase
    EXPECT_TRUE(take().empty());
    frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc, nullptr);
    auto log = take();
    // Looks just for the child's entry; the order of disable and destroy has its own test.
    EXPECT_NE(std::find(log.begin(), log.end(), "c.destroy"), log.end());
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
    load_json(R"({"objects": [{"name": "A"}]})");
    Ref<GameObject> a = engine().find("A");
    // Worked through: 0.45 is short of 0.5, the 2.0 at time scale 0 adds nothing, and 0.1 more
    // makes 0.55, so the object goes.
    engine().destroy(a.get(), 0.5f);
    run(0.45);
    EXPECT_TRUE(a);
    Time::set_time_scale(0.0f);
    run(2.0);
    EXPECT_TRUE(a);  // frozen with game time
    Time::set_time_scale(1.0f);
    run(0.1);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, InactiveCopiesAndDisabledBehavioursWaitUntilShownOrEnabled) {
    load_json(
        R"({"templates": [{"name": "T", "active": false, "components": [{"type": "Recorder", "id": "t"}],
                                 "children": [{"name": "K", "components": [{"type": "Recorder", "id": "k"}]}]}],
                 "objects": [{"name": "Off", "components": [{"type": "Recorder", "id": "off", "enabled": false}]}]})");
    frames(1);
    take();
    // The child K is active by its own flag, yet waits as well, because its parent is not shown.
    GameObject* copy = engine().instantiate(*engine().find_template("T"));
    EXPECT_EQ(copy->name, "T");
    EXPECT_FALSE(copy->active_in_hierarchy());
    frames(2);
    EXPECT_TRUE(take().empty());  // a copy of an inactive template runs nothing
    copy->set_active(true);       // parent first, then its child, in the call
    EXPECT_EQ(take(), (std::vector<std::string>{"t.awake", "t.enable", "k.awake", "k.enable"}));
    frames(1);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"t.start", "k.start", "t.update", "k.update", "t.late", "k.late"}));
    copy->set_active(true);  // shown already: nothing
    EXPECT_TRUE(take().empty());
    copy->set_active(false);  // every enabled behaviour on it and below
    EXPECT_EQ(take(), (std::vector<std::string>{"t.disable", "k.disable"}));
    copy->set_active(true);
    frames(1);
    // Awake and start are missing here: the first showing used them up, so showing the copy again
    // gives just enable and the normal frame.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"t.enable", "k.enable", "t.update", "k.update", "t.late", "k.late"}));

    // This behaviour woke at load, its object being active, so enabling it later adds on_enable
    // alone.
    auto* off = engine().find("Off")->get_component<Recorder>();
    off->set_enabled(true);  // enable at once, first frame before its next update
    EXPECT_EQ(take(), (std::vector<std::string>{"off.enable"}));
    frames(1);
    auto f = take();
    // Keeps f[0] from reading an empty list; off.start and at least one more entry are due.
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[0], "off.start");
    off->set_enabled(false);
    off->set_enabled(true);
    frames(1);
    f = take();
    EXPECT_EQ(std::count(f.begin(), f.end(), "off.start"), 0);  // the first frame comes once
}

TEST_F(LifecycleTest, DestroyCallsDisableThenDestroyAndNeverShownObjectsGetNeither) {
    load_json(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "a"}]},
                              {"name": "H", "active": false, "components": [{"type": "Recorder", "id": "h"}]}]})");
    frames(1);
    take();
    GameObject* a = engine().find("A");
    GameObject* h = nullptr;
    for (auto& o : engine().objects())
        if (o->name == "H") h = o.get();
    Ref<GameObject> rh = h;
    engine().destroy(a);
    engine().destroy(h);
    EXPECT_NE(engine().find_object_of_type<Recorder>(), nullptr);  // found until the end of the phase
    frames(1);
    // H never woke, so it gets neither callback, but its object goes all the same and rh reads
    // empty.
    EXPECT_EQ(take(), (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_FALSE(rh);
    EXPECT_EQ(engine().find_object_of_type<Recorder>(true), nullptr);

    // a component destroyed on its own: its reference reads empty, the object lives on
    GameObject* b = engine().create_object("B");
    // The id is still empty while add_component runs, so what is logged there carries no name; the
    // take() below drops it.
    Ref<Recorder> rb = b->add_component<Recorder>();
    rb->id = "b";
    take();
    // A single component goes inside this call, callbacks included, whereas a whole object waits
    // for the end of the phase.
    engine().destroy(rb.get());
    EXPECT_FALSE(rb);
    EXPECT_EQ(take(), (std::vector<std::string>{"b.disable", "b.destroy"}));
    frames(1);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(engine().find("B"), b);
    EXPECT_EQ(b->get_component<Recorder>(), nullptr);
}

// Remembers where its object stood when it woke.
class PoseAtAwake : public Behaviour {
    CL_BEHAVIOUR(PoseAtAwake)
public:
    // Starts at a value no test uses, so an awake that never ran cannot pass for a right position.
    glm::vec3 seen{-1.0f};
    void awake() override { seen = transform().position(); }
};

TEST_F(LifecycleTest, PositionedCopyWakesAlreadyInPlaceWithOrWithoutAParent) {
    BehaviourRegistry::instance().add<PoseAtAwake>();
    // Holder is shifted by 10 and turned by 90 degrees, so a world position mistaken for a local
    // one would end up somewhere else.
    load_json(R"({"templates": [{"name": "T", "components": [{"type": "PoseAtAwake"}]}],
                 "objects": [{"name": "Holder", "position": [10, 0, 0], "euler": [0, 90, 0]}]})");
    GameObject* t = engine().find_template("T");
    GameObject* holder = engine().find("Holder");
    ASSERT_TRUE(t && holder);
    const glm::vec3 where{1.0f, 2.0f, 3.0f};
    // The cast gives both list entries the type GameObject*; a bare nullptr next to holder would
    // not let the list's type be deduced.
    for (GameObject* parent : {static_cast<GameObject*>(nullptr), holder}) {
        // glm takes w first, so this quaternion is no rotation.
        GameObject* c = engine().instantiate(*t, where, glm::quat(1, 0, 0, 0), parent);
        auto* p = c->get_component<PoseAtAwake>();
        ASSERT_NE(p, nullptr);
        EXPECT_LT(glm::length(p->seen - where), 1e-4f) << (parent ? "under a turned parent" : "at the root");
        EXPECT_LT(glm::length(c->transform().position() - where), 1e-4f);
        EXPECT_EQ(c->parent(), parent);
    }
    EXPECT_EQ(t->transform().local_position(), glm::vec3(0.0f));  // the template itself never moves
}

class Single : public Behaviour {
    CL_BEHAVIOUR(Single)
public:
    // Static, so it outlives the engine; as a Ref it can read empty once its object is gone, where
    // a raw pointer would dangle.
    static inline Ref<Single> instance;
    // The first claimant keeps the slot and stays through later loads, while the object of a later
    // claimant is removed.
    void awake() override { claim_instance_first_wins(instance, this, true); }
};

TEST_F(LifecycleTest, FirstWinsSingletonSurvivesLoadsAndDuplicatesGo) {
    BehaviourRegistry::instance().add<Single>();
    load_json(R"({"objects": [{"name": "S1", "components": [{"type": "Single"}]}]})");
    Single* first = Single::instance.get();
    ASSERT_NE(first, nullptr);
    load_json(R"({"objects": [{"name": "S2", "components": [{"type": "Single"}]}]})");
    frames(1);
    EXPECT_EQ(Single::instance.get(), first);
    EXPECT_EQ(engine().find("S2"), nullptr);
    EXPECT_NE(engine().find("S1"), nullptr);
    // Ends the engine and its objects while the static Ref remains, the state a following engine
    // would find.
    engine_.reset();
    EXPECT_FALSE(Single::instance);  // a registered instance whose object is gone counts as none
}

class Shared : public Behaviour {
    CL_BEHAVIOUR(Shared)
public:
    static inline Ref<Shared> instance;
    bool registered = false;
    // Remembers the outcome: true for the one that took the slot, false for a later one, which
    // lives on all the same.
    void awake() override { registered = claim_instance_first_registers(instance, this); }
};

class Newest : public Behaviour {
    CL_BEHAVIOUR(Newest)
public:
    static inline Ref<Newest> instance;
    // Each later claimant takes the slot over, and the earlier one is kept alive.
    void awake() override { claim_instance_newest(instance, this); }
};

TEST_F(LifecycleTest, FirstRegistersAllSurviveAndNewestAlwaysRegisters) {
    BehaviourRegistry::instance().add<Shared>();
    BehaviourRegistry::instance().add<Newest>();
    load_json(R"({"objects": [{"name": "S1", "components": [{"type": "Shared"}, {"type": "Newest"}]}]})");
    Shared* first = Shared::instance.get();
    Newest* n1 = Newest::instance.get();
    load_json(R"({"objects": [{"name": "S2", "components": [{"type": "Shared"}, {"type": "Newest"}]}]})");
    frames(1);
    EXPECT_EQ(Shared::instance.get(), first);
    ASSERT_NE(engine().find("S2"), nullptr);  // the later one survives too, unregistered
    EXPECT_FALSE(engine().find("S2")->get_component<Shared>()->registered);
    EXPECT_NE(engine().find("S1"), nullptr);
    // S1 still exists, so a different address really means a different component, not memory used
    // again.
    EXPECT_NE(Newest::instance.get(), n1);
    EXPECT_EQ(&Newest::instance->game_object(), engine().find("S2"));
    // An empty scene would sweep away ordinary objects, so finding both shows that they are kept
    // across loads, and not just for one.
    load_json(R"({"objects": []})");
    EXPECT_NE(engine().find("S1"), nullptr);
    EXPECT_NE(engine().find("S2"), nullptr);
}

}  // namespace
}  // namespace cl::test
