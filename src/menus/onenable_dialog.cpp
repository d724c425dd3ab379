#include "menus/onenable_dialog.h"

#include "core/level_coins.h"
#include "platform/anim/animator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
// The arena player's win-cash animator, reached by its declared field so that this dialog does not
// depend on the arena level's code.
Animator* win_cash_animator(GameObject* player) {
    if (!player) return nullptr;
    for (auto& c : player->components()) {
        if (!c->alive() || std::string(c->type_name()) != "Drav_L2_PlayerCont") continue;
        Fields f(c.get());
        c->describe(f);
        const Fields::Entry* e = f.find("WinCashAnimImg");
        if (e && e->codec == &codec_for<Ref<Animator>>()) return static_cast<Ref<Animator>*>(e->ptr)->get();
    }
    return nullptr;
}
}  // namespace

void Onenable_Dialog::describe(Fields& f) {
    f.field("characterunlock_panel", characterunlock_panel).field("lvl2Playerctr", lvl2Playerctr);
    f.action("Ok", &Onenable_Dialog::Ok);
}

void Onenable_Dialog::on_enable() {
    if (GameObject* p = characterunlock_panel.get()) p->set_active(engine().require<PrefsStore>().get_int("isfirsttime", 0) == 0);
}

void Onenable_Dialog::Ok() {
    if (GameObject* p = characterunlock_panel.get()) p->set_active(false);
    PrefsStore& prefs = engine().require<PrefsStore>();
    prefs.set_int("isfirsttime", 1);
    prefs.set_int("SelectedCharacter", 1);
    prefs.set_int("CharacterOwned_1", 1);
    prefs.save();
    start_level_coin_award(*this);
    if (Animator* a = win_cash_animator(lvl2Playerctr.get())) a->set_enabled(true);
}

}  // namespace cl
