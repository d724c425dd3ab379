#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace cl {

class Label;

// The settings panel's "Colour-blind safe palette" switch: its button's action Toggle turns the setting on or
// off, and `label` shows the state.
class PaletteSetting : public Behaviour {
    CL_BEHAVIOUR(PaletteSetting)
public:
    Ref<Label> label;
    std::string caption = "Colour-blind safe palette";

    void Toggle();

    void describe(Fields& f) override;
    void on_enable() override;

private:
    void show();
};

}  // namespace cl
