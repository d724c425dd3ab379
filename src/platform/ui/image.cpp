/*
 * Holds an image's settings and checks them; no drawing happens here. The fill amount stays in
 * range because both ways in, the setter and the field reader, clamp it.
 */
#include "platform/ui/image.h"

#include "platform/core/file_names.h"
#include "platform/core/math.h"
#include "platform/scene/fields.h"

namespace cl {

// Lets the fill amount be described like a plain number: a 1.4 read from JSON is stored as 1.
// Copying needs no clamp, since its source was clamped when it was set.
template <>
struct FieldTraits<UnitFloat> {
    static void read(const json& j, UnitFloat& v, const FieldContext& ctx) {
        float f = 0.0f;
        FieldTraits<float>::read(j, f, ctx);
        v.value = clamp01(f);
    }
    static json write(const UnitFloat& v) { return v.value; }
    static void copy(const UnitFloat& s, UnitFloat& d, const FieldContext&) { d = s; }
};

void Image::set_fill_amount(float f) {
    fill_amount_.value = clamp01(f);
}

void Image::describe(Fields& f) {
    f.field("color", color)
        .field("sprite", sprite)
        .field("fill_method", fill_method)
        .field("fill_amount", fill_amount_)
        .field("raycast_target", raycast_target)
        .field("world_size", world_size);
}

void Image::inspect(json& out) const {
    out["fill"] = fill_amount_.value;
}

// An empty sprite passes, as it means a plain colour.
std::string Image::check_links() const {
    if (!sprite.empty() && !is_plain_file_name(sprite))
        return "sprite: \"" + sprite + "\" is not a plain texture name (no folders)";
    return {};
}

}  // namespace cl
