#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace cl {

const std::string& AudioClip::name() const {
    static const std::string none;
    return data ? data->name : none;
}

AudioClip AudioClip::find(const std::string& name) {
    Engine* e = Engine::current_or_null();
    AudioSystem* sys = e ? e->system<AudioSystem>() : nullptr;
    if (!sys) return {};
    return AudioClip{sys->library().find(name)};
}

void FieldTraits<AudioClip>::read(const json& j, AudioClip& v, const FieldContext&) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) detail::expected("a clip name", j);
    const std::string name = j.get<std::string>();
    Engine* e = Engine::current_or_null();
    AudioSystem* sys = e ? e->system<AudioSystem>() : nullptr;
    if (!sys || !sys->library().has(name)) throw FieldError("no clip named '" + name + "'");
    try {
        v = AudioClip{sys->library().load(name)};
    } catch (const std::exception& ex) {
        throw FieldError(ex.what());
    }
}

json FieldTraits<AudioClip>::write(const AudioClip& v) { return v ? json(v.name()) : json(nullptr); }

}  // namespace cl
