/*
 * Reads the saved level as a slot, and keeps the first level's build index in one variable shared
 * by the whole process.
 */
#include "core/level_slots.h"

#include "core/pref_keys.h"
#include "platform/prefs/prefs_store.h"

namespace cl {

namespace {
int first_level_index = 3;
}

int stored_level_slot(const PrefsStore& prefs) {
    return level_slot(prefs.get_int(keys::level, 0));
}

int first_level_scene_index() {
    return first_level_index;
}

void remember_first_level_scene_index(int build_index) {
    first_level_index = build_index;
}

}  // namespace cl
