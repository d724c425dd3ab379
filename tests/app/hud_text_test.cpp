// Draws every label of every scene offscreen, panel by panel, and checks what the renderer drew: each text
// inside its rectangle, and no two texts on top of each other.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"
#include "support/drawing_fixture.h"
#include "support/ui_views.h"

namespace cl::test {
namespace {

// the nearest ancestor (or the object) that hides what is drawn before it: a full-screen image
const GameObject* backdrop(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->get_component<Image>() && full_screen(o)) return o;
    return nullptr;
}

// Two objects in one spot under the same parent with the same rectangle take turns (a music on / off pair,
// buy / play): the game shows one of them at a time.
bool take_turns(const GameObject* a, const GameObject* b) {
    for (const GameObject* x = a; x; x = x->parent())
        for (const GameObject* y = b; y; y = y->parent())
            if (x != y && x->parent() && x->parent() == y->parent()) {
                const auto *rx = x->get_component<RectTransform>(), *ry = y->get_component<RectTransform>();
                return rx && ry && rx->rect == ry->rect;
            }
    return false;
}

bool overlap(const glm::vec4& a, const glm::vec4& b, float slack) {
    return a.x + slack < b.x + b.z && b.x + slack < a.x + a.z && a.y + slack < b.y + b.w &&
           b.y + slack < a.y + a.w;
}

std::string describe(const DrawnText& t) {
    std::ostringstream s;
    s << t.label->game_object().path() << " \"" << t.label->text << "\" box (" << t.box.x << ", " << t.box.y
      << ", " << t.box.z << " x " << t.box.w << ") in rect (" << t.rect.x << ", " << t.rect.y << ", "
      << t.rect.z << " x " << t.rect.w << ")";
    return s.str();
}

class HudTextTest : public DrawingEngineTest {
protected:
    // draws one frame and returns the texts the renderer drew
    std::vector<DrawnText> draw() {
        render();
        return renderer_->ui().drawn_texts();
    }
    // every text inside its rectangle; texts of one canvas apart unless a backdrop separates them or they
    // take turns; one line per fault
    static std::vector<std::string> problems(const std::vector<DrawnText>& texts) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const DrawnText& a = texts[i];
            if (!a.fits)
                out.push_back("does not fit its rectangle even at its smallest size: " + describe(a));
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const DrawnText& b = texts[j];
                const GameObject &ao = a.label->game_object(), &bo = b.label->game_object();
                if (ao.get_component_in_parent<Canvas>() != bo.get_component_in_parent<Canvas>()) continue;
                if (backdrop(&ao) != backdrop(&bo) || take_turns(&ao, &bo)) continue;
                if (overlap(a.box, b.box, 1.0f))
                    out.push_back("texts overlap:\n  " + describe(a) + "\n  " + describe(b));
            }
        }
        return out;
    }
    // each view is one top-level part of a canvas with everything under it shown (every panel, every label
    // enabled), over the parts of the canvas that are not full-screen panels; each fault once
    std::vector<std::string> problems_of_every_view(const std::string& scene) {
        std::vector<std::string> out;
        std::set<std::string> seen;
        for_every_view(engine(), [&](GameObject& part) {
            for (const std::string& p : problems(draw()))
                if (seen.insert(p).second) out.push_back(scene + " " + part.path() + ": " + p);
        });
        return out;
    }
};

// At the window's first size and at the full reference size: text is laid out anew for each, in real pixels.
// With no banner and with both: what moves clear of the banners must not land on another text.
TEST_F(HudTextTest, EveryLabelOfEverySceneFitsItsRectangleAndOverlapsNoOther) {
    const std::vector<std::string> scenes = engine().scenes().build_list();
    ASSERT_FALSE(scenes.empty());
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)})
        for (const SafeInsets insets : {SafeInsets{}, SafeInsets{150.0f, 150.0f}}) {
            SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y) + ", banners " +
                         (insets == SafeInsets{} ? "none" : "top and bottom"));
            SDL_SetWindowSize(window_->sdl(), size.x, size.y);
            SDL_PumpEvents();
            ASSERT_EQ(window_->drawable_size(), size);
            engine().ui().set_safe_insets(insets);
            for (int index = 0; index < static_cast<int>(scenes.size()); ++index) {
                ASSERT_TRUE(engine().scenes().load_now(index)) << engine().scenes().last_error();
                for (const std::string& p : problems_of_every_view(scenes[index])) ADD_FAILURE() << p;
            }
        }
}

// A line the layout wrapped that holds one word alone (a whole line of the text, between newlines, may be a
// single word)
bool lone_word_line(const DrawnText& t) {
    std::vector<std::string> whole;
    std::istringstream text(t.label->text);
    for (std::string line; std::getline(text, line);) whole.push_back(line);
    for (const std::string& line : t.lines) {
        const std::size_t from = line.find_first_not_of(' '), to = line.find_last_not_of(' ');
        if (from == std::string::npos) continue;
        const std::string word = line.substr(from, to - from + 1);
        if (word.find(' ') == std::string::npos && std::find(whole.begin(), whole.end(), word) == whole.end())
            return true;
    }
    return false;
}

// At both window sizes no label of any view wraps a word onto a line of its own: guides, titles, buttons,
// switches, the level list (the banners move texts, never narrow them). What is drawn is what is checked: a
// label shrunk towards its smallest size is checked as wrapped at the size it got.
TEST_F(HudTextTest, NoLabelOfAnySceneLeavesAWordAloneOnALine) {
    const std::vector<std::string> scenes = engine().scenes().build_list();
    ASSERT_FALSE(scenes.empty());
    int wrapped = 0;
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        SDL_SetWindowSize(window_->sdl(), size.x, size.y);
        SDL_PumpEvents();
        ASSERT_EQ(window_->drawable_size(), size);
        for (int index = 0; index < static_cast<int>(scenes.size()); ++index) {
            ASSERT_TRUE(engine().scenes().load_now(index)) << engine().scenes().last_error();
            std::set<std::string> seen;
            for_every_view(engine(), [&](GameObject&) {
                for (const DrawnText& t : draw()) {
                    wrapped += t.lines.size() > 1;
                    std::string lines;
                    for (const std::string& line : t.lines) lines += " | " + line;
                    if (lone_word_line(t) && seen.insert(t.label->game_object().path()).second)
                        ADD_FAILURE() << scenes[index] << " " << size.x << " x " << size.y << ": "
                                      << t.label->game_object().path() << " wraps a word alone:" << lines;
                }
            });
        }
    }
    EXPECT_GT(wrapped, 0) << "some labels wrap, so the check has lines to look at";
}

// What the check is for: a word wrapped alone; and what is fine: two words on the last line, a one-word line
// the text asks for with a newline.
TEST_F(HudTextTest, ALoneWordIsOnlyAWrappedLineOfOneWord) {
    load_json(
        R"({"objects": [{"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}],
      "children": [{"name": "Guide", "rect": [0, 0, 1080, 1920], "children": [
        {"name": "Alone", "rect": [60, 300, 960, 150], "components": [{"type": "Label", "font_size": 54,
         "text": "Steer with the joystick or WASD"}]},
        {"name": "Pair", "rect": [60, 500, 960, 150], "components": [{"type": "Label", "font_size": 54,
         "text": "Run while the doll sings and the bar fills"}]},
        {"name": "Asked", "rect": [60, 700, 960, 150], "components": [{"type": "Label", "font_size": 54,
         "text": "READY\nGO"}]}
      ]}]}]})");
    std::map<std::string, bool> alone;
    for (const DrawnText& t : draw()) alone[t.label->game_object().name] = lone_word_line(t);
    EXPECT_EQ(alone, (std::map<std::string, bool>{{"Alone", true}, {"Pair", false}, {"Asked", false}}));
}

// The faults the check is for: a guide line that wraps into the line below it, a text too long for its box
// even at its smallest size; and what is fine: a toggle pair in one spot, a panel over the HUD.
TEST_F(HudTextTest, FlagsWrappedLinesRunningIntoTheNextAndTextsThatCannotFit) {
    load_json(
        R"({"objects": [{"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Hud", "rect": [0, 0, 1080, 1600], "children": [
          {"name": "Line1", "rect": [60, 620, 960, 110], "components": [{"type": "Label", "font_size": 60,
           "min_font_size": 60, "text": "Steer with the joystick or the arrow keys, and keep steering until the end"}]},
          {"name": "Line2", "rect": [60, 735, 960, 60], "components": [{"type": "Label", "font_size": 50,
           "text": "Stand still while the bar is red"}]},
          {"name": "Tiny", "rect": [60, 1000, 200, 60], "components": [{"type": "Label", "font_size": 50,
           "min_font_size": 40, "text": "Far too long for so small a box"}]},
          {"name": "On", "rect": [240, 1390, 290, 120], "components": [{"type": "Label", "text": "Music: ON"}]},
          {"name": "Off", "rect": [240, 1390, 290, 120], "components": [{"type": "Label", "text": "Music: OFF"}]}
        ]},
        {"name": "Pause", "rect": [0, 0, 1080, 1920], "components": [{"type": "Image", "color": "#000000cc"}],
         "children": [{"name": "Title", "rect": [60, 620, 960, 110],
                       "components": [{"type": "Label", "text": "PAUSED"}]}]}
      ]}]})");
    const std::vector<std::string> found = problems_of_every_view("fixture");
    std::string all;
    for (const std::string& p : found) all += p + "\n";
    auto count = [&](const std::string& what) {
        int n = 0;
        for (const std::string& p : found) n += p.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(found.size(), 3u) << all;
    EXPECT_EQ(count("does not fit"), 2) << all;  // the long line and the tiny box
    EXPECT_EQ(count("Canvas/Hud/Tiny"), 1) << all;
    EXPECT_EQ(count("texts overlap"), 1) << all;  // the long line runs into the next
    EXPECT_EQ(count("Canvas/Hud/Line2"), 1) << all;
    EXPECT_EQ(count("Canvas/Pause"), 0) << all;  // drawn over the HUD, on its own backdrop
}

}  // namespace
}  // namespace cl::test
