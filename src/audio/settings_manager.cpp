/*
 * Ties two sliders to the stored volumes: start loads each value and then listens, and on_destroy
 * stops listening. The two handlers differ in how a change reaches the sound. Music needs only the
 * stored value, because LevelSounds reads it every frame, while effects must be told to recompute.
 */
#include "audio/settings_manager.h"

#include "audio/drav_sound_manager.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/slider.h"

namespace cl {

void SettingsManager::describe(Fields& f) {
    f.field("volumeSlider", volumeSlider).field("musicSlider", musicSlider);
    f.action("SaveVolume", &SettingsManager::SaveVolume).action("SetVolume", &SettingsManager::SetVolume);
}

void SettingsManager::start() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    // The handlers hold a Ref rather than this, and check it before each call in case the panel is
    // gone while a slider lives on.
    Ref<SettingsManager> self(this);
    // the stored values go in before the handlers listen, so opening the panel writes nothing
    if (Slider* s = volumeSlider.get()) {
        s->set_value(prefs.get_float(keys::GameVolume, 1.0f));
        s->add_listener([self](float v) {
            if (auto* m = self.get()) m->SaveVolume(v);
        });
    }
    if (Slider* s = musicSlider.get()) {
        s->set_value(prefs.get_float(keys::MusicVolume, 1.0f));
        s->add_listener([self](float v) {
            if (auto* m = self.get()) m->SetVolume(v);
        });
    }
}

void SettingsManager::on_destroy() {
    if (Slider* s = volumeSlider.get()) s->remove_all_listeners();
    if (Slider* s = musicSlider.get()) s->remove_all_listeners();
}

void SettingsManager::SaveVolume(float value) {
    engine().require<PrefsStore>().set_float(keys::GameVolume, value);
}

void SettingsManager::SetVolume(float value) {
    engine().require<PrefsStore>().set_float(keys::MusicVolume, value);
    // The store must be written first, because UpdateVolume reads the new value back from it.
    if (auto* s = Drav_SoundManager::instance.get()) s->UpdateVolume();
}

}  // namespace cl
