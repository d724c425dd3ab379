/*
 * Adds the layout, widget and tween behaviour types to the shared BehaviourRegistry. Slider gets
 * special care elsewhere: the scenario command set moves the slider behind a reference field.
 */
#include "app/behaviour_registry.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace cl {

void register_platform_ui_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<RectTransform>();
    r.add<Canvas>();
    r.add<Image>();
    r.add<Label>();
    r.add<Button>();
    r.add<Slider>();
    r.add<Joystick>();
    r.add<TweenAnimation>();
}

}  // namespace cl
