/*
 * Measures the RedLight scene without drawing, in two ways. The first plays a whole level with a
 * scripted player that reads the doll's state each frame and moves only when it is safe, then
 * compares simulated time with wall time, with and without the scene load. The second builds a
 * larger crowd by copying one contestant in the scene's JSON, stages that scene in a fresh engine,
 * sets the game running directly and times a fixed number of frames. Both use a new seeded engine
 * per iteration and drain the recent log after each completed run.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/player_controller.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"

namespace {

using namespace cl;
using cl::bench::kFrame;
using cl::bench::make_engine;

// The buttons bound to an action, looked up once: the player's taps should not cost a scene search a frame.
std::vector<Ref<Button>> buttons_for(Engine& e, const std::string& action) {
    std::vector<Ref<Button>> out;
    for (Button* b : e.find_objects_of_type<Button>(true))
        if (b->bound_to(action)) out.push_back(b);
    return out;
}

bool press(const std::vector<Ref<Button>>& buttons) {
    // Only the first button that can be clicked is pressed, and its result is returned. An empty
    // reference is skipped, so the list may outlive its buttons.
    for (const Ref<Button>& b : buttons)
        if (b && b->can_click()) return b->click();
    return false;
}

// Plays RedLight as a careful player would: start, intro, countdown, guide, run only while the doll sings,
// then the 7 s to the win panel. Returns the seconds of play simulated; 0 if the player did not win.
double play_careful_level(Engine& e) {
    e.step(kFrame);
    press_bound_button(e, "UiManager.btnstart");
    double played = kFrame;
    auto* player = e.find_object_of_type<PlayerController>();
    auto* doll = e.find_object_of_type<Doll_Controller>();
    const std::vector<Ref<Button>> guide = buttons_for(e, "UiManager.disable_level1Guide");
    // The guide is tried on every frame because it becomes clickable only at some point before
    // GmRun is set; until then press does nothing. The limit is 900 frames, 15 s of play.
    for (int i = 0; i < 60 * 15 && !player->GmRun; ++i, played += kFrame) {
        press(guide);
        e.step(kFrame);
    }
    for (int i = 0; i < 60 * 60 && !player->win && !player->die; ++i, played += kFrame) {
        // All three conditions must hold. A mytimer of 0.25 or less already stops the player,
        // which leaves a margin around the doll's turn.
        const bool safe = !doll->animcor && !doll->startturn && doll->mytimer > 0.25f;
        e.input().set_device_axes(safe ? std::optional<glm::vec2>(glm::vec2(0.0f, 1.0f)) : std::nullopt);
        e.step(kFrame);
    }
    // The stick is released however the loop ended, so no held input carries over into the wait
    // for the panel.
    e.input().set_device_axes(std::nullopt);
    if (!player->win) return 0.0;
    for (int i = 0; i < 60 * 8 && !UiManager::instance->winpanel->active_self(); ++i, played += kFrame)
        e.step(kFrame);
    return played;
}

// The careful player's level, headless: simulated seconds per wall-clock second.
void BM_RedLightCarefulPlayer(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0, loading = 0.0;
    for (auto _ : state) {
        auto e = make_engine();
        const auto t0 = std::chrono::steady_clock::now();
        if (!e->scenes().load_now(e->scenes().index_of("RedLight"))) {
            state.SkipWithError("RedLight did not load");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double played = play_careful_level(*e);
        // Load and play are summed apart so that both ratios can be given: 40 simulated seconds
        // with 1 s of play and 1 s of loading give a realtime_ratio of 40 and a with_load of 20.
        loading += std::chrono::duration<double>(t1 - t0).count();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (played <= 0.0) {
            state.SkipWithError("the careful player did not win");
            break;
        }
        simulated += played;
        log::take_recent();
    }
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["with_load"] = wall + loading > 0.0 ? simulated / (wall + loading) : 0.0;
    state.counters["level_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedLightCarefulPlayer)->Unit(benchmark::kMillisecond)->Iterations(5);

// RedLight with its crowd grown to `count` contestants, in lanes 1 m apart over the first half of the field.
nlohmann::json crowded_red_light(int count) {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes/RedLight.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(ss.str());
    for (auto& o : scene["objects"]) {
        if (o["name"] != "Crowd") continue;
        // The pattern is a copy, since the list it comes from is replaced below. The original
        // children, this one included, do not stay in the scene.
        const nlohmann::json pattern = o["children"][0];
        const std::string pattern_name = pattern["name"];
        nlohmann::json children = nlohmann::json::array();
        // The number of children placed ends the loops, not the number of lanes tried, so skipped
        // lanes do not reduce the crowd. A count of 0 gives an empty crowd.
        for (int k = 0, row = 0; static_cast<int>(children.size()) < count; ++row) {
            for (int lane = 0; lane < 26 && static_cast<int>(children.size()) < count; ++lane) {
                const float x = -12.5f + 1.0f * static_cast<float>(lane);
                // The lanes run from -12.5 to 12.5, and those at -0.5 and 0.5 are left out, which
                // leaves 24 per row. A crowd of 60 fills two rows and half of a third.
                if (std::abs(x) < 1.0f) continue;  // the player's lane
                std::string text = pattern.dump();
                const std::string name = "Contestant_" + std::to_string(k++);
                // The name is replaced throughout the copy's text, so mentions of it deeper in the
                // object follow the new name. The search resumes after the inserted text;
                // otherwise a new name containing the old one would be matched again without end.
                for (std::size_t at = text.find(pattern_name); at != std::string::npos;
                     at = text.find(pattern_name, at + name.size()))
                    text.replace(at, pattern_name.size(), name);
                nlohmann::json c = nlohmann::json::parse(text);
                // Rows are 1 m apart from z = -41. With 1000 contestants there are 42 rows, the
                // last at z = 0.
                c["position"] = {x, 0.0f, -41.0f + 1.0f * static_cast<float>(row)};
                children.push_back(c);
            }
        }
        o["children"] = children;
    }
    return scene;
}

// Milliseconds per frame of the first 20 s of play (two songs, two looks, shots) with 1,000 and 10,000
// contestants.
void BM_RedLightThousandContestants(benchmark::State& state) {
    // The JSON is built once and only read inside the loop, so each iteration stages the same
    // crowd.
    const nlohmann::json scene = crowded_red_light(static_cast<int>(state.range(0)));
    double frame_seconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = make_engine();
        auto staged = stage_scene_json(*e, scene, "RedLight (crowded)");
        // The order matters: the old objects go first, the staged ones are moved in, and only then
        // is the scene announced as loaded. After the moves the staged lists must not be used
        // again.
        e->unload_scene_objects();
        e->adopt_staged(std::move(staged.objects), std::move(staged.roots), std::move(staged.templates));
        e->notify_scene_loaded();
        e->step(kFrame);
        // Setting these flags directly skips the start button, countdown and guide, so the timed
        // frames begin in play. No input is given to the player.
        e->find_object_of_type<PlayerController>()->GmRun = true;
        UiManager::instance->startcount = true;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Each iteration times 1200 frames, 20 s at 60 per second, whatever happens in the level.
        for (int i = 0; i < 60 * 20; ++i) e->step(kFrame);
        frame_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 60 * 20;
        state.PauseTiming();
        log::take_recent();
        // The engine is destroyed while timing is paused; left to the end of the loop body,
        // tearing down a large crowd would count in the benchmark's own time.
        e.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] = frames ? 1000.0 * frame_seconds / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_RedLightThousandContestants)
    ->Arg(60)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
