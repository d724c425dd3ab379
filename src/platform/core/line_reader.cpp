/*
 * Reads a line byte by byte from the stream's buffer, checking the limit before each byte is
 * stored. It sets the eof and bad bits itself, as sbumpc() does not.
 */
#include "platform/core/line_reader.h"

namespace cl {

LineRead read_line(std::istream& in, std::string& line, std::size_t max_bytes) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf || !in.good()) return in.bad() ? LineRead::Failed : LineRead::End;
    using Traits = std::istream::traits_type;
    bool any = false;
    for (;;) {
        Traits::int_type c;
        try {
            c = buf->sbumpc();
        } catch (...) {
            in.setstate(std::ios::badbit);
            return LineRead::Failed;
        }
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') break;
        if (line.size() >= max_bytes) {
            line.clear();
            line.shrink_to_fit();
            return LineRead::TooLong;
        }
        line.push_back(Traits::to_char_type(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line and the end both leave no text: a lone "\n" gives Line, no bytes at all give
    // End.
    return any ? LineRead::Line : LineRead::End;
}

}  // namespace cl
