/*
 * Builds game objects from a JSON scene description and hands them back in a StagedScene, in two
 * passes. The first pass creates the object trees and their components and notes, for each listed
 * component, where its JSON sits. The second pass fills in the component fields, which may name
 * objects by path, so it has to wait until the trees and the list of roots are complete; the
 * components' own checks follow it. A problem found on the way is thrown as a SceneError, and the
 * half-built stage is destroyed as the stack unwinds.
 */
#include "platform/scene/scene_loader.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/layers.h"
#include "platform/ui/rect_transform.h"

namespace cl {

namespace {

// far deeper than any scene of ours; the file's JSON depth limit keeps it shallower still
constexpr int kMaxObjectDepth = 60;

// A component waiting for the second pass. It owns nothing: source points into the caller's JSON,
// which must stay alive and unmodified until apply_fields has run.
struct PendingFields {
    Behaviour* behaviour;
    const json* source;
    GameObject* object;
};

// Does the work for one scene. Call build for each top-level entry first, then apply_fields once:
// pending_ gathers components across the build calls.
class Builder {
public:
    Builder(Engine& e, std::string file) : engine_(e), file_(std::move(file)) {}

    // Puts the file label and the place in front of the message, as in "level.json: Root/Door:
    // tag: expected a string". An empty where drops its separator too.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SceneError(file_ + ": " + where + (where.empty() ? "" : ": ") + what);
    }

    // Creates one object, then its children by recursion. Ownership goes to a flat list in out,
    // parents ahead of their children, so the returned pointer is only a view. Until the name is
    // known, errors use at, a position such as objects[2]/children[0]; after that they use the
    // object's path.
    GameObject* build(const json& j, GameObject* parent, StagedScene& out, bool is_template,
                      const std::string& at, int depth = 0) {
        if (depth > kMaxObjectDepth)
            fail(at, "children nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        if (!j.is_object()) fail(at, "expected an object description");
        if (!j.contains("name") || !j["name"].is_string()) fail(at, "name: expected a string");
        auto owned = engine_.make_staged_object(j["name"].get<std::string>());
        GameObject* o = owned.get();
        // Put together by hand because the object is not attached to its parent yet.
        const std::string where = parent ? parent->path() + "/" + o->name : o->name;
        if (is_template)
            out.templates.push_back(std::move(owned));
        else
            out.objects.push_back(std::move(owned));
        // False keeps local values as they are: position, euler and scale in the file are relative
        // to the parent.
        if (parent) o->transform().set_parent(&parent->transform(), false);

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            // Reads the current value as three floats and rethrows a FieldError with the object's
            // path and key, for example "Root/Door: scale: ...".
            auto vec3 = [&](const char* what) {
                glm::vec3 r;
                try {
                    detail::read_floats(v, &r[0], 3);
                } catch (const FieldError& e) {
                    fail(where, std::string(what) + ": " + e.what());
                }
                return r;
            };
            // Keys handled outside this loop: name has been read, and the other three depend on
            // steps that must come after it. A key that no branch knows ends the load, so a
            // misspelling is reported instead of ignored.
            if (k == "name" || k == "components" || k == "children" || k == "anchor") continue;
            if (k == "tag") {
                if (!v.is_string()) fail(where, "tag: expected a string");
                o->tag = v.get<std::string>();
            } else if (k == "layer") {
                // A name is looked up in Layers, while an integer is used as the index itself. A
                // fraction such as 2.5 is neither and is refused.
                if (v.is_string()) {
                    const int l = Layers::instance().index_of(v.get<std::string>());
                    if (l < 0) fail(where, "layer: no layer named \"" + v.get<std::string>() + "\"");
                    o->layer = l;
                } else if (v.is_number_integer()) {
                    try {
                        o->layer = detail::read_int(v);
                    } catch (const FieldError& e) {
                        fail(where, std::string("layer: ") + e.what());
                    }
                } else {
                    fail(where, "layer: expected a layer name");
                }
            } else if (k == "active") {
                if (!v.is_boolean()) fail(where, "active: expected true or false");
                o->set_active(v.get<bool>());
            } else if (k == "position") {
                o->transform().set_local_position(vec3("position"));
            } else if (k == "euler") {
                o->transform().set_local_euler_angles(vec3("euler"));
            } else if (k == "scale") {
                o->transform().set_local_scale(vec3("scale"));
            } else if (k == "rect") {
                // The cast is unchecked and relies on the registry creating a RectTransform under
                // this name. The component is not added to pending_, so its four numbers are read
                // right here.
                auto* rt = static_cast<RectTransform*>(
                    o->add_component(BehaviourRegistry::instance().create("RectTransform")));
                try {
                    detail::read_floats(v, &rt->rect[0], 4);
                } catch (const FieldError& e) {
                    fail(where, std::string("rect: ") + e.what());
                }
            } else {
                fail(where, "unknown key \"" + k + "\"");
            }
        }
        // Done after the loop so that the RectTransform from "rect" exists whatever the order of
        // the keys. One listed under "components" would not be found, because those are added
        // further down.
        if (j.contains("anchor")) {
            // which edge of the safe area a UI element keeps its distance to
            const json& a = j["anchor"];
            auto* rt = o->get_component<RectTransform>();
            if (!rt) fail(where, "anchor: only an object with a rect has an anchor");
            if (!a.is_string() || (a.get<std::string>() != "top" && a.get<std::string>() != "bottom"))
                fail(where, "anchor: expected \"top\" or \"bottom\"");
            rt->anchor = a.get<std::string>();
        }
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) fail(where, "components: expected an array");
            for (std::size_t i = 0; i < cs.size(); ++i) {
                const json& c = cs[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(where, "components[" + std::to_string(i) + "]: expected an object with a \"type\"");
                const std::string type = c["type"].get<std::string>();
                auto b = BehaviourRegistry::instance().create(type);
                if (!b) fail(where, "unknown component type \"" + type + "\"");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean())
                        fail(where + ": " + type, "enabled: expected true or false");
                    // Set before the component is attached, so add_component already sees the
                    // final state.
                    b->set_enabled(c["enabled"].get<bool>());
                }
                Behaviour* raw = o->add_component(std::move(b));
                // Only the address of the JSON is kept. The fields are not read yet, since they
                // may refer to objects that come later in the file.
                pending_.push_back({raw, &c, o});
            }
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) fail(where, "children: expected an array");
            for (std::size_t i = 0; i < ch.size(); ++i)
                build(ch[i], o, out, is_template, where + "/children[" + std::to_string(i) + "]", depth + 1);
        }
        return o;
    }

    // Finds the object a path names, or nullptr. "templates/Enemy/Gun" searches the templates: the
    // head is "Enemy", and "Gun" goes to find_child. Other paths start at a scene root, and if one
    // root lacks the child, the next root of the same name is tried.
    GameObject* resolve(const std::string& path, const StagedScene& s) const {
        static const std::string kTemplates = "templates/";
        if (path.rfind(kTemplates, 0) == 0) {
            const std::string rest = path.substr(kTemplates.size());
            const auto slash = rest.find('/');
            const std::string head = rest.substr(0, slash);
            // The list holds the children of templates as well, so the parent test keeps a nested
            // object from matching as a head.
            for (auto& t : s.templates)
                if (!t->parent() && t->name == head)
                    return slash == std::string::npos ? t.get() : t->find_child(rest.substr(slash + 1));
            return nullptr;
        }
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (GameObject* r : s.roots)
            if (r->name == head) {
                if (slash == std::string::npos) return r;
                if (GameObject* c = r->find_child(path.substr(slash + 1))) return c;
            }
        return nullptr;
    }

    // The second pass. Each component describes its fields, and each JSON key is matched to one of
    // them, whose codec writes the value straight into the member. It needs s.roots filled,
    // because references are resolved through it.
    void apply_fields(const StagedScene& s) {
        FieldContext ctx;
        ctx.resolve = [&](const std::string& p) { return resolve(p, s); };
        for (auto& p : pending_) {
            Fields f(p.behaviour, false);
            p.behaviour->describe(f);
            const std::string where = p.object->path() + ": " + p.behaviour->type_name();
            for (auto it = p.source->begin(); it != p.source->end(); ++it) {
                // build has already dealt with these two.
                if (it.key() == "type" || it.key() == "enabled") continue;
                const Fields::Entry* e = f.find(it.key());
                if (!e) fail(where, "unknown field \"" + it.key() + "\"");
                try {
                    e->codec->read(it.value(), e->ptr, ctx);
                } catch (const FieldError& err) {
                    fail(where, it.key() + ": " + err.what());
                } catch (const nlohmann::json::exception& err) {
                    // A type error thrown by the JSON library inside a codec also ends as a
                    // SceneError naming object and field.
                    fail(where, it.key() + ": " + err.what());
                }
            }
        }
        // Starts only once the fields of all pending components are set. An empty string means no
        // problem; the first other answer ends the load.
        for (auto& p : pending_) {
            std::string problem = p.behaviour->check_links();
            if (problem.empty()) problem = p.behaviour->check_scene(s.roots);
            if (!problem.empty()) fail(p.object->path() + ": " + p.behaviour->type_name(), problem);
        }
        for (auto& p : pending_) {
            const std::string problem = p.behaviour->check_scene(s.roots);
            if (!problem.empty()) fail(p.object->path() + ": " + p.behaviour->type_name(), problem);
        }
    }

private:
    Engine& engine_;
    std::string file_;
    std::vector<PendingFields> pending_;
};

}  // namespace

StagedScene stage_scene_json(Engine& engine, const json& scene, const std::string& file_label) {
    // Must come before the first build, which turns layer names into indices.
    Layers::instance().load(engine.config().assets_dir);
    Builder b(engine, file_label);
    StagedScene out;
    if (!scene.is_object()) b.fail("", "expected an object with \"objects\"");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates" && it.key() != "comment")
            b.fail("", "unknown key \"" + it.key() + "\"");
    if (scene.contains("templates")) {
        if (!scene["templates"].is_array()) b.fail("templates", "expected an array");
        for (std::size_t i = 0; i < scene["templates"].size(); ++i)
            b.build(scene["templates"][i], nullptr, out, true, "templates[" + std::to_string(i) + "]");
    }
    // Unlike "templates", this key is required, though an empty array will do.
    if (!scene.contains("objects") || !scene["objects"].is_array()) b.fail("", "objects: expected an array");
    for (std::size_t i = 0; i < scene["objects"].size(); ++i)
        out.roots.push_back(
            b.build(scene["objects"][i], nullptr, out, false, "objects[" + std::to_string(i) + "]"));
    // Runs after both lists are built, so templates and scene objects can refer to each other.
    b.apply_fields(out);
    return out;
}

StagedScene stage_scene_file(Engine& engine, const std::filesystem::path& file) {
    std::string text;
    if (!read_text_file(file, text)) throw SceneError(file.filename().string() + ": cannot be read");
    return stage_scene_text(engine, text, file.filename().string());
}

// The parsed document lives here until stage_scene_json returns, which outlasts the Builder and
// its pointers into it.
StagedScene stage_scene_text(Engine& engine, const std::string& text, const std::string& file_label) {
    json j;
    std::string why;
    if (!parse_json_fast(text, j, why)) throw SceneError(file_label + ": not valid JSON (" + why + ")");
    return stage_scene_json(engine, j, file_label);
}

// The result is destroyed at once, and a failure shows only as the SceneError passed on. The
// shared layer names are loaded all the same.
void validate_scene_file(Engine& engine, const std::filesystem::path& file) {
    stage_scene_file(engine, file);
}

}  // namespace cl
