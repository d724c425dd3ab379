/*
 * Runs the bridge crossing from the hint to the win or the fall. manage_glasses draws a safe side
 * for each pair and shows the answers, and get_next_step then offers one pair at a time. A chosen
 * panel leads through pick to jumping, whose landing either calls get_next_step again or drops the
 * player; after the last pair, jump_to_finish leads to on_final. in_air blocks choices during a
 * jump, and game_run ends them after a result claimed here.
 */
#include "levels/glass_bridge/level_4_controller.h"

#include <algorithm>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "flow/level_coins.h"
#include "flow/ui_manager.h"
#include "levels/glass_bridge/level_4_cam.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "levels/glass_bridge/level_4_timer.h"
#include "levels/glass_bridge/level_4_ui.h"
#include "platform/anim/animator.h"
#include "platform/fx/particle_system.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/layers.h"
#include "platform/tween/ease_field.h"
#include "ui_utils/safe_palette.h"

namespace cl {

namespace {
// Builds a bit mask and skips unknown names: layers with indices 3 and 5 give 8 + 32 = 40.
int mask_of(const std::vector<std::string>& layers) {
    int m = 0;
    for (const std::string& name : layers)
        if (const int i = Layers::instance().index_of(name); i >= 0) m |= 1 << i;
    return m;
}
}  // namespace

void Level_4_Controller::describe(Fields& f) {
    f.field("list_glasses", list_glasses)
        .field("glass_layer", glass_layer)
        .field("finish_layer", finish_layer)
        .field("list_true_glasses", list_true_glasses)
        .field("mats", mats)
        .field("tm", tm)
        .field("safe_mats", safe_mats)
        .field("hint_clip", hint_clip)
        .field("hint_pitch_left", hint_pitch_left)
        .field("hint_pitch_right", hint_pitch_right)
        .field("cam", cam)
        .field("actual_step", actual_step)
        .field("total_no_of_steps", total_no_of_steps)
        .field("game_run", game_run)
        .field("start_game", start_game)
        .field("show_start", show_start)
        .field("active_finish", active_finish)
        .field("in_air", in_air)
        .field("power_jump", power_jump)
        .field("duration", duration)
        .field("fall_power", fall_power)
        .field("rb", rb)
        .field("anim", anim)
        .field("finish_pos", finish_pos)
        .field("my_cam", my_cam)
        .field("cam_pos_finish", cam_pos_finish)
        .field("ease", ease)
        .field("cam_follow", cam_follow)
        .field("Level_4_start_panel", Level_4_start_panel)
        .field("win_panel", win_panel)
        .field("InGame_Panel", InGame_Panel)
        .field("lose_panel", lose_panel)
        .field("confetti", confetti)
        .field("L4_UI", L4_UI);
}

std::string Level_4_Controller::check_links() const {
    // a bridge that does not add up would index past its panels or never offer the finish
    if (list_glasses.empty() || list_glasses.size() % 2 != 0)
        return "list_glasses: needs pairs of panels, has " + std::to_string(list_glasses.size());
    // With ten panels this must be 5. A 4 would offer the finish one pair early, and a 6 would
    // lead get_next_step to a sixth pair that does not exist, leaving nothing to jump to.
    if (total_no_of_steps != static_cast<int>(list_glasses.size() / 2))
        return "total_no_of_steps: " + std::to_string(total_no_of_steps) + " does not match the " +
               std::to_string(list_glasses.size() / 2) + " pairs of list_glasses";
    for (std::size_t i = 0; i < list_glasses.size(); i += 2) {
        const Level_4_Glass* a = list_glasses[i].get();
        const Level_4_Glass* b = list_glasses[i + 1].get();
        // The same panel twice would be marked safe and then wrong by manage_glasses, leaving the
        // pair without a safe side.
        if (!a || !b || a == b)
            return "list_glasses[" + std::to_string(i) + "], [" + std::to_string(i + 1) +
                   "]: a pair needs two panels, exactly one of them safe";
    }
    if (mats.size() < 3) return "mats: needs three materials (plain, selectable, hint)";
    for (const auto* layers : {&glass_layer, &finish_layer})
        for (const std::string& name : *layers)
            if (Layers::instance().index_of(name) < 0) return "unknown layer \"" + name + "\"";
    // jump_to_finish lands on child 0 without testing for it, so the child has to exist before
    // play.
    if (!finish_pos || finish_pos->child_count() == 0)
        return "finish_pos: needs its landing point as first child";
    return {};
}

void Level_4_Controller::start() {
    cam_follow = engine().find_object_of_type<Level_4_cam>();
    rb = game_object().get_component<Rigidbody>();
    anim = game_object().get_component<Animator>();
    // show_start is a latch shared with get_next_step: whichever comes first shows the panel, and
    // the other leaves it alone.
    if (!show_start) {
        show_start = true;
        set_active_if_set(Level_4_start_panel, true);
    }
}

// The alternative colours are used only if that list is at least as long as mats, so an index that
// fits mats fits either list. An index out of range or a missing renderer changes nothing.
void Level_4_Controller::material(MeshRenderer* r, int index) const {
    const auto& m = safe_mats.size() >= mats.size() && SafePalette::wanted(engine()) ? safe_mats : mats;
    if (r && index >= 0 && index < static_cast<int>(m.size())) r->color = m[static_cast<std::size_t>(index)];
}

// Besides resetting the colours, this withdraws the offer: pick ignores a panel whose is_active is
// false.
void Level_4_Controller::plain_all() {
    for (const Ref<Level_4_Glass>& g : list_glasses)
        if (Level_4_Glass* p = g.get()) {
            material(p->game_object().get_component<MeshRenderer>(), 0);
            p->is_active = false;
        }
}

void Level_4_Controller::GlassesHighlight() {
    start_routine(manage_glasses(tm));
}

// Draws the safe sides anew and plays the hint: first one panel after another, then all together
// for 3 seconds. With five pairs and seconds = 0.5 the first pass takes 2.5 s, so AfterHint is
// called after about 5.5 s.
Routine Level_4_Controller::manage_glasses(float seconds) {
    // Sends the crossing back to its beginning, so the next get_next_step offers the first pair.
    actual_step = 0;
    list_true_glasses.clear();
    std::vector<bool> safe_on_the_right;
    for (std::size_t i = 0; i + 1 < list_glasses.size(); i += 2) {
        Level_4_Glass* left = list_glasses[i].get();
        Level_4_Glass* right = list_glasses[i + 1].get();
        // Drawn separately for each pair, so the same side may be safe several times in a row.
        const bool second_is_safe = engine().random().range(0, 2) == 1;
        Level_4_Glass* safe = second_is_safe ? right : left;
        Level_4_Glass* wrong = second_is_safe ? left : right;
        if (!safe || !wrong) continue;
        safe->type = glass_type::true_glass;
        wrong->type = glass_type::wrong_glass;
        list_true_glasses.emplace_back(safe->game_object().get_component<MeshRenderer>());
        // Filled in step with list_true_glasses, so index k means the same pair in both lists even
        // after a pair was skipped.
        safe_on_the_right.push_back(second_is_safe);
    }
    for (std::size_t k = 0; k < list_true_glasses.size(); ++k) {
        material(list_true_glasses[k].get(), 2);
        // The pitch follows the safe panel's place in its pair, first or second, so the hint can
        // be followed by ear as well.
        if (!hint_clip.empty())
            Drav_SoundManager::play_pitched_if_present(
                hint_clip, safe_on_the_right[k] ? hint_pitch_right : hint_pitch_left);
        // The previous panel goes plain as the next lights up, leaving one lit at a time; the last
        // has no successor and is reset after the loop.
        if (k > 0) material(list_true_glasses[k - 1].get(), 0);
        co_await wait_seconds(seconds);
    }
    if (!list_true_glasses.empty()) material(list_true_glasses.back().get(), 0);
    for (const Ref<MeshRenderer>& r : list_true_glasses) material(r.get(), 2);
    co_await wait_seconds(3.0);
    for (const Ref<MeshRenderer>& r : list_true_glasses) material(r.get(), 0);
    if (Level_4_Ui* ui = L4_UI.get()) ui->AfterHint();
}

// Offers the next pair, or the finish when none is left. actual_step counts the pairs already
// offered: with five, the first five calls offer pairs 0 to 4, and the sixth, made on landing on
// the last safe panel, opens the finish.
void Level_4_Controller::get_next_step() {
    if (!game_run) return;
    if (!show_start) {
        show_start = true;
        set_active_if_set(Level_4_start_panel, true);
    }
    // start_follow measures the camera's offset from where both stand at that moment. The
    // is_active test keeps later steps from measuring it again while the camera is still catching
    // up.
    if (Level_4_cam* c = cam_follow.get(); c && !c->is_active) c->start_follow();
    if (actual_step == total_no_of_steps) {
        active_finish = true;
        set_active_if_set(finish_pos, true);
        plain_all();
        return;
    }
    if (Animator* a = anim.get()) a->play("idle_glass");
    // Clears the previous offer first, so that just the two panels of the new pair are lit and can
    // be picked.
    plain_all();
    // Pair k occupies places 2k and 2k + 1, so step 3 lights panels 6 and 7.
    for (int i : {2 * actual_step, 2 * actual_step + 1}) {
        if (i < 0 || i >= static_cast<int>(list_glasses.size())) continue;
        if (Level_4_Glass* g = list_glasses[static_cast<std::size_t>(i)].get()) {
            material(g->game_object().get_component<MeshRenderer>(), 1);
            g->is_active = true;
        }
    }
    // Moves past the pair just offered, which is why offered subtracts one to find it again.
    ++actual_step;
}

void Level_4_Controller::update() {
    if (!game_run || !start_game) return;
    const Input& in = engine().input();
    // Several inputs in one frame still make one jump: the first sets in_air, and the later ones
    // test it.
    if (in.get_mouse_button_down(0)) choose_glass();
    // the two panels of the offered pair from the keyboard or a gamepad
    if (in.get_key_down("left") || in.get_key_down("pad_left") || in.get_key_down("pad_lb"))
        pick(offered(false));
    if (in.get_key_down("right") || in.get_key_down("pad_right") || in.get_key_down("pad_rb"))
        pick(offered(true));
    // after the last pair, the way on is straight ahead
    if ((in.get_key_down("up") || in.get_key_down("pad_up") || in.get_key_down("pad_a")) && active_finish &&
        !in_air && finish_pos && finish_pos->active_self() && finish_pos->child_count() > 0)
        jump_to_finish(*finish_pos);
    // debug aids; on a desktop keyboard Z would win at once and K skip pairs for anyone
    if (!engine().config().debug || !game_run) return;
    if (in.get_key_up("z")) on_final();
    if (in.get_key_up("g")) GlassesHighlight();
    if (in.get_key_up("k")) get_next_step();
}

// Finds the panel on the asked side of the current pair. Before the first offer actual_step is 0,
// k is -1 and the result is null, which pick accepts. If one panel is gone, the other is returned
// for both sides.
Level_4_Glass* Level_4_Controller::offered(bool right) const {
    Level_4_Glass* a = nullptr;
    Level_4_Glass* b = nullptr;
    const int k = actual_step - 1;
    if (k < 0 || 2 * k + 1 >= static_cast<int>(list_glasses.size())) return nullptr;
    a = list_glasses[static_cast<std::size_t>(2 * k)].get();
    b = list_glasses[static_cast<std::size_t>(2 * k + 1)].get();
    if (!a || !b) return a ? a : b;
    // The side is decided by world x and not by list order. If a stands at x = 1 and b at x = -1,
    // a_is_left is false, so asking for the left compares false with false and returns b.
    const bool a_is_left = a->transform().position().x <= b->transform().position().x;
    return (right == a_is_left) ? b : a;
}

void Level_4_Controller::pick(Level_4_Glass* g) {
    if (in_air || !g || !g->is_active) return;
    // The landing point is the panel's pos_jumping if it has one, otherwise the panel's own
    // position.
    const glm::vec3 to = g->pos_jumping ? g->pos_jumping->transform().position() : g->transform().position();
    jumping(to, g->type == glass_type::true_glass, g);
}

void Level_4_Controller::choose_glass() {
    if (in_air) return;
    Camera* c = cam.get();
    if (!c) return;
    const Ray ray = c->screen_point_to_ray(engine().input().mouse_position());
    log::info("AAAAAAAAAAAAA");
    RaycastHit hit;
    if (Physics::raycast(ray, hit, std::numeric_limits<float>::infinity(), mask_of(glass_layer))) {
        // A hit on the glass layer ends the tap even if that panel is not on offer, so the finish
        // is not tried through the glass.
        pick(hit.game_object ? hit.game_object->get_component<Level_4_Glass>() : nullptr);
        return;
    }
    if (!Physics::raycast(ray, hit, std::numeric_limits<float>::infinity(), mask_of(finish_layer)) ||
        !hit.game_object || hit.game_object->child_count() == 0)
        return;
    jump_to_finish(*hit.game_object);
}

void Level_4_Controller::jump_to_finish(GameObject& finish) {
    const glm::vec3 landing = finish.child(0)->transform().position();
    // Hiding the finish also closes the keyboard route in update, which requires it to be active.
    set_active_if_set(finish_pos, false);
    in_air = true;
    // the finish is reached: the clock no longer decides this try
    if (Level_4_Timer* t = engine().find_object_of_type<Level_4_Timer>()) t->active = false;
    jump_ = Tween::jump(game_object(), landing, power_jump, 1, duration);
    // The jump may complete after this controller is gone, so the callback holds a Ref and tests
    // it instead of using this.
    Ref<Level_4_Controller> self = this;
    jump_.on_complete([self] {
        if (!self) return;
        self->in_air = false;
        self->on_final();
    });
}

// Plays the jump and settles its outcome on landing. bl is captured at take-off and says whether
// the panel is safe: true leads to the next pair, false to the fall with the chosen panel
// breaking.
void Level_4_Controller::jumping(glm::vec3 vec, bool bl, Level_4_Glass* glass_sc) {
    // one tap, one jump: the pair is no longer offered once a panel is chosen
    in_air = true;
    for (const Ref<Level_4_Glass>& g : list_glasses)
        if (g) g->is_active = false;
    if (Animator* a = anim.get()) a->play("jump");
    Ref<Level_4_Glass> chosen = glass_sc;
    Ref<Level_4_Controller> self = this;
    jump_ = Tween::jump(game_object(), vec, power_jump, 1, duration);
    jump_.on_complete([self, bl, chosen] {
        if (!self) return;
        // Cleared before the next pair is offered; otherwise pick would refuse that pair.
        self->in_air = false;
        if (bl)
            self->get_next_step();
        else
            self->on_player_fall(chosen.get());
    });
}

// Hands the player from the tween to physics. The timeout can arrive in mid-jump, and a tween left
// running would go on setting the position against the fall.
void Level_4_Controller::fall_down() {
    jump_.kill();
    in_air = false;
    if (Animator* a = anim.get()) a->play("fall");
    if (Rigidbody* body = rb.get()) {
        // A kinematic body does not respond to forces, so it is released and woken before the
        // impulse is applied.
        body->set_kinematic(false);
        body->wake_up();
        body->add_force({0.0f, -fall_power, 0.0f}, ForceMode::Impulse);
    }
}

void Level_4_Controller::on_player_fall(Level_4_Glass* glass_sc) {
    // Claimed before anything else, so a try that is already decided gets no second sound, panel
    // or fall.
    if (!UiManager::claim_result(LevelResult::lost, LossCause::out)) return;
    log::info("lose worng");
    Drav_SoundManager::play_if_present("fall1");
    start_routine(lose_panel_wait());
    if (Level_4_Timer* t = engine().find_object_of_type<Level_4_Timer>()) t->active = false;
    plain_all();
    if (glass_sc) glass_sc->instantiate_breakGlass();
    game_run = false;
    fall_down();
}

Routine Level_4_Controller::lose_panel_wait() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    // The panels change 4 seconds after the lose sound, while the fall goes on.
    co_await wait_seconds(4.0);
    set_active_if_set(lose_panel, true);
    set_active_if_set(InGame_Panel, false);
}

void Level_4_Controller::on_final() {
    // A second call, such as the debug key during the celebration, fails the claim and cannot
    // award the coins twice.
    if (!UiManager::claim_result(LevelResult::won)) return;
    if (ParticleSystem* c = confetti.get()) c->play();
    game_run = false;
    // Stops the follow from aiming its tween again while the sequence below moves my_cam.
    if (Level_4_cam* c = cam_follow.get()) c->is_active = false;
    if (Animator* a = anim.get()) a->play("happy");
    Tween::rotate(game_object(), {0.0f, 180.0f, 0.0f}, 0.5f).set_ease(ease);
    if (GameObject* camera = my_cam.get(); camera && cam_pos_finish) {
        Tween seq = Tween::sequence();
        // The move and the turn run one after the other, 0.6 + 0.5 = 1.1 seconds, and the panels
        // break when both are done. Without a camera or a finish position they break at once.
        seq.append(Tween::move(*camera, cam_pos_finish->transform().position(), 0.6f).set_ease(ease));
        seq.append(Tween::rotate(*camera, cam_pos_finish->transform().euler_angles(), 0.5f).set_ease(ease));
        Ref<Level_4_Controller> self = this;
        seq.on_complete([self] {
            if (self) self->break_all_glasses_finish();
        });
    } else {
        break_all_glasses_finish();
    }
    start_routine(win_panel_wait());
}

// Takes the panels from the scene and not from list_glasses, so one missing from the list breaks
// too.
void Level_4_Controller::break_all_glasses_finish() {
    for (Level_4_Glass* g : engine().find_objects_of_type<Level_4_Glass>()) g->instantiate_breakGlass();
}

Routine Level_4_Controller::win_panel_wait() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
    log::info("wiin");
    // jump_to_finish has already stopped the clock, but the debug key reaches on_final without a
    // jump.
    if (Level_4_Timer* t = engine().find_object_of_type<Level_4_Timer>()) t->active = false;
    co_await wait_seconds(4.0);
    set_active_if_set(win_panel, true);
    start_level_coin_award(*this);
    set_active_if_set(InGame_Panel, false);
}

// Lets the camera's own animator run for 5 real seconds and then switches it off, which leaves the
// camera to the code that moves it afterwards.
void Level_4_Controller::cam_to_player_pos() {
    if (GameObject* c = my_cam.get())
        if (auto* a = c->get_component<Animator>()) a->set_enabled(true);
    start_routine(cameraoff());
}

Routine Level_4_Controller::cameraoff() {
    co_await wait_real_seconds(5.0);
    // Looked up again because the camera may be gone after the wait.
    if (GameObject* c = my_cam.get())
        if (auto* a = c->get_component<Animator>()) a->set_enabled(false);
}

// Breaks the whole bridge under the player, even in mid-jump. Unlike on_player_fall it claims no
// result, starts no lose routine and leaves game_run as it was.
void Level_4_Controller::break_all_glasses_and_player_fall_timeOut() {
    plain_all();
    for (Level_4_Glass* g : engine().find_objects_of_type<Level_4_Glass>()) g->instantiate_breakGlass();
    fall_down();
}

}  // namespace cl
