/*
 * Describes a label's fields and turns floats into short text that still reads back as the same
 * float.
 */
#include "platform/ui/label.h"
#include <cmath>

#include <cstdio>
#include <cstdlib>

#include "platform/scene/fields.h"

namespace cl {

void Label::describe(Fields& f) {
    f.field("text", text)
        .field("font_size", font_size)
        .field("color", color)
        .field("align", align)
        .field("bold", bold)
        .field("outline", outline);
}

void Label::inspect(json& out) const {
    out["text"] = text;
}

std::string format_number(float v) {
    char buf[32];
    // whole numbers in plain decimals: the shortest %g of 30 would be "3e+01"
    if (std::abs(v) < 1e9f && v == std::trunc(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    // Adds digits until the text parses back to v: 9.5 fails with one digit and stops at two. Nine
    // significant digits are enough for any finite float, so the last pass is exact.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

}  // namespace cl
