#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/ref.h"

namespace cl {

class Behaviour;
class GameObject;
using json = nlohmann::json;

// A value in a scene file that does not fit its field; `what()` says what was expected.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What codecs need from the loader or copier around them.
struct FieldContext {
    // finds an object by path ("Canvas/Panel", "templates/Name"); nullptr when there is none
    std::function<GameObject*(const std::string&)> resolve;
    // when copying a template: source object -> its copy
    const std::unordered_map<const GameObject*, GameObject*>* remap = nullptr;
    // and source component -> its copy (the same type); a component left out of the copy has none
    const std::unordered_map<const Behaviour*, Behaviour*>* remap_components = nullptr;
};

namespace detail {
// the number an action is called with: 0 when it is no number or does not fit
int int_or_zero(const json& j);
float float_or_zero(const json& j);
}  // namespace detail

// Reads, prints and copies one field type.
struct FieldCodec {
    void (*read)(const json&, void*, const FieldContext&);
    json (*write)(const void*);
    void (*copy)(const void*, void*, const FieldContext&);
};

// Specialised per field type: read (throws FieldError), write and copy.
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
const FieldCodec& codec_for() {
    static const FieldCodec c{
        [](const json& j, void* p, const FieldContext& ctx) {
            FieldTraits<T>::read(j, *static_cast<T*>(p), ctx);
        },
        [](const void* p) -> json { return FieldTraits<T>::write(*static_cast<const T*>(p)); },
        [](const void* s, void* d, const FieldContext& ctx) {
            FieldTraits<T>::copy(*static_cast<const T*>(s), *static_cast<T*>(d), ctx);
        }};
    return c;
}

// The declared fields and actions of one behaviour (or plain-data struct), in declaration order.
class Fields {
public:
    struct Entry {
        const char* name;  // a literal in the behaviour's describe()
        void* ptr;
        const FieldCodec* codec;
    };
    struct Action {
        std::string name;
        std::function<void(const json& arg)> call;
    };

    // without actions, describe() only lists fields (scene loads and copies do not need the calls)
    explicit Fields(Behaviour* self = nullptr, bool with_actions = true)
        : self_(self), with_actions_(with_actions && self) {}

    template <class T>
    Fields& field(const char* name, T& value) {
        entries_.push_back({name, &value, &codec_for<T>()});
        return *this;
    }
    template <class B>
    Fields& action(const char* name, void (B::*fn)()) {
        if (!with_actions_) return *this;
        B* b = static_cast<B*>(self_);
        actions_.push_back({name, [b, fn](const json&) { (b->*fn)(); }});
        return *this;
    }
    template <class B>
    Fields& action(const char* name, void (B::*fn)(int)) {
        if (!with_actions_) return *this;
        B* b = static_cast<B*>(self_);
        actions_.push_back({name, [b, fn](const json& a) { (b->*fn)(detail::int_or_zero(a)); }});
        return *this;
    }
    template <class B>
    Fields& action(const char* name, void (B::*fn)(float)) {
        if (!with_actions_) return *this;
        B* b = static_cast<B*>(self_);
        actions_.push_back({name, [b, fn](const json& a) { (b->*fn)(detail::float_or_zero(a)); }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Action>& actions() const { return actions_; }
    const Entry* find(const std::string& name) const;
    const Action* find_action(const std::string& name) const;

private:
    Behaviour* self_;
    bool with_actions_;
    std::vector<Entry> entries_;
    std::vector<Action> actions_;
};

// Every declared field of b, printed as for `get Type`.
json fields_to_json(Behaviour& b);
// Copies every declared field from src to dst (same type), remapping references through ctx.
void copy_fields(Behaviour& src, Behaviour& dst, const FieldContext& ctx);
// How a reference to an object prints: name, active, position, euler, plus what its components add.
json object_to_json(GameObject* o);

namespace detail {
[[noreturn]] void expected(const char* what, const json& got);
GameObject* read_object_path(const json& j, const FieldContext& ctx);
GameObject* remap_object(GameObject* o, const FieldContext& ctx);
// the copy of a component whose object was copied; nullptr when the component itself was left out
Behaviour* remap_component(const Behaviour* b, const FieldContext& ctx);
void read_floats(const json& j, float* out, int n);
// a JSON integer that fits an int, and a JSON number that fits a float; FieldError naming the range otherwise
int read_int(const json& j);
float read_float(const json& j);
}  // namespace detail

template <>
struct FieldTraits<int> {
    static void read(const json& j, int& v, const FieldContext&) { v = detail::read_int(j); }
    static json write(const int& v) { return v; }
    static void copy(const int& s, int& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<float> {
    static void read(const json& j, float& v, const FieldContext&) { v = detail::read_float(j); }
    static json write(const float& v) { return v; }
    static void copy(const float& s, float& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<double> {
    static void read(const json& j, double& v, const FieldContext&) {
        if (!j.is_number()) detail::expected("a number", j);
        v = j.get<double>();
    }
    static json write(const double& v) { return v; }
    static void copy(const double& s, double& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<bool> {
    static void read(const json& j, bool& v, const FieldContext&) {
        if (!j.is_boolean()) detail::expected("true or false", j);
        v = j.get<bool>();
    }
    static json write(const bool& v) { return v; }
    static void copy(const bool& s, bool& d, const FieldContext&) { d = s; }
};
template <>
struct FieldTraits<std::string> {
    static void read(const json& j, std::string& v, const FieldContext&) {
        if (!j.is_string()) detail::expected("a string", j);
        v = j.get<std::string>();
    }
    static json write(const std::string& v) { return v; }
    static void copy(const std::string& s, std::string& d, const FieldContext&) { d = s; }
};

// vectors are arrays of N numbers; a colour (vec4) may also be [r, g, b] or "#rrggbb" / "#rrggbbaa"
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(const json& j, V& v, const FieldContext&) { detail::read_floats(j, &v[0], N); }
    static json write(const V& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void copy(const V& s, V& d, const FieldContext&) { d = s; }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static void read(const json& j, Ref<GameObject>& v, const FieldContext& ctx) {
        v = detail::read_object_path(j, ctx);
    }
    static json write(const Ref<GameObject>& v) { return object_to_json(v.get()); }
    static void copy(const Ref<GameObject>& s, Ref<GameObject>& d, const FieldContext& ctx) {
        d = detail::remap_object(s.get(), ctx);
    }
};

// A reference to a template ("templates/Name"): what a behaviour makes copies of. A path into the scene
// is refused, since copies of a live object under itself would copy the copies made before them.
class TemplateRef : public Ref<GameObject> {
public:
    using Ref<GameObject>::Ref;
};

template <>
struct FieldTraits<TemplateRef> {
    static void read(const json& j, TemplateRef& v, const FieldContext& ctx) {
        if (j.is_string() && !j.get<std::string>().empty() &&
            j.get<std::string>().rfind("templates/", 0) != 0)
            detail::expected("a template path \"templates/...\"", j);
        v = detail::read_object_path(j, ctx);
    }
    static json write(const TemplateRef& v) { return object_to_json(v.get()); }
    static void copy(const TemplateRef& s, TemplateRef& d, const FieldContext& ctx) {
        d = detail::remap_object(s.get(), ctx);
    }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static void read(const json& j, Ref<T>& v, const FieldContext& ctx);
    static json write(const Ref<T>& v);
    static void copy(const Ref<T>& s, Ref<T>& d, const FieldContext& ctx);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(const json& j, std::vector<T>& v, const FieldContext& ctx) {
        if (!j.is_array()) detail::expected("an array", j);
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static json write(const std::vector<T>& v) {
        json a = json::array();
        for (const T& e : v) a.push_back(FieldTraits<T>::write(e));
        return a;
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const FieldContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(s[i], d[i], ctx);
    }
};

template <class T>
concept PlainDataWithFields = !std::is_base_of_v<Behaviour, T> && requires(T t, Fields& f) {
    t.describe(f);
};

namespace detail {
void read_struct(const json& j, Fields& f, const FieldContext& ctx);
json write_struct(Fields& f);
void copy_struct(Fields& src, Fields& dst, const FieldContext& ctx);
}  // namespace detail

// plain-data structs with a describe(Fields&) member become JSON objects
template <PlainDataWithFields T>
struct FieldTraits<T> {
    static void read(const json& j, T& v, const FieldContext& ctx) {
        Fields f;
        v.describe(f);
        detail::read_struct(j, f, ctx);
    }
    static json write(const T& v) {
        Fields f;
        const_cast<T&>(v).describe(f);
        return detail::write_struct(f);
    }
    static void copy(const T& s, T& d, const FieldContext& ctx) {
        Fields fs, fd;
        const_cast<T&>(s).describe(fs);
        d.describe(fd);
        detail::copy_struct(fs, fd, ctx);
    }
};

}  // namespace cl

#include "platform/scene/game_object.h"

namespace cl {

template <class T>
void FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::read(const json& j, Ref<T>& v,
                                                                                  const FieldContext& ctx) {
    GameObject* o = detail::read_object_path(j, ctx);
    if (!o) {
        v = nullptr;
        return;
    }
    T* c = o->get_component<T>();
    if (!c)
        throw FieldError(std::string("expected an object with a ") + T::kTypeName + ", '" + o->path() +
                         "' has none");
    v = c;
}
template <class T>
json FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::write(const Ref<T>& v) {
    return v ? object_to_json(&v->game_object()) : json(nullptr);
}
template <class T>
void FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>>::copy(const Ref<T>& s, Ref<T>& d,
                                                                                  const FieldContext& ctx) {
    if (!s) {
        d = nullptr;
        return;
    }
    GameObject* src_obj = &s->game_object();
    GameObject* dst_obj = detail::remap_object(src_obj, ctx);
    d = dst_obj == src_obj ? s.get() : static_cast<T*>(detail::remap_component(s.get(), ctx));
}

}  // namespace cl
