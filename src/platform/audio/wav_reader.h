#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"

namespace cl {

// Reads a RIFF/WAVE file of 16-bit PCM samples (stereo is mixed down to mono).
// Throws std::runtime_error naming the file and what is wrong with it.
AudioClipData read_wav(const std::filesystem::path& file, const std::string& clip_name);
// The same from bytes in memory; `what` names the source in errors.
AudioClipData read_wav_bytes(const std::vector<std::uint8_t>& bytes, const std::string& clip_name,
                             const std::string& what);

}  // namespace cl
