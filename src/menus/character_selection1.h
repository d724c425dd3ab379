#pragma once
#include "menus/character_shop.h"

namespace cl {

// The shop's reduced twin: no rewarded unlock, its track keeps playing, levels start at build index 3.
class CharacterSelection1 : public CharacterShop {
    CL_BEHAVIOUR(CharacterSelection1)
public:
    static inline Ref<CharacterSelection1> instance;

    void awake() override;

protected:
    void first_frame_music() override;
    void start_game_music() override {}
    int level_scene_build_index(int level) const override { return level + 3; }
};

}  // namespace cl
