#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// What dresses a level's player model as the picked character. The level flow asks it to re-dress the
// player after a rewarded random character, without depending on the shop's code.
class PlayerDressing : public Behaviour {
public:
    static constexpr const char* kTypeName = "PlayerDressing";  // for load errors
    // dresses the player as the stored "SelectedCharacter"
    virtual void RandomPlayer() = 0;
};

}  // namespace cl
