#pragma once

namespace cl {

class Engine;
class PrefsStore;

// The fixed cycle of level slots: "level" runs 0..9 and starts again at 0 after the last.
inline constexpr int kLevelSlots = 10;

// the slot a stored "level" plays: a value from outside the cycle (another build's store, the debug
// key N) wraps into it, so no scene pick can land past the levels or before them
constexpr int level_slot(int stored) {
    const int r = stored % kLevelSlots;
    return r < 0 ? r + kLevelSlots : r;
}

// the slot after `slot`, wrapping after the last
constexpr int next_level_slot(int slot) {
    return level_slot(level_slot(slot) + 1);
}

// level_slot of the stored "level"
int stored_level_slot(const PrefsStore& prefs);

// Build index of slot 0 in the build list, until a shop says otherwise.
inline constexpr int kFirstLevelSceneIndex = 3;

// Build index of slot 0: the shop's designer value once a shop has woken in this engine, else the
// default above. The level flow reads it after the shop's scene is gone.
int first_level_scene_index(Engine& engine);
void remember_first_level_scene_index(Engine& engine, int build_index);

}  // namespace cl
