#include "audio/audio_switches.h"

#include "platform/prefs/prefs_store.h"

namespace cl {

bool music_switched_on(const PrefsStore& prefs) {
    return prefs.get_int("Music", 1) != 0;
}
bool sound_switched_on(const PrefsStore& prefs) {
    return prefs.get_int("Sound", 1) != 0;
}

}  // namespace cl
