/*
 * Plays the dalgona level from the tap on a box to its win or lose panel and checks the scene
 * after each stage. Most tests follow one order: load the scene, open_box(k) to choose a shape,
 * start_cutting() to set the clock going, then holds that drive the needle along the check points.
 * The shape's actual_part and hold timer, together with the level clock, are the state they watch,
 * and some tests write to it directly to reach a rare frame without a long wait. The last test
 * plays nothing: it loads edited copies of the scene data and reads the error that comes back.
 */
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "levels/dalgona/dalgona_fixture.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/services/haptics.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

// The fill sits on the flow's UiManager, not on the shape. It reads 0 when no hold is under way
// and above 0.99 one frame before the limit.
float gauge(UiManager& ui) {
    return ui.timerFiller_lvl5->fill_amount();
}

TEST_F(DalgonaScene, TappingABoxShowsExactlyTheShapeDrawnForIt) {
    // Every box needs a fresh load, since choosing one switches the other two off.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        load("Dalgona");
        // The search has to include inactive objects: the shapes are expected to be inactive here,
        // so without `true` the loop would have nothing to check.
        for (auto* d : engine().find_objects_of_type<Level_5_Control_Dalgona>(true))
            EXPECT_FALSE(d->game_object().active_self());
        // a tap that misses every box changes nothing
        engine().input().pointer_down({540.0f, 1880.0f});
        // The frame between down and up lets the game step once with the press held.
        frames(1);
        engine().input().pointer_up();
        frames(1);
        EXPECT_TRUE(controller().active);

        // Read before the tap and compared by pointer afterwards, so a box that drew its shape
        // again when opened would fail.
        Level_5_Control_Dalgona* drawn = box(k).get_active_dalgona();
        ASSERT_TRUE(drawn);
        ASSERT_TRUE(open_box(k));
        EXPECT_FALSE(controller().active);
        EXPECT_EQ(controller().control_dalgona_chosen.get(), drawn);
        // active_in_hierarchy also counts the parents, so a shape whose box is switched off is
        // inactive whatever its own flag says.
        for (auto* d : engine().find_objects_of_type<Level_5_Control_Dalgona>(true))
            EXPECT_EQ(d->game_object().active_in_hierarchy(), d == drawn) << d->game_object().path();
        for (int other = 0; other < 3; ++other) EXPECT_EQ(box(other).game_object().active_self(), other == k);
        EXPECT_FALSE(shown(box(k).txt_choose_case));
        const GameObject& cam = box(k).cam->game_object();
        EXPECT_LT(glm::distance(cam.transform().position(), box(k).cam_pos->transform().position()), 1e-3f);
        EXPECT_LT(glm::distance(box(k).box_cover->transform().position(),
                                box(k).cover_pos_to_move->transform().position()),
                  1e-3f);
        EXPECT_FALSE(shape().active) << "the shape waits for the start";
    }
}

// Builds an engine for each seed and joins the names of the shapes in boxes 0, 1 and 2 into one
// string. The order of the boxes therefore counts as part of the draw.
TEST_F(DalgonaScene, TheShapesInTheBoxesComeFromTheRunsSeed) {
    auto draw_with = [&](std::uint64_t seed) {
        EngineConfig c = config();
        c.seed = seed;
        c.seeded = true;
        // The old engine is destroyed before the next one is built. Assigning the new one straight
        // away would construct it while the old one was still alive.
        engine_.reset();
        engine_ = std::make_unique<Engine>(c);
        install_engine_systems(*engine_, true);
        load("Dalgona");
        std::string draw;
        for (int k = 0; k < 3; ++k) draw += box(k).get_active_dalgona()->game_object().name + " ";
        return draw;
    };
    std::set<std::string> draws;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const std::string draw = draw_with(seed);
        // The same seed on a second new engine must give the same string, so nothing may carry
        // over from the run before.
        EXPECT_EQ(draw_with(seed), draw) << "seed " << seed;
        draws.insert(draw);
    }
    // The set drops duplicates, so two different draws among the six seeds are enough; some seeds
    // may agree.
    EXPECT_GT(draws.size(), 1u) << "every seed drew the same shapes";
}

TEST_F(DalgonaScene, HoldsCutStrictlyInOrderAndANewPressCarriesOnWhereTheNeedleStopped) {
    load("Dalgona");
    ASSERT_TRUE(open_box(1));
    const glm::vec3 start = needle().transform().position();
    // A full second of holding before start_cutting() must leave the needle exactly where it was,
    // hence the comparison without tolerance.
    hold(1.0);
    EXPECT_EQ(needle().transform().position(), start) << "no cutting before the clock runs";
    ASSERT_TRUE(start_cutting());

    hold(1.2);
    const int after_first = shape().actual_part;
    EXPECT_GT(after_first, 0);
    // Compares the two truths for each part: with after_first at 3, parts 0 to 2 must be cut and
    // part 3 onwards must still be whole.
    for (int p = 0; p < check_points(); ++p) EXPECT_EQ(cut(p), p < after_first) << p;
    const glm::vec3 stopped = needle().transform().position();
    // Kept to tell a resumed path from a restarted one: after the next press the index may stay or
    // grow but not drop.
    const int waypoint = needle().currentWaypointIndex;
    EXPECT_FALSE(needle().isMoving);
    EXPECT_FLOAT_EQ(gauge(ui()), 0.0f) << "letting go empties the gauge";

    run(0.5);
    EXPECT_EQ(needle().transform().position(), stopped);
    EXPECT_EQ(shape().actual_part, after_first);

    Input& in = engine().input();
    // The second hold uses the space bar instead of the pointer, so both ways of holding must
    // drive the same needle.
    in.key_down("space");
    // Two frames are enough for the press to take effect and too few for the needle to travel more
    // than 0.02 from its stopping place.
    frames(2);
    EXPECT_GE(needle().currentWaypointIndex, waypoint) << "the path does not start again";
    EXPECT_LT(glm::distance(needle().transform().position(), stopped), 0.02f)
        << "it goes on from where it stopped";
    run(1.2);
    in.key_up("space");
    frames(1);
    EXPECT_GT(shape().actual_part, after_first);
    for (int p = 0; p < check_points(); ++p) EXPECT_EQ(cut(p), p < shape().actual_part) << p;
}

TEST_F(DalgonaScene, TheLastCutWinsPaysFiftyAndNextLoadsTheMarbles) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", 4);
    // Starting from 30 coins, the win's 50 must leave 80 in the store.
    prefs().set_int("PlayerCoins", 30);
    load("Dalgona");
    ASSERT_TRUE(open_box(0));
    ASSERT_TRUE(start_cutting());
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_TRUE(ui().LevelText->enabled());
    ASSERT_TRUE(cut_in_safe_holds());
    for (int p = 0; p < check_points(); ++p) EXPECT_TRUE(cut(p)) << p;
    EXPECT_FALSE(shape().active);
    EXPECT_FALSE(clock().active);
    EXPECT_FALSE(clock().game_object().active_self());
    EXPECT_FALSE(engine().find_with_tag("enemy")) << "the guard leaves the shot";

    // With the wait of up to 0.3 s below, this places the win panel between about 2.9 and 3.2 s
    // after the cutting ends, by which time the camera must have arrived.
    run(2.9);
    EXPECT_LT(glm::distance(the<Level_5_cam>().transform().position(),
                            the<Level_5_cam>().win_cam_pos->transform().position()),
              1e-3f)
        << "the camera has come to the player";
    EXPECT_FALSE(shown(controller().win_panel));
    ASSERT_TRUE(run_until([&] { return shown(controller().win_panel); }, 0.3));
    EXPECT_EQ(the<Level_5_cam>().anim_player->current_state(), "happy");
    EXPECT_TRUE(shown(ui().Coins_Attraction));
    EXPECT_FALSE(shown(controller().lose_panel));
    // Leaves time for the coins to be paid in before the stored total is read and the next level
    // is asked for.
    run(6.0);
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 80);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(scene(), "Marbles");
}

TEST_F(DalgonaScene, HoldingToTheLimitWarnsForTheLastSecondAndAHalfThenCracks) {
    load("Dalgona");
    ASSERT_TRUE(open_box(2));
    ASSERT_TRUE(start_cutting());
    Haptics& haptics = *engine().system<Haptics>();
    const float max_time = shape().max_time;
    // With a max_time of 1.5 or less the threshold below would be zero or negative, and the wait
    // would end before any hold had built up.
    ASSERT_GT(max_time, 1.5f);
    // The pointer is pressed directly because hold() lets go before it returns, and the checks
    // below need the hold still under way.
    engine().input().pointer_down({540.0f, 120.0f});
    ASSERT_TRUE(run_until([&] { return shape().timer >= max_time - 1.5f; }, max_time));
    EXPECT_TRUE(shown(clock().Red_bg));
    EXPECT_EQ(shape().actual_anim, "needle_zigzag_timeout");
    // `auto` makes a copy here, so pulses added during the warning do not change what is checked
    // as the state at its start.
    const auto pulses_before_warning = haptics.pulses();
    EXPECT_FALSE(pulses_before_warning.empty());
    for (const std::string& p : pulses_before_warning) EXPECT_EQ(p, "success");
    ASSERT_TRUE(run_until([&] { return !shape().active; }, 2.0));
    const int failures =
        static_cast<int>(std::count(haptics.pulses().begin(), haptics.pulses().end(), "failure"));
    // One pulse per 0.15 s over 1.5 s makes about ten, so asking for five leaves room for frame
    // timing.
    EXPECT_GE(failures, 5) << "a failure pulse every 0.15 s of the warning";
    EXPECT_FALSE(shown(shape().dalgona_center));
    for (auto& chunk : shape().dalgona_center_break_parts) EXPECT_TRUE(shown(chunk));
    EXPECT_FALSE(shown(engine().find("Player"))) << "the camera turns to the guard";
    engine().input().pointer_up();
    run(3.1);
    EXPECT_TRUE(shown(controller().lose_panel));
    EXPECT_FALSE(shown(controller().win_panel));
    EXPECT_EQ(the<Level_5_cam>().anim_enemy->current_state(), "pistol");
}

TEST_F(DalgonaScene, AHoldLetGoJustBeforeTheLimitEmptiesTheGaugeAndPlayGoesOn) {
    load("Dalgona");
    ASSERT_TRUE(open_box(1));
    ASSERT_TRUE(start_cutting());
    const float max_time = shape().max_time;
    engine().input().pointer_down({540.0f, 120.0f});
    // Stops one 60 Hz frame short of the limit. With a max_time of 4, for example, the wait ends
    // once the timer reaches about 3.983, and letting go must still save the shape.
    ASSERT_TRUE(run_until([&] { return shape().timer >= max_time - 1.0f / 60.0f; }, max_time + 0.1));
    EXPECT_TRUE(shape().active);
    EXPECT_GT(gauge(ui()), 0.99f);
    engine().input().pointer_up();
    frames(1);
    EXPECT_TRUE(shape().active);
    EXPECT_FLOAT_EQ(gauge(ui()), 0.0f);
    EXPECT_FALSE(shown(clock().Red_bg));
    EXPECT_EQ(shape().actual_anim, "needle_idle");
}

TEST_F(DalgonaScene, TheClockTicksOnceASecondLouderInItsLastFifthAndLosesAtZero) {
    load_services();
    load("Dalgona");
    ASSERT_TRUE(open_box(0));
    clock().total_time = 10.0f;
    // Both values are set before the clock starts. The last fifth of 10 is 2, which is the
    // total_time waited for below when the louder tick is checked.
    clock().fulltime = 10.0f;
    ASSERT_TRUE(start_cutting());
    AudioSource* tick = sound("Clock");
    ASSERT_TRUE(tick);
    // Slightly over one second, so exactly one tick has passed and the text has gone from 10 to 9.
    run(1.05);
    EXPECT_EQ(clock().text_timer->text, "9");
    EXPECT_NEAR(tick->volume, 0.3f, 1e-4f);
    ASSERT_TRUE(run_until([&] { return clock().total_time <= 2.0f; }, 9.0));
    EXPECT_NEAR(tick->volume, 1.0f, 1e-4f);
    ASSERT_TRUE(run_until([&] { return !clock().active; }, 3.0));
    EXPECT_EQ(clock().text_timer->text, "0");
    // The two runs bracket the delay: the lose panel must still be hidden 3.4 s after the clock
    // stops and be up by 3.6 s.
    run(3.4);
    EXPECT_FALSE(shown(ui().losepanel));
    run(0.2);
    EXPECT_TRUE(shown(ui().losepanel));
    EXPECT_FALSE(shown(clock().InGame_panel));
}

TEST_F(DalgonaScene, TheClockAtZeroEndsTheCuttingAndNoWinFollows) {
    load_services();
    prefs().set_int("PlayerCoins", 5);
    load("Dalgona");
    ASSERT_TRUE(open_box(1));
    ASSERT_TRUE(start_cutting());
    // cut up to the last check point, then let the clock run out in the middle of the last hold
    while (shape().actual_part < check_points() - 1) hold(0.3);
    // The loop leaves one check point uncut. With 20 of them `last` would be 19, the part whose
    // cut would win the level.
    const int last = shape().actual_part;
    clock().total_time = 1.0f;
    // One unit is left on the clock and the next tick is 0.05 s away, so zero comes just after the
    // hold begins, while the needle is moving.
    clock().timer = clock().max_time - 0.05f;
    engine().input().pointer_down({540.0f, 120.0f});
    // The press stays down well past zero; a needle that kept moving would have time to cut the
    // last part.
    run(2.0);
    EXPECT_FALSE(clock().active);
    EXPECT_FALSE(needle().isMoving) << "the hold under way stops with the clock";
    EXPECT_EQ(shape().actual_part, last);
    EXPECT_FALSE(cut(last));
    engine().input().pointer_up();
    // Longer than the lose panel's delay of about 3.5 s, so a late win panel or payment would also
    // have shown by now.
    run(6.0);
    EXPECT_TRUE(shown(ui().losepanel));
    EXPECT_FALSE(shown(ui().winpanel));
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 5);
}

TEST_F(DalgonaScene, ACrackAndTheLastCutInTheSameFrameGiveTheCrack) {
    load("Dalgona");
    ASSERT_TRUE(open_box(0));
    ASSERT_TRUE(start_cutting());
    while (shape().actual_part < check_points() - 1) hold(0.3);
    const int last = shape().actual_part;
    // the needle on the last check point and the hold at its limit, both in the frame the screen is pressed
    needle().transform().set_position(shape().list_dalgona_part_pos[last]->transform().position());
    // With the needle already placed on the last check point, this makes the crack and the winning
    // cut due in the same step. The order in which the shape judges them decides the result, and
    // the crack must come first.
    shape().timer = shape().max_time;
    engine().input().pointer_down({540.0f, 120.0f});
    frames(1);
    EXPECT_EQ(ui().result, LevelResult::lost);
    EXPECT_FALSE(cut(last));
    engine().input().pointer_up();
    run(3.5);
    EXPECT_TRUE(shown(controller().lose_panel));
    EXPECT_FALSE(shown(controller().win_panel));
}

TEST_F(DalgonaScene, PauseHoldsTheClockAndThePanelsKeepTheFlowsTries) {
    load_services();
    prefs().set_int("firsttime", 0);
    prefs().set_int("level", 4);
    // The stored level counts from zero: 4 is shown to the player as LEVEL 5.
    prefs().set_int("levelno", 4);
    load("Dalgona");
    EXPECT_EQ(ui().LevelText->text, "LEVEL 5");
    EXPECT_FALSE(shown(ui().startpanel)) << "the level starts with its boxes";
    EXPECT_FALSE(shown(ui().pausebutton));
    ASSERT_TRUE(open_box(2));
    ASSERT_TRUE(start_cutting());
    ASSERT_TRUE(press("UiManager.Pause_Game"));
    frames(1);
    EXPECT_FALSE(clock().active);
    const float left = clock().total_time;
    run(3.0);
    // Compared without tolerance: a single tick during the three paused seconds would change the
    // value.
    EXPECT_EQ(clock().total_time, left);
    ASSERT_TRUE(press("UiManager.Resume_Game"));
    EXPECT_TRUE(clock().active);
    EXPECT_FALSE(ui().startcount) << "the flow's own clock stays idle in this level";
    // three lost tries move on to the marbles
    for (int live = 1; live <= 3; ++live) {
        SCOPED_TRACE(live);
        // The first try carries on from the pause check above, where box 2 is open and the clock
        // is running. Later tries begin on a reloaded scene and must choose a box again.
        if (live > 1) {
            ASSERT_TRUE(open_box(0));
            ASSERT_TRUE(start_cutting());
        }
        // Holding 0.2 s beyond max_time cracks the shape, which is the quickest way to lose a try.
        hold(shape().max_time + 0.2);
        ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 4.0));
        ASSERT_TRUE(press("UiManager.btn_retry"));
        ASSERT_TRUE(run_until_scene_change(3.0));
        frames(1);
        // Tries 1 and 2 reload this level, while the third moves on to the next one.
        EXPECT_EQ(scene(), live < 3 ? "Dalgona" : "Marbles");
    }
}

// Each case spoils one value in a copy of the real scene and expects the load to fail with a
// message naming the scene file, the object and the field.
TEST_F(DalgonaScene, BadDesignerValuesAreRefusedWhenTheSceneLoads) {
    struct Case {
        const char* object;  // path of names from a root
        std::function<void(nlohmann::json& object)> edit;
        const char* message;
    };
    // Returns an edit that overwrites one field on components of the given type. It captures by
    // copy because it runs after this call has returned; the two char pointers stay valid since
    // they point at string literals.
    auto set = [](const char* type, const char* field, nlohmann::json v) {
        return [=](nlohmann::json& o) {
            for (auto& c : o["components"])
                if (c["type"] == type) c[field] = v;
        };
    };
    const Case cases[] = {
        {"Table/Box0", set("Level_5_boxControl", "list_control_dalgona", nlohmann::json::array()),
         "Table/Box0: Level_5_boxControl: list_control_dalgona"},
        {"Table/Box1/Candy_heart",
         set("Level_5_Control_Dalgona", "list_dalgona_part_pos", nlohmann::json::array()),
         "Table/Box1/Candy_heart: Level_5_Control_Dalgona: list_dalgona_part_pos"},
        {"Table/Box1/Candy_heart",
         set("Level_5_Control_Dalgona", "dalgona_parts",
             nlohmann::json::array({"Table/Box1/Candy_heart/Parts/Part00"})),
         "Table/Box1/Candy_heart: Level_5_Control_Dalgona: dalgona_parts: 1 segments"},
        {"Table/Box2",
         [](nlohmann::json& o) {
             // Adds a child that sits on the Box layer with a collider but has no
             // Level_5_boxControl, so a tap could hit something that is not a box.
             o["children"].push_back(
                 {{"name", "Stray"}, {"layer", "Box"}, {"components", {{{"type", "BoxCollider"}}}}});
         },
         "Level_5_controller: box_layer: Table/Box2/Stray"},
    };
    const nlohmann::json original = scene_file("Dalgona");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh copy per case keeps one case's damage out of the next, so each message comes
        // from a single edit.
        nlohmann::json scene = original;
        nlohmann::json* target = object_in(scene, c.object);
        ASSERT_TRUE(target);
        c.edit(*target);
        const std::string what = load_error(scene, "Dalgona");
        EXPECT_NE(what.find("assets/scenes/Dalgona.json: "), std::string::npos) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace cl::test
