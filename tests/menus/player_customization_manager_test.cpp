/*
 * Checks how the stored "SelectedCharacter" index decides which body parts are shown and which
 * look the body wears. load_player() builds a player with part lists of chosen lengths, so that
 * the index can fall inside or outside each of them. The preference has to be written before
 * loading, or be followed by RandomPlayer(), since it is read at those moments.
 */
#include <string>

#include <gtest/gtest.h>

#include <cmath>

#include "menus/player_customization_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/character_rig.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class PlayerDressing : public EngineTest {
protected:
    // a player with partA entries A0..A<na-1>, partB entries B0..B<nb-1> and one material per partA entry
    void load_player(int na, int nb, int materials) {
        std::string parts, a, b, m;
        // Parts are created active, so a part found hidden later was hidden by the manager. The
        // comma after each entry is fine because the Body object always follows.
        for (int i = 0; i < na; ++i) {
            parts += R"({"name": "A)" + std::to_string(i) + R"("},)";
            a += std::string(i ? "," : "") + "\"Player/A" + std::to_string(i) + "\"";
        }
        for (int i = 0; i < nb; ++i) {
            parts += R"({"name": "B)" + std::to_string(i) + R"("},)";
            b += std::string(i ? "," : "") + "\"Player/B" + std::to_string(i) + "\"";
        }
        // Look i gets a shirt red of 0.(i+1), which body_look() reads back: look 2 has 0.3 and
        // gives 3. That works for up to nine looks; a tenth would be written 0.10 and read as the
        // first.
        for (int i = 0; i < materials; ++i)
            m += std::string(i ? "," : "") + R"({"name": "look)" + std::to_string(i) + R"(", "shirt": [0.)" +
                 std::to_string(i + 1) + R"(, 0, 0, 1]})";
        load_json(R"({"objects": [{"name": "Player", "children": [)" + parts +
                  R"({"name": "Body", "components": [{"type": "CharacterRig"}]}],
            "components": [{"type": "PlayerCustomizationManager", "partA": [)" +
                  a + R"(], "partB": [)" + b + R"(], "playerMaterials": [)" + m +
                  R"(], "Body": "Player/Body"}]}]})");
        frames(1);
    }
    PlayerCustomizationManager& pcm() { return *engine().find_object_of_type<PlayerCustomizationManager>(); }
    bool shown(const std::string& path) { return engine().find(path) != nullptr; }
    // which look the body wears: 1 + the look's index, 0 for the rig's own shirt
    int body_look() {
        const float r = engine().find("Player/Body")->get_component<CharacterRig>()->shirt.r;
        return r == CharacterRig().shirt.r ? 0 : static_cast<int>(std::lround(r * 10.0f));
    }
};

TEST_F(PlayerDressing, FirstFrameDressesTheSelectedCharacter) {
    engine().require<PrefsStore>().set_int("SelectedCharacter", 2);
    load_player(5, 5, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown("Player/A" + std::to_string(i)), i == 2) << i;
        EXPECT_EQ(shown("Player/B" + std::to_string(i)), i == 2) << i;
    }
    EXPECT_EQ(body_look(), 3);
    EXPECT_EQ(PlayerCustomizationManager::Instance.get(), &pcm());
}

TEST_F(PlayerDressing, PartBBeyondPartALengthIsLeftAlone) {
    engine().require<PrefsStore>().set_int("SelectedCharacter", 4);
    load_player(5, 3, 5);
    EXPECT_TRUE(shown("Player/A4"));
    // partA has five entries and partB three, so index 4 shows A4 and leaves no partB entry to
    // show.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown("Player/A" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown("Player/B" + std::to_string(i)));

    // partB longer than partA: the extra entries keep whatever state they had
    engine().require<PrefsStore>().set_int("SelectedCharacter", 1);
    // Now partA has one entry and partB three. Only index 0 is handled, and it is not the selected
    // 1, so A0 and B0 go dark. B1 and B2 stay visible because they started that way, not because 1
    // is selected.
    load_player(1, 3, 1);
    EXPECT_FALSE(shown("Player/A0"));
    EXPECT_FALSE(shown("Player/B0"));
    EXPECT_TRUE(shown("Player/B1"));
    EXPECT_TRUE(shown("Player/B2"));
}

TEST_F(PlayerDressing, MaterialOnlyForAnIndexEveryListCovers) {
    struct Case {
        int selected, parts, materials;
        int expected_look;  // 1 + index, 0 = untouched
    };
    // Index 4 of five is the last that works and gives look 5. Index 3 fails once for having three
    // materials and once for having three parts; -1 and 5 lie outside both lists.
    for (const Case& c : {Case{0, 5, 5, 1}, Case{4, 5, 5, 5}, Case{3, 5, 3, 0}, Case{3, 3, 5, 0},
                          Case{-1, 5, 5, 0}, Case{5, 5, 5, 0}}) {
        engine().require<PrefsStore>().set_int("SelectedCharacter", c.selected);
        // partB is empty throughout and looks are still applied, so its length has no say in the
        // material.
        load_player(c.parts, 0, c.materials);
        EXPECT_EQ(body_look(), c.expected_look) << "selected " << c.selected;
    }
}

TEST_F(PlayerDressing, ALookTheFigureCannotWearFailsTheLoad) {
    EXPECT_THROW(load_json(R"({"objects": [{"name": "P", "components": [{"type": "PlayerCustomizationManager",
        "playerMaterials": [{"name": "x", "hair_style": "mohawk"}]}]}]})"),
                 SceneError);
}

TEST_F(PlayerDressing, RandomPlayerRedressesFromTheStore) {
    load_player(5, 0, 5);
    EXPECT_TRUE(shown("Player/A0"));
    engine().require<PrefsStore>().set_int("SelectedCharacter", 3);
    // Nothing is random here: the stored index is read again and applied within the call, with no
    // frame needed. Index 3 gives shirt red 0.4, so look 4.
    pcm().RandomPlayer();
    EXPECT_FALSE(shown("Player/A0"));
    EXPECT_TRUE(shown("Player/A3"));
    EXPECT_EQ(body_look(), 4);
}

}  // namespace
}  // namespace cl::test
