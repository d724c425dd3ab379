#include "platform/scene/json_reader.h"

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
                    o[std::string(f.key)] = convert(f.value);  // a repeated key keeps the last, as nlohmann does
            return o;
        }
        case T::INT64: return scalar<std::int64_t>(e);
        case T::UINT64: return scalar<std::uint64_t>(e);
        case T::DOUBLE: return scalar<double>(e);
        case T::STRING: return std::string(scalar<std::string_view>(e));
        case T::BOOL: return scalar<bool>(e);
        case T::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

}  // namespace

bool parse_json_fast(const std::string& text, nlohmann::json& out, std::string& error) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text).get(root) == simdjson::SUCCESS) {
        out = convert(root);
        return true;
    }
    // the slow parser says where the text is wrong
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
        return false;
    }
}

}  // namespace cl
