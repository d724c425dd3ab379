/*
 * Turns clip names into shared sample data through the running engine's library, and measures a
 * clip's peak. AudioClip::find yields an empty clip when the lookup fails, while reading a scene
 * field throws a FieldError, so a bad name surfaces at load. A null field is valid and means no
 * clip.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {

// the engine's library, or (an engine without the audio system, e.g. a scene check) one read from its assets
AudioLibrary* library_of(Engine* e) {
    if (!e) return nullptr;
    if (auto* sys = e->system<AudioSystem>()) return &sys->library();
    const auto& assets = e->config().assets_dir;
    if (assets.empty()) return nullptr;
    // One library per assets folder, kept until the program ends, so repeated lookups reuse the
    // clips already decoded.
    static std::map<std::filesystem::path, std::unique_ptr<AudioLibrary>> standalone;
    auto& lib = standalone[assets];
    if (!lib) lib = std::make_unique<AudioLibrary>(assets / "audio");
    return lib.get();
}

}  // namespace

float AudioClipData::peak() const {
    // A negative peak_ means not measured yet. The result is kept, so samples changed afterwards
    // are not counted.
    if (peak_ < 0.0f) {
        int loudest = 0;
        // The magnitude of the lowest sample, 32768, does not fit 16 bits, hence int. Dividing by
        // it keeps the peak within 0 to 1: 16384 gives 0.5.
        for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        peak_ = static_cast<float>(loudest) / 32768.0f;
    }
    return peak_;
}

const std::string& AudioClip::name() const {
    // Static, so the returned reference stays valid for a clip without data.
    static const std::string none;
    return data ? data->name : none;
}

AudioClip AudioClip::find(const std::string& name) {
    AudioLibrary* lib = library_of(Engine::current_or_null());
    return lib ? AudioClip{lib->find(name)} : AudioClip{};
}

void FieldTraits<AudioClip>::read(const json& j, AudioClip& v, const FieldContext&) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) detail::expected("a clip name", j);
    const std::string name = j.get<std::string>();
    AudioLibrary* lib = library_of(Engine::current_or_null());
    if (!lib || !lib->has(name)) throw FieldError("no clip named '" + name + "'");
    try {
        v = AudioClip{lib->load(name)};
    } catch (const std::exception& ex) {
        throw FieldError(ex.what());
    }
}

json FieldTraits<AudioClip>::write(const AudioClip& v) {
    return v ? json(v.name()) : json(nullptr);
}

}  // namespace cl
