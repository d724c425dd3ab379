#pragma once
#include <vector>

#include "menus/character_shop.h"

namespace cl {

// The character shop: display, prices, purchases, rewarded unlocks and the start of a game.
class CharacterSelection : public CharacterShop {
    CL_BEHAVIOUR(CharacterSelection)
public:
    static inline Ref<CharacterSelection> instance;
    std::vector<Ref<Button>> rewardButtons;  // one per character; each calls ShowRewardAD with its index
    int firstlevelScene_index = 3;           // build index of level slot 0

    // build index of level slot 0: the live shop's value, else the last shop's of this run, else 3

    void ShowRewardAD(int i);
    // the ad service pays out a rewarded unlock; indices outside the five characters are ignored
    void RewardedPlayer(int characterIndex);

    void describe(Fields& f) override;
    void awake() override;

protected:
    void UpdateRewardButtons() override;
    void first_frame_music() override;
    void start_game_music() override;
    int level_scene_build_index(int level) const override { return level + firstlevelScene_index; }
};

}  // namespace cl
