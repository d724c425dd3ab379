#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"

namespace cl {

// The clips a run can play, by name: assets/audio/clips.json names each clip's file (WAV or Ogg Vorbis), read
// the first time the clip is asked for.
class AudioLibrary {
public:
    AudioLibrary() = default;
    // reads dir/clips.json; a missing or broken list logs an error and leaves the library empty
    explicit AudioLibrary(const std::filesystem::path& dir);

    bool has(const std::string& name) const { return entries_.count(name) > 0; }
    // the clip, loading it on first use; throws std::runtime_error when unknown or unreadable
    std::shared_ptr<AudioClipData> load(const std::string& name);
    // the clip, or nullptr (with an error logged) when it cannot be had
    std::shared_ptr<AudioClipData> find(const std::string& name);
    // a clip made in code, under its own name
    void add(std::shared_ptr<AudioClipData> clip);
    std::vector<std::string> names() const;
    // An output that plays nothing needs a clip's length only: the library then measures each file once
    // without decoding it and holds no samples (a headless run would otherwise decode all the music)
    void set_keep_samples(bool keep);
    bool keeps_samples() const { return keep_samples_; }
    // forgets the samples of clips read from files that nobody else holds now (read again when next asked
    // for); clips made in code stay
    void release_unused();
    // bytes of samples held now
    std::size_t held_bytes() const;

private:
    struct Entry {
        std::filesystem::path file;
        std::shared_ptr<AudioClipData> data;
    };
    std::map<std::string, Entry> entries_;
    bool keep_samples_ = true;
};

}  // namespace cl
