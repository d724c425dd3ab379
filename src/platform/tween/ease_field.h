#pragma once
#include <string>

#include "platform/scene/fields.h"
#include "platform/tween/tween.h"

namespace cl {

// the ease's name as scene files write it ("Linear", "OutQuad", "InOutBack", ...); empty when unknown
const char* ease_name(Ease e);
// false when the name is not an ease
bool ease_from_name(const std::string& name, Ease& out);

// an ease field is its name in scene files
template <>
struct FieldTraits<Ease> {
    static void read(const json& j, Ease& v, const FieldContext&) {
        if (!j.is_string() || !ease_from_name(j.get<std::string>(), v)) detail::expected("an ease name", j);
    }
    static json write(const Ease& v) { return ease_name(v); }
    static void copy(const Ease& s, Ease& d, const FieldContext&) { d = s; }
};

}  // namespace cl
