/*
 * Reads files and turns JSON text into nlohmann values, reporting failures as a false result with
 * a short reason. The fast path parses with simdjson and copies the tree through convert; if
 * simdjson refuses the text, parse_json reads it again with nlohmann and settles both result and
 * message. Both paths bound the nesting by kMaxJsonDepth.
 */
#include "platform/scene/json_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <simdjson.h>

namespace cl {

namespace {

// the type was checked by the caller
template <class V>
V scalar(simdjson::dom::element e) {
    V v{};
    if (e.get(v) != simdjson::SUCCESS) return V{};
    return v;
}

// Recurses once per nesting level; the depth given to the parser in parse_json_fast bounds the
// stack used here.
nlohmann::json convert(simdjson::dom::element e) {
    using T = simdjson::dom::element_type;
    switch (e.type()) {
        case T::ARRAY: {
            nlohmann::json a = nlohmann::json::array();
            simdjson::dom::array arr;
            if (e.get(arr) == simdjson::SUCCESS)
                for (simdjson::dom::element x : arr) a.push_back(convert(x));
            return a;
        }
        case T::OBJECT: {
            nlohmann::json o = nlohmann::json::object();
            simdjson::dom::object obj;
            if (e.get(obj) == simdjson::SUCCESS)
                for (simdjson::dom::key_value_pair f : obj)
                    o[std::string(f.key)] =
                        convert(f.value);  // a repeated key keeps the last, as nlohmann does
            return o;
        }
        case T::INT64:
            return scalar<std::int64_t>(e);
        // simdjson reports this type only for integers above the signed range: 5 arrives as INT64,
        // 9223372036854775808 as UINT64.
        case T::UINT64:
            return scalar<std::uint64_t>(e);
        case T::DOUBLE:
            return scalar<double>(e);
        case T::STRING:
            return std::string(scalar<std::string_view>(e));
        case T::BOOL:
            return scalar<bool>(e);
        case T::NULL_VALUE:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

bool parse_json_fast(const std::string& text, nlohmann::json& out, std::string& error) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // too deep for the fast parser: the slow one below says so, as for any other fault
    if (parser.allocate(std::max<std::size_t>(text.size(), 64), kMaxJsonDepth) == simdjson::SUCCESS &&
        parser.parse(text).get(root) == simdjson::SUCCESS) {
        out = convert(root);
        return true;
    }
    // This can still succeed: an integer beyond 64 bits is refused by simdjson, while nlohmann
    // reads it as a double.
    return parse_json(text, out, error);
}

bool parse_json(const std::string& text, nlohmann::json& out, std::string& error) {
    struct TooDeep {};
    const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t,
                                                       nlohmann::json&) {
        // Throwing leaves the parse at once; returning false would only discard the value and
        // parse on.
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text, limit);
        return true;
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const nlohmann::json::parse_error& e) {
        // "... parse error at line L, column C: REASON; last read: 'TEXT'; expected ...": keep L, C, REASON
        std::string what = e.what();
        const auto at = what.find(" at line ");
        what = at == std::string::npos ? what.substr(what.find(' ') + 1) : what.substr(at + 4);
        if (const auto read = what.find("; last read:"); read != std::string::npos) what.resize(read);
        error = what;
    } catch (const nlohmann::json::out_of_range&) {
        // its message repeats the number as read
        error = "a number too large to hold";
    }
    // A throwing parse never reaches the assignment to out, so the caller's earlier value is
    // cleared here.
    out = nullptr;
    return false;
}

bool read_text_file(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    // The error_code form makes a missing file a plain false instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;  // in one go: byte by byte is slow for audio files
    bytes << in.rdbuf();
    out = std::move(bytes).str();
    // An empty file counts as read: inserting nothing sets the fail state on bytes, not on in.
    return !in.bad();
}

bool read_json_file(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!read_text_file(file, text)) {
        error = "cannot be read";
        return false;
    }
    return parse_json(text, out, error);
}

std::string json_text(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace cl
