/*
 * Shows the stored level choice as a label and returns to the main menu on request.
 */
#include "menus/chosen_level_screen.h"

#include "audio/drav_sound_manager.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/label.h"

namespace cl {

void ChosenLevelScreen::describe(Fields& f) {
    f.field("levelText", levelText);
    f.action("BackToMenu", &ChosenLevelScreen::BackToMenu);
}

// LevelNow counts from 0, so 0, or a key that was never set, reads "LEVEL 1" and 4 reads "LEVEL
// 5".
void ChosenLevelScreen::start() {
    if (Label* l = levelText.get())
        l->text = "LEVEL " + std::to_string(engine().require<PrefsStore>().get_int(keys::LevelNow, 0) + 1);
}

void ChosenLevelScreen::BackToMenu() {
    Drav_SoundManager::play_if_present("click");
    engine().scenes().load_scene("MainMenu");
}

}  // namespace cl
