/*
 * Polls another object's active state in each late update, and changes the text and plays a clip
 * when it differs from the state last shown. Enabling forgets that state, so the next look
 * rewrites the text without a sound.
 */
#include "ui_utils/state_cue.h"

#include "audio/drav_sound_manager.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/label.h"

namespace cl {

void StateCue::describe(Fields& f) {
    f.field("watch", watch)
        .field("label", label)
        .field("shown_text", shown_text)
        .field("hidden_text", hidden_text)
        .field("shown_clip", shown_clip)
        .field("hidden_clip", hidden_clip);
}

// coming back into view says the state again, silently: only a change seen on screen is heard
void StateCue::on_enable() {
    last_ = -1;
}

void StateCue::late_update() {
    // An unset watch counts as hidden.
    const bool shown = watch && watch->active_in_hierarchy();
    if (last_ == static_cast<int>(shown)) return;
    show(shown, last_ != -1);
}

void StateCue::show(bool shown, bool with_sound) {
    last_ = shown ? 1 : 0;
    if (label) label->text = shown ? shown_text : hidden_text;
    const std::string& clip = shown ? shown_clip : hidden_clip;
    // An empty clip name keeps that state silent.
    if (with_sound && !clip.empty()) Drav_SoundManager::play_if_present(clip);
}

}  // namespace cl
