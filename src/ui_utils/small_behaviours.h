#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class Image;
class Label;
class RectTransform;
class TweenAnimation;

// "Loading", "Loading.", "Loading..": a label whose trailing dots count up and start again.
class AnimatedDots : public Behaviour {
    CL_BEHAVIOUR(AnimatedDots)
public:
    Ref<Label> dotsText;  // its own label when unset
    std::string baseText;
    int maxDots = 4;
    float delay = 0.5f;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;

private:
    Routine animate();
};

// Switches its object's tween animation off a while after each time it is shown.
class OnEnableDisable : public Behaviour {
    CL_BEHAVIOUR(OnEnableDisable)
public:
    float time = 1.0f;  // seconds of real time

    void describe(Fields& f) override;
    void awake() override;
    void on_enable() override;

private:
    Routine stop_later();
    Ref<TweenAnimation> anim_;
};

// Shows a swipe hint 2 s after the level clock starts, until the first swipe.
class SwipeGuideController : public Behaviour {
    CL_BEHAVIOUR(SwipeGuideController)
public:
    float swipeThreshold = 50.0f;  // screen pixels
    Ref<GameObject> Guide;
    glm::vec2 touchStartPos{0.0f};
    bool hasSwiped = false;
    bool guideoff = false;

    void ShowGuideIfNoSwipe();

    void describe(Fields& f) override;
    void start() override;
    void update() override;
};

// A drag across an image fills it; a pointer rides along its fill.
class ImageFillControl : public Behaviour {
    CL_BEHAVIOUR(ImageFillControl)
public:
    Ref<Image> targetImage;
    float fillSpeed = 1.0f;
    Ref<RectTransform> pointer;

    void describe(Fields& f) override;
    void start() override;
    bool handles_pointer() const override { return true; }
    void on_drag(const PointerEvent& e) override;
};

// Shows an object when a ball ("myball", "trick") leaves its trigger.
class OntriggerExitObjectHandling : public Behaviour {
    CL_BEHAVIOUR(OntriggerExitObjectHandling)
public:
    Ref<GameObject> obj1;

    void describe(Fields& f) override;
    void on_trigger_exit(Collider& other) override;
};

// The Share button: the game's store link goes to the clipboard and a short notice says so.
class ShareApp : public Behaviour {
    CL_BEHAVIOUR(ShareApp)
public:
    std::string subject = "Fps shooting game";
    std::string body;         // the store page address; from the settings when the scene leaves it empty
    Ref<GameObject> notice;   // shown for a moment after sharing (optional)
    float noticeTime = 2.0f;  // seconds of real time

    static constexpr std::size_t kMaxBody = 512;

    void shareText();

    void describe(Fields& f) override;
    void awake() override;

private:
    Routine hide_notice();
};

}  // namespace cl
