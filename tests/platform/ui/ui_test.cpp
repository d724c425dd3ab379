/*
 * Drives images, buttons, sliders, joysticks and anchored layout through scenes built from JSON,
 * and checks number formatting on its own. Scene bindings such as "UiProbe.a" lead to a probe
 * behaviour that appends a word to a shared list, so a test proves which actions ran, and in what
 * order, by comparing that list. Taps are given in the 1080 by 1920 reference space, converted to
 * screen pixels and fed to the input, and a frame must run after each step for the UI to react.
 * Reading the list also empties it, so each comparison covers just what happened since the
 * previous one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Global because the scene loader creates the probe, so a test has no instance at hand to ask. It
// outlives each test, which is why SetUp empties it.
std::vector<std::string> g_calls;

class UiProbe : public Behaviour {
    CL_BEHAVIOUR(UiProbe)
public:
    // The names given here are the ones that scene JSON binds to, as in "UiProbe.heard"; renaming
    // one means changing the scenes below as well.
    void describe(Fields& f) override {
        f.action("a", &UiProbe::a).action("b", &UiProbe::b).action("heard", &UiProbe::heard);
    }
    void a() { g_calls.push_back("a"); }
    void b() { g_calls.push_back("b"); }
    // The cast drops any fraction, which loses nothing here because the slider bound to it uses
    // whole numbers: 4.0 is recorded as "heard 4".
    void heard(float v) { g_calls.push_back("heard " + std::to_string(static_cast<int>(v))); }
};

// Two overlapping buttons (B drawn over A), a top canvas with C over both at the bottom, a slider and a
// joystick.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        // The type has to be registered before load_json, since the scene text names "UiProbe" as
        // a component.
        BehaviourRegistry::instance().add<UiProbe>();
        EngineTest::SetUp();
        g_calls.clear();
        // Top is listed before Canvas yet has the higher sort order, so the two orders can be told
        // apart: the search for a bound button follows the list, while a tap follows what is drawn
        // on top. C and Under share one rectangle on different canvases for the same reason.
        load_json(R"({"objects": [
          {"name": "Probe", "components": [{"type": "UiProbe"}]},
          {"name": "Top", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas", "sort_order": 5}], "children": [
            {"name": "C", "rect": [0, 1500, 1080, 200], "components": [{"type": "Button", "on_click": ["UiProbe.a", "UiProbe.b"]}]}]},
          {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "rect": [100, 100, 400, 400], "components": [{"type": "Image"}, {"type": "Button", "on_click": ["UiProbe.a"]}]},
            {"name": "B", "rect": [300, 300, 400, 400], "components": [{"type": "Image"}, {"type": "Button", "on_click": ["UiProbe.b"]}]},
            {"name": "Under", "rect": [0, 1500, 1080, 200], "components": [{"type": "Button", "on_click": ["UiProbe.b"]}]},
            {"name": "Fill", "components": [{"type": "Image", "fill_method": "horizontal"}]},
            {"name": "Volume", "rect": [40, 900, 1000, 60],
             "components": [{"type": "Slider", "min_value": 1, "max_value": 10, "whole_numbers": true, "value": 1,
                             "on_value_changed": ["UiProbe.heard"]}]},
            {"name": "Stick", "rect": [340, 1100, 400, 400], "components": [{"type": "Joystick", "dead_zone": 0.1}]}]}]})");
        frames(1);
    }
    // Dereferences both lookups unchecked, so the path must exist and its object must carry a
    // Button.
    Button& button(const char* path) { return *engine().find(path)->get_component<Button>(); }
    // a press and release at reference pixels, a frame each
    void tap(float x, float y, float up_x = -1, float up_y = -1) {
        // The frame between press and release lets the UI see the press as a state of its own. A
        // negative up_x, the default, means the pointer is released where it went down.
        engine().input().pointer_down(UiSystem::to_screen({x, y}));
        frames(1);
        if (up_x >= 0) {
            engine().input().pointer_move(UiSystem::to_screen({up_x, up_y}));
            frames(1);
        }
        engine().input().pointer_up();
        frames(1);
    }
    std::vector<std::string> take() {
        // Copies before clearing, so the caller owns the result and the next take starts from
        // nothing.
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
};

TEST(LabelNumbers, FloatsPrintInTheirShortestPlainForm) {
    struct Case {
        float v;
        const char* text;
    };
    for (const Case& c : {Case{30.0f, "30"}, Case{0.0f, "0"}, Case{-3.0f, "-3"}, Case{100.0f, "100"},
                          Case{9.5f, "9.5"}, Case{25.25f, "25.25"}, Case{0.1f, "0.1"}})
        EXPECT_EQ(format_number(c.v), c.text) << c.v;
}

TEST_F(UiTest, ImageFillIsClampedOnEveryWrite) {
    auto* img = engine().find("Canvas/Fill")->get_component<Image>();
    EXPECT_EQ(img->fill_amount(), 1.0f);
    img->set_fill_amount(1.5f);
    EXPECT_EQ(img->fill_amount(), 1.0f);
    img->set_fill_amount(-0.1f);
    EXPECT_EQ(img->fill_amount(), 0.0f);
    // single precision: 1 - 0.2 five times stays just above 0, the sixth clamps to 0
    img->set_fill_amount(1.0f);
    for (int i = 0; i < 5; ++i) img->set_fill_amount(img->fill_amount() - 0.2f);
    EXPECT_GT(img->fill_amount(), 0.0f);
    img->set_fill_amount(img->fill_amount() - 0.2f);
    EXPECT_EQ(img->fill_amount(), 0.0f);
    img->set_fill_amount(0.0f);
    // The clamp cuts off any rounding excess, so the twenty steps end on exactly 1 as long as
    // their sum reaches it.
    for (int i = 0; i < 20; ++i) img->set_fill_amount(img->fill_amount() + 0.05f);
    EXPECT_EQ(img->fill_amount(), 1.0f);
    // a designer value or a scripted write is clamped too
    Fields f(img);
    // Writes through the field's codec instead of the setter, the way a value gets in by field
    // name. 2.5 must read back as 1 and -3 as 0.
    img->describe(f);
    const Fields::Entry* e = f.find("fill_amount");
    ASSERT_NE(e, nullptr);
    e->codec->read(json(2.5), e->ptr, FieldContext{});
    EXPECT_EQ(img->fill_amount(), 1.0f);
    e->codec->read(json(-3), e->ptr, FieldContext{});
    EXPECT_EQ(img->fill_amount(), 0.0f);
}

TEST_F(UiTest, ButtonClicksOnlyWhenShownEnabledAndInteractable) {
    Button& a = button("Canvas/A");
    EXPECT_TRUE(a.click());
    EXPECT_EQ(take(), (std::vector<std::string>{"a"}));
    // Each condition is switched off alone and restored before the next, so every refusal has a
    // single cause.
    a.interactable = false;
    EXPECT_FALSE(a.click());
    a.interactable = true;
    a.set_enabled(false);
    EXPECT_FALSE(a.click());
    a.set_enabled(true);
    a.game_object().set_active(false);
    EXPECT_FALSE(a.click());
    a.game_object().set_active(true);
    GameObject* canvas = engine().find("Canvas");
    canvas->set_active(false);  // a hidden parent hides it too
    EXPECT_FALSE(a.click());
    canvas->set_active(true);
    // A refused click must also leave the bound action unrun, not merely return false.
    EXPECT_TRUE(take().empty());
    // This point lies in A (100 to 500 on both axes) but outside B, which starts at 300, so just A
    // can answer.
    tap(150, 150);
    EXPECT_EQ(take(), (std::vector<std::string>{"a"}));
    a.interactable = false;
    tap(150, 150);
    EXPECT_TRUE(take().empty());
}

TEST_F(UiTest, PressingAnActionClicksTheFirstBoundButtonThatCanBeClicked) {
    EXPECT_TRUE(press_bound_button(engine(), "UiProbe.a"));
    // Pressing by action name performs the button's whole click, so C's second binding runs too.
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b"}));  // Top/C comes first in the scene
    button("Top/C").interactable = false;
    EXPECT_TRUE(press_bound_button(engine(), "UiProbe.a"));
    EXPECT_EQ(take(), (std::vector<std::string>{"a"}));  // passed over to A
    // C is still not interactable from the step above, so hiding A's canvas leaves no candidate
    // and the reason text gets filled in.
    engine().find("Canvas")->set_active(false);
    std::string why;
    EXPECT_FALSE(press_bound_button(engine(), "UiProbe.a", &why));
    EXPECT_EQ(why, "no shown, interactable button bound to UiProbe.a");
    EXPECT_FALSE(press_bound_button(engine(), "UiProbe.heard"));  // bound to a slider, no button
    EXPECT_TRUE(take().empty());
}

TEST_F(UiTest, RemoveAllKeepsDesignerBindingsAndListenersAddUp) {
    Button& a = button("Canvas/A");
    auto listener = [] { g_calls.push_back("code"); };
    a.add_listener(listener);
    // The same callable added twice is kept twice; there is no merging of duplicates.
    a.add_listener(listener);
    a.click();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a", "code", "code"}));  // bound actions first, then code ones
    a.remove_all_listeners();
    a.click();
    EXPECT_EQ(take(), (std::vector<std::string>{"a"}));
    Button& c = button("Top/C");
    c.click();
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b"}));
}

// Share hugs the top edge, Throw the bottom one; Stuck is a button left at the bottom edge unanchored.
TEST_F(UiTest, AnchoredElementsKeepClearOfTheBannersAndTapsOnABannerReachNoControl) {
    // Replaces the scene that SetUp loaded; the paths used below belong to this one.
    load_json(R"({"objects": [
      {"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}], "children": [
        {"name": "Share", "rect": [40, 60, 200, 100], "anchor": "top",
         "components": [{"type": "Image"}, {"type": "Button", "on_click": ["UiProbe.a"]}]},
        {"name": "Bar", "rect": [0, 1500, 1080, 300], "anchor": "bottom", "children": [
          {"name": "Throw", "rect": [290, 160, 500, 140], "components": [{"type": "Button", "on_click": ["UiProbe.b"]}]}]},
        {"name": "Stuck", "rect": [40, 1800, 200, 100], "components": [{"type": "Button", "on_click": ["UiProbe.a"]}]}]}]})");
    frames(1);
    auto y_of = [&](const char* path) {
        return engine().find(path)->get_component<RectTransform>()->screen_rect().y;
    };
    EXPECT_EQ(y_of("Canvas/Share"), 60.0f);
    // Bar's top at 1500 plus Throw's offset of 160 inside it.
    EXPECT_EQ(y_of("Canvas/Bar/Throw"), 1660.0f);
    EXPECT_EQ(engine().ui().reachable_buttons().size(), 3u);

    // The insets are top first, then bottom. Share moves down from 60 to 210, and Bar moves up
    // from 1500 to 1350, which puts Throw at 1350 + 160 = 1510. Had the child been shifted as well
    // as its parent, it would be at 1360.
    engine().ui().set_safe_insets({150.0f, 150.0f});
    EXPECT_EQ(y_of("Canvas/Share"), 210.0f);
    EXPECT_EQ(y_of("Canvas/Bar/Throw"), 1510.0f) << "a child moves with its anchored parent, once";
    tap(140, 110);   // on the top banner, where Share was
    // The bottom banner covers 1770 to 1920, and unanchored Stuck stays at 1800 to 1900, wholly
    // beneath it.
    tap(140, 1850);  // on the bottom banner, on Stuck
    EXPECT_TRUE(take().empty());
    tap(140, 260);
    tap(540, 1580);
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b"}));
    // the focus ring goes round the buttons the banners leave free
    const Button* stuck = &button("Canvas/Stuck");
    // Four moves over two reachable buttons go round more than once, so a wrap onto Stuck would
    // show.
    for (int i = 0; i < 4; ++i) {
        engine().ui().move_focus(1);
        EXPECT_NE(engine().ui().focus_ring(false), stuck);
    }
    EXPECT_EQ(engine().ui().reachable_buttons().size(), 2u);

    engine().ui().set_safe_insets({0.0f, 150.0f});  // the top banner hidden
    EXPECT_EQ(y_of("Canvas/Share"), 60.0f);
    EXPECT_EQ(y_of("Canvas/Bar/Throw"), 1510.0f);
}

TEST_F(UiTest, TopmostElementTakesTheTapAndTheReleaseMustStayOnIt) {
    tap(400, 400);  // A and B overlap: B is drawn later
    EXPECT_EQ(take(), (std::vector<std::string>{"b"}));
    tap(150, 150);
    EXPECT_EQ(take(), (std::vector<std::string>{"a"}));
    tap(540, 1600);  // the canvas with the higher sort order is on top
    EXPECT_EQ(take(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(engine().ui().hit_test({540, 1600}), engine().find("Top/C"));
    // The point (650, 650) is inside B alone, so neither the button pressed nor the one under the
    // release may fire.
    tap(150, 150, 650, 650);  // pressed on A, released on B: no click
    EXPECT_TRUE(take().empty());
    engine().find("Top/C")->set_active(false);
    tap(540, 1600);
    EXPECT_EQ(take(), (std::vector<std::string>{"b"}));  // hidden: the one beneath takes it
}

TEST_F(UiTest, SliderClampsRoundsAndTellsListenersOnlyOfChanges) {
    auto* s = engine().find("Canvas/Volume")->get_component<Slider>();
    std::vector<float> heard;
    // The lambda holds a reference to the local vector, so the slider may call it only while this
    // test body is running.
    s->add_listener([&](float v) { heard.push_back(v); });
    s->set_value(4.4f);
    EXPECT_EQ(s->value(), 4.0f);
    // Rounding comes before the comparison with the current value: 3.6 becomes 4, which the slider
    // already holds.
    s->set_value(3.6f);  // rounds to the same value: no one is told
    s->set_value(40.0f);
    EXPECT_EQ(s->value(), 10.0f);
    s->set_value(-3.0f);
    EXPECT_EQ(s->value(), 1.0f);
    // The value changes to 6, yet 6 is absent from both lists checked below.
    s->set_value_without_notify(6.0f);
    EXPECT_EQ(s->value(), 6.0f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 10.0f, 1.0f}));
    EXPECT_EQ(take(), (std::vector<std::string>{"heard 4", "heard 10", "heard 1"}));
    // The track runs from x = 40 to 40 + 1000 = 1040, so this tap asks for the maximum and, coming
    // from 6, counts as a change.
    tap(1040, 930);  // the right end of the track
    EXPECT_EQ(s->value(), 10.0f);
    EXPECT_EQ(heard.back(), 10.0f);
}

TEST_F(UiTest, JoystickReadsExactlyZeroUntouchedAndFollowsThePointer) {
    auto* j = engine().find("Canvas/Stick")->get_component<Joystick>();
    EXPECT_EQ(j->horizontal(), 0.0f);
    EXPECT_EQ(j->vertical(), 0.0f);
    Input& in = engine().input();
    in.pointer_down(UiSystem::to_screen({540, 1300}));  // the centre
    frames(1);
    EXPECT_EQ(j->axes(), glm::vec2(0.0f));
    // The stick's rectangle is 400 wide around (540, 1300), giving a radius of 200. Moving up by
    // 200 lowers the y coordinate but must read as +1 on the vertical axis.
    in.pointer_move(UiSystem::to_screen({540, 1100}));  // straight up, at the radius
    frames(1);
    EXPECT_NEAR(j->vertical(), 1.0f, 1e-6f);
    EXPECT_NEAR(j->horizontal(), 0.0f, 1e-6f);
    in.pointer_move(UiSystem::to_screen({1000, 1300}));  // far right: length clamped to 1
    frames(1);
    EXPECT_NEAR(j->horizontal(), 1.0f, 1e-6f);
    // 15 pixels out of a radius of 200 is 0.075, below the dead zone of 0.1, so the result must be
    // exactly zero and not just small.
    in.pointer_move(UiSystem::to_screen({555, 1300}));  // inside the dead zone
    frames(1);
    EXPECT_EQ(j->axes(), glm::vec2(0.0f));
    in.pointer_up();
    frames(1);
    EXPECT_EQ(j->horizontal(), 0.0f);
    EXPECT_EQ(j->vertical(), 0.0f);
    // No frame runs between this and the check, so the joystick has to take device axes into
    // account at the moment it is read.
    in.set_device_axes(glm::vec2(0.0f, 2.0f));  // keys or a gamepad drive it too, clamped
    EXPECT_NEAR(j->vertical(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace cl::test
