// A scripted gamepad (SDL's virtual joystick) drives the on-screen joystick and presses buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/window/input_devices.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Builds a canvas with one on-screen joystick and one button and attaches a virtual pad. Tests set
// axes or buttons on the pad and then call pump(), since a change reaches the scene only through
// it.
class GamepadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load_json(R"({"objects": [{"name": "Canvas", "rect": [0, 0, 1080, 1920],
            "components": [{"type": "Canvas"}], "children": [
              {"name": "Stick", "rect": [100, 1400, 300, 300], "components": [{"type": "Joystick"}]},
              {"name": "Go", "rect": [600, 1500, 300, 150], "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
        devices_ = std::make_unique<InputDevices>(engine(), nullptr);
        // The pad has 6 axes, 15 buttons and no hats.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        pump();
    }
    void TearDown() override {
        // SetUp may have stopped at a failed ASSERT, which leaves no pad to close.
        if (pad_) {
            // Detaching takes a device index, which can shift as devices come and go. The instance
            // id stays the same, so it is read before closing and used to find the index.
            const int id = SDL_JoystickInstanceID(pad_);
            SDL_JoystickClose(pad_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        // The devices were built on the engine and must go before the base class tears it down.
        devices_.reset();
        EngineTest::TearDown();
    }
    void pump() {
        // The order matters: SDL first turns the pad's state into events, the devices take them
        // in, and the frame then lets the scene react.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices_->handle(e);
        devices_->update();
        frames(1);
    }
    std::unique_ptr<InputDevices> devices_;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadTest, LeftStickMovesTheJoystickAndLettingGoStopsIt) {
    ASSERT_EQ(devices_->gamepad_count(), 1);
    auto* stick = engine().find_object_of_type<Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));

    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0);
    pump();
    EXPECT_NEAR(stick->horizontal(), 1.0f, 0.01f);
    EXPECT_NEAR(stick->vertical(), 0.0f, 0.01f);

    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // SDL's y axis grows downwards, so the lowest value has to read as +1 on the on-screen stick.
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
    pump();
    EXPECT_NEAR(stick->vertical(), 1.0f, 0.01f);

    // a small drift inside the dead zone reads exactly zero
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 3000);
    pump();
    // 3000 is about 0.09 of full travel. The comparison is exact because drift must not leave even
    // a small movement.
    EXPECT_EQ(stick->axes(), glm::vec2(0.0f));
    EXPECT_FALSE(engine().input().device_axes().has_value());
}

TEST_F(GamepadTest, ButtonAPressesTheFocusedButton) {
    auto* go = engine().find_object_of_type<Button>();
    ASSERT_NE(go, nullptr);
    int clicks = 0;
    go->add_listener([&] { ++clicks; });
    // Nothing has been pressed yet: the scene's single button has focus from the start.
    EXPECT_EQ(devices_->focused(), go);
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    // Press and release together make one click, not one for each pump.
    EXPECT_EQ(clicks, 1);
    go->interactable = false;  // a disabled button is not pressed
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GamepadTest, ButtonsReadAsKeysAndANeverPressesPause) {
    auto* go = engine().find_object_of_type<Button>();
    ASSERT_NE(go, nullptr);
    go->on_click = {"UiManager.Pause_Game"};
    int clicks = 0;
    // Counts clicks on the focused button, whose on_click names the pause call, so the total must
    // stay zero through all the presses below.
    go->add_listener([&] { ++clicks; });
    struct Case {
        SDL_GameControllerButton button;
        const char* key;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, "pad_a"}, Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad_left"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad_right"},
          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad_lb"},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad_rb"}}) {
        SCOPED_TRACE(c.key);
        SDL_JoystickSetVirtualButton(pad_, c.button, 1);
        pump();
        EXPECT_TRUE(engine().input().get_key(c.key));
        // Releasing before the next case keeps each key check independent, and shows that the key
        // does not stay down.
        SDL_JoystickSetVirtualButton(pad_, c.button, 0);
        pump();
        EXPECT_FALSE(engine().input().get_key(c.key));
    }
    EXPECT_EQ(clicks, 0) << "A pushed the level's own tap, not the pause button";
}

}  // namespace
}  // namespace cl::test
