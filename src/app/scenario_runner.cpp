/*
 * Plays a text script against the engine, one command a line, and writes one answer for each line
 * that holds a command. run() reads the lines, carry_out() looks the first word up in the command
 * table and checks the argument count, and the handler found there does the work. Handlers share
 * nothing but the runner: game time moves through its frames(), which also watches the frame
 * budget and a request to quit. The first command that fails ends the script with exit code 2.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_frame.h"
#include "app/scenario_hooks.h"
#include "platform/core/line_reader.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/json_reader.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button_press.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace cl {

namespace {

// Splits at any run of white space, so blanks at either end or doubled ones make no empty words,
// and a blank line gives an empty list.
std::vector<std::string> split_words(const std::string& s) {
    std::istringstream is(s);
    std::vector<std::string> w;
    std::string x;
    while (is >> x) w.push_back(x);
    return w;
}

// Takes the text only as a whole: "12abc" fails because strtod stops at the a, and "1e999" fails
// because it becomes infinite.
bool parse_number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(v);
}

// A script waits at most a day of game time in one command.
constexpr double kMaxSeconds = 86400.0;
// The same limit counted in frames, so run and frames allow equally long waits.
constexpr double kMaxFrames = kMaxSeconds / ScenarioRunner::kFrameTime;

bool parse_float(const std::string& s, float& v) {
    double d;
    // The range is tested before the cast, since converting a double that a float cannot hold is
    // undefined. "1e39" is refused here.
    if (!parse_number(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    v = static_cast<float>(d);
    return true;
}

// a whole number from 0 to max
bool parse_count(const std::string& s, double max, long& v) {
    // The value counts, not the spelling: "1e3" gives 1000 and "2.0" gives 2, while "2.5" and "-1"
    // are refused.
    double d;
    if (!parse_number(s, d) || d < 0 || d > max || d != std::floor(d)) return false;
    v = static_cast<long>(d);
    return true;
}

// VALUE as JSON, or as the text itself when it is not JSON; false only for JSON nested too deep
bool value_from_text(const std::string& s, json& out, std::string& error) {
    // So 5 becomes a number, true a boolean, and hello, which is not JSON, the string "hello". To
    // pass the digits as a string, the script writes "5" with its quotes.
    std::string why;
    if (parse_json(s, out, why)) return true;
    // Recognised by the opening words of parse_json's message; if that wording changes, a value
    // nested too deep would be taken as plain text.
    if (why.rfind("nested deeper", 0) == 0) {
        error = "the value is " + why;
        return false;
    }
    out = s;
    return true;
}

// One command line, its comment cut off, split into words (words[0] is the command).
struct Call {
    // Both members are references to carry_out's locals, so a Call must not be kept beyond the
    // handler's run.
    const std::string& line;
    const std::vector<std::string>& words;
    const std::string& cmd() const { return words[0]; }
    // Unchecked: a handler may ask only for arguments that its min_args in the table guarantees,
    // or that it has counted itself.
    const std::string& arg(std::size_t i) const { return words[i + 1]; }
    // the text after the first n words, as written (a VALUE may hold spaces)
    std::string rest_after(std::size_t n) const {
        // Steps over n words, then over the blanks that follow. For "set Foo.bar  a b" and n = 2,
        // pos goes to 3, then to 11, and the text from 13 on is "a b", with its inner space kept.
        // When nothing follows the n words the result is empty, as for "ads close".
        std::size_t pos = 0;
        for (std::size_t i = 0; i < n; ++i) {
            pos = line.find_first_not_of(" \t", pos);
            pos = line.find_first_of(" \t", pos);
        }
        pos = line.find_first_not_of(" \t", pos == std::string::npos ? line.size() : pos);
        std::string v = pos == std::string::npos ? "" : line.substr(pos);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
        return v;
    }
};

// Cuts at the first dot: "Movement.speed" gives Movement and speed, while "Movement" alone gives
// an empty field, which get reads as a wish for every field.
void split_type_field(const std::string& s, std::string& type, std::string& field) {
    const auto dot = s.find('.');
    type = s.substr(0, dot);
    field = dot == std::string::npos ? "" : s.substr(dot + 1);
}

// Both numbers have to parse; on failure p may be half written, so callers drop it.
bool parse_xy(const Call& c, glm::vec2& p) {
    return parse_float(c.arg(0), p.x) && parse_float(c.arg(1), p.y);
}

// A handler answers in `answer` (left empty: "ok") or fails with `error`; its arguments are counted already.
using Handler = bool (*)(ScenarioRunner& r, const Call& c, std::string& answer, std::string& error);

// One row of the table below. The argument counts leave out the command word itself, and carry_out
// checks them before it calls run.
struct Command {
    const char* name;
    const char* usage;  // the arguments, as help and the errors print them
    int min_args;
    int max_args;  // kRestOfLine: the last argument runs to the end of the line
    Handler run;
    const char* does;
};
constexpr int kRestOfLine = -1;

bool load_scene(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    SceneManager& sm = r.engine().scenes();
    // a scene name may hold spaces, and may be quoted
    std::string arg = c.rest_after(1);
    // One pair of enclosing quotes comes off; the size test keeps a lone quote from counting as
    // both ends.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
    const int index = ScenarioRunner::scene_index(sm, arg);
    if (index < 0) {
        error = "no scene \"" + arg + "\" in the build list";
        return false;
    }
    // Noted ahead of the load and by build index, whichever way the script named the scene.
    r.engine().input().note_load(index);
    if (!sm.load_now(index)) {
        error = sm.last_error();
        return false;
    }
    r.frames(1);  // the scene's first frame
    return true;
}

// run SECONDS and frames N
bool advance(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    const bool seconds = c.cmd() == "run";
    double v;
    long n;
    // Only one of v and n gets a value, depending on the command word, so every later use has to
    // go through the same seconds flag.
    if (seconds ? !parse_number(c.arg(0), v) || v < 0 || v > kMaxSeconds
                : !parse_count(c.arg(0), kMaxFrames, n)) {
        error = seconds ? "run: expected seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds))
                        : "frames: expected a whole number from 0 to " +
                              std::to_string(static_cast<long>(kMaxFrames));
        return false;
    }
    // Seconds are rounded to the nearest whole frame, so a time under half a frame runs none. The
    // run may also stop short of the count, on a quit or a spent budget, and the command still
    // succeeds.
    r.frames(seconds ? std::lround(v / ScenarioRunner::kFrameTime) : n);
    return true;
}

// Unlike tap, this handler calls no frames(), so a script that wants to see what follows from the
// press advances the game itself.
bool press(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    std::string why;
    if (press_bound_button(r.engine(), c.arg(0), &why)) return true;
    error = "press: " + why;
    return false;
}

// tap and down
bool pointer_down(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    glm::vec2 p;
    if (!parse_xy(c, p)) {
        error = c.cmd() + ": expected X Y in reference pixels";
        return false;
    }
    Input& in = r.engine().input();
    in.pointer_down(UiSystem::to_screen(p));
    // A frame has to pass between press and release, otherwise the game would never see the
    // pointer held. After down the pointer stays pressed until an up.
    r.frames(1);
    if (c.cmd() == "tap") {
        in.pointer_up();
        r.frames(1);
    }
    return true;
}

bool pointer_move(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    glm::vec2 p;
    if (!parse_xy(c, p)) {
        error = "move: expected X Y in reference pixels";
        return false;
    }
    r.engine().input().pointer_move(UiSystem::to_screen(p));
    r.frames(1);
    return true;
}

bool pointer_up(ScenarioRunner& r, const Call&, std::string&, std::string&) {
    r.engine().input().pointer_up();
    r.frames(1);
    return true;
}

// The point comes back in screen pixels already, so it skips the to_screen conversion that tap
// needs for its reference pixels.
bool tap_object(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    glm::vec2 screen;
    if (!screen_point_of_object(r.engine(), c.arg(0), screen, error)) return false;
    Input& in = r.engine().input();
    in.pointer_down(screen);
    r.frames(1);
    in.pointer_up();
    r.frames(1);
    return true;
}

// key, keydown and keyup
bool key(ScenarioRunner& r, const Call& c, std::string&, std::string&) {
    Input& in = r.engine().input();
    const std::string& name = c.arg(0);
    // keydown and keyup only change the key's state and run no frame; key runs one frame with the
    // key down and another after its release.
    if (c.cmd() != "keyup") in.key_down(name);
    if (c.cmd() == "key") {
        r.frames(1);
        in.key_up(name);
        r.frames(1);
    } else if (c.cmd() == "keyup") {
        in.key_up(name);
    }
    return true;
}

bool axis(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    float h, v;
    if (!parse_float(c.arg(0), h) || !parse_float(c.arg(1), v)) {
        error = "axis: expected H V";
        return false;
    }
    // Two zeros clear the override instead of holding a centred stick, so the axes are no longer
    // steered by the script.
    if (h == 0 && v == 0)
        r.engine().input().set_device_axes(std::nullopt);
    else
        r.engine().input().set_device_axes(glm::vec2(h, v));
    return true;
}

bool pref(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    double v;
    if (!parse_number(c.arg(1), v)) {
        error = "pref: expected a number for " + c.arg(0);
        return false;
    }
    PrefsStore& prefs = r.engine().require<PrefsStore>();
    // The decimal point in the text picks the stored type: "5" is written as an int, "5.0" as a
    // float. "1e3" has no point and so goes in as the int 1000.
    if (c.arg(1).find('.') != std::string::npos) {
        float f;
        if (!parse_float(c.arg(1), f)) {
            error = "pref: " + c.arg(0) + ": expected a float within -3.4e38 to 3.4e38";
            return false;
        }
        prefs.set_float(c.arg(0), f);
    } else {
        // Checked before the cast below, which is defined only for values an int can hold.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max() ||
            v != std::floor(v)) {
            error = "pref: " + c.arg(0) + ": expected a whole number from -2147483648 to 2147483647";
            return false;
        }
        prefs.set_int(c.arg(0), static_cast<int>(v));
    }
    return true;
}

bool pref_delete(ScenarioRunner& r, const Call& c, std::string&, std::string&) {
    r.engine().require<PrefsStore>().delete_key(c.arg(0));
    return true;
}

bool remote(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    // Steering is tried first. It fails in two ways: with an error for a bad fail or deps value,
    // and with none for a plain server key, which then goes on to set_server_value.
    if (steer_remote(r.engine(), c.arg(0), c.rest_after(2), error)) return true;
    if (!error.empty()) return false;
    json value;
    if (!value_from_text(c.rest_after(2), value, error)) {
        error = "remote: " + error;
        return false;
    }
    if (!r.engine().require<RemoteConfigService>().set_server_value(c.arg(0), value)) {
        error = "remote: the server file could not be written";
        return false;
    }
    return true;
}

bool ads(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    return steer_ads(r.engine(), c.arg(0), c.rest_after(2), error);
}

bool app(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    return steer_app(r.engine(), c.arg(0), error);
}

// get and get-all
bool get(ScenarioRunner& r, const Call& c, std::string& answer, std::string& error) {
    std::string type, field;
    split_type_field(c.arg(0), type, field);
    if (!BehaviourRegistry::instance().has(type)) {
        error = c.cmd() + ": no behaviour type " + type;
        return false;
    }
    // transform is a word of this command, not a declared field, so it passes without a registry
    // check.
    if (!field.empty() && field != "transform" && !BehaviourRegistry::instance().has_field(type, field)) {
        error = c.cmd() + ": " + type + " has no field " + field;
        return false;
    }
    auto value_of = [&](Behaviour* b) -> json {
        if (field.empty()) return fields_to_json(*b);
        if (field == "transform") return object_to_json(&b->game_object());
        // Fields are reached by letting the behaviour describe itself into a Fields list; the
        // entry then pairs a pointer to the member with the codec for its type. The entry is used
        // untested because has_field has already accepted the name.
        Fields f(b);
        b->describe(f);
        const Fields::Entry* e = f.find(field);
        return e->codec->write(e->ptr);
    };
    if (c.cmd() == "get") {
        Behaviour* b = r.engine().find_behaviour(type);
        if (!b) {
            error = "get: no " + type + " in the loaded scenes";
            return false;
        }
        answer = json_text(value_of(b));
    } else {
        // With no such behaviour loaded the answer is an empty array, where get fails.
        json a = json::array();
        for (Behaviour* b : r.engine().find_behaviours(type)) a.push_back(value_of(b));
        answer = json_text(a);
    }
    return true;
}

bool set(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    std::string type, field;
    split_type_field(c.arg(0), type, field);
    Behaviour* b = r.engine().find_behaviour(type);
    if (!b) {
        error = "set: no " + type + " in the loaded scenes";
        return false;
    }
    Fields f(b);
    b->describe(f);
    const Fields::Entry* e = f.find(field);
    // No registry check came before, so this test also catches a missing field name, as in "set
    // Type 5".
    if (!e) {
        error = "set: " + type + " has no field " + field;
        return false;
    }
    json v;
    if (!value_from_text(c.rest_after(2), v, error)) {
        error = "set: " + c.arg(0) + ": " + error;
        return false;
    }
    // a slider reference moves the slider as a player would
    Slider* slider = nullptr;
    // Codecs are told apart by address, and the cast is sound only because this one belongs to
    // Ref<Slider>. An unset reference gives a null slider and falls through to the ordinary write,
    // which sets the reference itself.
    if (e->codec == &codec_for<Ref<Slider>>()) slider = static_cast<Ref<Slider>*>(e->ptr)->get();
    if (slider) {
        float value;
        // The reader reports a value of the wrong kind by throwing; caught here, it becomes an
        // ordinary script error.
        try {
            value = detail::read_float(v);
        } catch (const FieldError& err) {
            error = "set: the slider " + field + ": " + err.what();
            return false;
        }
        slider->set_value(value);
        return true;
    }
    FieldContext ctx;
    // Lets a codec turn an object path in the value into the object of the running engine.
    ctx.resolve = [&r](const std::string& p) { return r.engine().find(p); };
    try {
        e->codec->read(v, e->ptr, ctx);
    } catch (const FieldError& err) {
        error = "set: " + c.arg(0) + ": " + err.what();
        return false;
    }
    return true;
}

// show and hide
bool show(ScenarioRunner& r, const Call& c, std::string&, std::string& error) {
    // Walks every object without asking whether it is active, so show can reach one that is
    // hidden. The !b test keeps the first match, and components no longer alive are passed over.
    Behaviour* b = nullptr;
    for (auto& o : r.engine().objects())
        for (auto& comp : o->components())
            if (!b && comp->alive() && c.arg(0) == comp->type_name()) b = comp.get();
    if (!b) {
        error = c.cmd() + ": no " + c.arg(0) + " in the loaded scenes";
        return false;
    }
    b->game_object().set_active(c.cmd() == "show");
    return true;
}

// runs frames until a field compares true (for bots and the demo)
bool wait_until(ScenarioRunner& r, const Call& c, std::string& answer, std::string& error) {
    std::string type, field;
    split_type_field(c.arg(0), type, field);
    // A bad name is refused at once; without this the wait would use up its whole time, and
    // holds() relies on the field being there.
    if (field.empty() || !BehaviourRegistry::instance().has_field(type, field)) {
        error = "wait-until: no field " + c.arg(0);
        return false;
    }
    const std::string& op = c.arg(1);
    if (op != "==" && op != "!=" && op != "<" && op != ">" && op != "<=" && op != ">=") {
        error = "wait-until: expected one of == != < > <= >=, got " + op;
        return false;
    }
    json want;
    // VALUE is a single word here, unlike in set, because a time limit may follow it.
    if (!value_from_text(c.arg(2), want, error)) {
        error = "wait-until: " + error;
        return false;
    }
    double max_seconds = 60.0;
    // Five words are the command, its three arguments and the optional limit; without the last the
    // limit stays at 60 seconds.
    if (c.words.size() == 5 &&
        (!parse_number(c.arg(3), max_seconds) || max_seconds < 0 || max_seconds > kMaxSeconds)) {
        error = "wait-until: expected seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                ", got " + c.arg(3);
        return false;
    }
    Engine& e = r.engine();
    // Looks the behaviour up afresh each time, since frames may load another scene or destroy it.
    // While none exists the condition is false, even for !=.
    auto holds = [&]() {
        Behaviour* b = e.find_behaviour(type);
        if (!b) return false;
        Fields f(b);
        b->describe(f);
        const json got = f.find(field)->codec->write(f.find(field)->ptr);
        // Equality works on any JSON value, and an integer equals a float of the same value: 1
        // matches 1.0. The four order tests need numbers on both sides and are false otherwise.
        if (op == "==") return got == want;
        if (op == "!=") return got != want;
        if (!got.is_number() || !want.is_number()) return false;
        const double g = got.get<double>(), w = want.get<double>();
        return op == "<" ? g < w : op == ">" ? g > w : op == "<=" ? g <= w : g >= w;
    };
    const long limit = std::lround(max_seconds / ScenarioRunner::kFrameTime);
    long n = 0;
    // The condition is tested before the first frame, so one that holds already answers with 0
    // seconds, and a limit of 0 makes a plain test. The loop also ends on a quit or a spent frame
    // budget.
    while (!holds() && n < limit && !e.quit_requested() && r.frames_left()) {
        r.frames(1);
        ++n;
    }
    // A wait that runs out is no error: the script goes on, and only "reached" tells the two ends
    // apart.
    answer = json_text(json{{"reached", holds()}, {"seconds", n * ScenarioRunner::kFrameTime}});
    return true;
}

// Puts the whole picture into one JSON object. The "ads" and "remote" parts are null when the run
// lacks those services.
bool dump(ScenarioRunner& r, const Call&, std::string& answer, std::string&) {
    Engine& e = r.engine();
    json d;
    d["scene"] = e.scenes().active_scene_name();
    d["build_index"] = e.scenes().active_scene_build_index();
    d["time_scale"] = e.time().scale;
    d["frame"] = e.time().frame;
    d["prefs"] = e.require<PrefsStore>().to_json();
    json active = json::array();
    // The list can still hold objects already marked destroyed, hence the second test.
    for (auto& o : e.objects())
        if (o->active_in_hierarchy() && !o->destroyed()) active.push_back(o->name);
    d["active"] = active;
    json events = json::array();
    for (auto& ev : e.require<AnalyticsService>().events())
        events.push_back({{"name", ev.name}, {"params", ev.params}});
    d["events"] = events;
    json lines = json::array();
    for (auto& l : log::take_recent()) lines.push_back({{"level", l.level}, {"text", l.text}});
    d["log"] = lines;
    d["ads"] = ads_state(e);
    d["remote"] = remote_state(e);
    answer = json_text(d);
    return true;
}

// Declared ahead because the table needs its address, while its body walks the table.
bool help(ScenarioRunner&, const Call&, std::string& answer, std::string&);

// Every command, in the order help lists them; README's table of the runner follows this one.
constexpr Command kCommands[] = {
    {"load", "SCENE", 1, kRestOfLine, load_scene,
     "load a scene by name (any case, the rest of the line, quotes optional) or build index; its first frame "
     "runs"},
    {"run", "SECONDS", 1, 1, advance, "advance game frames for that many seconds"},
    {"frames", "N", 1, 1, advance, "advance N frames"},
    {"press", "Type.action", 1, 1, press, "press the shown, interactable button bound to that action"},
    {"tap", "X Y", 2, 2, pointer_down,
     "press and release the pointer there (reference pixels, origin top left)"},
    {"down", "X Y", 2, 2, pointer_down, "press the pointer there and hold it"},
    {"move", "X Y", 2, 2, pointer_move, "move the pointer there"},
    {"up", "", 0, 0, pointer_up, "release the pointer"},
    {"tap-object", "NAME", 1, 1, tap_object, "tap where the named object appears through the main camera"},
    {"key", "NAME", 1, 1, key, "a key down for one frame, then up"},
    {"keydown", "NAME", 1, 1, key, "a key down until keyup"},
    {"keyup", "NAME", 1, 1, key, "release a key"},
    {"axis", "H V", 2, 2, axis, "hold the joystick's axes until changed (0 0 lets go)"},
    {"pref", "KEY VALUE", 2, 2, pref,
     "write a preference (an int, or a float when VALUE has a decimal point)"},
    {"pref-delete", "KEY", 1, 1, pref_delete, "delete a preference"},
    {"remote", "KEY VALUE", 2, kRestOfLine, remote,
     "set a value on the remote-config server; fail fetch|none and deps ok|fail steer the service"},
    {"ads", "KEY [VALUE]", 1, kRestOfLine, ads,
     "steer the simulated ad networks: fill F, load-delay S, init-delay S, fail load|show|none, network "
     "on|off, "
     "revenue X, close, auto-close on|off, banners on|off, off (no ad facade from now on)"},
    {"app", "background|foreground", 1, 1, app, "the app-state change: the window loses or regains focus"},
    {"get", "Type.field|Type|Type.transform", 1, 1, get,
     "a field, every field, or the object of the first behaviour of that type, as JSON"},
    {"get-all", "Type.field", 1, 1, get, "the same for every behaviour of that type, in scene order"},
    {"set", "Type.field VALUE", 2, kRestOfLine, set, "write a field; on a slider reference, move the slider"},
    {"show", "Type", 1, 1, show, "show the object carrying the first behaviour of that type"},
    {"hide", "Type", 1, 1, show, "hide the object carrying the first behaviour of that type"},
    {"wait-until", "Type.field OP VALUE [MAX_SECONDS]", 3, 4, wait_until,
     "run frames until the field compares true (== != < > <= >=); answers {\"reached\", \"seconds\"}"},
    {"dump", "", 0, 0, dump,
     "scene, build index, time scale, frame, prefs, active objects, events, new log lines, ads, remote"},
    {"help", "", 0, 0, help, "every command as one JSON array of {\"command\", \"arguments\", \"does\"}"},
};

bool help(ScenarioRunner&, const Call&, std::string& answer, std::string&) {
    // The ordered kind keeps the keys as written, command first; plain json would sort them by
    // name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Command& c : kCommands)
        list.push_back({{"command", c.name}, {"arguments", c.usage}, {"does", c.does}});
    // Indent -1 keeps the array on one line, as a reader taking one answer a line needs, and
    // replace swaps invalid UTF-8 for a substitute character instead of throwing.
    answer = list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return true;
}

// Exact, case-sensitive match; null for an unknown name.
const Command* find_command(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace

// The one place where the runner moves the game on. Budget and quit are tested before each frame,
// so a quit raised in a frame stops the next one, and n = 0 does nothing. The hook sees the state
// after each frame.
void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n && frames_left() && !engine_.quit_requested(); ++i) {
        app_frame(engine_, kFrameTime);
        if (frame_hook_) frame_hook_();
        // Only a positive budget is counted down; what zero or less means is left to
        // frames_left().
        if (frame_budget_ > 0) --frame_budget_;
    }
}

// Wraps carry_out to bound the length of its errors, which may quote long pieces of the script.
bool ScenarioRunner::execute(const std::string& raw, std::string& answer, std::string& error) {
    if (carry_out(raw, answer, error)) return true;
    if (error.size() > kMaxErrorBytes) {
        std::size_t cut = kMaxErrorBytes;
        // never inside a UTF-8 sequence
        while (cut > 0 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80) --cut;
        // The loop above steps back while the byte at cut is a continuation byte (10xxxxxx), so a
        // character is dropped whole. The three dots come on top of the limit.
        error = error.substr(0, cut) + "...";
    }
    return false;
}

bool ScenarioRunner::carry_out(const std::string& raw, std::string& answer, std::string& error) {
    std::string line = raw;
    // A # starts a comment wherever it stands, inside quotes too, so no argument can hold one.
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    const auto words = split_words(line);
    answer.clear();
    // A blank or comment-only line succeeds with an empty answer, which is how run() knows to
    // print nothing.
    if (words.empty()) return true;
    const Command* command = find_command(words[0]);
    if (!command) {
        error = "unknown command \"" + words[0] + "\"";
        return false;
    }
    const int args = static_cast<int>(words.size()) - 1;
    if (args < command->min_args || (command->max_args != kRestOfLine && args > command->max_args)) {
        // A fixed count is named, as in "tap: expected 2 arguments"; a command with a varying
        // count shows its usage, as in "wait-until: expected Type.field OP VALUE [MAX_SECONDS]".
        const int n = command->min_args;
        error = words[0] + ": expected " +
                (n == command->max_args ? std::to_string(n) + " argument" + (n == 1 ? "" : "s")
                                        : std::string(command->usage));
        return false;
    }
    if (!command->run(*this, Call{line, words}, answer, error)) return false;
    // Filled in only after success, so handlers with nothing to tell can leave answer alone.
    if (answer.empty()) answer = "ok";
    return true;
}

int ScenarioRunner::scene_index(const SceneManager& scenes, const std::string& name_or_index) {
    const int count = static_cast<int>(scenes.build_list().size());
    double idx;
    long n;
    // Text that parses as a number is only ever an index, so a scene whose name is a number cannot
    // be found by that name. With 5 scenes "4" gives 4, while "5" and "1.5" give -1. For an empty
    // list the maximum is -1, which refuses every number.
    const int index = !parse_number(name_or_index, idx)          ? scenes.index_of(name_or_index)
                      : parse_count(name_or_index, count - 1, n) ? static_cast<int>(n)
                                                                 : -1;
    return index >= 0 && index < count ? index : -1;
}

// False means no more lines. An empty error tells the plain end of the script from a line that is
// too long or a failed read.
bool ScenarioRunner::next_line(std::istream& in, std::string& line, std::string& error) {
    switch (read_line(in, line, kMaxLine)) {
        case LineRead::Line:
            return true;
        case LineRead::End:
            return false;
        case LineRead::TooLong:
            error = "longer than " + std::to_string(kMaxLine) + " bytes: not a line of a script";
            return false;
        case LineRead::Failed:
            error = "the script cannot be read on";
            return false;
    }
    return false;
}

// Returns 0 when the script ends, the game quits or a stop signal arrives, and 2 on the first
// error.
int ScenarioRunner::run() {
    std::string line, error;
    int number = 0;
    while (!stop_signal() && next_line(in_, line, error)) {
        ++number;
        std::string answer;
        if (!execute(line, answer, error)) {
            out_ << "error: line " << number << ": " << error << std::endl;
            return 2;
        }
        // endl flushes, so a program driving the runner through a pipe gets each answer before it
        // sends the next line.
        if (!answer.empty()) out_ << answer << std::endl;
        if (engine_.quit_requested()) return 0;
    }
    if (stop_signal()) return 0;  // the caller tells the signal
    if (error.empty()) return 0;
    // number counts lines read in full, so the one that could not be read is the next.
    out_ << "error: line " << number + 1 << ": " << error << std::endl;
    return 2;
}

}  // namespace cl
