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

std::vector<std::string> g_log;

// Writes every callback it gets as "<id>.<callback>".
class Recorder : public Behaviour {
    CL_BEHAVIOUR(Recorder)
public:
    std::string id;
    bool spawn_on_start = false;
    Ref<GameObject> spawn;
    void describe(Fields& f) override { f.field("id", id).field("spawn_on_start", spawn_on_start).field("spawn", spawn); }
    void awake() override { g_log.push_back(id + ".awake"); }
    void on_enable() override { g_log.push_back(id + ".enable"); }
    void start() override {
        g_log.push_back(id + ".start");
        if (spawn_on_start && spawn) {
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
        BehaviourRegistry::instance().add<Recorder>();
        EngineTest::SetUp();
        g_log.clear();
    }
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
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "off.awake"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));

    engine().find_template("x");
    GameObject* hidden = nullptr;
    for (auto& o : engine().objects())
        if (o->name == "Hidden") hidden = o.get();
    ASSERT_NE(hidden, nullptr);
    hidden->set_active(true);  // creation then enable, synchronously
    EXPECT_EQ(take(), (std::vector<std::string>{"h.awake", "h.enable"}));
    frames(1);
    auto f = take();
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
    EXPECT_EQ(take(), (std::vector<std::string>{"s.start", "t.awake", "t.enable", "copy returned T", "s.update",
                                                "s.late"}));
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"t.start", "s.update", "t.update", "s.late", "t.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndReferencesReadEmpty) {
    load_json(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "id": "a"}],
                               "children": [{"name": "C", "components": [{"type": "Recorder", "id": "c"}]}]}]})");
    frames(1);
    take();
    GameObject* a = engine().find("A");
    Ref<GameObject> ra = a;
    Ref<Recorder> rc = engine().find("A/C")->get_component<Recorder>();
    engine().destroy(a);
    EXPECT_TRUE(ra);  // still there until the end of the phase
    EXPECT_TRUE(take().empty());
    frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc, nullptr);
    auto log = take();
    EXPECT_NE(std::find(log.begin(), log.end(), "c.destroy"), log.end());
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
    load_json(R"({"objects": [{"name": "A"}]})");
    Ref<GameObject> a = engine().find("A");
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

class Single : public Behaviour {
    CL_BEHAVIOUR(Single)
public:
    static inline Ref<Single> instance;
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
    engine_.reset();
    EXPECT_FALSE(Single::instance);  // a registered instance whose object is gone counts as none
}

}  // namespace
}  // namespace cl::test
