/*
 * Turns a click, from a pointer, a key or code, into calls on game behaviours. Bindings stay as
 * text and are parsed at each use; an action is then looked up by name among the fields its target
 * describes. Designer bindings run before the listeners added in code, and a binding that fails
 * does not stop the ones after it.
 */
#include "platform/ui/button.h"

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/json_reader.h"

namespace cl {

// Peels the text from the outside in: "Hud/Clock:Timer.add(3)" gives the path "Hud/Clock", then
// the argument "3", then "Timer" and "add". An empty type or action is refused, and after a
// failure out may be partly filled.
bool ActionBinding::parse(const std::string& text, ActionBinding& out) {
    out = {};
    std::string rest = text;
    if (auto colon = rest.find(':'); colon != std::string::npos) {
        out.target_path = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
    }
    if (auto open = rest.find('('); open != std::string::npos) {
        if (rest.back() != ')') return false;
        out.argument = rest.substr(open + 1, rest.size() - open - 2);
        rest = rest.substr(0, open);
    }
    const auto dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) return false;
    out.type = rest.substr(0, dot);
    out.action = rest.substr(dot + 1);
    return true;
}

std::string ActionBinding::text() const {
    std::string s = target_path.empty() ? "" : target_path + ":";
    s += type + "." + action;
    if (!argument.empty()) s += "(" + argument + ")";
    return s;
}

bool ActionBinding::invoke(Engine& engine, float value) const {
    Behaviour* target = nullptr;
    if (!target_path.empty()) {
        if (GameObject* o = engine.find(target_path))
            for (auto& c : o->components())
                if (c->alive() && type == c->type_name()) target = c.get();
    } else {
        target = engine.find_behaviour(type);
    }
    if (!target) {
        log::warning("No " + type + " for the action " + text());
        return false;
    }
    Fields f(target);
    target->describe(f);
    const Fields::Action* a = f.find_action(action);
    if (!a) return false;
    json arg = value;
    std::string why;
    // A written argument replaces the caller's value. Text that parses as JSON keeps its type, so
    // 3 arrives as a number; anything else, such as a bare word, is passed as a string.
    if (!argument.empty() && !parse_json(argument, arg, why)) arg = argument;
    a->call(arg);
    return true;
}

bool Button::can_click() const {
    return interactable && is_active_and_enabled();
}

bool Button::click() {
    if (!can_click()) return false;
    // copies: an action may change this button's listeners or destroy it
    std::vector<std::string> bindings = on_click;
    auto listeners = listeners_;
    // Fetched before the first action runs, so the loops below use locals and not this button's
    // members.
    Engine& e = engine();
    for (const std::string& b : bindings) {
        ActionBinding ab;
        if (ActionBinding::parse(b, ab)) ab.invoke(e);
    }
    for (auto& fn : listeners) fn();
    return true;
}

// Compares type and action alone: a binding "Hud:Timer.add(3)" matches "Timer.add".
bool Button::bound_to(const std::string& type_dot_action) const {
    for (const std::string& b : on_click) {
        ActionBinding ab;
        if (ActionBinding::parse(b, ab) && ab.type + "." + ab.action == type_dot_action) return true;
    }
    return false;
}

void Button::describe(Fields& f) {
    f.field("interactable", interactable)
        .field("cancel", cancel)
        .field("on_click", on_click)
        .field("keys", keys);
}

void Button::update() {
    if (keys.empty()) return;
    const Input& in = engine().input();
    for (const std::string& k : keys)
        if (in.get_key_down(k)) {
            // Returning at once gives one click per frame even if two keys go down together, and
            // keeps the loop off a key list that the click may have changed.
            click();
            return;
        }
}

void Button::inspect(json& out) const {
    out["interactable"] = interactable;
}

// Reports the first bad binding, or an empty string when there is none. A target path is not
// looked up here.
std::string Button::check_links() const {
    for (const std::string& b : on_click) {
        ActionBinding ab;
        if (!ActionBinding::parse(b, ab)) return "on_click: expected \"Type.action\", got \"" + b + "\"";
        if (!BehaviourRegistry::instance().has_action(ab.type, ab.action))
            return "on_click: no action " + ab.type + "." + ab.action;
    }
    return {};
}

}  // namespace cl
