// The engine's list of drawables: what is enabled on an active object is on it, in the order it was
// enabled, and nothing else.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/fx/particle_system.h"
#include "platform/render/character_rig.h"
#include "platform/render/drawable.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Checks the list partly by membership and partly by comparing it whole, which also pins its
// order.
class DrawListTest : public EngineTest {
protected:
    // Compares addresses only and never reads through d, so it can be asked about a component that
    // has already been destroyed.
    bool listed(const Drawable* d) {
        const auto& l = engine().drawables();
        return std::find(l.begin(), l.end(), d) != l.end();
    }
};

TEST_F(DrawListTest, DrawablesJoinWhenEnabledAndLeaveWhenDisabledHiddenOrDestroyed) {
    GameObject* parent = engine().create_object("Parent");
    GameObject* child = engine().create_object("Child", parent);
    auto* mesh = child->add_component<MeshRenderer>();
    auto* rig = child->add_component<CharacterRig>();
    child->add_component<Outline>();  // not a drawable
    // Comparing the whole list proves the order and also that the outline added nothing.
    EXPECT_EQ(engine().drawables(), (std::vector<Drawable*>{mesh, rig}));

    struct Step {
        const char* what;
        std::function<void()> act;
        bool mesh_listed, rig_listed;
    };
    // The steps build on each other, so their order matters: the rig is disabled while the parent
    // is hidden, and showing the parent then brings back the mesh alone.
    const Step steps[] = {
        {"mesh disabled", [&] { mesh->set_enabled(false); }, false, true},
        {"mesh enabled again, now after the rig", [&] { mesh->set_enabled(true); }, true, true},
        {"parent hidden", [&] { parent->set_active(false); }, false, false},
        {"rig disabled while hidden", [&] { rig->set_enabled(false); }, false, false},
        {"parent shown", [&] { parent->set_active(true); }, true, false},
        {"rig enabled", [&] { rig->set_enabled(true); }, true, true},
        {"mesh destroyed", [&] { engine().destroy(mesh); }, false, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(listed(mesh), s.mesh_listed) << s.what;
        EXPECT_EQ(listed(rig), s.rig_listed) << s.what;
    }
    // The mesh had to be off the list as soon as it was destroyed; for a whole object the list is
    // read after one frame.
    engine().destroy(child);
    frames(1);
    EXPECT_TRUE(engine().drawables().empty());
}

TEST_F(DrawListTest, ListOrderFollowsEnableOrderAndAHiddenObjectNeverJoins) {
    GameObject* hidden = engine().create_object("Hidden");
    // Hidden before the component is added, so the particle system starts out on an inactive
    // object.
    hidden->set_active(false);
    auto* late = hidden->add_component<ParticleSystem>();
    auto* first = engine().create_object("First")->add_component<MeshRenderer>();
    auto* second = engine().create_object("Second")->add_component<MeshRenderer>();
    EXPECT_EQ(engine().drawables(), (std::vector<Drawable*>{first, second}));
    // From {first, second} this leaves {second}; showing the hidden object appends late, and
    // enabling first again puts it at the end, not in its old place.
    first->set_enabled(false);
    hidden->set_active(true);
    first->set_enabled(true);
    EXPECT_EQ(engine().drawables(), (std::vector<Drawable*>{second, late, first}));
}

TEST_F(DrawListTest, ASceneChangeLeavesOnlyTheSurvivorsDrawables) {
    load("RedLight");
    // Shows that the first scene really filled the list, so the change has something to clear.
    EXPECT_GT(engine().drawables().size(), 50u);
    GameObject* keeper = engine().create_object("Keeper");
    auto* kept = keeper->add_component<MeshRenderer>();
    // Has to come before the next load, which is what the keeper must survive.
    engine().dont_destroy_on_load(keeper);
    load("MainMenu");
    EXPECT_TRUE(listed(kept));
    for (const Drawable* d : engine().drawables()) {
        EXPECT_TRUE(d->alive());
        EXPECT_TRUE(d->is_active_and_enabled()) << d->game_object().name;
    }
}

}  // namespace
}  // namespace cl::test
