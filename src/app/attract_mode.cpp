#include "app/attract_mode.h"

#include "app/replay_run.h"
#include "bots/autoplay.h"
#include "menus/drav_menu_manager.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/input_recording.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace cl {

AttractMode::AttractMode(Engine& engine) : engine_(engine) {}

void AttractMode::mute_reports(bool muted) {
    // the bots' taps and the ads they see are no player's: no event, no attribution record
    if (auto* a = engine_.system<AnalyticsService>()) a->set_muted(muted);
    if (auto* a = engine_.system<AttributionService>()) a->set_muted(muted);
}

AttractMode::~AttractMode() {
    // Closing during a demo still restores the preferences but loads no scene.
    if (active()) end(false);
}

bool AttractMode::on_main_menu() const {
    return engine_.find_object_of_type<Drav_MenuManager>() != nullptr;
}

void AttractMode::frame(double real_dt, bool player_input) {
    if (active()) {
        if (player_input || bots_->failed()) {
            if (bots_->failed()) log::warning("Demo: " + bots_->why());
            end();
            if (player_input) settle_ = kSettleSeconds;
            return;
        }
        show_banner();
        bots_->tick();
        return;
    }
    if (settle_ > 0.0) settle_ -= real_dt;
    idle_ = player_input ? 0.0 : idle_ + real_dt;
    if (idle_ >= kIdleSeconds && on_main_menu()) begin();
}

void AttractMode::begin() {
    PrefsStore& prefs = engine_.require<PrefsStore>();
    prefs.save();  // what the player has is on disk before the demo plays on it
    kept_prefs_ = prefs.to_json();
    prefs.hold_saves(true);
    mute_reports(true);
    AutoplayOptions o;
    o.cycles = 0;           // until the player is back
    o.seed = fresh_seed();  // the bots' own dice: the game's generator is not drawn from
    bots_ = std::make_unique<Autoplay>(engine_, o);
    log::info("Demo: the bots play");
}

void AttractMode::end(bool to_menu) {
    bots_->release();
    bots_.reset();
    if (GameObject* b = banner_.get()) engine_.destroy(b);
    PrefsStore& prefs = engine_.require<PrefsStore>();
    load_prefs_json(prefs, kept_prefs_);
    prefs.hold_saves(false);
    mute_reports(false);
    idle_ = 0.0;
    engine_.set_time_scale(1.0f);
    log::info("Demo: back to the main menu");
    const int menu = engine_.scenes().index_of("MainMenu");
    if (to_menu && menu >= 0) engine_.scenes().load_now(menu);
}

void AttractMode::show_banner() {
    // Called on each demo frame, but builds the banner only while none exists.
    if (banner_) return;
    // a canvas of its own above every scene's, kept through the demo's scene loads
    GameObject* root = engine_.create_object("DemoBanner");
    root->add_component<RectTransform>()->rect = {0.0f, 0.0f, 1080.0f, 1920.0f};
    root->add_component<Canvas>()->sort_order = 1000;
    GameObject* text = engine_.create_object("Text", root);
    text->add_component<RectTransform>()->rect = {0.0f, 150.0f, 1080.0f, 160.0f};
    Label* label = text->add_component<Label>();
    label->text = "DEMO";
    label->font_size = 120.0f;
    label->color = {1.0f, 0.85f, 0.1f, 1.0f};
    engine_.dont_destroy_on_load(root);
    banner_ = root;
}

}  // namespace cl
