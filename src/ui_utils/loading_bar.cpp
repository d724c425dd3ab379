/*
 * Sweeps a segment across a track, clipping it at both ends.
 */
#include "ui_utils/loading_bar.h"

#include <algorithm>

#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

namespace cl {

void LoadingBar::describe(Fields& f) {
    f.field("segment", segment).field("speed", speed);
}

void LoadingBar::on_enable() {
    RectTransform* seg = segment.get();
    if (!seg) return;
    // Read once only, since update() overwrites rect.z with the clipped width.
    if (width_ < 0.0f) width_ = seg->rect.z;
    x_ = -width_;
}

void LoadingBar::update() {
    RectTransform* seg = segment.get();
    const RectTransform* track = game_object().get_component<RectTransform>();
    if (!seg || !track || width_ <= 0.0f) return;
    const float w = track->rect.z;
    x_ += speed * Time::unscaled_delta_time();
    if (x_ > w) x_ = -width_;
    // the part of the segment inside the track
    const float left = std::clamp(x_, 0.0f, w);
    // On a track of 400 with a segment of 100, x_ = -30 shows 0 to 70 and x_ = 350 shows 350 to
    // 400.
    const float right = std::clamp(x_ + width_, 0.0f, w);
    seg->rect.x = left;
    seg->rect.z = right - left;
}

}  // namespace cl
