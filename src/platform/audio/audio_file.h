#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"

namespace cl {

// Reads a sound file into mono 16-bit samples: WAV (through SDL's loader, any format it knows) or Ogg Vorbis
// (stb_vorbis); stereo is mixed down. Throws std::runtime_error naming the file and what is wrong with it.
AudioClipData read_audio_file(const std::filesystem::path& file, const std::string& clip_name);
// The same from bytes in memory; `what` names the source in errors.
AudioClipData decode_audio(const std::vector<std::uint8_t>& bytes, const std::string& clip_name,
                           const std::string& what);

// The clip's rate and length without its samples (an Ogg stream is not decoded): for an output that only
// keeps time. Throws as read_audio_file does.
AudioClipData measure_audio_file(const std::filesystem::path& file, const std::string& clip_name);
AudioClipData measure_audio(const std::vector<std::uint8_t>& bytes, const std::string& clip_name,
                            const std::string& what);

}  // namespace cl
