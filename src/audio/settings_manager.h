#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Slider;

// The settings panel's two sliders: background music ("GameVolume") and effects ("MusicVolume").
class SettingsManager : public Behaviour {
    CL_BEHAVIOUR(SettingsManager)
public:
    Ref<Slider> volumeSlider;  // music volume, stored as "GameVolume"
    Ref<Slider> musicSlider;   // effects volume, stored as "MusicVolume"

    void SaveVolume(float value);
    void SetVolume(float value);

    void describe(Fields& f) override;
    void start() override;
    void on_destroy() override;
};

}  // namespace cl
