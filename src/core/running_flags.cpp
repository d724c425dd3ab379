/*
 * Lists a behaviour's fields through its own describe and writes the bool in place; the wider
 * overloads first find the behaviour by type name.
 */
#include "core/running_flags.h"

#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

bool set_declared_flag(Behaviour& b, std::string_view field, bool value) {
    Fields f(&b);
    b.describe(f);
    const Fields::Entry* e = f.find(std::string(field));
    // Comparing codecs establishes that the void pointer leads to a bool before the cast below.
    if (!e || e->codec != &codec_for<bool>()) return false;
    *static_cast<bool*>(e->ptr) = value;
    return true;
}

bool set_declared_flag(GameObject& o, std::string_view type, std::string_view field, bool value) {
    // The first live match decides; later components are not tried if it lacks the field.
    for (auto& c : o.components())
        if (c->alive() && type == c->type_name()) return set_declared_flag(*c, field, value);
    return false;
}

bool set_declared_flag(Engine& e, std::string_view type, std::string_view field, bool value) {
    Behaviour* b = e.find_behaviour(type);
    return b && set_declared_flag(*b, field, value);
}

}  // namespace cl
