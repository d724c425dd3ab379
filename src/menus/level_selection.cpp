/*
 * Opens or locks the level buttons from the stored progress and starts the picked level. on_enable
 * works out the state again when the list is shown and gives each open button a click action that
 * calls PlayLevel with its position. PlayLevel passes the choice on through the LevelNow pref.
 */
#include "menus/level_selection.h"

#include "audio/drav_sound_manager.h"
#include "base/notice.h"
#include "base/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/button.h"

namespace cl {

void LevelSelection::describe(Fields& f) {
    f.field("levelsParent", levelsParent);
    f.action("PlayLevel", &LevelSelection::PlayLevel).action("ShowLocked", &LevelSelection::ShowLocked);
}

void LevelSelection::on_enable() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    if (!prefs.has_key(keys::LevelsPlayed)) prefs.set_int(keys::LevelsPlayed, 0);
    GameObject* parent = levelsParent.get();
    if (!parent) return;
    const int unlocked = prefs.get_int(keys::LevelsPlayed, 0);
    for (int i = 0; i < parent->child_count(); ++i) {
        // A child without a Button is skipped but still uses up a level number, since i counts
        // children.
        Button* button = parent->child(i)->get_component<Button>();
        if (!button) continue;
        // the lock over a locked level takes its taps and says why nothing happens
        if (GameObject* lock = parent->child(i)->find_child("Lock")) lock->set_active(unlocked < i);
        // With LevelsPlayed at 2, children 0, 1 and 2 open and 3 onwards stay locked.
        if (unlocked < i) {
            button->set_enabled(false);
            button->interactable = false;
        } else {
            button->set_enabled(true);
            // showing the list again must not stack a second click action
            button->remove_all_listeners();
            // The action captures a Ref and checks it at click time, so it runs only if this
            // component can still be reached.
            Ref<LevelSelection> self(this);
            button->add_listener([self, i] {
                if (auto* s = self.get()) s->PlayLevel(i);
            });
        }
    }
}

void LevelSelection::PlayLevel(int levelNumber) {
    PrefsStore& prefs = engine().require<PrefsStore>();
    // Stored before the load because every level number opens the same scene and only this key
    // tells them apart.
    prefs.set_int(keys::LevelNow, levelNumber);
    engine().scenes().load_scene_async("L3 City");
    log::info("Selected level number is " + std::to_string(prefs.get_int(keys::LevelNow, 0)));
}

void LevelSelection::ShowLocked() {
    Drav_SoundManager::play_if_present("click");
    Notice::show_if_present(engine(), "Locked: win the levels before it");
}

}  // namespace cl
