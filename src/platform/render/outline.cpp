/*
 * Passes the outline's switch, colour and width to Fields by name.
 */
#include "platform/render/outline.h"

#include "platform/scene/fields.h"

namespace cl {

void Outline::describe(Fields& f) {
    f.field("highlighted", highlighted).field("color", color).field("width", width);
}

}  // namespace cl
