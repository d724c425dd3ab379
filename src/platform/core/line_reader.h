#pragma once
#include <cstddef>
#include <istream>
#include <string>

namespace cl {

enum class LineRead { Line, End, TooLong, Failed };

// Reads one line of at most max_bytes into `line`, without its "\n" or "\r\n". End when nothing is left;
// TooLong as soon as the line passes max_bytes (what was read of it is dropped, so memory stays bounded);
// Failed when the stream reports a read error. A last line without "\n" is a Line.
LineRead read_line(std::istream& in, std::string& line, std::size_t max_bytes);

}  // namespace cl
