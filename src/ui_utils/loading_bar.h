#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class RectTransform;

// The loading screen's bar: our loads have no progress to show (a wait, then one frame's load), so
// `segment` sweeps across this object's width instead, in real time, and keeps moving while the game
// is paused. Never a full bar that stands still. While shown, its screen (the canvas child it is on) is
// kept last in the canvas, so it draws over every other label.
class LoadingBar : public Behaviour {
    CL_BEHAVIOUR(LoadingBar)
public:
    Ref<RectTransform> segment;
    float speed = 700.0f;  // reference pixels per second of real time

    void describe(Fields& f) override;
    void on_enable() override;
    void update() override;

private:
    float x_ = 0.0f;       // left edge of the whole segment; may run outside the track
    float width_ = -1.0f;  // the segment's own width, read on the first enable
};

}  // namespace cl
