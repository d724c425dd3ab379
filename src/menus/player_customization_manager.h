#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "flow/player_dressing.h"
#include "platform/scene/ref.h"

namespace cl {

class CharacterRig;

// One character's material: the colours and style its figure is dressed in.
struct CharacterLook {
    std::string name;
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 shirt{0.11f, 0.55f, 0.45f, 1.0f};
    glm::vec4 pants{0.11f, 0.50f, 0.42f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 hair{0.18f, 0.12f, 0.08f, 1.0f};
    glm::vec4 accent{1.0f, 1.0f, 1.0f, 1.0f};
    std::string hair_style = "short";
    std::string accessory = "none";
    float build = 1.0f;

    void describe(Fields& f);
    // dresses a figure in this look
    void apply_to(CharacterRig& rig) const;
};

// Dresses the level's player model as the character picked in the shop.
class PlayerCustomizationManager : public PlayerDressing {
    CL_BEHAVIOUR(PlayerCustomizationManager)
public:
    static inline Ref<PlayerCustomizationManager> Instance;

    std::vector<Ref<GameObject>>
        partA;  // per character index: the parts only that character wears (may be null)
    std::vector<Ref<GameObject>> partB;
    std::vector<CharacterLook> playerMaterials;  // per character index
    Ref<CharacterRig> Body;                      // the figure whose material is set

    void EnableCharacterParts(int selectedCharacter);
    void ApplyMaterial(int selectedCharacter);
    void RandomPlayer() override;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void awake() override;
    void start() override;

private:
    void dress_as_selected();
};

}  // namespace cl
