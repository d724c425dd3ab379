#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/app_frame.h"
#include "app/attract_mode.h"
#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "app/game_main.h"
#include "app/replay_run.h"
#include "app/scenario_runner.h"
#include "flow/boot/resolution_manager.h"
#include "platform/core/folder_lock.h"
#include "platform/core/process_memory.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/replay/input_recording.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/settings/settings_service.h"
#include "platform/time/frame_pacer.h"
#include "platform/time/frame_stats.h"
#include "platform/ui/ui_system.h"
#include "platform/window/frame_loop.h"
#include "platform/window/input_devices.h"
#include "platform/window/window.h"

namespace cl {

namespace {
// exit code when no window can be opened; scripts/run.sh falls back to the headless demo on it
constexpr int kNoDisplay = 3;

using Clock = std::chrono::steady_clock;

bool is_release(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_JOYBUTTONUP:
            return true;
        default:
            return false;
    }
}

bool is_player_input(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_JOYBUTTONDOWN:
            return true;
        case SDL_CONTROLLERAXISMOTION:
            return std::abs(e.caxis.value) > 8000;  // a stick pushed, not its resting noise
        default:
            return false;
    }
}

struct Session {
    Engine& engine;
    Window& window;
    Renderer& renderer;
    InputDevices& devices;

    std::uint64_t size_serial = 0;
    AttractMode* attract = nullptr;  // the shelf demo, in the free-running window only
    bool player_input = false;       // a key, click, touch, pad button or stick since the last pump
    bool log_stats = false;
    bool show_stats = false;  // F3
    std::uint64_t f3_frame = ~0ull;
    FreePageRelease release{};
    FrameStats stats{};
    Clock::time_point last_shown = Clock::now();

    void pump() {
        SDL_Event e;
        player_input = false;
        const bool demo = attract && attract->active();
        const bool kept = attract && attract->keeps_input();
        while (SDL_PollEvent(&e)) {
            window.as_desktop_event(e);
            const bool input = is_player_input(e);
            player_input = player_input || input;
            // the player's input only ends the demo; it reaches no button of the demo's level nor of the menu
            // the demo hands back
            if (!(kept && (input || (!demo && is_release(e)))) && !ad_event(e)) devices.handle(e);
        }
        if (!demo) devices.update();
        // the size the game's resolution manager picked
        const ScreenRequest& r = ResolutionManager::requested_window_size(engine);
        if (r.serial != size_serial) {
            size_serial = r.serial;
            window.request_size(r.width, r.height);
        }
    }
    void draw() {
        // a script may show one frame several times: the key counts once per game frame
        if (engine.input().get_key_down("f3") && engine.time().frame != f3_frame) {
            f3_frame = engine.time().frame;
            show_stats = !show_stats;
            renderer.set_overlay(show_stats ? stats_text() : std::string());
        }
        const glm::ivec2 d = window.drawable_size();
        renderer.render(engine, window.viewport(), d.x, d.y, devices.focused());
    }
    // shows the frame and counts it
    void swap() {
        window.swap();
        const auto now = Clock::now();
        release.after_frame(engine, std::chrono::duration<double>(now.time_since_epoch()).count());
        stats.add(std::chrono::duration<double>(now - last_shown).count(), renderer.draw_calls());
        last_shown = now;
        if (!stats.second_elapsed()) return;
        if (log_stats) log::info("Frame stats: " + format_frame_summary(stats.summary(resident_bytes())));
        if (show_stats) renderer.set_overlay(stats_text());
    }
    std::string stats_text() const {
        const FrameSummary f = stats.summary(resident_bytes());
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "%.0f fps\nframe %.1f ms median\nframe %.1f ms worst\n%d draw calls\n%.0f MiB resident",
                      f.fps, f.median_ms, f.worst_ms, f.draw_calls, f.resident_mib);
        return buf;
    }
    // A full-screen ad takes the pointer while it shows: its close button, once the countdown ends.
    // The window's focus is the app's foreground. True when the event is the ad's alone.
    bool ad_event(const SDL_Event& e) {
        AdNetworks* ads = engine.system<AdNetworks>();
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                          e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
            const bool foreground = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            engine.input().note_app_state(foreground);
            if (ads) ads->set_app_state(foreground);
        }
        if (!ads) return false;
        if (!ads->suspends_game()) {
            // a banner takes the taps on itself, and only those
            if (e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return false;
            const glm::vec2 p = UiSystem::to_reference(
                window.to_screen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            return e.type == SDL_MOUSEBUTTONDOWN && ads->covers(p.x, p.y);
        }
        const bool can_close = ads->showing()->remaining <= 0.0;
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && can_close) {
            const glm::vec2 p = UiSystem::to_reference(
                window.to_screen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            if (kCloseButton.contains(p.x, p.y)) close_ad(*ads);
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && can_close) close_ad(*ads);
        return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
               e.type == SDL_KEYDOWN;
    }
    void close_ad(AdNetworks& ads) {
        engine.input().note_ad_close();
        ads.close();
    }
    bool should_stop() const { return devices.close_requested() || engine.quit_requested() || stop_signal(); }
};

// plays a script line by line, showing the world after every command; the exit code as the headless runner's
int play_script(Session& s, const GameOptions& o) {
    std::ifstream file;
    std::istream* in = open_script(o.script, file);
    if (!in) return 2;
    std::istringstream none;
    ScenarioRunner runner(s.engine, none, std::cout);
    std::string line, error;
    int number = 0;
    while (!stop_signal() && ScenarioRunner::next_line(*in, line, error)) {
        ++number;
        s.pump();
        std::string answer;
        if (!runner.execute(line, answer, error)) {
            std::cout << "error: line " << number << ": " << error << std::endl;
            return 2;
        }
        if (!answer.empty()) std::cout << answer << std::endl;
        s.draw();
        if (s.should_stop()) break;
        s.swap();
    }
    if (stop_signal()) return 0;
    if (error.empty()) return 0;
    std::cout << "error: line " << number + 1 << ": " << error << std::endl;
    return 2;
}

// the display's rate, or the game's when it asks for less; waits only when the swap itself does not
void pace(Session& s, FramePacer& pacer) {
    const int game_rate = s.engine.target_frame_rate;
    if (game_rate > 0 && game_rate < 1.0 / pacer.period() - 0.5) pacer = FramePacer(game_rate);
    const double wait =
        pacer.after_frame(std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// The free-running window, one frame a call: false when the game ends.
class Play {
public:
    Play(Session& s, const GameOptions& o)
        : s_(s), o_(o), fixed_frames_(!o.record.empty()), attract_(s.engine) {
        // a recording holds the player's input alone: no demo plays in it
        if (!fixed_frames_) s_.attract = &attract_;
    }
    ~Play() {
        s_.attract = nullptr;
        if (started_)
            log::info("The window ran " + std::to_string(s_.engine.time().frame) + " frames, " +
                      std::to_string(s_.engine.time().real) + " s of the game's real clock");
    }
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // false (with the reason on stderr) when the first scene does not load
    bool start() {
        SceneManager& sm = s_.engine.scenes();
        const int start = o_.scene.empty() ? 0 : ScenarioRunner::scene_index(sm, o_.scene);
        if (start >= 0) s_.engine.input().note_load(start);
        if (start < 0 || !sm.load_now(start)) {
            std::cerr << "cannot start: " << (start < 0 ? "no scene " + o_.scene : sm.last_error()) << "\n";
            return false;
        }
        begin_ = last_ = Clock::now();
        started_ = true;
        return true;
    }
    bool frame() {
        s_.pump();
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        // a process stopped (SIGSTOP, a suspended laptop) or stalled: the demo's idle wait, the ads' clocks
        // and every real-time wait go on from where they were, not by the gap
        if (dt > s_.engine.config().max_frame_time) {
            log::info("A frame took " + std::to_string(dt) + " s: the game steps " +
                      std::to_string(s_.engine.config().max_frame_time) + " s");
            dt = s_.engine.config().max_frame_time;
        }
        if (s_.attract) attract_.frame(dt, s_.player_input);
        // a recorded session steps whole frames, so a headless replay runs the very same frames
        app_frame(s_.engine, fixed_frames_ ? ScenarioRunner::kFrameTime : dt);
        s_.draw();
        if (s_.should_stop()) return false;
        if (o_.seconds > 0 && std::chrono::duration<double>(now - begin_).count() >= o_.seconds) return false;
        s_.swap();
        // the page's animation frames pace the browser
        if (!frame_loop_returns_early()) pace(s_, pacer_);
        return true;
    }

private:
    Session& s_;
    const GameOptions& o_;
    const bool fixed_frames_;
    AttractMode attract_;
    FramePacer pacer_{s_.window.refresh_rate()};
    bool started_ = false;
    Clock::time_point begin_, last_;
};

// Everything a windowed run holds, in the order it is built (and torn down in reverse).
struct WindowedRun {
    GameOptions o;
    FolderLock lock;  // outlives the engine, which saves the store as it goes
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputDevices> devices;
    std::unique_ptr<Session> session;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<Play> play;
    // the page's way in for tests: the scenario runner's commands (get, dump, ...) between frames
    std::istringstream no_script;
    std::unique_ptr<ScenarioRunner> commands;

    // the end of the run: the recording, the screenshot, the store; the exit code
    int finish(int code) {
        play.reset();
        if (recorder && !finish_recording(*recorder, *engine, std::cout, std::cerr) && code == 0) code = 1;
        if (!o.screenshot.empty()) {
            // the back buffer still holds the last frame: it was drawn and not yet swapped
            if (o.script.empty() && code != 0) session->draw();
            if (!renderer->save_png(o.screenshot, window->viewport())) {
                std::cerr << "chalkline: cannot write the screenshot " << o.screenshot << "\n";
                engine->save_prefs();
                return code != 0 ? code : 1;
            }
        }
        engine->save_prefs();
        return code;
    }
};

#ifdef __EMSCRIPTEN__
WindowedRun* g_page_run = nullptr;
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
// window.chalkline.command(line) on the page: the answer line, or "error: ..." (the scenario runner's words)
extern "C" EMSCRIPTEN_KEEPALIVE const char* chalkline_command(const char* line) {
    static std::string answer;
    std::string error;
    answer.clear();
    if (!g_page_run || !g_page_run->commands) return "error: the game is not running";
    if (!g_page_run->commands->execute(line, answer, error)) answer = "error: " + error;
    return answer.c_str();
}
#endif

int run_windowed(const GameOptions& options) {
    std::string why;
    if (!Window::display_available(why)) {
        std::cerr << "chalkline: " << why << "; start it with --headless to play without a window\n";
        return kNoDisplay;
    }
    register_all_behaviours();
    // shared: in the browser the frames run after this function has returned
    auto run = std::make_shared<WindowedRun>();
    run->o = options;
    const GameOptions& o = run->o;
    const EngineConfig config = engine_config(o, false);
    if (!claim_data_folder(config, o, run->lock)) return kDataFolderInUse;
    run->engine = std::make_unique<Engine>(config);
    Engine& engine = *run->engine;
    install_engine_systems(engine, false);
    try {
        WindowOptions wo;
        const GameSettings& gs = game_settings(engine);
        wo.width = gs.window_width;
        wo.height = gs.window_height;
        run->window = std::make_unique<Window>(wo);
        run->renderer = std::make_unique<Renderer>(o.assets_dir);
    } catch (const std::exception& e) {
        std::cerr << "chalkline: " << e.what() << "; start it with --headless to play without a window\n";
        return kNoDisplay;
    }
    run->devices = std::make_unique<InputDevices>(engine, run->window.get());
    run->session =
        std::make_unique<Session>(Session{engine, *run->window, *run->renderer, *run->devices,
                                          ResolutionManager::requested_window_size(engine).serial});
    Session& s = *run->session;
    s.log_stats = o.stats;
    if (!o.record.empty()) {
        run->recorder = start_recording(engine, o.record, *o.seed, std::cerr);
        if (!run->recorder) return 2;
    }
    if (!o.script.empty()) return run->finish(play_script(s, o));
    run->play = std::make_unique<Play>(s, o);
    if (!run->play->start()) return run->finish(2);
#ifdef __EMSCRIPTEN__
    run->commands = std::make_unique<ScenarioRunner>(engine, run->no_script, std::cout);
    g_page_run = run.get();
#endif
    auto code = std::make_shared<int>(0);
    run_frame_loop([run] { return run->play->frame(); }, [run, code] { *code = run->finish(0); });
    return *code;
}

}  // namespace cl
