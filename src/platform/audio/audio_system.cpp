/*
 * Connects audio sources to the output's voices and keeps the summed loudness under a ceiling.
 * Each source holds the index of its entry, and an entry gets an output voice on the first play().
 * Calls that change playback first bring the output's clock up to date through catch_up(). Once a
 * frame late_frame() passes on changed source settings, clears entries whose source is gone and
 * recomputes the mix limit.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace cl {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output,
                         const std::filesystem::path& audio_dir)
    : engine_(engine),
      output_(std::move(output)),
      library_(audio_dir.empty() ? AudioLibrary() : AudioLibrary(audio_dir)) {
    // Must come before the first clip is loaded, as it decides whether the library decodes or only
    // measures.
    library_.set_keep_samples(output_->plays_sound());
    output_->advance_to(engine_.time().real);
}

AudioSystem::~AudioSystem() {
    for (Entry& e : entries_)
        if (e.voice >= 0) output_->release_voice(e.voice);
}

AudioSystem::Entry* AudioSystem::entry_of(const AudioSource& s) {
    // s.voice is an index into entries_, while Entry::voice is the output's own id. The comparison
    // with the stored source rejects an index that now belongs to another one.
    if (s.voice < 0 || s.voice >= static_cast<int>(entries_.size())) return nullptr;
    Entry& e = entries_[s.voice];
    return e.source.get() == &s ? &e : nullptr;
}

void AudioSystem::add(AudioSource& s) {
    if (entry_of(s)) return;
    // Emptied slots are reused and none are erased, since sources hold their indices.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].source && entries_[i].voice < 0) {
            entries_[i] = Entry{&s};
            s.voice = static_cast<int>(i);
            return;
        }
    entries_.push_back(Entry{&s});
    s.voice = static_cast<int>(entries_.size() - 1);
}

void AudioSystem::catch_up() {
    output_->advance_to(engine_.time().real);
}

namespace {
constexpr float kMixCeiling = 0.84f;  // -1.5 dBFS: under -1 dBFS with room for the resampler's overshoot
}

void AudioSystem::limit_mix(const Entry* starting) {
    // nothing to clip, and its clips carry no samples to measure
    if (!output_->plays_sound()) return;
    float worst = 0.0f;
    for (const Entry& e : entries_) {
        const AudioSource* s = e.source.get();
        if (!s || e.voice < 0 || !s->clip || e.gain <= 0.0f) continue;
        // A voice about to start is not playing yet, so it is passed in to be counted.
        if (&e != starting && !output_->is_playing(e.voice)) continue;
        worst += e.gain * s->clip.data->peak();
    }
    worst *= master_;
    // Assumes all peaks coincide. Two clips at gain 1 and peak 0.7 sum to 1.4, so the scale is
    // 0.84 / 1.4 = 0.6; at master 0.5 the sum is 0.7 and the scale stays 1.
    const float scale = worst > kMixCeiling ? kMixCeiling / worst : 1.0f;
    if (scale == mix_scale_) return;
    mix_scale_ = scale;
    output_->set_master_gain(master_ * mix_scale_);
}

void AudioSystem::sync(Entry& e, AudioSource& s, bool force) {
    const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    if (force || gain != e.gain) output_->set_gain(e.voice, e.gain = gain);
    if (force || s.pitch != e.pitch) output_->set_pitch(e.voice, e.pitch = s.pitch);
    if (force || s.loop != e.loop) output_->set_loop(e.voice, e.loop = s.loop);
}

void AudioSystem::play(AudioSource& s) {
    add(s);
    // Looked up after add(), which may grow the vector and move its entries.
    Entry* e = entry_of(s);
    if (!e || !s.clip) return;
    catch_up();
    if (e->voice < 0) e->voice = output_->create_voice();
    // sync() stores the gain that limit_mix() reads, and the mix is lowered before the clip
    // starts, so its opening is already within the ceiling.
    sync(*e, s, true);
    limit_mix(e);
    output_->play(e->voice, s.clip.data, s.loop);
}

void AudioSystem::stop(AudioSource& s) {
    if (Entry* e = entry_of(s); e && e->voice >= 0) {
        catch_up();
        output_->stop(e->voice);
    }
}
void AudioSystem::pause(AudioSource& s) {
    if (Entry* e = entry_of(s); e && e->voice >= 0) {
        catch_up();
        output_->pause(e->voice);
    }
}
void AudioSystem::unpause(AudioSource& s) {
    if (Entry* e = entry_of(s); e && e->voice >= 0) {
        catch_up();
        // A paused voice does not count as playing, so it is passed in as a starting one.
        limit_mix(e);
        output_->unpause(e->voice);
    }
}
bool AudioSystem::is_playing(const AudioSource& s) const {
    const Entry* e = const_cast<AudioSystem*>(this)->entry_of(s);
    return e && e->voice >= 0 && output_->is_playing(e->voice);
}
float AudioSystem::time(const AudioSource& s) const {
    const Entry* e = const_cast<AudioSystem*>(this)->entry_of(s);
    return e && e->voice >= 0 ? output_->time(e->voice) : 0.0f;
}

void AudioSystem::release(AudioSource& s) {
    Entry* e = entry_of(s);
    if (!e) return;
    if (e->voice >= 0) output_->release_voice(e->voice);
    *e = Entry{};
    // With the index cleared, a second release() finds no entry and returns.
    s.voice = -1;
}

void AudioSystem::set_master_volume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    // Needed even though limit_mix() follows: that returns early when the scale is unchanged, and
    // the new volume would not reach the output.
    output_->set_master_gain(master_ * mix_scale_);
    limit_mix();
}

void AudioSystem::late_frame(float, float) {
    catch_up();
    for (Entry& e : entries_) {
        AudioSource* s = e.source.get();
        if (!s) {
            // its component is gone without a goodbye
            if (e.voice >= 0) output_->release_voice(e.voice);
            e = Entry{};
            continue;
        }
        if (e.voice >= 0) sync(e, *s, false);
    }
    // Runs after the sweep and the syncs so that it sees current gains, and raises the scale again
    // once loud clips have ended.
    limit_mix();
}

void AudioSystem::scene_loaded() {
    library_.release_unused();
    output_->release_unused();
}

void AudioSystem::object_destroyed(GameObject& o) {
    for (AudioSource* s : o.get_components<AudioSource>()) release(*s);
}

}  // namespace cl
