/*
 * Picks a random texture name at start, stores its index in the prefs and puts the name on an
 * image.
 */
#include "menus/random_sprite_assigner.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/image.h"

namespace cl {

void RandomSpriteAssigner::describe(Fields& f) {
    f.field("sprites", sprites).field("spriteRenderer", spriteRenderer);
}

void RandomSpriteAssigner::start() {
    Image* image = spriteRenderer.get();
    // With no sprites or no image, nothing is drawn and RandomNumber keeps its earlier value.
    if (sprites.empty() || !image) return;
    const int a = engine().random().range(0, static_cast<int>(sprites.size()));
    engine().require<PrefsStore>().set_int(keys::RandomNumber, a);
    image->sprite = sprites[static_cast<std::size_t>(a)];
}

}  // namespace cl
