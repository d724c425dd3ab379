/*
 * Exercises small UI components one at a time, each in a tiny scene written as JSON inside the
 * test. Time-driven behaviours are advanced with run and frames and then read back from the
 * components they change, while drag, trigger and share handlers are called directly. Timing
 * checks sample on either side of a deadline, so a frame of rounding does not decide the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/ui_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/clipboard.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "ui_utils/small_behaviours.h"

namespace cl::test {
namespace {

using SmallBehaviours = EngineTest;

TEST_F(SmallBehaviours, AnimatedDotsCountUpToMaxDotsAndStartAgainEveryDelay) {
    load_json(R"({"objects": [{"name": "Text", "components": [
        {"type": "Label", "text": "x"}, {"type": "AnimatedDots", "baseText": "Loading"}]}]})");
    Label* l = engine().find("Text")->get_component<Label>();
    frames(1);
    // Samples fall at 0.25 s, 0.75 s and so on up to 3.25 s, away from the half-second steps. The
    // scene sets neither the delay nor maxDots, so the expected list also pins their defaults:
    // four dots, then back to none.
    run(0.25);  // read each step half-way through
    std::vector<std::string> seen{l->text};
    for (int k = 0; k < 6; ++k) {
        run(0.5);
        seen.push_back(l->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading....",
                                              "Loading", "Loading."}));
}

TEST_F(SmallBehaviours, AnimatedDotsWithANegativeCountIsRefusedOnLoad) {
    // The load has to throw, and the message has to name the offending field so that a scene
    // author can find it. FAIL returns from the test if loading succeeds.
    try {
        load_json(R"({"objects": [{"name": "Text", "components": [
            {"type": "Label"}, {"type": "AnimatedDots", "maxDots": -1}]}]})");
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("maxDots"), std::string::npos) << e.what();
    }
}

TEST_F(SmallBehaviours, AnimatedUVsScrollTheMainTextureWithTheFrameTime) {
    load_json(R"({"objects": [{"name": "Lanes", "components": [
        {"type": "MeshRenderer", "mesh": "plane", "texture": "chalk_lines"},
        {"type": "AnimatedUVs", "speedY": 0.5, "speedx": -0.25}]}]})");
    // Two seconds at 0.5 and -0.25 per second give offsets of 1.0 and -0.5. The tolerances allow
    // for a frame more or less, and the offset is expected to reach 1.0 without wrapping to 0.
    run(2.0);
    const glm::vec2 o = engine().find("Lanes")->get_component<MeshRenderer>()->get_texture_offset("_MainTex");
    EXPECT_NEAR(o.y, 1.0f, 0.02f);
    EXPECT_NEAR(o.x, -0.5f, 0.01f);
}

TEST_F(SmallBehaviours, OnEnableDisableStopsTheTweenAnimationAfterItsTimeInRealTime) {
    load_json(R"({"objects": [{"name": "Badge", "active": false, "components": [
        {"type": "TweenAnimation", "kind": "scale", "to": [1.5, 1.5, 1.0], "duration": 0.25},
        {"type": "OnEnableDisable", "time": 1.0}]}]})");
    GameObject* badge = engine().find_template("Badge");
    // Falls back to the engine's object list when no template has this name.
    if (!badge)
        for (auto& o : engine().objects())
            if (o->name == "Badge") badge = o.get();
    ASSERT_NE(badge, nullptr);
    engine().set_time_scale(0.0f);  // the panel's own pause does not hold it up
    badge->set_active(true);
    auto* anim = badge->get_component<TweenAnimation>();
    // 0.9 s and then 1.1 s lie on either side of the one-second stop. The tween's 0.25 s duration
    // is long past at the first check, yet the scale must still differ from 1; stopping must
    // therefore reset the scale as well as disable the component.
    run(0.9);
    EXPECT_TRUE(anim->enabled());
    EXPECT_NE(badge->transform().local_scale(), glm::vec3(1.0f)) << "the pulse plays";
    run(0.2);
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(badge->transform().local_scale(), glm::vec3(1.0f)) << "and the badge is left as it was";
}

constexpr const char* kSwipeScene = R"({"objects": [
  {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}, {"type": "UiManager"}]},
  {"name": "Hint", "components": [{"type": "Label", "text": "swipe"}]},
  {"name": "Swipe", "components": [{"type": "SwipeGuideController", "Guide": "Hint"}]}
]})";

TEST_F(SmallBehaviours, TheSwipeHintShowsTwoSecondsIntoTheClockAndGoesAtTheFirstSwipe) {
    load_json(kSwipeScene);
    GameObject* hint = engine().find_template("Hint");
    // An object in the engine's list takes precedence over the template found above.
    for (auto& o : engine().objects())
        if (o->name == "Hint") hint = o.get();
    auto* swipe = engine().find_object_of_type<SwipeGuideController>();
    frames(1);
    EXPECT_FALSE(hint->active_self());
    // Longer than the two-second delay, so a timer that began at load instead of with the clock
    // would already have shown the hint.
    run(3.0);
    EXPECT_FALSE(hint->active_self()) << "not while the clock stands";
    UiManager::instance->startcount = true;
    run(1.9);
    EXPECT_FALSE(hint->active_self());
    run(0.2);
    EXPECT_TRUE(hint->active_self());

    // a touch that stays within 50 px of where it began is no swipe, however long it lasts
    Input& in = engine().input();
    in.pointer_down(UiSystem::to_screen({500, 900}));
    frames(1);
    // The pointer flips between x = 500 and x = 540, never more than 40 px from the start, but
    // travels 29 x 40 = 1160 px in all. Adding up the movement instead of measuring from the
    // starting point would wrongly report a swipe.
    for (int k = 0; k < 30; ++k) {
        in.pointer_move(UiSystem::to_screen({500.0f + (k % 2 ? 40.0f : 0.0f), 900}));
        frames(1);
    }
    EXPECT_FALSE(swipe->hasSwiped);
    EXPECT_TRUE(hint->active_self());
    // 120 px from where the touch began, which is past the 50 px limit.
    in.pointer_move(UiSystem::to_screen({620, 900}));
    frames(1);
    in.pointer_up();
    EXPECT_TRUE(swipe->guideoff);
    // The flag is already set here; the hint itself is checked one frame later.
    frames(1);
    EXPECT_FALSE(hint->active_self());
    // Outlasts the two-second delay again, to show that the timer does not bring the hint back.
    run(3.0);
    EXPECT_FALSE(hint->active_self()) << "gone for good";
}

TEST_F(SmallBehaviours, ImageFillControlFillsWithTheDragAndMovesItsPointerAlong) {
    load_json(
        R"({"objects": [{"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Bar", "rect": [100, 800, 800, 60], "components": [{"type": "Image"},
            {"type": "ImageFillControl", "targetImage": "Canvas/Bar", "pointer": "Canvas/Pointer",
             "fillSpeed": 0.5}]},
        {"name": "Pointer", "rect": [100, 780, 20, 100]}]}]})");
    auto* bar = engine().find("Canvas/Bar")->get_component<Image>();
    auto* ctl = engine().find("Canvas/Bar")->get_component<ImageFillControl>();
    frames(1);
    EXPECT_EQ(bar->fill_method, "horizontal") << "made a filled image";
    bar->set_fill_amount(0.2f);
    // The handler is called outside the frame loop, so this frame supplies the 1/60 s it scales
    // the drag by.
    frames(1);
    PointerEvent e;
    e.delta = {60.0f, 0.0f};
    ctl->on_drag(e);  // 60 px x 0.5 x 1/60 s = +0.5
    EXPECT_NEAR(bar->fill_amount(), 0.7f, 1e-4f);
    auto* pointer = engine().find("Canvas/Pointer")->get_component<RectTransform>();
    // The pointer sits at the bar's filled edge, 100 + 800 x 0.7 = 660, and keeps its own y.
    EXPECT_NEAR(pointer->rect.x, 100.0f + 800.0f * 0.7f, 0.1f);
    EXPECT_EQ(pointer->rect.y, 780.0f);
    // The same drag again would reach 0.7 + 0.5 = 1.2, so the fill is held at 1.
    ctl->on_drag(e);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 1.0f);
    ctl->pointer = nullptr;  // ignored while either is unset
    e.delta = {-60.0f, 0.0f};
    // With both references set, this drag would bring the fill down to 0.5.
    ctl->on_drag(e);
    EXPECT_FLOAT_EQ(bar->fill_amount(), 1.0f);
}

TEST_F(SmallBehaviours, ABallLeavingTheTriggerShowsTheObject) {
    load_json(R"({"objects": [
        {"name": "Sign", "active": false},
        {"name": "Gate", "components": [{"type": "BoxCollider", "is_trigger": true},
                                        {"type": "OntriggerExitObjectHandling", "obj1": "Sign"}]},
        {"name": "Pebble", "tag": "Untagged", "components": [{"type": "SphereCollider"}]},
        {"name": "Ball", "tag": "myball", "components": [{"type": "SphereCollider"}]}]})");
    auto* gate = engine().find("Gate")->get_component<OntriggerExitObjectHandling>();
    GameObject* sign = gate->obj1.get();
    // Calling the handler directly needs no physics step. The two colliders are of the same type
    // and differ in their tag, and only the one tagged myball reveals the sign.
    gate->on_trigger_exit(*engine().find("Pebble")->get_component<Collider>());
    EXPECT_FALSE(sign->active_self());
    gate->on_trigger_exit(*engine().find("Ball")->get_component<Collider>());
    EXPECT_TRUE(sign->active_self());
}

// Sharing puts plain text on the clipboard only for a bounded web address.
struct ShareCase {
    // Used as the test's name suffix, so letters and digits only.
    const char* name;
    std::string body;
    bool shared;
};

class Share : public EngineTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(Share, OnlyABoundedWebAddressIsShared) {
    const ShareCase c = GetParam();
    load_json(R"({"objects": [
        {"name": "Notice", "active": false, "components": [{"type": "Label", "text": "copied"}]},
        {"name": "ShareButton", "components": [{"type": "ShareApp", "subject": "Chalkline", "notice": "Notice"}]}]})");
    auto* share = engine().find_object_of_type<ShareApp>();
    GameObject* notice = share->notice.get();
    share->body = c.body;
    // Emptied first so that the size below counts only what this call copies.
    clear_copied_texts(engine());
    share->shareText();
    EXPECT_EQ(copied_texts(engine()).size(), c.shared ? 1u : 0u);
    EXPECT_EQ(notice->active_self(), c.shared);
    // A refused address has no copied text or visible notice left to check.
    if (!c.shared) return;
    EXPECT_EQ(copied_texts(engine()).back(), "Chalkline " + c.body);
    // The notice has to time out in real time, even with the game's time stopped.
    engine().set_time_scale(0.0f);
    run(2.1);
    EXPECT_FALSE(notice->active_self()) << "the notice goes after a moment";
}

// ShellText has an accepted scheme and is refused for the rest of its text, so checking the prefix
// alone is not enough. TooLong is 20 + 600 = 620 ordinary characters, refused for its length.
INSTANTIATE_TEST_SUITE_P(
    ShareApp, Share,
    ::testing::Values(ShareCase{"StorePage", "https://example.com/chalkline/store", true},
                      ShareCase{"PlainHttp", "http://example.com/c", true},
                      ShareCase{"Script", "javascript:alert(1)", false},
                      ShareCase{"LocalFile", "file:///etc/passwd", false},
                      ShareCase{"ShellText", "https://x.com/$(rm -rf ~)", false},
                      ShareCase{"Empty", "", false},
                      ShareCase{"TooLong", "https://example.com/" + std::string(600, 'a'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallBehaviours, ShareTakesTheStorePageFromTheSettingsWhenTheSceneLeavesItEmpty) {
    load_json(R"({"objects": [{"name": "ShareButton", "components": [{"type": "ShareApp"}]}]})");
    auto* share = engine().find_object_of_type<ShareApp>();
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(share->body.rfind("https://", 0), 0u) << share->body;
    EXPECT_EQ(share->subject, "Fps shooting game");
}

}  // namespace
}  // namespace cl::test
