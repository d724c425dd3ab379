/*
 * Finds the marble placed last and throws it by stepping frames until the bar's fill enters a
 * window; failures return as assertion results, so the calling test reports the reason.
 */
#include "levels/marbles/marbles_fixture.h"

#include "platform/scene/engine.h"
#include "platform/ui/image.h"

namespace cl::test {

GameObject& MarblesScene::marble() {
    if (GameObject* m = spawner().placed.get()) return *m;
    throw std::runtime_error("no marble has been placed");
}

::testing::AssertionResult MarblesScene::throw_at(float low, float high) {
    const bool ok = run_until(
        [&] {
            const float fill =
                bar().img ? bar().img->fill_amount() : -1.0f;  // taken on the bar's first frame
            // A frozen bar or a missing marble would turn the press into no throw at all, so both
            // are checked in the same frame as the fill.
            return !bar().stop && spawner().waiting_marble() && fill >= low && fill <= high;
        },
        5.0);
    if (!ok) return ::testing::AssertionFailure() << "the marker never swept into " << low << ".." << high;
    if (!press("barpwr.multicoins")) return ::testing::AssertionFailure() << "no throw button to press";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MarblesScene::throw_wide_and_wait() {
    if (auto r = throw_at(0.9f, 1.0f); !r) return r;
    // Held before the wait, because marble_ctr() looks up whichever marble was placed last.
    lvl5marblectr& thrown = marble_ctr();
    if (!run_until([&] { return thrown.onetime || spawner().lose; }, 8.0))
        return ::testing::AssertionFailure() << "the thrown marble never came to rest";
    return ::testing::AssertionSuccess();
}

}  // namespace cl::test
