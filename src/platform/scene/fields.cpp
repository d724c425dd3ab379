/*
 * Prints, reads and copies the declared fields of behaviours and plain structs. A describe() call
 * first fills a Fields with name, address and codec entries, then a loop hands each address to its
 * codec. Codecs for nested structs and references call back into the detail helpers here, so the
 * same functions recurse through nested data. Entries point straight into the described object, so
 * a Fields must not outlive it. Misfits in strict reads travel up as FieldError.
 */
#include "platform/scene/fields.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/json_reader.h"

namespace cl {

const Fields::Entry* Fields::find(const std::string& name) const {
    // With duplicate names the first declared entry wins. The returned pointer goes stale once
    // another field() call grows the vector.
    for (auto& e : entries_)
        if (name == e.name) return &e;
    return nullptr;
}

const Fields::Action* Fields::find_action(const std::string& name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

json fields_to_json(Behaviour& b) {
    Fields f(&b, false);
    b.describe(f);
    // nlohmann's default object sorts its keys, so output is in name order, not declaration order.
    json out = json::object();
    for (auto& e : f.entries()) out[e.name] = e.codec->write(e.ptr);
    return out;
}

// Actions are switched off because only addresses and codecs matter here. Both describe() calls
// must list the same fields in the same order, since copy_struct pairs them by index.
void copy_fields(Behaviour& src, Behaviour& dst, const FieldContext& ctx) {
    Fields fs(&src, false), fd(&dst, false);
    src.describe(fs);
    dst.describe(fd);
    detail::copy_struct(fs, fd, ctx);
}

// A null or destroyed object prints as JSON null. "active" reflects the whole parent chain, not
// just the object's own flag.
json object_to_json(GameObject* o) {
    if (!o || !o->alive()) return nullptr;
    const glm::vec3 p = o->transform().position();
    const glm::vec3 e = o->transform().euler_angles();
    json out = {{"name", o->name},
                {"active", o->active_in_hierarchy()},
                {"position", {p.x, p.y, p.z}},
                {"euler", {e.x, e.y, e.z}}};
    for (auto& c : o->components())
        if (c->alive()) c->inspect(out);
    return out;
}

namespace detail {

void expected(const char* what, const json& got) {
    std::string g = json_text(got);
    if (g.size() > 60) g = g.substr(0, 57) + "...";
    throw FieldError(std::string("expected ") + what + ", got " + g);
}

// Null and "" both mean no reference. A non-empty path that resolves to nothing is an error, as is
// any such path when ctx has no resolver.
GameObject* read_object_path(const json& j, const FieldContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) expected("an object path or null", j);
    const std::string path = j.get<std::string>();
    if (path.empty()) return nullptr;
    GameObject* o = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!o) throw FieldError("no object at the path \"" + path + "\"");
    return o;
}

// Objects outside the copied tree are not in the map and keep pointing at the original.
GameObject* remap_object(GameObject* o, const FieldContext& ctx) {
    if (!o) return nullptr;
    if (ctx.remap) {
        auto it = ctx.remap->find(o);
        if (it != ctx.remap->end()) return it->second;
    }
    return o;
}

// Unlike remap_object, a miss gives nullptr, so a copy never refers back to the source's
// component.
Behaviour* remap_component(const Behaviour* b, const FieldContext& ctx) {
    if (!ctx.remap_components) return nullptr;
    auto it = ctx.remap_components->find(b);
    return it != ctx.remap_components->end() ? it->second : nullptr;
}

// `out` must hold n floats, with n from 2 to 4. A bad element throws after earlier ones were
// already stored.
void read_floats(const json& j, float* out, int n) {
    if (n == 4 && j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            for (int i = 0; i < 4; ++i) {
                const std::size_t at = 1 + static_cast<std::size_t>(i) * 2;
                // For "#ff8000" the pairs start at 1, 3 and 5, giving 1.0, 0.502 and 0. Alpha
                // would start at 7, past the end, so it becomes 1.
                out[i] = at + 2 <= s.size()
                             ? static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f
                             : 1.0f;
            }
            return;
        }
        expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    }
    const bool colour3 = n == 4 && j.is_array() && j.size() == 3;
    if (!j.is_array() || (j.size() != static_cast<std::size_t>(n) && !colour3)) {
        static const char* names[] = {"", "", "an array of 2 numbers", "an array of 3 numbers",
                                      "an array of 4 numbers or a colour"};
        expected(names[n], j);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) expected("numbers in the array", j);
        out[i] = read_float(j[i]);
    }
    if (colour3) out[3] = 1.0f;
}

int read_int(const json& j) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (!j.is_number_integer()) expected("an integer", j);
    // Unsigned values are compared as uint64 first: 18446744073709551615 read as int64 would turn
    // into -1 and pass. A float such as 3.0 was already refused above.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                             : j.get<std::int64_t>() >= lo && j.get<std::int64_t>() <= hi;
    if (!fits) expected("an integer from -2147483648 to 2147483647", j);
    return static_cast<int>(j.get<std::int64_t>());
}

float read_float(const json& j) {
    if (!j.is_number()) expected("a number", j);
    const double v = j.get<double>();
    // The negated test also rejects NaN, which fails every comparison.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
        expected("a number within the float range (3.4e38)", j);
    return static_cast<float>(v);
}

int int_or_zero(const json& j) {
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Fractions truncate toward zero (2.9 gives 2, -2.9 gives -2). The range test comes first
        // because casting an out-of-range double to int is undefined.
        return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()
                   ? static_cast<int>(d)
                   : 0;
    }
    try {
        return read_int(j);
    } catch (const FieldError&) {
        return 0;
    }
}

float float_or_zero(const json& j) {
    try {
        return read_float(j);
    } catch (const FieldError&) {
        return 0.0f;
    }
}

// Fields missing from j keep their current values, while an unknown key throws. Keys handled
// before an error stay applied.
void read_struct(const json& j, Fields& f, const FieldContext& ctx) {
    if (!j.is_object()) expected("an object", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Fields::Entry* e = f.find(it.key());
        if (!e) throw FieldError("unknown field \"" + it.key() + "\"");
        try {
            e->codec->read(it.value(), e->ptr, ctx);
        } catch (const FieldError& err) {
            // Each level prefixes its key, so a bad "size" in the third element of "items" reads
            // "items: [2]: size: expected an integer...".
            throw FieldError(it.key() + ": " + err.what());
        }
    }
}

json write_struct(Fields& f) {
    json out = json::object();
    for (auto& e : f.entries()) out[e.name] = e.codec->write(e.ptr);
    return out;
}

// codec_for keeps one static codec per type, so equal addresses mean equal field types. Mismatched
// pairs and surplus entries are skipped.
void copy_struct(Fields& src, Fields& dst, const FieldContext& ctx) {
    const auto& a = src.entries();
    const auto& b = dst.entries();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].codec == b[i].codec) a[i].codec->copy(a[i].ptr, b[i].ptr, ctx);
}

}  // namespace detail
}  // namespace cl
