/*
 * Shows a one-time unlock panel and, on Ok, records the gift and starts the coin award.
 */
#include "menus/onenable_dialog.h"

#include "base/level_player.h"
#include "base/pref_keys.h"
#include "flow/level_coins.h"
#include "platform/anim/animator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void Onenable_Dialog::describe(Fields& f) {
    f.field("characterunlock_panel", characterunlock_panel).field("lvl2Playerctr", lvl2Playerctr);
    f.action("Ok", &Onenable_Dialog::Ok);
}

// A missing isfirsttime reads as 0, so the panel shows until Ok stores 1.
void Onenable_Dialog::on_enable() {
    if (GameObject* p = characterunlock_panel.get())
        p->set_active(engine().require<PrefsStore>().get_int(keys::isfirsttime, 0) == 0);
}

void Onenable_Dialog::Ok() {
    if (GameObject* p = characterunlock_panel.get()) p->set_active(false);
    PrefsStore& prefs = engine().require<PrefsStore>();
    prefs.set_int(keys::isfirsttime, 1);
    // Character 1 is selected as well as owned; the shop's LoadData reads the same ownership key.
    prefs.set_int(keys::SelectedCharacter, 1);
    prefs.set_int(keys::CharacterOwned(1), 1);
    // The unlock is saved before the coin award starts.
    prefs.save();
    start_level_coin_award(*this);
    if (LevelPlayer* p = lvl2Playerctr.get())
        if (Animator* a = p->win_cash_animator()) a->set_enabled(true);
}

}  // namespace cl
