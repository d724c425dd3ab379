#include "levels/marbles/barpwr.h"

#include <algorithm>

#include "flow/ui_manager.h"

#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace cl {

void barpwr::describe(Fields& f) {
    f.field("img", img)
        .field("powertime", powertime)
        .field("timeat", timeat)
        .field("backtoback", backtoback)
        .field("stop", stop)
        .field("rec", rec)
        .field("rig", rig);
    f.action("multicoins", &barpwr::multicoins);
}

std::string barpwr::check_links() const {
    // a zero sweep time makes the fill NaN and the bar never moves again
    if (!(powertime > 0.0f)) return "powertime: " + std::to_string(powertime) + " must be above 0 seconds";
    if (!rec) return "rec: no marker";
    return {};
}

void barpwr::start() {
    img = game_object().get_component<Image>();
}

void barpwr::update() {
    // while the try runs, Space and a gamepad's A are the throw, also with a marble in flight (A must not
    // reach the pause button then); once the try has a result they go back to the panels' buttons
    UiManager* ui = UiManager::instance.get();
    Input& in = engine().input();
    const bool playing = ui && ui->startcount && ui->result == LevelResult::none;
    if (playing) in.claim_action();
    if (stop) return;
    const float dt = Time::delta_time();
    Image* bar = img.get();
    float fill = 0.0f;
    if (!backtoback) {
        timeat += dt;
        fill = std::min(timeat / powertime, 1.0f);
        if (fill >= 1.0f) {
            backtoback = true;
            timeat = powertime;
        }
    } else {
        timeat -= dt;
        fill = std::max(timeat / powertime, 0.0f);
        if (fill <= 0.0f) backtoback = false;
    }
    if (bar) bar->set_fill_amount(fill);
    if (RectTransform* r = rec.get()) r->rect.x = fill * kBarWidth;
    if (playing && in.action_went_down()) multicoins();
}

void barpwr::multicoins() {
    lvl5marbleinstant* s = engine().find_object_of_type<lvl5marbleinstant>();
    // only the marble the spawner placed last, while it still waits at the spot: between a retirement and
    // the next placement there is nothing to throw, and the bar must keep sweeping
    GameObject* marble = s ? s->waiting_marble() : nullptr;
    if (marble) rig = marble->get_component<Rigidbody>();
    if (stop || !s || s->win || s->lose || !marble || !rig) return;
    stop = true;
    const float x = rec ? rec->rect.x : 0.0f;
    Random& random = engine().random();
    glm::vec3 force;
    if (x < kBandLow)
        force = {static_cast<float>(random.range(-100, -150)), 100.0f,
                 static_cast<float>(random.range(800, 1050))};
    else if (x > kBandHigh)
        force = {static_cast<float>(random.range(100, 150)), 100.0f,
                 static_cast<float>(random.range(800, 1050))};
    else
        force = {10.0f, 100.0f, 1000.0f};
    rig->set_kinematic(false);
    rig->add_force(force, ForceMode::Force);
    if (auto* cam = engine().find_object_of_type<lvl5cammove>()) cam->followmbl = true;
}

}  // namespace cl
