// The arena brawl and the final fight, headless and drawn: each scripted winning run as a real-time ratio,
// both scenes' load times (the arena's with its navigation mesh), the arena with 100 fighters per frame,
// and each scene's frame time offscreen at 540 x 960.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "app/scenario_runner.h"
#include "build_paths.h"
#include "flow/ui_manager.h"
#include "level_bench_support.h"
#include "levels/arena/drav_l2_player_cont.h"
#include "levels/final_fight/endplayerctr.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button_press.h"
#include "platform/window/window.h"

namespace {

using namespace cl;
using bench::kFrame;
// the arena's fighters and the final fight are tuned on seed 1
std::unique_ptr<Engine> make_engine() {
    return bench::make_engine(1);
}
constexpr const char* kScenes[] = {"Arena", "FinalFight"};

// Runs frames, calling `each` after every one, until `done` or `seconds` of play; the seconds played.
double play(Engine& e, double seconds, const std::function<bool()>& done, const std::function<void()>& each) {
    double played = 0.0;
    for (; played < seconds && !done(); played += kFrame) {
        e.step(kFrame);
        if (each) each();
    }
    return played;
}

// The arena's winning script: round a square, a kick at each corner, until the win panel.
double win_arena(Engine& e, const std::function<void()>& each = {}) {
    e.step(kFrame);
    double played = kFrame;
    press_bound_button(e, "UiManager.btnstart2");
    played += play(
        e, 5.5, [] { return false; }, each);
    press_bound_button(e, "UiManager.offlevel2Guide");
    auto* pc = e.find_object_of_type<Drav_L2_PlayerCont>();
    const glm::vec2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 40 && !pc->win && !pc->die; ++k) {
        e.input().set_device_axes(dirs[k % 4]);
        played += play(
            e, 1.2, [] { return false; }, each);
        e.input().set_device_axes(std::nullopt);
        press_bound_button(e, "Drav_L2_PlayerCont.kicking");
        played += play(
            e, 0.7, [] { return false; }, each);
    }
    if (!pc->win) return 0.0;
    played += play(
        e, 6.0, [] { return UiManager::instance->winpanel->active_self(); }, each);
    return played;
}

// scenarios/final-fight-win.txt: the lines before its `load FinalFight` but the loads (set-up), or the
// lines after it up to the win (the run)
std::vector<std::string> final_fight_script(bool setup) {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "../scenarios/final-fight-win.txt");
    std::vector<std::string> out;
    bool loaded = false;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        if (line.rfind("load FinalFight", 0) == 0) {
            loaded = true;
            continue;
        }
        if (setup != loaded && line.rfind("load ", 0) != 0) out.push_back(line);
        if (loaded && line.rfind("wait-until endplayerctr.win", 0) == 0) break;
    }
    return out;
}

// Carries out script lines; false at the first that fails.
bool run_script(ScenarioRunner& r, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::string answer, error;
        if (!r.execute(line, answer, error)) return false;
    }
    return true;
}

// The final fight's winning script: tap, countdown, guide, the run steered into seed 1's food (the fight
// needs it), one press of the kick button.
double win_final_fight(Engine& e, const std::function<void()>& each = {}) {
    std::istringstream none;
    std::ostringstream answers;
    ScenarioRunner r(e, none, answers);
    r.set_frame_hook(each);
    const std::uint64_t first = e.time().frame;
    r.frames(1);
    if (!run_script(r, final_fight_script(false))) return 0.0;
    auto* p = e.find_object_of_type<endplayerctr>();
    if (!p || !p->win) return 0.0;
    double played = kFrame * static_cast<double>(e.time().frame - first);
    played += play(
        e, 8.0, [] { return UiManager::instance->winpanel->active_self(); }, each);
    return played;
}

// The final fight's script before its scene loads (no ad breaks, the level's preferences).
void prepare(Engine& e, int level) {
    if (level != 1) return;
    std::istringstream none;
    std::ostringstream answers;
    ScenarioRunner r(e, none, answers);
    run_script(r, final_fight_script(true));
}

double win(Engine& e, int level, const std::function<void()>& each = {}) {
    return level == 0 ? win_arena(e, each) : win_final_fight(e, each);
}

// The winning run headless: simulated seconds per wall-clock second, and the scene's load time.
void BM_ArenaFinalFightWinningRun(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    double simulated = 0.0, wall = 0.0, loading = 0.0;
    for (auto _ : state) {
        auto e = make_engine();
        prepare(*e, static_cast<int>(state.range(0)));
        const auto t0 = std::chrono::steady_clock::now();
        if (!e->scenes().load_now(e->scenes().index_of(scene))) {
            state.SkipWithError("the scene did not load");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double played = win(*e, static_cast<int>(state.range(0)));
        loading += std::chrono::duration<double>(t1 - t0).count();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        if (played <= 0.0) {
            state.SkipWithError("the scripted run did not win");
            break;
        }
        simulated += played;
        log::take_recent();
    }
    const double n = static_cast<double>(state.iterations());
    state.SetLabel(scene);
    state.counters["realtime_ratio"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["load_ms"] = 1000.0 * loading / n;
    state.counters["level_seconds"] = simulated / n;
}
BENCHMARK(BM_ArenaFinalFightWinningRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The arena with `count` computer fighters on rings around the middle, each with its own name.
nlohmann::json crowded_arena(int count) {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes/Arena.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(ss.str());
    for (auto& o : scene["objects"]) {
        if (o["name"] != "Fighters") continue;
        const nlohmann::json player = o["children"][0];
        const nlohmann::json pattern = o["children"][1];
        nlohmann::json children = nlohmann::json::array({player});
        for (int k = 0; k < count; ++k) {
            nlohmann::json c = pattern;
            c["name"] = "Fighter_" + std::to_string(k);
            const float ring = 2.5f + 1.6f * static_cast<float>(k / 16);
            const float a =
                6.2831853f * static_cast<float>(k % 16) / 16.0f + 0.2f * static_cast<float>(k / 16);
            c["position"] = {ring * std::cos(a), 0.0f, ring * std::sin(a)};
            children.push_back(c);
        }
        o["children"] = children;
    }
    return scene;
}

// Milliseconds a frame over 20 s of the brawl with 100 fighters looking for, walking to and kicking each
// other.
void BM_ArenaHundredFighters(benchmark::State& state) {
    const nlohmann::json scene = crowded_arena(static_cast<int>(state.range(0)));
    double frame_seconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = make_engine();
        auto staged = stage_scene_json(*e, scene, "Arena (crowded)");
        e->unload_scene_objects();
        e->adopt_staged(std::move(staged.objects), std::move(staged.roots), std::move(staged.templates));
        e->notify_scene_loaded();
        e->step(kFrame);
        e->find_object_of_type<Drav_L2_PlayerCont>()->GmRun = true;
        UiManager::instance->startcount = true;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 20; ++i) e->step(kFrame);
        frame_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 60 * 20;
        state.PauseTiming();
        log::take_recent();
        e.reset();
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] = frames ? 1000.0 * frame_seconds / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ArenaHundredFighters)->Arg(7)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each scene drawn offscreen at 540 x 960 through its winning run: median and worst frame.
void BM_ArenaFinalFightRenderOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const char* scene = kScenes[state.range(0)];
    std::unique_ptr<Window> window;
    try {
        WindowOptions wo;
        wo.vsync = false;
        window = std::make_unique<Window>(wo);
    } catch (const std::exception& ex) {
        state.SkipWithError(ex.what());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto e = make_engine();
        prepare(*e, static_cast<int>(state.range(0)));
        e->scenes().load_now(e->scenes().index_of(scene));
        Renderer renderer(CHALKLINE_SOURCE_ASSETS);
        const Viewport vp = window->viewport();
        const glm::ivec2 d = window->drawable_size();
        win(*e, static_cast<int>(state.range(0)), [&] {
            const auto t0 = std::chrono::steady_clock::now();
            renderer.render(*e, vp, d.x, d.y);
            glFinish();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            window->swap();
        });
        log::take_recent();
    }
    std::sort(ms.begin(), ms.end());
    state.SetLabel(scene);
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
}
BENCHMARK(BM_ArenaFinalFightRenderOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
