#pragma once

namespace cl {

class PrefsStore;

// The main menu's two switches, "Music" and "Sound": 1 = on, 0 = off; on until the player turns them off.
bool music_switched_on(const PrefsStore& prefs);
bool sound_switched_on(const PrefsStore& prefs);

}  // namespace cl
