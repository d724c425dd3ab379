/*
 * Switches an image's or label's colour between the scene's own and safe_color, following one
 * stored preference. awake() has to read the scene's colour before the first apply() overwrites
 * it. After that on_enable() applies the preference at each showing, and set_wanted() applies a
 * change to the objects the engine finds.
 */
#include "ui_utils/safe_palette.h"

#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace cl {

bool SafePalette::wanted(const Engine& engine) {
    const PrefsStore* prefs = engine.system<PrefsStore>();
    // With no store, or nothing stored yet, the palette is off.
    return prefs && prefs->get_int(keys::ColourBlindPalette, 0) == 1;
}

void SafePalette::set_wanted(Engine& engine, bool on) {
    PrefsStore* prefs = engine.system<PrefsStore>();
    if (!prefs) return;
    prefs->set_int(keys::ColourBlindPalette, on ? 1 : 0);
    prefs->save();
    for (SafePalette* p : engine.find_objects_of_type<SafePalette>()) p->apply();
}

void SafePalette::describe(Fields& f) {
    f.field("safe_color", safe_color);
}

void SafePalette::awake() {
    if (auto* img = game_object().get_component<Image>())
        scene_color_ = img->color;
    else if (auto* l = game_object().get_component<Label>())
        scene_color_ = l->color;
}

void SafePalette::on_enable() {
    apply();
}

void SafePalette::apply() {
    const glm::vec4 c = wanted(engine()) ? safe_color : scene_color_;
    if (auto* img = game_object().get_component<Image>()) img->color = c;
    if (auto* l = game_object().get_component<Label>()) l->color = c;
}

}  // namespace cl
