/*
 * Folds the state of a run into one FNV-1a number: scene name, frame, preferences, then the
 * objects in the engine's list order, their count and the random generator's words. The order of
 * the add calls is part of the result, so moving one changes the hash of an unchanged run.
 */
#include "platform/replay/state_hash.h"

#include <cstdio>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"

namespace cl {

void Fnv1a::add(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) add_byte(p[i]);
}

namespace {
void add_object(Fnv1a& h, const GameObject& o) {
    h.add(o.name);
    const GameObject* parent = o.parent();
    // the parent's name places the object without building its whole path
    h.add(parent ? std::string_view(parent->name) : std::string_view());
    h.add_value(static_cast<unsigned char>(o.active_self()));
    const Transform& t = o.transform();
    const glm::vec3 p = t.local_position(), s = t.local_scale();
    const glm::quat q = t.local_rotation();
    // The floats are hashed by their bytes, so 0.0 and -0.0 give different hashes though they
    // compare equal.
    const float v[10] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
    h.add(v, sizeof v);
}
}  // namespace

std::uint64_t state_hash(Engine& engine) {
    Fnv1a h;
    Engine& e = engine;
    h.add(e.scenes().active_scene_name());
    h.add_value(engine.time().frame);
    if (auto* prefs = engine.system<PrefsStore>()) h.add(prefs->to_json().dump());
    std::uint64_t live = 0;
    for (const auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        add_object(h, *o);
        ++live;
    }
    h.add_value(live);
    const auto words = e.random().state();
    h.add(words.data(), sizeof(words));
    return h.value();
}

std::string hash_text(std::uint64_t hash) {
    // Sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace cl
