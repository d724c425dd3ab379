#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/mesh_data.h"

namespace cl {

// Draws one primitive mesh at its object with a coloured, optionally textured material.
class MeshRenderer : public Drawable {
    CL_BEHAVIOUR(MeshRenderer)
public:
    std::string mesh = "box";  // "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"
    glm::vec4 color{1.0f};
    std::string texture;  // assets/textures/<name>.png, or a built-in: "sand", "chalk_lines", "checker"
    glm::vec2 texture_scale{1.0f};   // repeats of the texture across the mesh
    glm::vec2 texture_offset{0.0f};  // the material's "_MainTex" offset, in texture repeats
    bool unlit = false;              // full colour without light or fog (painted signs, lamps)

    // the shape `mesh` names (a box when it names none), following changes made after loading
    MeshKind kind() const;
    // the "_MainTex" offset, as game code animates it
    void set_texture_offset(const std::string& property, glm::vec2 offset);
    glm::vec2 get_texture_offset(const std::string& property) const;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void awake() override;
    void draw(DrawList& out) const override;

private:
    mutable MeshKind kind_ = MeshKind::Box;
    mutable std::string kind_of_;  // the name kind_ was looked up from
};

}  // namespace cl
