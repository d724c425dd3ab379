/*
 * Shows a timed message by switching its own object on, then off again from update.
 */
#include "base/notice.h"

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/label.h"

namespace cl {

void Notice::describe(Fields& f) {
    f.field("text", text).field("seconds", seconds);
}

void Notice::Show(const std::string& message) {
    if (Label* l = text.get()) l->text = message;
    // A new message during an old one replaces its text and restarts the full time.
    hide_at_ = Time::real_time() + seconds;
    game_object().set_active(true);
}

void Notice::show_if_present(Engine& engine, const std::string& message) {
    // The true makes the search include inactive objects, which a hidden notice is.
    if (auto* n = engine.find_object_of_type<Notice>(true)) n->Show(message);
}

void Notice::update() {
    if (Time::real_time() < hide_at_) return;
    if (Label* l = text.get()) l->text.clear();
    game_object().set_active(false);
}

}  // namespace cl
