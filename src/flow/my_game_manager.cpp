/*
 * Reads and writes level progress through the preferences store, seeds it on a first run and
 * answers two debug keys. The getters default to 0, so an absent key and a stored 0 look alike.
 * awake claims the shared instance and then seeds the keys, with firsttime as the mark that this
 * has been done. resetall writes the same starting values, drops the mark and reloads the scene.
 */
#include "flow/my_game_manager.h"

#include <string>

#include "base/pref_keys.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"

namespace cl {

void My_GameManager::describe(Fields& f) {
    f.field("LevelsContenu", LevelsContenu);
    f.action("resetall", &My_GameManager::resetall).action("LevelToLoad", &My_GameManager::LevelToLoad);
}

int My_GameManager::get(const char* key) const {
    return engine().require<PrefsStore>().get_int(key, 0);
}
void My_GameManager::set(const char* key, int value) {
    engine().require<PrefsStore>().set_int(key, value);
}

int My_GameManager::getLevel() const {
    return get(keys::level);
}
void My_GameManager::setLevel(int nbr) {
    set(keys::level, nbr);
}
int My_GameManager::getLevelno() const {
    return get(keys::levelno);
}
void My_GameManager::setLevelno(int nbr) {
    set(keys::levelno, nbr);
}
int My_GameManager::getlive() const {
    return get(keys::live);
}
void My_GameManager::setlive(int nbr) {
    set(keys::live, nbr);
}
int My_GameManager::getcoin() const {
    return get(keys::coin);
}
void My_GameManager::setcoin(int nbr) {
    set(keys::coin, nbr);
}
int My_GameManager::getcountActive() const {
    return get(keys::count);
}
void My_GameManager::setcountActive(int nbr) {
    set(keys::count, nbr);
}
int My_GameManager::getplayerCounter() const {
    return get(keys::playerCounter);
}
void My_GameManager::setplayerCounter(int nbr) {
    set(keys::playerCounter, nbr);
}
int My_GameManager::getMenuActive() const {
    return get(keys::menu);
}
void My_GameManager::setMenuActive(int nbr) {
    set(keys::menu, nbr);
}
int My_GameManager::getpourcentage() const {
    return get(keys::pourcentage);
}
void My_GameManager::setpourcentage(int pourcentage) {
    set(keys::pourcentage, pourcentage);
}
int My_GameManager::getactivSkin() const {
    return get(keys::activSkin);
}
void My_GameManager::setactivSkin(int activSkin) {
    set(keys::activSkin, activSkin);
}
int My_GameManager::getskin(int numSkin) const {
    return engine().require<PrefsStore>().get_int(keys::skin(numSkin), 0);
}
void My_GameManager::setskin(int numSkin, int active) {
    engine().require<PrefsStore>().set_int(keys::skin(numSkin), active);
}

void My_GameManager::awake() {
    claim_instance_newest(instance, this);
    onstartfirsttime();
}

// The test is whether firsttime exists, not what it holds: it is stored as 0. On later runs this
// returns at once and leaves the progress alone.
void My_GameManager::onstartfirsttime() {
    if (engine().require<PrefsStore>().has_key(keys::firsttime)) return;
    setcountActive(1);
    setcoin(0);
    setLevel(0);
    setLevelno(0);
    setplayerCounter(0);
    setlive(0);
    set(keys::firsttime, 0);
    setpourcentage(0);
    setactivSkin(0);
    // Nine skin entries are written, 0 to 8; only entry 0, the one activSkin points to, gets 1.
    setskin(0, 1);
    for (int n = 1; n <= 8; ++n) setskin(n, 0);
}

void My_GameManager::resetall() {
    setcountActive(1);
    setcoin(0);
    // The mark has to be deleted, not set to another value, because onstartfirsttime only asks
    // whether the key exists.
    engine().require<PrefsStore>().delete_key(keys::firsttime);
    setpourcentage(0);
    setlive(0);
    setLevel(0);
    setLevelno(0);
    setskin(0, 1);
    setactivSkin(0);
    for (int n = 1; n <= 8; ++n) setskin(n, 0);
    SceneManager& sm = engine().scenes();
    sm.load_scene(sm.active_scene_build_index());
}

// Takes the stored number as a scene's build index and falls back to scene 1 when the key is
// absent.
void My_GameManager::LevelToLoad() {
    PrefsStore& p = engine().require<PrefsStore>();
    engine().scenes().load_scene(p.has_key(keys::Level) ? p.get_int(keys::Level, 0) : 1);
}

void My_GameManager::update() {
    // on a desktop keyboard A is also a movement key: the reset only exists in debug runs
    if (!engine().config().debug) return;
    Input& in = engine().input();
    if (in.get_key_down("a")) resetall();
    if (in.get_key_down("n")) {
        // The new slot is stored first and then compared with the list's length: with 5 entries,
        // going from 3 to 4 reloads the scene, going from 4 to 5 does not.
        setLevel(getLevel() + 1);
        if (getLevel() < static_cast<int>(LevelsContenu.size())) {
            SceneManager& sm = engine().scenes();
            sm.load_scene(sm.active_scene_build_index());
        }
    }
}

}  // namespace cl
