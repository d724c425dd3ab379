/*
 * Runs the doll's cycle from update, and only while the player's GmRun is set. mytimer counts the
 * singing phase down while the red bar fills; below zero the doll turns and singagain starts. That
 * routine raises animcor, the flag the player and the contestants read as being watched, and later
 * startturn, which sends the doll back. Once it is back, all phase flags are cleared and a shorter
 * phase may begin.
 */
#include "levels/red_light/doll_controller.h"

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/red_light/player_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace cl {

namespace {

Image* red_bar() {
    UiManager* ui = UiManager::instance.get();
    GameObject* red = ui ? ui->red.get() : nullptr;
    return red ? red->get_component<Image>() : nullptr;
}

void pause_music(bool paused) {
    LevelSounds::if_present([paused](LevelSounds& m) {
        if (AudioSource* src = m.audioSource.get()) paused ? src->pause() : src->unpause();
    });
}

}  // namespace

void Doll_Controller::describe(Fields& f) {
    f.field("pc", pc)
        .field("mytimer", mytimer)
        .field("timestage", timestage)
        .field("i", i)
        .field("a", a)
        .field("firsttime", firsttime)
        .field("endcount", endcount)
        .field("animcor", animcor)
        .field("startturn", startturn)
        .field("stop", stop);
}

void Doll_Controller::start() {
    pc = engine().find_object_of_type<PlayerController>();
    timestage = mytimer;
}

float Doll_Controller::yaw() const {
    return transform().euler_angles().y;
}

void Doll_Controller::set_yaw(float y) {
    transform().set_euler_angles({0.0f, y, 0.0f});
}

void Doll_Controller::update() {
    PlayerController* player = pc.get();
    if (!player || !player->GmRun) return;
    const float dt = Time::delta_time();

    // Once per cycle: i climbs to 5 and a follows it as 1.2, 1.4, 1.6, 1.8 and 2.0. The sound is
    // played before a changes, so the first cycle still uses 1.0.
    if (!firsttime) {
        if (i < 5) ++i;
        firsttime = true;
        Drav_SoundManager::play_pitched_if_present("enem", a);
        if (a < 2.0f) a = 1.0f + 0.2f * static_cast<float>(i);
    }

    if (mytimer >= 0.0f && !endcount) {
        // timestage keeps the phase's full length while mytimer shrinks, so the shares add up to
        // one full bar: in a 5 second phase a 0.02 second frame adds 0.004.
        if (Image* bar = red_bar()) bar->set_fill_amount(bar->fill_amount() + (1.0f / timestage) * dt);
        mytimer -= dt;
    }

    const float turn_speed = 75.0f * static_cast<float>(i);
    if (mytimer < 0.0f && !startturn) {
        endcount = true;
        const float y = yaw();
        // Exactly 0 has to be let in to begin the turn. After that the test relies on yaw reading
        // between 0 and 360, where a step below zero shows as just under 360 and passes the 181
        // check.
        if (y > 181.0f || y == 0.0f) set_yaw(y - turn_speed * dt);
        if (!animcor) {
            pause_music(false);
            start_routine(singagain());
        } else {
            pause_music(true);
            if (stop) stop->set_active(true);
        }
    }

    if (startturn && yaw() < 350.0f) set_yaw(yaw() + turn_speed * dt);

    // The limit lies one degree under the turning limit above, so the cycle is sure to close once
    // the turn stops.
    if (startturn && yaw() >= 349.0f) {
        firsttime = endcount = startturn = animcor = false;
        // With a at 1.2 the next phase lasts about 6.7 seconds, with a at 2.0 it lasts 4.
        timestage = mytimer = 8.0f / a;
        if (UiManager* ui = UiManager::instance.get(); ui && ui->green) ui->green->set_active(true);
        if (Image* bar = red_bar()) bar->set_fill_amount(0.0f);
        pause_music(false);
        if (stop) stop->set_active(false);
    }

    if (player->die) pause_music(false);
}

Routine Doll_Controller::singagain() {
    // Set before the first wait, so later frames of update take the other branch and do not start
    // a second routine. The 4.5 seconds that follow include the time the doll needs to turn round.
    animcor = true;
    co_await wait_seconds(1.5);
    co_await wait_seconds(3.0);
    startturn = true;
}

}  // namespace cl
