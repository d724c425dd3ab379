#pragma once
#include <string>

#include "platform/scene/fields.h"
#include "platform/tween/tween.h"

namespace cl {

// The ease's name as scene files write it ("OutQuad", "InOutSine", ...)
const char* ease_name(Ease e);
// false when no ease has that name
bool ease_from_name(const std::string& name, Ease& out);

// a designer-set ease is its name in the scene file
template <>
struct FieldTraits<Ease> {
    static void read(const json& j, Ease& v, const FieldContext&) {
        if (!j.is_string() || !ease_from_name(j.get<std::string>(), v))
            detail::expected("an ease name (\"OutQuad\", ...)", j);
    }
    static json write(const Ease& v) { return ease_name(v); }
    static void copy(const Ease& s, Ease& d, const FieldContext&) { d = s; }
};

}  // namespace cl
