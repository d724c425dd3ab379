#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// An on/off pair of buttons that opens on the stored value of its key (absent = on): `onObject` shows while
// the key reads on, `offObject` while it reads off.
class StoredSwitch : public Behaviour {
    CL_BEHAVIOUR(StoredSwitch)
public:
    std::string key;
    Ref<GameObject> onObject;
    Ref<GameObject> offObject;

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
