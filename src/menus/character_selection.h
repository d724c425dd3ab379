#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// The character shop: display, prices, purchases, rewarded unlocks and the start of a game.
class CharacterSelection : public Behaviour {
    CL_BEHAVIOUR(CharacterSelection)
public:
    static inline Ref<CharacterSelection> instance;
    int firstlevelScene_index = 3;  // build index of level slot 0

    // build index of level slot 0: the live shop's value, else the last shop's of this run, else 3
    static int first_level_scene_index();

    void describe(Fields& f) override;
    void awake() override;

private:
    static inline int remembered_first_level_index_ = 3;
};

}  // namespace cl
