/*
 * Runs a computer fighter as a per-frame choice between chasing, kicking, searching and falling.
 * update() stands the fighter still outside play, otherwise judges the current mainplayer and
 * calls findplayer() when that target is missing, dead or given up. Kicks run beside it in the
 * keppkicking() routine, which reads mainplayer, stay, die and checkdie as update() leaves them. A
 * kick lowers the target's bar directly, and a computer target notices its empty bar in its own
 * update().
 */
#include "levels/arena/lvl2_player_ai.h"

#include <functional>
#include <string>

#include "flow/health_bar.h"
#include "flow/ui_manager.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace cl {

namespace {
Animator* animator_of(const Behaviour& b) {
    return b.game_object().get_component<Animator>();
}

void play(const Behaviour& b, const std::string& state, float speed) {
    if (Animator* a = animator_of(b)) {
        a->play(state);
        a->set_speed(speed);
    }
}

// another fighter with this one's name: the search tells fighters apart by name
bool name_taken_elsewhere(const GameObject& self, const GameObject& o) {
    // The fighter itself is skipped by address, since its own name would match; its children are
    // still walked.
    if (&o != &self && o.compare_tag("Player") && o.name == self.name) return true;
    for (int i = 0; i < o.child_count(); ++i)
        if (name_taken_elsewhere(self, *o.child(i))) return true;
    return false;
}
}  // namespace

void lvl2playerAi::describe(Fields& f) {
    f.field("pc", pc)
        .field("ag", ag)
        .field("img", img)
        .field("allplayer", allplayer)
        .field("mainplayer", mainplayer)
        .field("dist", dist)
        .field("findit", findit)
        .field("checkdie", checkdie)
        .field("stay", stay)
        .field("die", die)
        .field("reach", reach)
        .field("playerDamageMin", playerDamageMin)
        .field("playerDamageMax", playerDamageMax)
        .field("fighterDamageMin", fighterDamageMin)
        .field("fighterDamageMax", fighterDamageMax)
        .field("retargetTime", retargetTime)
        .field("targetSince", targetSince);
}

std::string lvl2playerAi::check_links() const {
    // The tests are written as negations so that a NaN, which fails each comparison, is reported
    // as well.
    if (!(reach > 0.0f)) return "reach: expected more than 0";
    if (!(playerDamageMin >= 0.0f && playerDamageMin <= playerDamageMax))
        return "playerDamageMin, playerDamageMax: expected 0 <= min <= max";
    if (!(fighterDamageMin >= 0.0f && fighterDamageMin <= fighterDamageMax))
        return "fighterDamageMin, fighterDamageMax: expected 0 <= min <= max";
    if (!(retargetTime >= 0.0f)) return "retargetTime: expected 0 (never) or more seconds";
    return health_bar_problem(game_object(), 1);
}

// findplayer() leaves the searcher out by name, so a namesake would be skipped like the searcher
// itself and never become its target.
std::string lvl2playerAi::check_scene(const std::vector<GameObject*>& roots) const {
    for (GameObject* r : roots)
        if (name_taken_elsewhere(game_object(), *r))
            return "another fighter is also named \"" + game_object().name +
                   "\"; fighters need distinct names";
    return {};
}

// No target is picked here: an empty mainplayer makes the first update() in play run the search,
// from where the fighters stand by then.
void lvl2playerAi::start() {
    play(*this, "idle" + std::to_string(engine().random().range(1, 6)), 1.0f);
    pc = engine().find_object_of_type<Drav_L2_PlayerCont>();
    ag = game_object().get_component<NavMeshAgent>();
    img = health_image(game_object(), 1);
    allplayer.clear();
    for (GameObject* o : engine().find_objects_with_tag("Player")) allplayer.emplace_back(o);
}

void lvl2playerAi::size_up(GameObject& target) {
    // The component lookups run only when the target changes. Both links are overwritten together,
    // so nothing of the previous target remains.
    if (sized_up_.get() == &target) return;
    sized_up_ = &target;
    target_ai_ = target.get_component<lvl2playerAi>();
    target_pc_ = target.get_component<Drav_L2_PlayerCont>();
}

bool lvl2playerAi::target_dead() {
    GameObject* t = mainplayer.get();
    if (!t) return false;
    size_up(*t);
    // A fallen fighter sets die before its object is destroyed, so the others can turn away while
    // it is still in the scene. A target with neither component counts as alive.
    if (auto* ai = target_ai_.get()) return ai->die;
    if (auto* p = target_pc_.get()) return p->die;
    return false;
}

// two computer fighters on each other barely scratch their bars: after a while one turns away
bool lvl2playerAi::tired_of(GameObject& target) {
    size_up(target);
    // Only computer targets can tire a fighter; the player is kept until dead. With retargetTime 8
    // and targetSince 20, this turns true at game time 28.
    return retargetTime > 0.0f && target_ai_ && Time::time() - targetSince >= retargetTime;
}

void lvl2playerAi::update() {
    UiManager* ui = UiManager::instance.get();
    // Without a player object there is no GmRun to read, so the fighter stays idle.
    const bool idle = !pc || !pc->GmRun || die || (ui && ui->t < 0.0f);
    // standing still before play, once fallen and when time is up: the agent stops where it is
    if (NavMeshAgent* a = ag.get(); a && a->is_stopped != idle) a->is_stopped = idle;
    if (idle) return;

    bool search = true;
    if (GameObject* target = mainplayer.get()) {
        checkdie = target_dead();
        // The target moves, so its position is handed to the agent again each frame.
        if (ag) ag->set_destination(target->transform().position());
        if (!checkdie && tired_of(*target)) {
            // Remembered so that the search below does not pick the same fighter again at once.
            // Clearing findit is what lets findplayer() run, and clearing stay ends the kicks
            // after the current interval.
            given_up_ = target;
            findit = false;
            stay = false;
        } else if (!checkdie) {
            if (ag && ag->remaining_within(reach)) {
                if (!stay) {
                    stay = true;
                    // one kick routine: stepping out of reach and back in within a kick keeps the same one
                    if (!routine_running(kick_routine_)) kick_routine_ = start_routine(keppkicking());
                }
                transform().look_at(target->transform().position());
            } else {
                stay = false;
                play(*this, "run", 1.0f);
            }
            search = false;
        } else {
            findit = false;
        }
    } else {
        findit = false;
    }
    if (search) findplayer();

    // Checked after the steering, so the frame that finds the bar empty may still move or search.
    // From the next frame die makes update() return early, which keeps the fall and the destroy
    // call from repeating.
    if (img && img->fill_amount() <= 0.0f) {
        die = true;
        play(*this, "die1", 1.0f);
        if (ag) ag->is_stopped = true;
        engine().destroy(&game_object(), 1.0f);
    }
}

void lvl2playerAi::findplayer() {
    if (findit) return;
    findit = true;
    allplayer.clear();
    for (GameObject* o : engine().find_objects_with_tag("Player")) allplayer.emplace_back(o);
    // Also the search limit: a fighter 1000 units away or more is not chosen.
    dist = 1000.0f;
    const glm::vec3 here = transform().position();
    for (const Ref<GameObject>& r : allplayer) {
        GameObject* o = r.get();
        if (!o) continue;
        const float d = glm::distance(o->transform().position(), here);
        // The strict comparison keeps the first of two equally near fighters. If nobody qualifies,
        // mainplayer keeps its old value, so a fighter with one opponent left goes back to the one
        // it gave up.
        if (d < dist && o->name != game_object().name && o != given_up_.get()) {
            mainplayer = o;
            dist = d;
        }
    }
    // The skip lasts for one search; later ones may choose that fighter again.
    given_up_ = {};
    // Restarts the patience clock of tired_of(), even when the search kept the old target.
    targetSince = static_cast<float>(Time::time());
}

// The first kick lands as soon as the routine starts, and the conditions are tested only after
// each wait. Leaving reach therefore ends the kicks at the next test, unless the fighter is back
// within reach by then.
Routine lvl2playerAi::keppkicking() {
    do {
        play(*this, "kick" + std::to_string(engine().random().range(1, 4)), 2.0f);
        // Read anew for each kick, so a change of target during the wait sends the next kick to
        // the new one.
        if (GameObject* t = mainplayer.get()) {
            Image* bar = nullptr;
            float amount;
            if (auto* p = t->get_component<Drav_L2_PlayerCont>()) {
                bar = p->img.get();
                amount = engine().random().range(playerDamageMin, playerDamageMax);
            } else {
                if (auto* ai = t->get_component<lvl2playerAi>()) bar = ai->img.get();
                amount = engine().random().range(fighterDamageMin, fighterDamageMax);
            }
            // A target whose own img link is empty still has its bar looked up on the object.
            lower_health(bar ? bar : health_image(*t, 1), amount);
        }
        if (Animator* a = animator_of(*this)) a->set_speed(2.0f);
        co_await wait_seconds(kKickInterval);
        UiManager* ui = UiManager::instance.get();
        // Ends the kicks once time is up: update() returns early then and no longer refreshes
        // stay.
        if (ui && ui->t < 0.0f) break;
    } while (stay && !die && !checkdie);
}

}  // namespace cl
