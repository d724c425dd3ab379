/*
 * Writes input to a text file of JSON lines and plays it back at the same frame numbers. The file
 * is a header, one line per event, and a closing line with the event count, a hash of the event
 * lines and a hash of the engine state. InputRecorder writes it as a listener on the engine's
 * input; read_recording checks it and fills a Recording, whose events InputReplay hands to the
 * engine frame by frame. The frame counter ties the two sides together, so both must count from
 * the same start.
 */
#include "platform/replay/input_recording.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"

namespace cl {

namespace {

constexpr const char* kFormat = "chalkline-input";
// read_recording accepts only this exact number, so raise it whenever the meaning of a line
// changes.
constexpr int kFormatVersion = 1;

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Used for writing and for reading, so a new kind needs an entry here plus a case in event_line,
// read_event and feed.
constexpr KindName kKinds[] = {
    {InputEvent::KeyDown, "keydown"},  {InputEvent::KeyUp, "keyup"},  {InputEvent::PointerDown, "down"},
    {InputEvent::PointerMove, "move"}, {InputEvent::PointerUp, "up"}, {InputEvent::Axes, "axes"},
    {InputEvent::Press, "press"},      {InputEvent::Load, "load"},
};

const char* kind_name(InputEvent::Kind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    // A kind absent from the table is written under this name, which read_event then rejects as
    // unknown.
    return "?";
}

// Ordered JSON keeps the fields as they were added, giving lines such as
// {"frame":12,"event":"keydown","key":"a"}.
std::string event_line(std::uint64_t frame, const InputEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["event"] = kind_name(e.kind);
    switch (e.kind) {
        case InputEvent::KeyDown:
        case InputEvent::KeyUp:
            j["key"] = e.text;
            break;
        case InputEvent::PointerDown:
        case InputEvent::PointerMove:
            j["x"] = e.position.x;
            j["y"] = e.position.y;
            break;
        case InputEvent::PointerUp:
            break;
        case InputEvent::Axes:
            // A release carries no position, so none is written and read_event does not ask for
            // one.
            if (e.released) {
                j["release"] = true;
            } else {
                j["x"] = e.position.x;
                j["y"] = e.position.y;
            }
            break;
        case InputEvent::Press:
            j["object"] = e.text;
            break;
        case InputEvent::Load:
            // The event holds the build index as text; it goes out as a number, and std::stoi
            // throws if the text does not start with one.
            j["scene"] = std::stoi(e.text);
            break;
    }
    return j.dump();
}

bool read_xy(const nlohmann::json& j, glm::vec2& p) {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) return false;
    p = {j["x"].get<float>(), j["y"].get<float>()};
    // A JSON number can be too large for a float, so the check comes after the conversion. p has
    // been overwritten by then even when the result is false.
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool read_event(const nlohmann::json& j, Recording::Entry& out, std::string& why) {
    // The order matters: each field is known to exist before it is indexed. The unsigned test
    // turns away negative frames and fractions.
    if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_unsigned() || !j.contains("event") ||
        !j["event"].is_string()) {
        why = "an event line needs \"frame\" and \"event\"";
        return false;
    }
    out.frame = j["frame"].get<std::uint64_t>();
    const std::string name = j["event"].get<std::string>();
    const KindName* kind = nullptr;
    for (const KindName& n : kKinds)
        if (name == n.name) kind = &n;
    if (!kind) {
        why = "unknown event \"" + name + "\"";
        return false;
    }
    InputEvent& e = out.event;
    e = InputEvent{};
    e.kind = kind->kind;
    // Copies a required text field into the event, or explains what is missing; an empty string
    // counts as missing.
    auto text = [&](const char* field) {
        if (!j.contains(field) || !j[field].is_string() || j[field].get<std::string>().empty()) {
            why = name + " needs \"" + field + "\"";
            return false;
        }
        e.text = j[field].get<std::string>();
        return true;
    };
    switch (e.kind) {
        case InputEvent::KeyDown:
        case InputEvent::KeyUp:
            return text("key");
        case InputEvent::PointerDown:
        case InputEvent::PointerMove:
            if (read_xy(j, e.position)) return true;
            why = name + " needs numbers \"x\" and \"y\"";
            return false;
        case InputEvent::PointerUp:
            return true;
        case InputEvent::Axes:
            // A release is decided first, so any x and y on the same line are ignored.
            if (j.value("release", false)) {
                e.released = true;
                return true;
            }
            if (read_xy(j, e.position)) return true;
            why = "axes needs numbers \"x\" and \"y\" or \"release\"";
            return false;
        case InputEvent::Press:
            return text("object");
        case InputEvent::Load:
            if (j.contains("scene") && j["scene"].is_number_unsigned()) {
                // Goes back to text because that is how the event stores it; feed parses it again.
                e.text = std::to_string(j["scene"].get<unsigned>());
                return true;
            }
            why = "load needs a build index \"scene\"";
            return false;
    }
    return false;
}

}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::string& path, const std::string& version,
                             std::uint64_t seed, const nlohmann::json& prefs)
    : engine_(engine), out_(path, std::ios::trunc) {
    // When the file cannot be opened, the recorder never registers as listener, so no events reach
    // it.
    if (!out_) return;
    nlohmann::ordered_json head;
    head["format"] = kFormat;
    head["format_version"] = kFormatVersion;
    head["version"] = version;
    head["seed"] = seed;
    // The stored preferences let a replay start from the same settings as the recorded run.
    head["prefs"] = prefs;
    out_ << head.dump() << '\n';
    // Registering comes after the header is written, so no event can land ahead of the first line.
    engine_.input().set_listener(this);
}

InputRecorder::~InputRecorder() {
    // Without this the input would keep a pointer to a destroyed recorder. A run that ends here
    // without finish() has no closing line, and read_recording will refuse it.
    if (!finished_) engine_.input().set_listener(nullptr);
}

void InputRecorder::on_input(const InputEvent& e) {
    const std::string line = event_line(engine_.time().frame, e);
    // The hash takes the line without its newline, matching what std::getline returns when the
    // file is read.
    check_.add(line);
    ++count_;
    out_ << line << '\n';
}

bool InputRecorder::finish() {
    // A repeated call only reports the result again; a second closing line would make the file
    // unreadable.
    if (finished_) return ok();
    finished_ = true;
    // Listening stops first, so no event can follow the closing line or change the count and hash
    // while they are written.
    engine_.input().set_listener(nullptr);
    nlohmann::ordered_json end;
    end["end"] = engine_.time().frame;
    end["events"] = count_;
    // This hash covers the event lines alone, while the next one describes the engine's state at
    // the end, for comparison with a replay.
    end["check"] = hash_text(check_.value());
    end["hash"] = hash_text(state_hash(engine_));
    out_ << end.dump() << '\n';
    // Buffered text has to reach the file before ok() is asked, or a failed write could go
    // unnoticed.
    out_.flush();
    return ok();
}

// Returns false with a reason in why at the first problem. out may be partly filled by then, so it
// is only meaningful when the result is true.
bool read_recording(std::istream& in, const std::string& version, Recording& out, std::string& why) {
    out = Recording{};
    std::string line;
    int number = 0;
    // Always returns false, so a caller can report and leave in one statement.
    auto fail = [&](const std::string& text) {
        why = "line " + std::to_string(number) + ": " + text;
        return false;
    };
    if (!std::getline(in, line)) {
        why = "the recording is empty";
        return false;
    }
    ++number;
    // The last argument turns off exceptions; broken text comes back as a discarded value instead.
    const auto head = nlohmann::json::parse(line, nullptr, false);
    if (head.is_discarded() || !head.is_object() || head.value("format", "") != kFormat)
        return fail("not a recording of this game");
    if (head.value("format_version", 0) != kFormatVersion)
        return fail("recording format " + std::to_string(head.value("format_version", 0)) +
                    ", this build reads " + std::to_string(kFormatVersion));
    if (!head.contains("version") || !head["version"].is_string() || !head.contains("seed") ||
        !head["seed"].is_number_unsigned())
        return fail("the first line needs \"version\" and \"seed\"");
    out.version = head["version"].get<std::string>();
    out.seed = head["seed"].get<std::uint64_t>();
    if (head.contains("prefs")) {
        if (!head["prefs"].is_object()) return fail("\"prefs\" is not an object");
        out.prefs = head["prefs"];
    }
    // The versions must be identical, with no notion of a compatible older one, since changed game
    // code could react differently to the same input.
    if (out.version != version)
        return fail("recorded by version " + out.version + ", this is " + version +
                    ": it would not replay the same");
    Fnv1a check;
    bool ended = false;
    std::uint64_t last_frame = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are neither counted nor hashed, and may also follow the closing line.
        if (line.empty()) continue;
        if (ended) return fail("text after the closing line");
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (j.contains("end")) {
            if (!j["end"].is_number_unsigned() || !j.contains("events") ||
                !j["events"].is_number_unsigned() || !j.contains("check") || !j["check"].is_string() ||
                !j.contains("hash") || !j["hash"].is_string())
                return fail("the closing line needs \"end\", \"events\", \"check\" and \"hash\"");
            // The hash is taken over the text itself, so a line that is reordered or merely
            // reformatted fails just like one whose values changed.
            if (j["events"].get<std::uint64_t>() != out.events.size() ||
                j["check"].get<std::string>() != hash_text(check.value()))
                return fail("the events do not match their check: the file is damaged");
            out.end_frame = j["end"].get<std::uint64_t>();
            // Equality is allowed, because events may fall on the final frame.
            if (out.end_frame < last_frame) return fail("the run ends before its last event");
            out.hash = j["hash"].get<std::string>();
            ended = true;
            continue;
        }
        Recording::Entry entry;
        std::string what;
        if (!read_event(j, entry, what)) return fail(what);
        // Several events may share a frame and keep their order in the file: 3, 3, 5 passes, 3, 5,
        // 4 does not.
        if (entry.frame < last_frame) return fail("frames go backwards");
        last_frame = entry.frame;
        check.add(line);
        out.events.push_back(std::move(entry));
    }
    if (!ended) {
        why = "the recording has no closing line: the file is cut short";
        return false;
    }
    return true;
}

// Clears the store first, so settings missing from the recording do not leak into the replay. The
// type follows the JSON text: 3 is stored as an int and 3.0 as a float. Booleans, nulls, arrays
// and objects are skipped.
void load_prefs_json(PrefsStore& store, const nlohmann::json& prefs) {
    store.delete_all();
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer())
            store.set_int(it.key(), v.get<int>());
        else if (v.is_number_float())
            store.set_float(it.key(), v.get<float>());
        else if (v.is_string())
            store.set_string(it.key(), v.get<std::string>());
    }
}

void InputReplay::feed() {
    const std::uint64_t frame = engine_.time().frame;
    Input& in = engine_.input();
    // Everything due up to now is delivered, so a skipped frame loses nothing. With events at
    // frames 3, 3 and 5, a call at frame 4 delivers the first two and leaves the third waiting.
    while (next_ < rec_.events.size() && rec_.events[next_].frame <= frame) {
        // The position moves on before the event acts, so an event is not delivered twice even if
        // its action throws.
        const InputEvent& e = rec_.events[next_++].event;
        switch (e.kind) {
            case InputEvent::KeyDown:
                in.key_down(e.text);
                break;
            case InputEvent::KeyUp:
                in.key_up(e.text);
                break;
            case InputEvent::PointerDown:
                in.pointer_down(e.position);
                break;
            case InputEvent::PointerMove:
                in.pointer_move(e.position);
                break;
            case InputEvent::PointerUp:
                in.pointer_up();
                break;
            case InputEvent::Axes:
                // An empty optional stands for the release, which differs from axes held at (0,
                // 0).
                in.set_device_axes(e.released ? std::nullopt : std::optional<glm::vec2>(e.position));
                break;
            case InputEvent::Press:
                // A press on an object that is not found, has no button or cannot be clicked now
                // is dropped without an error; a run that has drifted this way can show up in the
                // final state hash.
                if (GameObject* o = engine_.find(e.text))
                    if (auto* b = o->get_component<Button>(); b && b->can_click())
                        b->click();  // heard already
                break;
            case InputEvent::Load:
                engine_.scenes().load_now(std::stoi(e.text));
                break;
        }
    }
}

// Looks at the frame alone, not at whether events remain. An event may carry end_frame itself, so
// feed has to run for that frame before the replay is stopped.
bool InputReplay::done() const {
    return engine_.time().frame >= rec_.end_frame;
}

}  // namespace cl
