#include "platform/ui/image.h"

#include "platform/scene/fields.h"

namespace cl {

void Image::set_fill_amount(float f) { fill_amount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

void Image::describe(Fields& f) {
    f.field("color", color)
        .field("sprite", sprite)
        .field("fill_method", fill_method)
        .field("fill_amount", fill_amount_)
        .field("raycast_target", raycast_target)
        .field("world_size", world_size);
}

void Image::inspect(json& out) const { out["fill"] = fill_amount_; }

}  // namespace cl
