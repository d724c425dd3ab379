/*
 * Keeps the level slot and first scene index that the level flow reads.
 */
#include "base/level_slots.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
struct FirstLevel {
    int build_index = kFirstLevelSceneIndex;
};
}  // namespace

int stored_level_slot(const PrefsStore& prefs) {
    // A missing level counts as 0; stored 13 gives slot 3, and -1 gives 9.
    return level_slot(prefs.get_int(keys::level, 0));
}

int first_level_scene_index(Engine& engine) {
    return engine.run_state<FirstLevel>().build_index;
}

void remember_first_level_scene_index(Engine& engine, int build_index) {
    engine.run_state<FirstLevel>().build_index = build_index;
}

}  // namespace cl
