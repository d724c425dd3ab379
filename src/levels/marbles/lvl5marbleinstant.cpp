/*
 * Places marbles at the throwing spot one at a time and turns a loss into the lose panel.
 * place_marble runs from start and again every frame, but does nothing while insmarble is true, so
 * the next marble appears on the first frame after that flag is cleared. The update also sets lose
 * when the clock runs out, claims the result once and leaves the sound and the panel to dieplayer.
 */
#include "levels/marbles/lvl5marbleinstant.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void lvl5marbleinstant::describe(Fields& f) {
    f.field("mrbl", mrbl)
        .field("mrbimg", mrbimg)
        .field("i", i)
        .field("insmarble", insmarble)
        .field("lose", lose)
        .field("win", win)
        .field("onetime", onetime)
        .field("placed", placed);
}

std::string lvl5marbleinstant::check_links() const {
    if (!mrbl) return "mrbl: no marble template";
    if (mrbimg.size() < static_cast<std::size_t>(kMarbles))
        return "mrbimg: " + std::to_string(mrbimg.size()) + " icons, one per marble needs " +
               std::to_string(kMarbles);
    for (std::size_t k = 0; k < mrbimg.size(); ++k)
        if (!mrbimg[k]) return "mrbimg[" + std::to_string(k) + "]: no object";
    return {};
}

void lvl5marbleinstant::start() {
    place_marble();
}

void lvl5marbleinstant::place_marble() {
    if (insmarble || i >= kMarbles || !mrbl) return;
    // The index is read before i goes up, so the first marble hides icon 0 and leaves i at 1. It
    // is not checked against the list's size here; check_links asks for at least kMarbles icons.
    if (GameObject* icon = mrbimg[static_cast<std::size_t>(i)].get()) icon->set_active(false);
    insmarble = true;
    ++i;
    placed = engine().instantiate(*mrbl, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

GameObject* lvl5marbleinstant::waiting_marble() const {
    GameObject* m = placed.get();
    if (!m || m->destroyed() || !m->compare_tag("marble")) return nullptr;
    auto* rb = m->get_component<Rigidbody>();
    // A kinematic body is the sign that the marble has not been thrown yet.
    return rb && rb->is_kinematic ? m : nullptr;
}

void lvl5marbleinstant::update() {
    place_marble();
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->t <= 0.0f && !win) lose = true;
    if (lose && !onetime) {
        // Set before the claim, so a refused claim is not tried again on the next frame.
        onetime = true;
        const LossCause why = ui && ui->t <= 0.0f ? LossCause::time_up : LossCause::out;
        if (UiManager::claim_result(LevelResult::lost, why)) start_routine(dieplayer());
    }
}

Routine lvl5marbleinstant::dieplayer() {
    if (UiManager* ui = UiManager::instance.get()) ui->startcount = false;
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    co_await wait_seconds(5.0);
    if (UiManager* ui = UiManager::instance.get()) {
        if (ui->losepanel) ui->losepanel->set_active(true);
        ui->startcount = false;
    }
}

}  // namespace cl
