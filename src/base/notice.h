#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

class Engine;
class Label;

// A short message over the screen ("Locked", "No web browser..."), gone by itself after `seconds` of real
// time, so it also goes while the game is paused.
class Notice : public Behaviour {
    CL_BEHAVIOUR(Notice)
public:
    Ref<Label> text;
    float seconds = 2.0f;

    void Show(const std::string& message);
    // on the scene's notice, shown or not; nothing when the scene has none
    static void show_if_present(Engine& engine, const std::string& message);

    void describe(Fields& f) override;
    void update() override;

private:
    double hide_at_ = 0.0;
};

}  // namespace cl
