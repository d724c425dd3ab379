#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace cl {

// Deeper nesting than any file of ours has; beyond it a reader refuses the text instead of
// recursing until the stack runs out.
constexpr int kMaxJsonDepth = 128;

// Parses JSON text quickly (simdjson); on malformed or too deeply nested text returns false with
// parse_json's message.
bool parse_json_fast(const std::string& text, nlohmann::json& out, std::string& error);
// Parses JSON text nested at most kMaxJsonDepth deep; on failure returns false with the line, the
// column and the reason, never the text read (a settings file holds secrets).
bool parse_json(const std::string& text, nlohmann::json& out, std::string& error);
// The bytes of a regular file (a folder, a pipe or a device is refused rather than read); false when
// it cannot be read.
bool read_text_file(const std::filesystem::path& file, std::string& out);
// read_text_file, then parse_json; error says why without the file's name.
bool read_json_file(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// The value as one line of JSON; bytes that are not UTF-8 print as U+FFFD instead of throwing.
std::string json_text(const nlohmann::json& value, int indent = -1);

}  // namespace cl
