/*
 * Writes the input events of a run to a text file, reads such a file back with checks, and feeds
 * its events to an engine again. While recording, the engine's input calls on_input(), which turns
 * an event into one JSON line, adds it to a running hash and writes it; finish() closes the file
 * with the count, that hash and the state hash. read_recording() repeats the hash over the raw
 * lines, so writer and reader must hash the same bytes in the same order. InputReplay then walks
 * the entries by app_frames(), the clock the recorder stamped them with.
 */
#include "platform/replay/input_recording.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/line_reader.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/services/ad_networks.h"
#include "platform/ui/button.h"

namespace cl {

namespace {

constexpr const char* kFormat = "chalkline-input";
// head_error() accepts exactly this number, so changing it turns away files written with another
// one.
constexpr int kFormatVersion = 2;

// a line longer than this is not a line of a recording (the first line holds every preference)
constexpr std::size_t kMaxLine = 1 << 20;

// contains() comes first because [] on a missing key of a const JSON object is undefined. A parsed
// whole number without a minus sign counts as unsigned, so 7 passes while -7 and 7.0 do not.
bool is_uint(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_number_unsigned();
}
bool is_text(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string();
}

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// Writer and reader share this table, so the names are part of the file format: renaming one makes
// existing recordings fail as an unknown event. A new kind also needs its case in event_line(),
// read_event() and InputReplay::feed().
constexpr KindName kKinds[] = {
    {InputEvent::KeyDown, "keydown"},  {InputEvent::KeyUp, "keyup"},  {InputEvent::PointerDown, "down"},
    {InputEvent::PointerMove, "move"}, {InputEvent::PointerUp, "up"}, {InputEvent::Axes, "axes"},
    {InputEvent::Press, "press"},      {InputEvent::Load, "load"},    {InputEvent::AdClose, "ad-close"},
    {InputEvent::AppState, "app"},
};

const char* kind_name(InputEvent::Kind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    return "?";
}

// Returns the line without its newline, since the check covers exactly this text. The ordered JSON
// type keeps the keys in the order they are set here.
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
            // The index is text inside the event but a JSON number in the file: "3" is written as
            // 3, and read_event() turns it back. Text that does not start with a number makes stoi
            // throw.
            j["scene"] = std::stoi(e.text);
            break;
        case InputEvent::AdClose:
            break;
        case InputEvent::AppState:
            j["state"] = e.text;
            break;
    }
    return j.dump();
}

bool read_xy(const nlohmann::json& j, glm::vec2& p) {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) return false;
    p = {j["x"].get<float>(), j["y"].get<float>()};
    // JSON numbers are held as doubles, so 1e300 is valid there but does not fit a float; this
    // keeps it from entering as an infinite position.
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Fills `out` from one parsed line, or returns false with the reason in `why`, when `out` may be
// half filled. Fields the event does not use are ignored.
bool read_event(const nlohmann::json& j, Recording::Entry& out, std::string& why) {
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
    // Shared by the kinds that carry a string: it demands a non-empty one and copies it to e.text.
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
            // Tested before the numbers, so a line with "release" never falls back to its x and y.
            if (j.contains("release")) {
                if (j["release"].is_boolean() && j["release"].get<bool>()) {
                    e.released = true;
                    return true;
                }
                why = "axes: \"release\" can only be true";
                return false;
            }
            if (read_xy(j, e.position)) return true;
            why = "axes needs numbers \"x\" and \"y\" or \"release\"";
            return false;
        case InputEvent::Press:
            return text("object");
        case InputEvent::Load:
            // The upper limit, 2147483647, and the plain decimal text from to_string() ensure that
            // stoi in feed() gets a number it can return.
            if (is_uint(j, "scene") && j["scene"].get<std::uint64_t>() <= INT32_MAX) {
                e.text = std::to_string(j["scene"].get<std::uint64_t>());
                return true;
            }
            why = "load needs a build index \"scene\"";
            return false;
        case InputEvent::AdClose:
            return true;
        case InputEvent::AppState:
            if (!text("state")) return false;
            // feed() takes whatever is not "foreground" as background, so other words have to be
            // stopped here.
            if (e.text == "foreground" || e.text == "background") return true;
            why = "app: \"state\" is foreground or background";
            return false;
    }
    return false;
}

}  // namespace

InputRecorder::InputRecorder(Engine& engine, const std::string& path, const std::string& version,
                             std::uint64_t seed, const nlohmann::json& prefs)
    : engine_(engine), out_(path, std::ios::trunc) {
    // Without a file the recorder never becomes the listener, and ok() tells the caller.
    if (!out_) return;
    nlohmann::ordered_json head;
    head["format"] = kFormat;
    head["format_version"] = kFormatVersion;
    head["version"] = version;
    head["seed"] = seed;
    head["prefs"] = prefs;
    out_ << head.dump() << '\n';
    // Registered last, so the head is already the first line when events start to arrive.
    engine_.input().set_listener(this);
}

InputRecorder::~InputRecorder() {
    // A recorder dropped without finish() must still detach, or the input would keep a pointer to
    // a dead object. The file then has no closing line and read_recording() refuses it as cut
    // short.
    if (!finished_) engine_.input().set_listener(nullptr);
}

void InputRecorder::on_input(const InputEvent& e) {
    const std::string line = event_line(app_frames(engine_), e);
    check_.add(line);
    ++count_;
    out_ << line << '\n';
}

bool InputRecorder::finish() {
    // A second call writes nothing and just reports the stream's state again.
    if (finished_) return ok();
    finished_ = true;
    engine_.input().set_listener(nullptr);
    nlohmann::ordered_json end;
    const std::uint64_t end_frame = app_frames(engine_);
    // Hashed after the last event and before the value is taken; read_recording() follows the same
    // order.
    check_.add_value(end_frame);
    end["end"] = end_frame;
    end["events"] = count_;
    end["check"] = hash_text(check_.value());
    end["hash"] = hash_text(state_hash(engine_));
    out_ << end.dump() << '\n';
    // Pushes out buffered text first, so that ok() also reports a write that fails here.
    out_.flush();
    return ok();
}

namespace {

// what the head line is wrong about; empty when it is a recording this build reads
std::string head_error(const nlohmann::json& head) {
    if (head.is_discarded() || !head.is_object() || !is_text(head, "format") ||
        head["format"].get<std::string>() != kFormat)
        return "not a recording of this game";
    const auto v = head.find("format_version");
    if (v == head.end() || !v->is_number_integer() || v->get<std::int64_t>() != kFormatVersion)
        return "recording format " + (v == head.end() ? std::string("missing") : v->dump()) +
               ", this build reads " + std::to_string(kFormatVersion);
    if (!is_text(head, "version") || !is_uint(head, "seed"))
        return "the first line needs \"version\" and \"seed\"";
    if (head.contains("prefs")) {
        if (!head["prefs"].is_object()) return "\"prefs\" is not an object";
        for (const auto& [key, value] : head["prefs"].items()) {
            // An unsigned value too big for int64_t can wrap when read as one:
            // 18446744073709551615 becomes -1 and passes both range tests, so the unsigned test
            // refuses it. The range matters because load_prefs_json() narrows to int.
            const bool fits_int = value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                                  value.get<std::int64_t>() <= INT32_MAX &&
                                  !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT32_MAX);
            if (!fits_int && !value.is_number_float() && !value.is_string())
                return "the preference \"" + key + "\" is not an int, a float or a text";
        }
    }
    return {};
}

}  // namespace

// Reads the head, then the events up to the closing line, and stops at the first fault. `why` must
// be empty on entry, since a text in it after the loop counts as a failed read. On false, `out`
// may hold what was read so far.
bool read_recording(std::istream& in, const std::string& version, Recording& out, std::string& why) {
    out = Recording{};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& text) {
        why = "line " + std::to_string(number) + ": " + text;
        return false;
    };
    // false with `why` set when the file cannot be read on
    auto next_line = [&](bool& got) {
        got = false;
        switch (read_line(in, line, kMaxLine)) {
            case LineRead::Line:
                ++number;
                got = true;
                return true;
            case LineRead::End:
                return true;
            case LineRead::TooLong:
                ++number;
                return fail("longer than " + std::to_string(kMaxLine) + " bytes: not a line of a recording");
            case LineRead::Failed:
                return fail("the file cannot be read");
        }
        return false;
    };
    bool got = false;
    if (!next_line(got)) return false;
    if (!got) {
        why = "the recording is empty";
        return false;
    }
    // With exceptions off, bad JSON gives a discarded value instead of a throw; head_error() tests
    // for it.
    const auto head = nlohmann::json::parse(line, nullptr, false);
    if (const std::string e = head_error(head); !e.empty()) return fail(e);
    out.version = head["version"].get<std::string>();
    out.seed = head["seed"].get<std::uint64_t>();
    if (head.contains("prefs")) out.prefs = head["prefs"];
    if (out.version != version)
        return fail("recorded by version " + out.version + ", this is " + version +
                    ": it would not replay the same");
    Fnv1a check;
    bool ended = false;
    std::uint64_t last_frame = 0;
    while (next_line(got) && got) {
        if (line.empty()) continue;
        // Blank lines are skipped before this test, so they may follow the closing line.
        if (ended) return fail("text after the closing line");
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (j.contains("end")) {
            if (!is_uint(j, "end") || !is_uint(j, "events") || !is_text(j, "check") || !is_text(j, "hash"))
                return fail("the closing line needs \"end\", \"events\", \"check\" and \"hash\"");
            out.end_frame = j["end"].get<std::uint64_t>();
            // the end frame is checked too: a damaged one would play on for ever
            check.add_value(out.end_frame);
            if (j["events"].get<std::uint64_t>() != out.events.size() ||
                j["check"].get<std::string>() != hash_text(check.value()))
                return fail("the events do not match their check: the file is damaged");
            // Equal frames pass: an event stamped 900 may belong to a run that ends on 900.
            if (out.end_frame < last_frame) return fail("the run ends before its last event");
            out.hash = j["hash"].get<std::string>();
            ended = true;
            continue;
        }
        Recording::Entry entry;
        std::string what;
        if (!read_event(j, entry, what)) return fail(what);
        // feed() stops at the first entry that lies ahead, so an entry for frame 12 behind one for
        // 40 would wait until 40. Several events on one frame are fine.
        if (entry.frame < last_frame) return fail("frames go backwards");
        last_frame = entry.frame;
        // Hashes the text as read: dumping `j` again would sort its keys and change the hash.
        check.add(line);
        out.events.push_back(std::move(entry));
    }
    // The loop ends both at the end of the file and on a failed read; the failed read has set
    // `why`.
    if (!why.empty()) return false;
    if (!ended) {
        why = "the recording has no closing line: the file is cut short";
        return false;
    }
    return true;
}

void load_prefs_json(PrefsStore& store, const nlohmann::json& prefs) {
    // Clears the store first, so a preference the recording does not mention cannot linger and
    // alter the run.
    store.delete_all();
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const auto& v = it.value();
        // The number's form picks the type: 1 is stored as an int, 1.0 as a float. Values of other
        // kinds are skipped.
        if (v.is_number_integer())
            store.set_int(it.key(), v.get<int>());
        else if (v.is_number_float())
            store.set_float(it.key(), v.get<float>());
        else if (v.is_string())
            store.set_string(it.key(), v.get<std::string>());
    }
}

// Without an ad system the second part is 0. Recorder and replay must both count this way, or
// events after an ad would land on other frames.
std::uint64_t app_frames(Engine& engine) {
    const AdNetworks* ads = engine.system<AdNetworks>();
    return engine.time().frame + (ads ? ads->suspended_frames() : 0);
}

// Hands over, in file order, the entries whose frame has been reached, and next_ keeps the place.
// With entries on 12, 12 and 40, the call at frame 12 feeds two and leaves the third. A late call
// also feeds what was missed.
void InputReplay::feed() {
    const std::uint64_t frame = app_frames(engine_);
    Input& in = engine_.input();
    while (next_ < rec_.events.size() && rec_.events[next_].frame <= frame) {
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
                // A release goes on as nullopt, which differs from axes held at (0, 0).
                in.set_device_axes(e.released ? std::nullopt : std::optional<glm::vec2>(e.position));
                break;
            case InputEvent::Press:
                // When the object or its Button is missing, or the button cannot be clicked now,
                // the event is dropped without a message.
                if (GameObject* o = engine_.find(e.text))
                    if (auto* b = o->get_component<Button>(); b && b->can_click())
                        b->click();  // heard already
                break;
            case InputEvent::Load:
                engine_.scenes().load_now(std::stoi(e.text));
                break;
            case InputEvent::AdClose:
                if (AdNetworks* ads = engine_.system<AdNetworks>()) ads->close();
                break;
            case InputEvent::AppState: {
                const bool foreground = e.text == "foreground";
                if (!foreground) engine_.save_prefs();
                if (AdNetworks* ads = engine_.system<AdNetworks>()) ads->set_app_state(foreground);
                break;
            }
        }
    }
}

bool InputReplay::done() const {
    // Goes by the clock and not by next_, so it does not tell whether all events were fed.
    return app_frames(engine_) >= rec_.end_frame;
}

}  // namespace cl
