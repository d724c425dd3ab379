/*
 * Fills the shared BehaviourRegistry with the types for the boot steps, the menus, and the
 * settings and countdown audio. It holds no state of its own: one function makes one add per type,
 * and everything lands in the single registry that the other register functions also fill.
 */
#include "app/behaviour_registry.h"
#include "audio/countdown_audio.h"
#include "audio/settings_manager.h"
#include "flow/boot/dont_destroy_me.h"
#include "flow/boot/goto_main_menu.h"
#include "flow/boot/goto_next_scene.h"
#include "flow/boot/goto_splash.h"
#include "flow/boot/resolution_manager.h"
#include "flow/boot/startmygame.h"
#include "menus/character_selection.h"
#include "menus/character_selection1.h"
#include "menus/chosen_level_screen.h"
#include "menus/coins_manager.h"
#include "menus/drav_menu_manager.h"
#include "menus/level_selection.h"
#include "menus/onenable_dialog.h"
#include "menus/panel_switch.h"
#include "menus/player_customization_manager.h"
#include "menus/random_sprite_assigner.h"
#include "menus/stored_switch.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

// A type that no register function adds stays unknown to the registry, and the scenario runner's
// get then answers that there is no such behaviour type.
void register_menu_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Goto_Next_Scene>();
    r.add<Goto_Splash>();
    r.add<Goto_MainMenu>();
    r.add<startmygame>();
    r.add<DontDestroyMe>();
    r.add<ResolutionManager>();
    r.add<Drav_MenuManager>();
    r.add<LevelSelection>();
    r.add<CharacterSelection>();
    r.add<CharacterSelection1>();
    r.add<PlayerCustomizationManager>();
    r.add<Onenable_Dialog>();
    r.add<CoinsManager>();
    r.add<RandomSpriteAssigner>();
    r.add<PanelSwitch>();
    r.add<StoredSwitch>();
    r.add<ChosenLevelScreen>();
    r.add<SettingsManager>();
    r.add<CountdownAudio>();
}

}  // namespace cl
