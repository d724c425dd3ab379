/*
 * Writes the stored coin count into a label when the component is enabled and again at start.
 */
#include "menus/coins_manager.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"
#include "platform/ui/label.h"

namespace cl {

void CoinsManager::describe(Fields& f) {
    f.field("coinstext", coinstext);
}

void CoinsManager::awake() {
    claim_instance_if_none(instance, this);
}
void CoinsManager::on_enable() {
    show_wallet();
}
void CoinsManager::start() {
    show_wallet();
}

// A missing key shows 0. The text is not refreshed in between, so a later change appears at the
// next enable.
void CoinsManager::show_wallet() {
    if (Label* l = coinstext.get())
        l->text = std::to_string(engine().require<PrefsStore>().get_int(keys::PlayerCoins, 0));
}

}  // namespace cl
