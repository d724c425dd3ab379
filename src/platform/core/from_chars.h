#pragma once
#include <charconv>
#include <string>
#include <system_error>
#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdlib>
#endif

namespace cl {

// std::from_chars of a double. libc++ before 16 (Emscripten's) has none: there strtod reads it, held to
// what from_chars takes (no leading space or '+', no hexadecimal prefix).
inline std::from_chars_result from_chars_double(const char* first, const char* last, double& out) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, out);
#else
    const std::string text(first, last);
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool hex = text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x';
    if (text.size() == sign || text[sign] == '+' || std::isspace(static_cast<unsigned char>(text[sign])) ||
        hex)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = v;
    return {stop, std::errc{}};
#endif
}

}  // namespace cl
