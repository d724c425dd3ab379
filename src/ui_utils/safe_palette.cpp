#include "ui_utils/safe_palette.h"

#include "core/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace cl {

bool SafePalette::wanted(const Engine& engine) {
    const PrefsStore* prefs = engine.system<PrefsStore>();
    return prefs && prefs->get_int(keys::ColourBlindPalette, 0) == 1;
}

void SafePalette::set_wanted(Engine& engine, bool on) {
    if (PrefsStore* prefs = engine.system<PrefsStore>()) {
        prefs->set_int(keys::ColourBlindPalette, on ? 1 : 0);
        prefs->save();
    }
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
    apply(true);
}

// the setting can change while this is shown (the settings panel over a menu)
void SafePalette::update() {
    apply(false);
}

void SafePalette::apply(bool force) {
    const bool safe = wanted(engine());
    if (safe == safe_ && !force) return;
    safe_ = safe;
    const glm::vec4 c = safe ? safe_color : scene_color_;
    if (auto* img = game_object().get_component<Image>()) img->color = c;
    if (auto* l = game_object().get_component<Label>()) l->color = c;
}

}  // namespace cl
