/*
 * Answers whether music and sound are on from stored preferences: only 0 means off, the fallback 1
 * on.
 */
#include "audio/audio_switches.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"

namespace cl {

bool music_switched_on(const PrefsStore& prefs) {
    return prefs.get_int(keys::Music, 1) != 0;
}
bool sound_switched_on(const PrefsStore& prefs) {
    return prefs.get_int(keys::Sound, 1) != 0;
}

}  // namespace cl
