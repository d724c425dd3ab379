#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace cl {

// Dresses the level's player model as the character picked in the shop.
class PlayerCustomizationManager : public Behaviour {
    CL_BEHAVIOUR(PlayerCustomizationManager)
public:
    static inline Ref<PlayerCustomizationManager> Instance;

    std::vector<Ref<GameObject>> partA;  // per character index: the parts only that character wears
    std::vector<Ref<GameObject>> partB;
    std::vector<std::string> playerMaterials;  // per character index: the body's material name
    Ref<GameObject> Body;                      // the mesh whose material is set
    std::string bodyMaterial;                  // the material last put on Body; empty until then

    void EnableCharacterParts(int selectedCharacter);
    void ApplyMaterial(int selectedCharacter);
    void RandomPlayer();

    void describe(Fields& f) override;
    void awake() override;
    void start() override;

private:
    void dress_as_selected();
};

}  // namespace cl
