#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Image;
class RectTransform;
class Rigidbody;

// The power bar: a marker sweeps 0 -> 1 -> 0 across it; the throw freezes it and where it stopped picks
// the throw (centre band straight at the hole, either side off to that side).
class barpwr : public Behaviour {
    CL_BEHAVIOUR(barpwr)
public:
    static constexpr float kBarWidth = 660.0f;  // marker x at a full bar, reference pixels
    static constexpr float kBandLow = 264.0f;   // the straight band, marker x
    static constexpr float kBandHigh = 396.0f;

    Ref<Image> img;          // taken on the first frame
    float powertime = 1.0f;  // seconds from empty to full
    float timeat = 0.0f;
    bool backtoback = false;
    bool stop = false;       // frozen while a throw is under way
    Ref<RectTransform> rec;  // the marker
    Ref<Rigidbody> rig;      // the marble thrown last

    // the throw button's action; Space and the gamepad's A do the same while the bar sweeps
    void multicoins();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;
};

}  // namespace cl
