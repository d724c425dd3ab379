#include "app/scenario_runner.h"

#include <cmath>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "app/app_frame.h"
#include "app/scenario_hooks.h"

namespace cl {

namespace {

std::vector<std::string> split_words(const std::string& s) {
    std::istringstream is(s);
    std::vector<std::string> w;
    std::string x;
    while (is >> x) w.push_back(x);
    return w;
}

bool parse_number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(v);
}

json value_from_text(const std::string& s) {
    auto j = json::parse(s, nullptr, false);
    if (!j.is_discarded()) return j;
    return s;
}

}  // namespace

void ScenarioRunner::frames(long n) {
    for (long i = 0; i < n && !engine_.quit_requested(); ++i) app_frame(engine_, kFrameTime);
}

bool ScenarioRunner::load(const std::string& arg, std::string& error) {
    SceneManager& sm = engine_.scenes();
    double idx;
    int index = parse_number(arg, idx) ? static_cast<int>(idx) : sm.index_of(arg);
    if (index < 0 || index >= static_cast<int>(sm.build_list().size())) {
        error = "no scene \"" + arg + "\" in the build list";
        return false;
    }
    if (!sm.load_now(index)) {
        error = sm.last_error();
        return false;
    }
    frames(1);  // the scene's first frame
    return true;
}

bool ScenarioRunner::execute(const std::string& raw, std::string& answer, std::string& error) {
    std::string line = raw;
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    const auto words = split_words(line);
    answer.clear();
    if (words.empty()) return true;
    const std::string& cmd = words[0];
    auto need = [&](std::size_t n) {
        if (words.size() != n + 1) {
            error = cmd + ": expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
            return false;
        }
        return true;
    };
    auto rest_after = [&](std::size_t nwords) {
        const std::string& r = line;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < nwords; ++i) {
            pos = r.find_first_not_of(" \t", pos);
            pos = r.find_first_of(" \t", pos);
        }
        pos = r.find_first_not_of(" \t", pos == std::string::npos ? r.size() : pos);
        std::string v = pos == std::string::npos ? "" : r.substr(pos);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
        return v;
    };
    auto split_type_field = [&](const std::string& s, std::string& type, std::string& field) {
        const auto dot = s.find('.');
        type = s.substr(0, dot);
        field = dot == std::string::npos ? "" : s.substr(dot + 1);
    };
    Input& in = engine_.input();

    if (cmd == "load") {
        if (!need(1)) return false;
        if (!load(words[1], error)) return false;
    } else if (cmd == "run") {
        double s;
        if (!need(1) || !parse_number(words[1], s) || s < 0) {
            if (error.empty()) error = "run: expected seconds";
            return false;
        }
        frames(std::lround(s / kFrameTime));
    } else if (cmd == "frames") {
        double n;
        if (!need(1) || !parse_number(words[1], n) || n < 0) {
            if (error.empty()) error = "frames: expected a count";
            return false;
        }
        frames(static_cast<long>(n));
    } else if (cmd == "press") {
        if (!need(1)) return false;
        for (Button* b : engine_.find_objects_of_type<Button>())
            if (b->bound_to(words[1]) && b->can_click()) {
                b->click();
                answer = "ok";
                return true;
            }
        error = "press: no shown, interactable button bound to " + words[1];
        return false;
    } else if (cmd == "tap" || cmd == "down") {
        double x, y;
        if (!need(2) || !parse_number(words[1], x) || !parse_number(words[2], y)) {
            if (error.empty()) error = cmd + ": expected X Y in reference pixels";
            return false;
        }
        const glm::vec2 p = UiSystem::to_screen({static_cast<float>(x), static_cast<float>(y)});
        in.pointer_down(p);
        frames(1);
        if (cmd == "tap") {
            in.pointer_up();
            frames(1);
        }
    } else if (cmd == "move") {
        double x, y;
        if (!need(2) || !parse_number(words[1], x) || !parse_number(words[2], y)) {
            if (error.empty()) error = "move: expected X Y in reference pixels";
            return false;
        }
        in.pointer_move(UiSystem::to_screen({static_cast<float>(x), static_cast<float>(y)}));
        frames(1);
    } else if (cmd == "up") {
        if (!need(0)) return false;
        in.pointer_up();
        frames(1);
    } else if (cmd == "tap-object") {
        if (!need(1)) return false;
        glm::vec2 screen;
        if (!screen_point_of_object(engine_, words[1], screen, error)) return false;
        in.pointer_down(screen);
        frames(1);
        in.pointer_up();
        frames(1);
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (!need(1)) return false;
        if (cmd != "keyup") in.key_down(words[1]);
        if (cmd == "key") {
            frames(1);
            in.key_up(words[1]);
            frames(1);
        } else if (cmd == "keyup") {
            in.key_up(words[1]);
        }
    } else if (cmd == "axis") {
        double h, v;
        if (!need(2) || !parse_number(words[1], h) || !parse_number(words[2], v)) {
            if (error.empty()) error = "axis: expected H V";
            return false;
        }
        if (h == 0 && v == 0)
            in.set_device_axes(std::nullopt);
        else
            in.set_device_axes(glm::vec2(static_cast<float>(h), static_cast<float>(v)));
    } else if (cmd == "pref") {
        if (!need(2)) return false;
        double v;
        if (!parse_number(words[2], v)) {
            error = "pref: expected a number for " + words[1];
            return false;
        }
        if (words[2].find('.') != std::string::npos)
            engine_.require<PrefsStore>().set_float(words[1], static_cast<float>(v));
        else
            engine_.require<PrefsStore>().set_int(words[1], static_cast<int>(v));
    } else if (cmd == "pref-delete") {
        if (!need(1)) return false;
        engine_.require<PrefsStore>().delete_key(words[1]);
    } else if (cmd == "remote") {
        if (words.size() < 3) {
            error = "remote: expected KEY VALUE";
            return false;
        }
        if (!engine_.require<RemoteConfigService>().set_server_value(words[1], value_from_text(rest_after(2)))) {
            error = "remote: the server file could not be written";
            return false;
        }
    } else if (cmd == "ads") {
        if (words.size() < 3) {
            error = "ads: expected KEY VALUE";
            return false;
        }
        if (!steer_ads(engine_, words[1], rest_after(2), error)) return false;
    } else if (cmd == "get" || cmd == "get-all") {
        if (!need(1)) return false;
        std::string type, field;
        split_type_field(words[1], type, field);
        if (!BehaviourRegistry::instance().has(type)) {
            error = cmd + ": no behaviour type " + type;
            return false;
        }
        if (!field.empty() && field != "transform" && !BehaviourRegistry::instance().has_field(type, field)) {
            error = cmd + ": " + type + " has no field " + field;
            return false;
        }
        auto value_of = [&](Behaviour* b) -> json {
            if (field.empty()) return fields_to_json(*b);
            if (field == "transform") return object_to_json(&b->game_object());
            Fields f(b);
            b->describe(f);
            const Fields::Entry* e = f.find(field);
            return e->codec->write(e->ptr);
        };
        if (cmd == "get") {
            Behaviour* b = engine_.find_behaviour(type);
            if (!b) {
                error = "get: no " + type + " in the loaded scenes";
                return false;
            }
            answer = value_of(b).dump();
        } else {
            json a = json::array();
            for (Behaviour* b : engine_.find_behaviours(type)) a.push_back(value_of(b));
            answer = a.dump();
        }
        return true;
    } else if (cmd == "set") {
        if (words.size() < 3) {
            error = "set: expected Type.field VALUE";
            return false;
        }
        std::string type, field;
        split_type_field(words[1], type, field);
        Behaviour* b = engine_.find_behaviour(type);
        if (!b) {
            error = "set: no " + type + " in the loaded scenes";
            return false;
        }
        Fields f(b);
        b->describe(f);
        const Fields::Entry* e = f.find(field);
        if (!e) {
            error = "set: " + type + " has no field " + field;
            return false;
        }
        const json v = value_from_text(rest_after(2));
        // a slider reference moves the slider as a player would
        Slider* slider = nullptr;
        if (e->codec == &codec_for<Ref<Slider>>()) slider = static_cast<Ref<Slider>*>(e->ptr)->get();
        if (slider) {
            if (!v.is_number()) {
                error = "set: expected a number for the slider " + field;
                return false;
            }
            slider->set_value(v.get<float>());
        } else {
            FieldContext ctx;
            ctx.resolve = [this](const std::string& p) { return engine_.find(p); };
            try {
                e->codec->read(v, e->ptr, ctx);
            } catch (const FieldError& err) {
                error = "set: " + words[1] + ": " + err.what();
                return false;
            }
        }
    } else if (cmd == "show" || cmd == "hide") {
        if (!need(1)) return false;
        Behaviour* b = nullptr;
        for (auto& o : engine_.objects())
            for (auto& c : o->components())
                if (!b && c->alive() && words[1] == c->type_name()) b = c.get();
        if (!b) {
            error = cmd + ": no " + words[1] + " in the loaded scenes";
            return false;
        }
        b->game_object().set_active(cmd == "show");
    } else if (cmd == "wait-until") {
        // runs frames until a field compares true (for bots and the demo): wait-until Type.field OP VALUE [MAX]
        if (words.size() != 4 && words.size() != 5) {
            error = "wait-until: expected Type.field OP VALUE [MAX_SECONDS]";
            return false;
        }
        std::string type, field;
        split_type_field(words[1], type, field);
        if (field.empty() || !BehaviourRegistry::instance().has_field(type, field)) {
            error = "wait-until: no field " + words[1];
            return false;
        }
        const std::string& op = words[2];
        if (op != "==" && op != "!=" && op != "<" && op != ">" && op != "<=" && op != ">=") {
            error = "wait-until: expected one of == != < > <= >=, got " + op;
            return false;
        }
        const json want = value_from_text(words[3]);
        double max_seconds = 60.0;
        if (words.size() == 5 && (!parse_number(words[4], max_seconds) || max_seconds < 0)) {
            error = "wait-until: expected seconds, got " + words[4];
            return false;
        }
        auto holds = [&]() {
            Behaviour* b = engine_.find_behaviour(type);
            if (!b) return false;
            Fields f(b);
            b->describe(f);
            const json got = f.find(field)->codec->write(f.find(field)->ptr);
            if (op == "==") return got == want;
            if (op == "!=") return got != want;
            if (!got.is_number() || !want.is_number()) return false;
            const double g = got.get<double>(), w = want.get<double>();
            return op == "<" ? g < w : op == ">" ? g > w : op == "<=" ? g <= w : g >= w;
        };
        const long limit = std::lround(max_seconds / kFrameTime);
        long n = 0;
        while (!holds() && n < limit && !engine_.quit_requested()) {
            app_frame(engine_, kFrameTime);
            ++n;
        }
        answer = json{{"reached", holds()}, {"seconds", n * kFrameTime}}.dump();
        return true;
    } else if (cmd == "dump") {
        if (!need(0)) return false;
        json d;
        d["scene"] = engine_.scenes().active_scene_name();
        d["build_index"] = engine_.scenes().active_scene_build_index();
        d["time_scale"] = engine_.time().scale;
        d["frame"] = engine_.time().frame;
        d["prefs"] = engine_.require<PrefsStore>().to_json();
        json active = json::array();
        for (auto& o : engine_.objects())
            if (o->active_in_hierarchy() && !o->destroyed()) active.push_back(o->name);
        d["active"] = active;
        json events = json::array();
        for (auto& ev : engine_.require<AnalyticsService>().events()) events.push_back({{"name", ev.name}, {"params", ev.params}});
        d["events"] = events;
        json lines = json::array();
        for (auto& l : log::take_recent()) lines.push_back({{"level", l.level}, {"text", l.text}});
        d["log"] = lines;
        answer = d.dump();
        return true;
    } else {
        error = "unknown command \"" + cmd + "\"";
        return false;
    }
    answer = "ok";
    return true;
}

int ScenarioRunner::run() {
    std::string line;
    int number = 0;
    while (std::getline(in_, line)) {
        ++number;
        std::string answer, error;
        if (!execute(line, answer, error)) {
            out_ << "error: line " << number << ": " << error << std::endl;
            return 2;
        }
        if (!answer.empty()) out_ << answer << std::endl;
        if (engine_.quit_requested()) return 0;
    }
    return 0;
}

}  // namespace cl
