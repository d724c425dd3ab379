// A variant of a level names itself, on its start panel and in the main menu's level list.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class LevelNames : public EngineTest {
protected:
    // the label at a path from the canvas, shown or not
    std::string text_at(const std::string& path) {
        GameObject* canvas = engine().find("Canvas");
        GameObject* o = canvas ? canvas->find_child(path) : nullptr;
        if (!o || !o->get_component<Label>()) return "<no label at " + path + ">";
        return o->get_component<Label>()->text;
    }
};

TEST_F(LevelNames, EachSlotIsCalledTheSameOnItsStartPanelAndInTheLevelList) {
    const struct {
        int slot;
        const char* scene;
        const char* title;
    } cases[] = {
        {0, "RedLight", "RED LIGHT"},
        {3, "GlassBridge", "GLASS BRIDGE"},
        {7, "GlassBridgeLong", "GLASS BRIDGE \u2014 LONG"},
        {8, "MarblesFar", "MARBLES \u2014 FAR"},
        {9, "RedLightDusk", "RED LIGHT AT DUSK"},
    };
    for (const auto& c : cases) {
        load(c.scene);
        EXPECT_EQ(text_at("StartPanel/Title"), c.title) << c.scene;
    }
    load("MainMenu");
    for (const auto& c : cases)
        EXPECT_EQ(text_at("LevelPanel/Card/Grid/Level" + std::to_string(c.slot + 1) + "/Name"), c.title);
}

}  // namespace
}  // namespace cl::test
