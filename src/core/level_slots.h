#pragma once

namespace cl {

// The fixed cycle of level slots: "level" runs 0..9 and starts again at 0 after the last.
inline constexpr int kLevelSlots = 10;

// the slot after `slot`, wrapping after the last
constexpr int next_level_slot(int slot) {
    return slot + 1 >= kLevelSlots ? 0 : slot + 1;
}

// Build index of slot 0. The shop's designer value once a shop has woken in this run, else 3: the level
// flow reads it after the shop's scene is gone.
int first_level_scene_index();
void remember_first_level_scene_index(int build_index);

}  // namespace cl
