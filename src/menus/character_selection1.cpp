/*
 * Claims the static instance if none is held and supplies the selection track for the shop's first
 * frame.
 */
#include "menus/character_selection1.h"

#include "audio/level_sounds.h"
#include "platform/scene/static_instance.h"

namespace cl {

void CharacterSelection1::awake() {
    claim_instance_if_none(instance, this);
}

void CharacterSelection1::first_frame_music() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayCharacterSelectionAudio(); });
}

}  // namespace cl
