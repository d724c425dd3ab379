#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// A designer's wire on a button: shows some objects and hides others (dialogs, the settings panel).
class PanelSwitch : public Behaviour {
    CL_BEHAVIOUR(PanelSwitch)
public:
    std::vector<Ref<GameObject>> toShow;
    std::vector<Ref<GameObject>> toHide;

    void Apply();
    void describe(Fields& f) override;
};

}  // namespace cl
