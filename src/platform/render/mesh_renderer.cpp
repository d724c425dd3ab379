/*
 * Describes one primitive to the draw list each frame from the object's matrix and material
 * fields. The mesh name is resolved to a MeshKind and cached until it changes, with awake doing
 * the first lookup. An outline is added only after the shape was accepted as in view.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/file_names.h"
#include "platform/render/outline.h"
#include "platform/scene/fields.h"

namespace cl {

void MeshRenderer::set_texture_offset(const std::string& property, glm::vec2 offset) {
    if (property == "_MainTex") texture_offset = offset;
}

glm::vec2 MeshRenderer::get_texture_offset(const std::string& property) const {
    return property == "_MainTex" ? texture_offset : glm::vec2(0.0f);
}

void MeshRenderer::describe(Fields& f) {
    f.field("mesh", mesh)
        .field("color", color)
        .field("texture", texture)
        .field("texture_scale", texture_scale)
        .field("texture_offset", texture_offset)
        .field("unlit", unlit);
}

std::string MeshRenderer::check_links() const {
    MeshKind k;
    if (!mesh_kind_from_name(mesh, k))
        return "mesh: \"" + mesh + "\" is none of box, sphere, capsule, cylinder, cone, plane, quad";
    if (!texture.empty() && !is_plain_file_name(texture))
        return "texture: \"" + texture + "\" is not a plain texture name (no folders)";
    return {};
}

MeshKind MeshRenderer::kind() const {
    // An unknown name is cached as a box too, so it is not looked up again each frame.
    if (mesh != kind_of_) {
        kind_of_ = mesh;
        if (!mesh_kind_from_name(mesh, kind_)) kind_ = MeshKind::Box;
    }
    return kind_;
}

void MeshRenderer::awake() {
    kind();
}

void MeshRenderer::draw(DrawList& out) const {
    DrawList::Shape s;
    s.mesh = kind();
    s.model = transform().local_to_world();
    s.color = color;
    // The shape only views this string, so it must not change while the shape is in use.
    s.texture = texture;
    s.uv = {texture_offset, texture_scale};
    s.unlit = unlit;
    // An alpha just under 1, such as 0.9995, still counts as solid.
    s.blended = color.a < 0.999f;
    if (!out.shape(s)) return;
    // a highlight on a parent rims every mesh under it
    if (const Outline* o = shown_outline(game_object().get_component_in_parent<Outline>()))
        out.outline(s, *o);
}

}  // namespace cl
