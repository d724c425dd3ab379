/*
 * Scans a name byte by byte; the unsigned cast lets UTF-8 bytes from 0x80 up pass.
 */
#include "platform/core/file_names.h"

namespace cl {

bool is_plain_file_name(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    for (char c : s)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace cl
