/*
 * Turns the saved level into a build index, loads that scene and sets the stored "live" to 0.
 * Levels 0 to 9 map to build indices 1 to 10; a level outside that range loads index 1 and is
 * stored back as 0.
 */
#include "flow/boot/startmygame.h"

#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace cl {

int startmygame::build_index_for(int level, bool* resets_level) {
    // below 0 would load the boot scene's own index and restart the game
    const bool in_cycle = level >= 0 && level < kLevelSlots;
    if (resets_level) *resets_level = !in_cycle;
    return in_cycle ? level + 1 : 1;
}

void startmygame::start() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    bool reset = false;
    const int index = build_index_for(prefs.get_int(keys::level, 0), &reset);
    if (reset) prefs.set_int(keys::level, 0);
    engine().scenes().load_scene(index);
    prefs.set_int(keys::live, 0);
}

}  // namespace cl
