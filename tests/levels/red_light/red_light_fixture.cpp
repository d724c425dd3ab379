/*
 * Plays the level from outside, through its buttons and joystick: first from the start button into
 * the run, then to the finish line or a loss.
 */
#include "levels/red_light/red_light_fixture.h"

namespace cl::test {

::testing::AssertionResult RedLightScene::start_play() {
    if (!press("UiManager.btnstart")) return ::testing::AssertionFailure() << "no start button";
    // On later levels play may begin without the guide, so either state ends the wait.
    if (!run_until([&] { return player().GmRun || shown(ui().level1Guide); }, 15.0))
        return ::testing::AssertionFailure() << "neither play nor the level-1 guide after the intro";
    if (!player().GmRun && !press("UiManager.disable_level1Guide"))
        return ::testing::AssertionFailure() << "the level-1 guide cannot be tapped";
    if (!player().GmRun) return ::testing::AssertionFailure() << "the player does not run";
    return ::testing::AssertionSuccess();
}

bool RedLightScene::play_carefully(double max_seconds) {
    const bool ok = run_until(
        [&] {
            if (player().win || player().die) return true;
            // The stick is let go with 0.25 s of song left, so the player has stopped when the
            // look begins.
            const bool safe = !doll().animcor && !doll().startturn && doll().mytimer > 0.25f;
            joystick(0.0f, safe ? 1.0f : 0.0f);
            return false;
        },
        max_seconds);
    joystick(0.0f, 0.0f);
    return ok && player().win;
}

}  // namespace cl::test
