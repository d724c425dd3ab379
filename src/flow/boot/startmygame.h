#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// A second way into the levels: loads the stored slot at build index "level" + 1.
class startmygame : public Behaviour {
    CL_BEHAVIOUR(startmygame)
public:
    // the build index it loads for a stored "level", and whether it resets "level" to 0
    static int build_index_for(int level, bool* resets_level = nullptr);
    void start() override;
};

}  // namespace cl
