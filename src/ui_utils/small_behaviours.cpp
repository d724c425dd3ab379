/*
 * Implements small scene components that work independently of each other: animated dots, a timed
 * animation stop, a swipe hint, a drag-to-fill image, a trigger reaction and link sharing.
 * References are checked where they are used, so an unset one only drops its effect. Delayed steps
 * run as routines that look up their target again after the wait, since it may have gone by then.
 */
#include "ui_utils/small_behaviours.h"

#include "flow/ui_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/clipboard.h"
#include "platform/services/web_pages.h"
#include "platform/settings/settings_service.h"
#include "platform/time/time.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cl {

// ---- AnimatedDots ----

void AnimatedDots::describe(Fields& f) {
    f.field("dotsText", dotsText).field("baseText", baseText).field("maxDots", maxDots).field("delay", delay);
}

std::string AnimatedDots::check_links() const {
    // the count wraps modulo maxDots + 1
    if (maxDots < 0) return "maxDots: must be 0 or more, got " + std::to_string(maxDots);
    return {};
}

void AnimatedDots::start() {
    if (!dotsText) dotsText = game_object().get_component<Label>();
    start_routine(animate());
}

Routine AnimatedDots::animate() {
    // With maxDots = 4, n runs 0, 1, 2, 3, 4 and then (4 + 1) % 5 = 0. A maxDots of -1 would make
    // the divisor zero, which check_links() reports.
    for (int n = 0;; n = (n + 1) % (maxDots + 1)) {
        if (Label* l = dotsText.get()) l->text = baseText + std::string(static_cast<std::size_t>(n), '.');
        co_await wait_seconds(delay);
    }
}

// ---- OnEnableDisable ----

void OnEnableDisable::describe(Fields& f) {
    f.field("time", time);
}

void OnEnableDisable::awake() {
    anim_ = game_object().get_component<TweenAnimation>();
}

void OnEnableDisable::on_enable() {
    start_routine(stop_later());
}

Routine OnEnableDisable::stop_later() {
    co_await wait_real_seconds(time);
    // Only the animation component is switched off; the object itself stays shown.
    if (TweenAnimation* a = anim_.get()) a->set_enabled(false);
}

// ---- SwipeGuideController ----

void SwipeGuideController::describe(Fields& f) {
    f.field("swipeThreshold", swipeThreshold)
        .field("Guide", Guide)
        .field("touchStartPos", touchStartPos)
        .field("hasSwiped", hasSwiped)
        .field("guideoff", guideoff);
    f.action("ShowGuideIfNoSwipe", &SwipeGuideController::ShowGuideIfNoSwipe);
}

void SwipeGuideController::start() {
    if (GameObject* g = Guide.get()) g->set_active(false);
    guideoff = false;
}

void SwipeGuideController::update() {
    const Input& in = engine().input();
    if (in.touch_count() > 0) {
        const Touch t = in.get_touch(0);
        if (t.phase == TouchPhase::Began) {
            touchStartPos = t.position;
            hasSwiped = false;
        } else if (t.phase == TouchPhase::Moved &&
                   glm::distance(t.position, touchStartPos) > swipeThreshold) {
            hasSwiped = true;
            // hasSwiped starts afresh with each touch, but guideoff stays set until start(), so
            // one swipe ends the hint for good.
            guideoff = true;
        }
    }
    UiManager* ui = UiManager::instance.get();
    // Without a UiManager, or while its clock is stopped, the guide is hidden just as it is after
    // a swipe.
    if (!guideoff && ui && ui->startcount)
        invoke("ShowGuideIfNoSwipe", 2.0f, [this] { ShowGuideIfNoSwipe(); });
    else if (GameObject* g = Guide.get())
        g->set_active(false);
}

void SwipeGuideController::ShowGuideIfNoSwipe() {
    // This runs 2 s after it was scheduled, so a swipe made in the meantime has to be checked
    // here.
    if (GameObject* g = Guide.get(); g && !hasSwiped) g->set_active(true);
}

// ---- ImageFillControl ----

void ImageFillControl::describe(Fields& f) {
    f.field("targetImage", targetImage).field("fillSpeed", fillSpeed).field("pointer", pointer);
}

void ImageFillControl::start() {
    // Dragging follows x, so an image without a fill direction gets a horizontal one; a direction
    // already chosen is kept.
    if (Image* i = targetImage.get(); i && i->fill_method == "none") i->fill_method = "horizontal";
}

void ImageFillControl::on_drag(const PointerEvent& e) {
    Image* img = targetImage.get();
    RectTransform* p = pointer.get();
    if (!img || !p) return;
    // A 30 pixel move at fillSpeed 1 and a 0.02 s frame adds 0.6, so a fill of 0.5 would reach 1.1
    // and is clamped to 1. Dragging left lowers the fill.
    img->set_fill_amount(
        glm::clamp(img->fill_amount() + e.delta.x * fillSpeed * Time::delta_time(), 0.0f, 1.0f));
    if (auto* r = img->game_object().get_component<RectTransform>())
        p->rect.x = r->rect.x + r->rect.z * img->fill_amount();
}

// ---- OntriggerExitObjectHandling ----

void OntriggerExitObjectHandling::describe(Fields& f) {
    f.field("obj1", obj1);
}

void OntriggerExitObjectHandling::on_trigger_exit(Collider& other) {
    const GameObject& o = other.game_object();
    // Anything else leaving the trigger is ignored.
    if (!o.compare_tag("myball") && !o.compare_tag("trick")) return;
    if (GameObject* g = obj1.get()) g->set_active(true);
}

// ---- ShareApp ----

void ShareApp::describe(Fields& f) {
    f.field("subject", subject).field("body", body).field("notice", notice).field("noticeTime", noticeTime);
    f.action("shareText", &ShareApp::shareText);
}

void ShareApp::awake() {
    if (body.empty()) body = game_settings(engine()).store_page_url;
}

void ShareApp::shareText() {
    std::string why;
    // Only the address is measured, not the subject: 512 bytes pass, 513 are refused.
    if (body.size() > kMaxBody) {
        log::warning("Share: the store page address is longer than " + std::to_string(kMaxBody) +
                     " characters; nothing shared");
        return;
    }
    if (!is_web_url(body, &why)) {
        log::warning("Share: the store page address is not a web address (" + why + "); nothing shared");
        return;
    }
    // The notice appears only after a successful copy. An empty subject is left out together with
    // its separating space.
    if (!copy_to_clipboard(engine(), subject.empty() ? body : subject + " " + body)) return;
    if (GameObject* n = notice.get()) {
        n->set_active(true);
        start_routine(hide_notice());
    }
}

Routine ShareApp::hide_notice() {
    co_await wait_real_seconds(noticeTime);
    if (GameObject* n = notice.get()) n->set_active(false);
}

}  // namespace cl
