/*
 * Checks the line-based command runner at three levels: single commands through execute(), whole
 * scripts through run() on string streams, and the real binary over a pipe or a script file. The
 * in-process tests mostly load a small fixture scene holding two probe behaviours, send a line,
 * then compare both the answer and the engine state it should have changed. An answer is "ok", a
 * JSON value, or text starting with "error: ", and comments and blank lines answer nothing. State
 * carries over from line to line within a test, so the order of commands matters. The determinism
 * tests play one script twice and compare the answers.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/child_process.h"
#include "app/scenario_runner.h"
#include "build_paths.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "tests/fixtures";

// Everything the runner can poke at: fields of each kind, actions, input it saw, a random draw per frame.
class RunnerProbe : public Behaviour {
    CL_BEHAVIOUR(RunnerProbe)
public:
    int count = 0;
    float speed = 0.0f;
    std::string word;
    Ref<GameObject> target;
    Ref<Slider> volume;
    // Starts below the slider's values in these tests, so a 0 sent by the slider could be told
    // from no call at all.
    float heard_value = -1.0f;
    int keys = 0;
    int presses = 0;
    glm::vec2 axes{0.0f};
    std::vector<int> rolls;

    // The names given here are the ones that commands use: get, set and wait-until address the
    // fields, and press addresses the actions. Renaming one breaks the command lines in the tests,
    // which hold the names as text.
    void describe(Fields& f) override {
        f.field("count", count).field("speed", speed).field("word", word).field("target", target);
        f.field("volume", volume)
            .field("heard_value", heard_value)
            .field("keys", keys)
            .field("presses", presses);
        f.field("axes", axes).field("rolls", rolls);
        f.action("bump", &RunnerProbe::bump)
            .action("quit", &RunnerProbe::quit)
            .action("heard", &RunnerProbe::heard);
    }
    // Counts first and logs after, so the event carries the new value: a bump at count 9 logs 10.
    void bump() {
        ++count;
        engine().require<AnalyticsService>().log_event("bump", {{"count", count}});
    }
    void quit() { engine().quit(); }
    void heard(float v) { heard_value = v; }
    void update() override {
        Input& in = engine().input();
        // Counts the frame on which the key goes down, not the frames it is held, so a keydown
        // held over several frames adds one.
        if (in.get_key_down("space")) ++keys;
        if (in.get_mouse_button_down(0)) ++presses;
        // The device may report no axes at all; that reads as zero here, the same as a centred
        // stick.
        axes = in.device_axes().value_or(glm::vec2(0.0f));
        // Draws in the first eight updates only. The draws come from the engine's own random
        // source, so they depend on the seed and on what else has drawn before.
        if (rolls.size() < 8) rolls.push_back(engine().random().range(0, 1000));
    }
};

// Counts how often its object becomes active. It stays at 0 after loading because the scene holds
// it hidden, and each show that really activates it adds one.
class ProbePanel : public Behaviour {
    CL_BEHAVIOUR(ProbePanel)
public:
    int opened = 0;
    void describe(Fields& f) override { f.field("opened", opened); }
    void on_enable() override { ++opened; }
};

class ScenarioRunnerTest : public EngineTest {
protected:
    // The types go into the process-wide registry before the engine is set up, so they are known
    // by the time a test loads a scene that uses them. The runner comes last because it needs the
    // engine.
    void SetUp() override {
        BehaviourRegistry::instance().add<RunnerProbe>();
        BehaviourRegistry::instance().add<ProbePanel>();
        EngineTest::SetUp();
        runner_ = std::make_unique<ScenarioRunner>(engine(), none_in_, none_out_);
    }
    // Only the asset folder differs from the base configuration; scene names and build indexes in
    // this fixture's tests are therefore those of the fixture assets.
    EngineConfig config() override {
        EngineConfig c = EngineTest::config();
        c.assets_dir = kFixtures;
        return c;
    }
    // the one line a command answers, or "error: ..."
    std::string cmd(const std::string& line) {
        // Both outcomes are folded into one string, so a test can compare an answer or an error in
        // the same way. The prefix is added here; execute() hands back the bare reason.
        std::string answer, error;
        if (!runner_->execute(line, answer, error)) return "error: " + error;
        return answer;
    }
    // An error answer is not JSON, so parsing it throws and the test fails at once. Use cmd()
    // where an error is expected.
    nlohmann::json get(const std::string& what) { return nlohmann::json::parse(cmd("get " + what)); }
    // Needs a loaded scene that has the probe. It is looked up on each call, so a test does not
    // hold on to a probe from a scene that has since been replaced.
    RunnerProbe& probe() { return *engine().find_object_of_type<RunnerProbe>(); }

    // The runner must be given streams, but cmd() calls execute() directly and gets its answer
    // through a string. They are declared before the runner, so they outlive it on destruction.
    std::istringstream none_in_;
    std::ostringstream none_out_;
    std::unique_ptr<ScenarioRunner> runner_;
};

TEST_F(ScenarioRunnerTest, SceneAndTimeCommands) {
    EXPECT_EQ(cmd("load probe"), "ok");  // by name, any case; its first frame has run
    EXPECT_EQ(engine().scenes().active_scene_name(), "Probe");
    EXPECT_EQ(engine().time().frame, 1u);
    EXPECT_EQ(cmd("run 0.5"), "ok");
    // Half a second at 60 frames a second is 30 frames, on top of the one that load ran: 1 + 30 =
    // 31.
    EXPECT_EQ(engine().time().frame, 31u);
    EXPECT_EQ(cmd("frames 3"), "ok");
    EXPECT_EQ(engine().time().frame, 34u);
    EXPECT_EQ(cmd("load 1"), "ok");  // by build index
    EXPECT_EQ(engine().scenes().active_scene_name(), "Beta");
    EXPECT_EQ(cmd("   # a comment answers nothing"), "");
    EXPECT_EQ(cmd(""), "");
}

TEST_F(ScenarioRunnerTest, WaitUntilRunsFramesUntilTheFieldComparesTrue) {
    ASSERT_EQ(cmd("load Probe"), "ok");
    const auto start = engine().time().frame;
    auto r = nlohmann::json::parse(cmd("wait-until RunnerProbe.count >= 0 5"));
    EXPECT_TRUE(r["reached"]);
    EXPECT_EQ(engine().time().frame, start);  // already true: no frame runs
    // Text is compared as a JSON string, quotes included. Running out of time is an ordinary
    // answer with reached set to false, not an error, and uses the full limit: 0.5 seconds is 30
    // frames.
    r = nlohmann::json::parse(cmd("wait-until RunnerProbe.word == \"bye\" 0.5"));
    EXPECT_FALSE(r["reached"]);
    EXPECT_EQ(engine().time().frame, start + 30);
    ASSERT_EQ(cmd("set RunnerProbe.speed 4"), "ok");
    EXPECT_TRUE(nlohmann::json::parse(cmd("wait-until RunnerProbe.speed > 3.5 1"))["reached"]);
    EXPECT_EQ(cmd("wait-until RunnerProbe.speed ~ 3"),
              "error: wait-until: expected one of == != < > <= >=, got ~");
    EXPECT_EQ(cmd("wait-until RunnerProbe.nothing == 1"), "error: wait-until: no field RunnerProbe.nothing");
}

TEST_F(ScenarioRunnerTest, PointerKeyAndAxisCommands) {
    cmd("load Probe");
    EXPECT_EQ(cmd("press RunnerProbe.bump"), "ok");
    EXPECT_EQ(probe().count, 1);
    EXPECT_EQ(cmd("tap 540 900"), "ok");  // on the Bump button
    EXPECT_EQ(probe().count, 2);
    EXPECT_EQ(cmd("down 540 900"), "ok");
    EXPECT_EQ(probe().count, 2);  // a click comes with the release
    EXPECT_EQ(cmd("up"), "ok");
    EXPECT_EQ(probe().count, 3);
    EXPECT_EQ(cmd("tap 540 1300"), "ok");  // nothing there
    EXPECT_EQ(probe().count, 3);
    // The two taps and the one down make three. The press command earlier calls the bound action
    // without a pointer, so it raised count but not this number.
    EXPECT_EQ(probe().presses, 3);  // game logic sees every press, UI or not

    EXPECT_EQ(cmd("key space"), "ok");
    EXPECT_EQ(probe().keys, 1);
    EXPECT_EQ(cmd("keydown space"), "ok");
    // The probe samples input in update(), so a frame has to run before a held key or an axis can
    // show up in it.
    cmd("frames 1");
    EXPECT_TRUE(engine().input().get_key("space"));
    EXPECT_EQ(cmd("keyup space"), "ok");
    cmd("frames 1");
    EXPECT_FALSE(engine().input().get_key("space"));
    // One from the key command and one from the keydown; holding and releasing the key add
    // nothing.
    EXPECT_EQ(probe().keys, 2);

    EXPECT_EQ(cmd("axis 0.5 -1"), "ok");
    cmd("frames 1");
    EXPECT_EQ(probe().axes, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(cmd("axis 0 0"), "ok");
    cmd("frames 1");
    EXPECT_EQ(probe().axes, glm::vec2(0.0f));
}

TEST_F(ScenarioRunnerTest, StoreRemoteAndAdsCommands) {
    cmd("load Probe");
    EXPECT_EQ(cmd("pref coins 5"), "ok");
    EXPECT_EQ(cmd("pref ratio 0.5"), "ok");
    EXPECT_EQ(engine().require<PrefsStore>().get_int("coins"), 5);
    EXPECT_FLOAT_EQ(engine().require<PrefsStore>().get_float("ratio"), 0.5f);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("ratio", -1), -1);  // a float, not an int
    EXPECT_EQ(cmd("pref-delete coins"), "ok");
    EXPECT_FALSE(engine().require<PrefsStore>().has_key("coins"));
    EXPECT_EQ(cmd("remote level_time 42"), "ok");
    const std::string ads = cmd("ads fill 1");  // steered by the ads module: one line either way
    EXPECT_TRUE(ads == "ok" || ads.rfind("error: ads", 0) == 0) << ads;
}

TEST_F(ScenarioRunnerTest, AdAppAndRemoteSteeringAnswerOkOrAClearError) {
    cmd("load Probe");
    // The answer column is matched as a prefix, so an error may go on after the part given here.
    // The revenue lines check both sides of the range: 1000 itself is accepted, 1e13 and -0.5 are
    // not.
    const struct {
        const char* line;
        const char* answer;  // "ok", or how the error starts
    } cases[] = {
        {"ads fill 0.5", "ok"},
        {"ads fill 2", "error: ads: expected fill 0..1"},
        {"ads load-delay 3", "ok"},
        {"ads init-delay 0", "ok"},
        {"ads fail show", "ok"},
        {"ads fail sometimes", "error: ads: expected"},
        {"ads network off", "ok"},
        {"ads revenue 0.01", "ok"},
        {"ads revenue 1000", "ok"},
        {"ads revenue 1e13", "error: ads revenue: expected 0 to 1000 USD"},
        {"ads revenue -0.5", "error: ads revenue: expected 0 to 1000 USD"},
        {"ads auto-close off", "ok"},
        {"ads banners on", "error: ads banners: this run has no ad facade"},
        {"ads banners maybe", "error: ads: expected"},
        {"ads close", "error: ads close: no full-screen ad is showing"},
        {"ads close now", "error: ads close: expected no value"},
        {"ads off", "ok"},
        {"app background", "ok"},
        {"app foreground", "ok"},
        {"app sideways", "error: app: expected background or foreground"},
        {"remote fail fetch", "ok"},
        {"remote fail none", "ok"},
        {"remote deps fail", "ok"},
        {"remote deps maybe", "error: remote: expected fail fetch|none or deps ok|fail"},
    };
    // The streamed message is evaluated only when the check fails, so a passing line is sent once.
    // On a failure it is sent again, and the answer printed is that of the second try.
    for (const auto& c : cases)
        EXPECT_EQ(cmd(c.line).rfind(c.answer, 0), 0u) << c.line << " -> " << cmd(c.line);
    // The dump shows that steering alone starts nothing: no ad is showing and no remote fetch is
    // reported.
    const auto d = nlohmann::json::parse(cmd("dump"));
    EXPECT_EQ(d["ads"]["initialised"], false);
    EXPECT_EQ(d["ads"]["showing"], nullptr);
    EXPECT_EQ(d["ads"]["ready"].size(), 5u);
    EXPECT_EQ(d["remote"]["last_fetch"], "none");
}

TEST_F(ScenarioRunnerTest, GetSetShowHideAndDump) {
    cmd("load Probe");
    // These values come from the scene file: the class itself starts with an empty word and a
    // speed of 0.
    EXPECT_EQ(get("RunnerProbe.word"), "hello");
    EXPECT_FLOAT_EQ(get("RunnerProbe.speed").get<float>(), 1.5f);
    const auto all = get("RunnerProbe");
    for (const char* f :
         {"count", "speed", "word", "target", "volume", "heard_value", "keys", "axes", "rolls"})
        EXPECT_TRUE(all.contains(f)) << f;
    const auto target = get("RunnerProbe.target");  // a reference prints the object it points at
    EXPECT_EQ(target["name"], "Title");
    EXPECT_EQ(target["active"], true);
    EXPECT_EQ(target["text"], "Probe");
    EXPECT_EQ(target["position"].size(), 3u);
    EXPECT_EQ(target["euler"].size(), 3u);
    EXPECT_EQ(get("RunnerProbe.volume")["value"], 0.0);
    // The transform is not among the fields that the probe describes, yet it can be read by the
    // same path form.
    EXPECT_EQ(get("RunnerProbe.transform")["name"], "Probe");
    EXPECT_EQ(cmd("get-all Label.text"), R"(["Probe"])");

    EXPECT_EQ(cmd("set RunnerProbe.word \"bye now\""), "ok");
    EXPECT_EQ(probe().word, "bye now");
    EXPECT_EQ(cmd("set RunnerProbe.count 9"), "ok");
    EXPECT_EQ(probe().count, 9);
    EXPECT_EQ(cmd("set RunnerProbe.volume 7.4"), "ok");  // moves the slider as a player would
    // The slider takes whole numbers, so 7.4 settles at 7. The probe heard 7 as well, which shows
    // that the change went through the slider's event and was not written past it.
    EXPECT_FLOAT_EQ(probe().volume->value(), 7.0f);
    EXPECT_FLOAT_EQ(probe().heard_value, 7.0f);
    EXPECT_EQ(cmd("set RunnerProbe.target Canvas/Bump"), "ok");
    EXPECT_EQ(get("RunnerProbe.target")["name"], "Bump");

    EXPECT_EQ(get("ProbePanel.opened"), 0);  // found though hidden
    EXPECT_EQ(cmd("show ProbePanel"), "ok");
    EXPECT_EQ(get("ProbePanel.opened"), 1);
    EXPECT_EQ(cmd("hide ProbePanel"), "ok");
    EXPECT_FALSE(engine().find("Settings"));

    // Count was set to 9 above, so this bump makes it 10, the value expected in the event below.
    // The set command itself logged nothing, hence exactly one event.
    cmd("press RunnerProbe.bump");
    cmd("pref coins 3");
    const auto d = nlohmann::json::parse(cmd("dump"));
    EXPECT_EQ(d["scene"], "Probe");
    EXPECT_EQ(d["build_index"], 2);
    EXPECT_EQ(d["time_scale"], 1.0);
    EXPECT_EQ(d["frame"], engine().time().frame);
    EXPECT_EQ(d["prefs"]["coins"], 3);
    // The list holds the names of active objects, so Settings, hidden just before, must be missing
    // from it while Probe is there.
    EXPECT_NE(std::find(d["active"].begin(), d["active"].end(), "Probe"), d["active"].end());
    EXPECT_EQ(std::find(d["active"].begin(), d["active"].end(), "Settings"), d["active"].end());
    ASSERT_EQ(d["events"].size(), 1u);
    EXPECT_EQ(d["events"][0], (nlohmann::json{{"name", "bump"}, {"params", {{"count", 10}}}}));
    EXPECT_TRUE(d["log"].is_array());
}

TEST_F(ScenarioRunnerTest, LinesThatCannotBeCarriedOutSayWhy) {
    cmd("load Probe");
    // Each pair is a line and a text that must occur somewhere in its error. The short ones, such
    // as "run" and "axis", only ask that the error names the command.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"fly 3", "unknown command \"fly\""},
        {"load Nowhere", "no scene \"Nowhere\" in the build list"},
        {"load 17", "no scene \"17\" in the build list"},
        {"load Broken", "NoSuchType"},
        {"run soon", "run"},
        {"run -1", "run"},
        {"frames", "frames: expected 1 argument"},
        {"press RunnerProbe.nothing", "no shown, interactable button bound to RunnerProbe.nothing"},
        {"tap 10", "tap: expected 2 arguments"},
        {"tap-object Nobody", "tap-object: no shown object Nobody"},
        {"axis left right", "axis"},
        {"pref coins many", "pref: expected a number"},
        {"get Nothing.x", "get: no behaviour type Nothing"},
        {"get RunnerProbe.nofield", "get: RunnerProbe has no field nofield"},
        {"get Joystick", "get: no Joystick in the loaded scenes"},
        {"set RunnerProbe.nofield 1", "set: RunnerProbe has no field nofield"},
        {"set RunnerProbe.count \"x\"", "set: RunnerProbe.count: expected an integer"},
        {"set RunnerProbe.target Canvas/Nothing", "no object at the path"},
        {"show Joystick", "show: no Joystick in the loaded scenes"},
        {"dump now", "dump: expected 0 arguments"},
    };
    for (const auto& [line, why] : cases) {
        const std::string a = cmd(line);
        EXPECT_EQ(a.rfind("error: ", 0), 0u) << line << " -> " << a;
        EXPECT_NE(a.find(why), std::string::npos) << line << " -> " << a;
    }
    EXPECT_EQ(engine().scenes().active_scene_name(), "Probe");  // a failed load leaves the scene as it was
}

// Numbers out of range, bytes that are not UTF-8 and values nested without end: each line is refused
// with the range or the reason, or answered with printable JSON, and nothing it could not hold is kept.
// A refused line is named in its error, but a long one is not sent back whole.
TEST_F(ScenarioRunnerTest, AnErrorEchoesAtMostTwoHundredCharactersOfTheLine) {
    cmd("load Probe");
    const std::string x(5000, 'x');
    const std::string e_acute = "\xc3\xa9";
    // One character in two bytes of UTF-8, so a cut at a fixed number of bytes can fall in the
    // middle of it. Three hundred of them make 600 bytes, well past the limit.
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += e_acute;
    for (const std::string& line :
         {x, "load " + x, "ads fill " + x, "app " + x, "remote fail " + x, "tap-object " + x,
          "get " + x + ".y", "pref " + x + " q", "ads " + accents}) {
        const std::string a = cmd(line);
        EXPECT_EQ(a.rfind("error: ", 0), 0u) << a.substr(0, 80);
        // The three extra bytes leave room for a mark after the part that was kept.
        EXPECT_LE(a.size(), std::string("error: ").size() + ScenarioRunner::kMaxErrorBytes + 3)
            << a.substr(0, 80);
        // dump() throws on a string that is not valid UTF-8, so an error cut inside a character
        // would be caught here.
        EXPECT_NO_THROW((void)nlohmann::json(a).dump()) << "cut between characters, never inside one";
    }
}

TEST_F(ScenarioRunnerTest, HostileLinesAreRefusedOrAnsweredInPrintableJson) {
    cmd("load Probe");
    // The brackets balance, so this is well-formed JSON and the refusal has to come from its
    // depth, not from its syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A number with a decimal point is taken as a float and one without as an integer, so 1.0e39
    // fails on the float range but 1e20 on the integer range. The cap of 5184000 frames is the
    // same day as the 86400 seconds allowed to run: 86400 x 60.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"pref big 1e20", "from -2147483648 to 2147483647"},
        {"pref big 99999999999", "from -2147483648 to 2147483647"},
        {"pref big 1e-3", "whole number"},
        {"pref big 1.0e39", "float"},
        {"frames 1e300", "frames: expected a whole number from 0 to 5184000"},
        {"frames 9.3e18", "from 0 to 5184000"},
        {"frames 2.5", "whole number"},
        {"run 1e300", "run: expected seconds from 0 to 86400"},
        {"wait-until RunnerProbe.count == 99 1e300", "seconds from 0 to 86400"},
        {"load 1e300", "no scene"},
        {"load 1.5", "no scene"},
        {"axis 1e300 0", "axis"},
        {"tap 1e300 5", "tap"},
        {"set RunnerProbe.count 99999999999", "from -2147483648 to 2147483647"},
        {"set RunnerProbe.count -4294967296", "from -2147483648 to 2147483647"},
        {"set RunnerProbe.speed 1e300", "float range"},
        {"set RunnerProbe.axes [1e300, 0]", "float range"},
        {"set RunnerProbe.volume 1e300", "float range"},
        {"set RunnerProbe.count \xda", "expected an integer"},
        {"set RunnerProbe.word " + deep, "nested deeper than"},
        {"remote k " + deep, "nested deeper than"},
        {"wait-until RunnerProbe.count == " + deep, "nested deeper than"},
    };
    const auto frame = engine().time().frame;
    for (const auto& [line, why] : refused) {
        const std::string a = cmd(line);
        EXPECT_EQ(a.rfind("error: ", 0), 0u) << line.substr(0, 60) << " -> " << a.substr(0, 200);
        EXPECT_NE(a.find(why), std::string::npos) << line.substr(0, 60) << " -> " << a.substr(0, 200);
    }
    // The refused lines include run, frames and wait-until, so an unchanged frame number shows
    // that they were turned down before any frame ran.
    EXPECT_EQ(engine().time().frame, frame);
    // None of the refused pref lines may leave a value behind, not even one clamped to the range.
    EXPECT_FALSE(engine().require<PrefsStore>().has_key("big"));
    EXPECT_EQ(probe().count, 0);
    EXPECT_FLOAT_EQ(probe().speed, 1.5f);

    // not UTF-8: kept as given, printed with replacement characters
    for (const std::string line :
         {"pref \xff 1", "set RunnerProbe.word \xfe", "remote k \xff", "remote k2 1"})
        EXPECT_EQ(cmd(line), "ok") << line;
    for (const std::string line :
         {"dump", "get RunnerProbe", "get RunnerProbe.word", "get-all RunnerProbe.word"}) {
        const std::string a = cmd(line);
        // With exceptions switched off, parse() returns a discarded value for bad input. It also
        // rejects invalid UTF-8, so a raw byte left in an answer would fail this check.
        EXPECT_FALSE(nlohmann::json::parse(a, nullptr, false).is_discarded()) << line << " -> " << a;
    }
    // The stored values still hold the original bytes; only the printed form was changed.
    EXPECT_EQ(probe().word, "\xfe");
    EXPECT_EQ(engine().require<PrefsStore>().get_int("\xff"), 1);
}

// The commands README's table of the runner names: the first word of each backticked form in its first
// column.
std::set<std::string> readme_commands() {
    std::ifstream in(std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "README.md");
    std::set<std::string> out;
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        // The header row opens the table and the first later line without a leading bar ends it,
        // so other tables in the README are not read. A changed header would leave the set empty
        // and fail the comparison with help.
        if (line.starts_with("| command |"))
            in_table = true;
        else if (in_table && !line.starts_with("|"))
            break;
        if (!in_table || line.starts_with("|---") || line.starts_with("| command")) continue;
        // Takes the text between the first two bars. For "| `run s` | x" the second bar is at 10,
        // so nine characters from 1 on are kept, which is the cell with its spaces.
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        // A match needs a letter or hyphen right after the backtick, so `run s` gives "run" and
        // its closing backtick, followed by a space, gives nothing. Several forms of one command
        // collapse into one entry of the set.
        static const std::regex form("`([a-z-]+)");
        for (std::sregex_iterator it(first.begin(), first.end(), form), end; it != end; ++it)
            out.insert((*it)[1]);
    }
    return out;
}

TEST_F(ScenarioRunnerTest, HelpListsEveryCommandOnOneLineAsTheReadmeDoes) {
    cmd("load Probe");
    const std::string answer = cmd("help");
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    const auto list = nlohmann::json::parse(answer);
    ASSERT_TRUE(list.is_array());
    std::set<std::string> names;
    for (const auto& c : list) {
        const std::string name = c.at("command");
        // insert() reports whether the name was new, which catches a duplicate that the set would
        // otherwise swallow.
        EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
        EXPECT_TRUE(c.at("arguments").is_string()) << name;
        EXPECT_FALSE(c.at("does").get<std::string>().empty()) << name;
        // every listed command is one the runner takes (with too few arguments it says so, by name)
        if (!c.at("arguments").get<std::string>().empty()) {
            EXPECT_EQ(cmd(name).rfind("error: " + name + ": expected ", 0), 0u) << name;
        }
    }
    EXPECT_TRUE(names.contains("load") && names.contains("help"));
    // The sets must be equal, so a command missing from either side fails: adding one to the
    // runner means adding a row to the README too.
    EXPECT_EQ(names, readme_commands()) << "README's table of the runner is out of step with help";
    EXPECT_EQ(cmd("help me"), "error: help: expected 0 arguments");
}

TEST_F(ScenarioRunnerTest, ScriptAnswersLineByLineAndEndsOnQuit) {
    std::istringstream in(
        "load Probe\n# set up\n\nget RunnerProbe.count\npress RunnerProbe.quit\nget RunnerProbe.count\n");
    std::ostringstream out;
    ScenarioRunner r(engine(), in, out);
    EXPECT_EQ(r.run(), 0);
    // Three answers for six lines: the load, the first get and the press. The comment and the
    // blank line write nothing, not even an empty line.
    EXPECT_EQ(out.str(), "ok\n0\nok\n");  // the quit ends the run before the last line
}

TEST_F(ScenarioRunnerTest, OneSeedOneScriptOneRun) {
    const std::string script =
        "load Probe\nrun 0.2\ntap 540 900\nkey space\naxis 1 0\nrun 0.1\nget RunnerProbe\ndump\nload Alpha\n"
        "run 0.3\ndump\n";
    // Each play starts on a restarted engine and builds its own runner afterwards, so the runner
    // drives the new engine and nothing of the first play carries over.
    auto play = [&] {
        restart();
        log::take_recent();  // the log in memory is the process's, not the engine's
        std::istringstream in(script);
        std::ostringstream out;
        ScenarioRunner r(engine(), in, out);
        EXPECT_EQ(r.run(), 0);
        return out.str();
    };
    const std::string first = play();
    EXPECT_EQ(play(), first);
    // Makes sure that the random draws are part of the compared text; without them, equal outputs
    // would say nothing about the seed.
    EXPECT_NE(first.find("\"rolls\":["), std::string::npos);
}

// A scene whose name holds a space loads by the rest of the line, with or without quotes.
class RealScenesRunnerTest : public EngineTest {};

TEST_F(RealScenesRunnerTest, LoadTakesTheRestOfTheLineAsTheSceneName) {
    std::istringstream in;
    std::ostringstream out;
    ScenarioRunner runner(engine(), in, out);
    // The last line has doubled spaces after the command, trailing spaces and lower case, and must
    // still find the scene.
    for (const std::string line :
         {"load Ads Initializtion", "load \"L3 City\"", "load  ads initializtion  "}) {
        std::string answer, error;
        EXPECT_TRUE(runner.execute(line, answer, error)) << line << ": " << error;
    }
    // The third line loaded last, and the name reported is the scene's own spelling, not the one
    // typed.
    EXPECT_EQ(engine().scenes().active_scene_name(), "Ads Initializtion");
}

// The real binary, driven through a pipe as a bot would.
class ScenarioBinaryTest : public ::testing::Test {
protected:
    // The dash after --script makes the binary read its commands from standard input, which is the
    // pipe that write_line() feeds.
    std::vector<std::string> args(const std::string& data, int seed = 7) {
        return {CHALKLINE_BINARY,   "--headless", "--script", "-",      "--assets",
                kFixtures.string(), "--data-dir", data,       "--seed", std::to_string(seed)};
    }
    TempDir dir_;
};

TEST_F(ScenarioBinaryTest, AnswersEachLineBeforeTheNextArrivesAndStopsAtAnError) {
    ChildProcess game(args((dir_.path() / "data").string()));
    ASSERT_TRUE(game.started());
    game.write_line("load Alpha");
    EXPECT_EQ(game.read_line(30000), "ok");
    game.write_line("get Label.text");
    EXPECT_EQ(game.read_line(30000), "\"Alpha\"");
    game.write_line("# nothing");
    // Sent without a read in between, because the comment before it answers nothing and a read
    // would wait in vain.
    game.write_line("frobnicate now");
    EXPECT_EQ(game.read_line(30000), "error: line 4: unknown command \"frobnicate\"");
    game.write_line("get Label.text");  // never carried out
    std::vector<std::string> rest;
    EXPECT_EQ(game.finish(&rest), 2);
    // No output after the error shows that the get sent behind it was not carried out.
    EXPECT_TRUE(rest.empty());
}

// A data folder that cannot be made: the game plays with its values in memory and says so once.
TEST_F(ScenarioBinaryTest, ADataFolderThatCannotBeMadeLeavesTheValuesInMemory) {
    // Gives two of the three ways to fail: the data path is itself a plain file, or lies beneath
    // one. The third lies in /proc, where folders cannot be made.
    write_file(dir_.path() / "a-file", "not a folder");
    for (const std::string& data :
         {std::string("/proc/chalkline-cannot-be"), (dir_.path() / "a-file").string(),
          (dir_.path() / "a-file" / "under").string()}) {
        SCOPED_TRACE(data);
        ChildProcess game(args(data));
        ASSERT_TRUE(game.started());
        game.write_line("pref coins 3");
        game.write_line("dump");
        // The end of the input ends the script, so the game exits by itself and finish() can
        // collect both answers.
        game.close_input();
        std::vector<std::string> lines;
        EXPECT_EQ(game.finish(&lines), 0);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "ok");
        const auto dump = nlohmann::json::parse(lines[1], nullptr, false);
        EXPECT_EQ(dump["prefs"]["coins"], 3);
        int about_the_folder = 0;  // one line, not one per service that would have written there
        for (const auto& l : dump["log"])
            if (l["level"] == "error" && l["text"].get<std::string>().find(data) != std::string::npos) {
                ++about_the_folder;
                EXPECT_EQ(l["text"].get<std::string>().rfind("Cannot create the data folder " + data, 0), 0u);
            }
        EXPECT_EQ(about_the_folder, 1) << lines[1];
    }
}

TEST_F(ScenarioBinaryTest, EndOfScriptExitsZero) {
    const auto script = dir_.path() / "s.txt";
    write_file(script, "load Alpha\nrun 0.1\n");
    ChildProcess game({CHALKLINE_BINARY, "--headless", "--script", script.string(), "--assets",
                       kFixtures.string(), "--data-dir", (dir_.path() / "data").string()});
    std::vector<std::string> lines;
    EXPECT_EQ(game.finish(&lines), 0);
    // The binary prints answers only, one for each command; any extra line on standard output
    // would break this comparison.
    EXPECT_EQ(lines, (std::vector<std::string>{"ok", "ok"}));
}

// Drops the keys that carry wall-clock readings.
nlohmann::json without_clock(nlohmann::json j) {
    // Works on its own copy and goes through objects and arrays at any depth, so a nested reading
    // is removed too. Other values come back as they are.
    if (j.is_object()) {
        // Only a key that is exactly "time" goes; frame and time_scale stay in and are still
        // compared.
        j.erase("time");
        for (auto& [k, v] : j.items()) v = without_clock(v);
    } else if (j.is_array()) {
        for (auto& v : j) v = without_clock(v);
    }
    return j;
}

TEST_F(ScenarioBinaryTest, TwoRunsOfOneScriptWithOneSeedMatchFrameForFrame) {
    // Each line here must answer exactly one line, since play() reads once after each write. A
    // comment or blank line would leave that read without an answer.
    const std::vector<std::string> script = {"load Alpha",
                                             "dump",
                                             "tap 540 530",
                                             "get Slider",
                                             "pref coins 4",
                                             "run 0.25",
                                             "dump",
                                             "show Button",
                                             "set Label.text \"x\"",
                                             "get-all Label.text",
                                             "load Beta",
                                             "frames 5",
                                             "dump",
                                             "load 0",
                                             "dump"};
    auto play = [&] {
        const auto data = dir_.path() / "data";
        // The script stores a preference, so a folder kept from the first run would put coins into
        // the second run's first dump and make the two differ.
        std::filesystem::remove_all(data);
        ChildProcess game(args(data.string()));
        std::vector<std::string> answers;
        for (const std::string& line : script) {
            game.write_line(line);
            answers.push_back(game.read_line(30000));
        }
        game.finish();
        return answers;
    };
    const auto a = play();
    const auto b = play();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Two runs that fail in the same way would also match, so an error is ruled out before the
        // answers are compared.
        EXPECT_NE(a[i].rfind("error", 0), 0u) << script[i] << " -> " << a[i];
        const auto ja = nlohmann::json::parse(a[i], nullptr, false);
        // A plain "ok" is not JSON and is compared as text; the other answers are compared as
        // values, with the clock readings taken out.
        if (ja.is_discarded()) {
            EXPECT_EQ(a[i], b[i]) << script[i];
        } else {
            EXPECT_EQ(without_clock(ja), without_clock(nlohmann::json::parse(b[i]))) << script[i];
        }
    }
    // Index 3 is the answer to "get Slider", sent right after the tap. Comparing the exact text
    // works because the JSON library keeps object keys in sorted order.
    EXPECT_EQ(
        a[3],
        R"({"interactable":true,"max_value":10.0,"min_value":0.0,"on_value_changed":[],"value":5.0,"whole_numbers":true})");
}

}  // namespace
}  // namespace cl::test
