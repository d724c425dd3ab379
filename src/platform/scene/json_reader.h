#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace cl {

// Parses JSON text quickly (simdjson); on malformed text returns false with nlohmann's message,
// which names the line and column.
bool parse_json_fast(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace cl
