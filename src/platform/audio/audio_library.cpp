/*
 * Maps clip names to files and loads each clip on first request, sharing one AudioClipData among
 * all who ask. The constructor reads only the list; load() fills an entry and find() turns its
 * exceptions into a log line and null. An entry with an empty path was made in code and cannot be
 * read again, so the methods that drop data skip it.
 */
#include "platform/audio/audio_library.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_file.h"
#include "platform/core/file_names.h"
#include "platform/log/log.h"

namespace cl {

AudioLibrary::AudioLibrary(const std::filesystem::path& dir) {
    const auto list = dir / "clips.json";
    std::ifstream in(list);
    if (!in) {
        log::error("audio: no clip list at audio/clips.json");
        return;
    }
    nlohmann::json j;
    try {
        in >> j;
    } catch (const std::exception& e) {
        log::error(std::string("audio/clips.json: ") + e.what());
        return;
    }
    if (!j.is_object()) {
        log::error("audio/clips.json: expected an object of clips by name");
        return;
    }
    // A bad item costs only its own clip; the rest of the list still loads.
    for (auto& [name, item] : j.items()) {
        const auto file = item.is_object() && item.contains("file") && item["file"].is_string()
                              ? item["file"].get<std::string>()
                              : std::string();
        // only plain file names inside the audio folder
        if (!is_plain_file_name(file)) {
            log::error("audio/clips.json: clip '" + name + "' needs a plain \"file\" name");
            continue;
        }
        entries_[name] = Entry{dir / file, nullptr};
    }
}

std::shared_ptr<AudioClipData> AudioLibrary::load(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) throw std::runtime_error("no clip named '" + name + "'");
    // If reading throws, data stays null, so the next request tries the file again.
    if (!it->second.data)
        it->second.data =
            std::make_shared<AudioClipData>(keep_samples_ ? read_audio_file(it->second.file, name)
                                                          : measure_audio_file(it->second.file, name));
    return it->second.data;
}

std::shared_ptr<AudioClipData> AudioLibrary::find(const std::string& name) {
    try {
        return load(name);
    } catch (const std::exception& e) {
        log::error(std::string("audio: ") + e.what());
        return nullptr;
    }
}

void AudioLibrary::add(std::shared_ptr<AudioClipData> clip) {
    if (!clip) return;
    // The name is copied first because the assignment below moves from `clip` before it looks up
    // the key. An existing entry of that name is replaced.
    const std::string name = clip->name;
    entries_[name] = Entry{{}, std::move(clip)};
}

void AudioLibrary::release_unused() {
    // a clip without samples costs next to nothing to keep
    for (auto& [name, e] : entries_)
        if (e.data && !e.file.empty() && e.data.use_count() == 1 && !e.data->samples.empty()) e.data.reset();
}

void AudioLibrary::set_keep_samples(bool keep) {
    // Measured clips are forgotten so that the next load() decodes them. Holders of the old data
    // keep it without samples, so the setting belongs before the first load.
    if (keep && !keep_samples_)
        for (auto& [name, e] : entries_)
            if (e.data && !e.file.empty() && e.data->samples.empty()) e.data.reset();
    keep_samples_ = keep;
}

std::size_t AudioLibrary::held_bytes() const {
    std::size_t n = 0;
    for (const auto& [name, e] : entries_)
        if (e.data) n += e.data->samples.size() * sizeof(std::int16_t);
    return n;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [n, e] : entries_) out.push_back(n);
    return out;
}

}  // namespace cl
