#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// A level's follow camera. The level flow switches it on after the camera intro without naming the
// level's camera class.
class LevelCamera : public Behaviour {
public:
    static constexpr const char* kTypeName = "LevelCamera";  // for load errors
};

}  // namespace cl
