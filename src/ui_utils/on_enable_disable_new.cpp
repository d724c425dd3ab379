/*
 * Halts the level players and UiManager's startcount while a panel is open; the last panel to
 * close puts back the values it saved. The open panels are listed in the engine's run state, which
 * lets a newly shown panel look up what the earlier ones found.
 */
#include "ui_utils/on_enable_disable_new.h"

#include "base/level_player.h"
#include "flow/ui_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace cl {

void OnEnableDisableNew::describe(Fields& f) {
    f.field("controller", controller)
        .field("uiManager", uiManager)
        .field("Drav_L2_PlayerCont", Drav_L2_PlayerCont)
        .field("endplayerctr", endplayerctr);
}

namespace {
struct OpenPanels {
    std::vector<Ref<OnEnableDisableNew>> panels;
};
}  // namespace

std::vector<Ref<OnEnableDisableNew>>& OnEnableDisableNew::open_panels() {
    return engine().run_state<OpenPanels>().panels;
}

void OnEnableDisableNew::on_enable() {
    auto& shown = open_panels();
    // Panels that are gone or closed are dropped first, so their old saved values are not
    // consulted.
    std::erase_if(shown, [](const Ref<OnEnableDisableNew>& p) { return !p || !p->open_; });
    // a flag another open panel has already cleared keeps the value that panel found
    auto found = [&](auto pick, auto current) {
        // Panel A finds a player running and stops it. When B opens over A, the player reads
        // false, but A's saved true is taken, so B can restore true if it closes last.
        for (const Ref<OnEnableDisableNew>& p : shown)
            for (const Saved& s : p->saved_)
                if (pick(s)) return s.running;
        return current;
    };
    saved_.clear();
    for (LevelPlayer* p : {controller.get(), Drav_L2_PlayerCont.get(), endplayerctr.get()})
        if (p) {
            saved_.push_back(
                {p, nullptr, found([&](const Saved& s) { return s.player.get() == p; }, p->running())});
            p->set_running(false);
        }
    if (UiManager* u = uiManager.get()) {
        saved_.push_back({nullptr, u, found([&](const Saved& s) { return s.ui.get() == u; }, u->startcount)});
        u->startcount = false;
    }
    open_ = true;
    shown.emplace_back(this);
}

void OnEnableDisableNew::on_disable() {
    // A disable without a matching enable has nothing to restore.
    if (!open_) return;
    open_ = false;
    auto& shown = open_panels();
    std::erase_if(shown, [](const Ref<OnEnableDisableNew>& p) { return !p || !p->open_; });
    // play stays halted under another panel that is still shown
    if (!shown.empty()) return;
    for (const Saved& s : saved_) {
        if (LevelPlayer* p = s.player.get()) p->set_running(s.running);
        if (UiManager* u = s.ui.get()) u->startcount = s.running;
    }
    saved_.clear();
}

}  // namespace cl
