#pragma once
#include <string>

namespace cl {

// A name that stays inside the folder it is looked up in: not empty, not "." or "..", no slash or
// backslash, no control character. Names from asset files and settings are checked with it before use.
bool is_plain_file_name(const std::string& name);

}  // namespace cl
