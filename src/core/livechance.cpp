/*
 * Reads the count once at start, so a later change of "live" does not reach the label; a stored 1
 * shows as 2.
 */
#include "core/livechance.h"

#include <string>

#include "core/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/ui/label.h"

namespace cl {

void livechance::start() {
    GameObject* first = game_object().child(0);
    Label* label = first ? first->get_component<Label>() : nullptr;
    if (label) label->text = std::to_string(3 - engine().require<PrefsStore>().get_int(keys::live, 0));
}

}  // namespace cl
