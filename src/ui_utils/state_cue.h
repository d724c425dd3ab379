#pragma once
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace cl {

class GameObject;
class Label;

// Says a state in words and sound as well as in colour, for players who cannot tell red from green: `label`
// reads `shown_text` while `watch` is shown and `hidden_text` while it is hidden, and each change plays
// `shown_clip` or `hidden_clip` through the sound manager.
class StateCue : public Behaviour {
    CL_BEHAVIOUR(StateCue)
public:
    Ref<GameObject> watch;
    Ref<Label> label;
    std::string shown_text = "STOP";
    std::string hidden_text = "GO";
    std::string shown_clip;
    std::string hidden_clip;

    void describe(Fields& f) override;
    void on_enable() override;
    void late_update() override;

private:
    void show(bool shown, bool with_sound);
    int last_ = -1;  // -1 until the first look: 0 hidden, 1 shown
};

}  // namespace cl
