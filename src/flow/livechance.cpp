/*
 * Reads the stored retry count once, at start, so a later change shows only when a new instance
 * starts.
 */
#include "flow/livechance.h"

#include <string>

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/label.h"

namespace cl {

void livechance::describe(Fields& f) {
    f.field("retryLabel", retryLabel).field("moveOnText", moveOnText);
}

void livechance::start() {
    // btn_retry moves on to the next slot once "live" reaches 3
    const int retries_left = 2 - engine().require<PrefsStore>().get_int(keys::live, 0);
    GameObject* first = game_object().child(0);
    Label* label = first ? first->get_component<Label>() : nullptr;
    // With "live" at 0 this shows 2 and at 1 it shows 1; at 2 it shows 0 and the retry label
    // changes too.
    if (label) label->text = std::to_string(retries_left);
    if (retries_left <= 0 && retryLabel) retryLabel->text = moveOnText;
}

}  // namespace cl
