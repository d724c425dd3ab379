/*
 * Reads the key once at start, counting any nonzero value as on. A later change to the key does
 * not swap the two objects by itself.
 */
#include "menus/stored_switch.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void StoredSwitch::describe(Fields& f) {
    f.field("key", key).field("onObject", onObject).field("offObject", offObject);
}

void StoredSwitch::start() {
    const bool on = engine().require<PrefsStore>().get_int(key, 1) != 0;
    if (GameObject* o = onObject.get()) o->set_active(on);
    if (GameObject* o = offObject.get()) o->set_active(!on);
}

}  // namespace cl
