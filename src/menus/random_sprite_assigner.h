#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

class Image;

// Shows one picture drawn at random from `sprites` on `spriteRenderer`.
class RandomSpriteAssigner : public Behaviour {
    CL_BEHAVIOUR(RandomSpriteAssigner)
public:
    std::vector<std::string> sprites;  // texture names
    Ref<Image> spriteRenderer;

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
