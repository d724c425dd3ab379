/*
 * Decides whether an outline shows: it must exist, be highlighted and be enabled, otherwise
 * callers get nullptr.
 */
#include "platform/render/outline.h"

#include "platform/render/drawable.h"
#include "platform/scene/fields.h"

namespace cl {

const Outline* shown_outline(const Outline* o) {
    return o && o->highlighted && o->enabled() ? o : nullptr;
}

void Outline::describe(Fields& f) {
    f.field("highlighted", highlighted).field("color", color).field("width", width);
}

}  // namespace cl
