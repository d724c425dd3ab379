/*
 * Checks how scene JSON turns into live objects, how live trees are copied, and how bad input is
 * reported. LoadProbe names its fields in describe(), and those names are the keys in the JSON, so
 * one load and one copy cover numbers, text, vectors, references, lists and a nested struct.
 * Broken text goes through error_of(), which writes it to a real file, stages that file and
 * returns the SceneError text, with an empty string for success. The copy tests compare references
 * in the copy with those in the source to see which follow the copied tree and which stay outside
 * it.
 */
#include <sys/stat.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/fields.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

// A plain struct, not a Behaviour: its own describe() lets it stand as a nested object such as
// {"count": 3}. Errors then name both levels, as in "wave: count: expected an integer".
struct Wave {
    int count = 0;
    std::string name;
    void describe(Fields& f) { f.field("count", count).field("name", name); }
};

// One field of every kind a scene file can set.
class LoadProbe : public Behaviour {
    CL_BEHAVIOUR(LoadProbe)
public:
    int i = 0;
    float f = 0.0f;
    bool flag = false;
    std::string word;
    glm::vec3 offset{0.0f};
    // Two colours of the same type, so that one can be loaded from a hex string and the other from
    // an array of numbers.
    glm::vec4 colour{0.0f};
    glm::vec4 tint{0.0f};
    std::vector<int> numbers;
    Ref<GameObject> target;
    // Written in JSON as the path of an object; the loader takes the Slider on that object and
    // fails if it has none.
    Ref<Slider> slider;
    Ref<GameObject> prefab;
    std::vector<Ref<GameObject>> list;
    Wave wave;
    // Accepts template paths alone: "Root" is an error here, while a Ref<GameObject> takes scene
    // objects and templates alike.
    TemplateRef effect;
    void describe(Fields& fs) override {
        fs.field("i", i).field("f", f).field("flag", flag).field("word", word).field("offset", offset);
        fs.field("colour", colour).field("tint", tint).field("numbers", numbers).field("target", target);
        fs.field("slider", slider).field("prefab", prefab).field("list", list).field("wave", wave);
        fs.field("effect", effect);
    }
};

class SceneLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        BehaviourRegistry::instance().add<LoadProbe>();
        EngineTest::SetUp();
    }
    // the error of loading text as the file Level.json; empty when it loads
    std::string error_of(const std::string& text) {
        // The same file is overwritten for each case. Messages start with its bare name, without
        // the folder.
        const auto file = data_.path() / "Level.json";
        write_file(file, text);
        // Just SceneError counts as a reported load error; any other exception leaves this helper
        // and fails the test.
        try {
            stage_scene_file(engine(), file);
        } catch (const SceneError& e) {
            // Copied into a string here, since what() points into the exception, which ends with
            // this block.
            return e.what();
        }
        return {};
    }
};

TEST_F(SceneLoaderTest, EveryKindOfFieldLoads) {
    // Paths start at a top-level object, as in "Root/Off", or at "templates/", and may reach below
    // a template, as in "templates/Coin/Glow".
    load_json(R"({
      "templates": [{"name": "Coin", "children": [{"name": "Glow"}]}],
      "objects": [
        {"name": "Root", "tag": "Player", "layer": 0, "position": [1, 2, 3], "scale": [2, 2, 2], "children": [
          {"name": "Knob", "components": [{"type": "Slider", "max_value": 5}]},
          {"name": "Off", "active": false}]},
        {"name": "P", "components": [{"type": "LoadProbe", "i": 4, "f": 2.5, "flag": true, "word": "hi",
          "offset": [0.5, 0, -1], "colour": "#ff000080", "tint": [0, 1, 0], "numbers": [3, 1, 2],
          "target": "Root/Off", "slider": "Root/Knob", "prefab": "templates/Coin",
          "list": ["Root", null, "templates/Coin/Glow"], "wave": {"count": 3, "name": "big"}}]}]})");
    auto* p = engine().find("P")->get_component<LoadProbe>();
    EXPECT_EQ(p->i, 4);
    EXPECT_FLOAT_EQ(p->f, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->word, "hi");
    EXPECT_EQ(p->offset, glm::vec3(0.5f, 0.0f, -1.0f));
    // In "#ff000080" the last pair is alpha: hex 80 is 128, and 128 / 255 is about 0.502. The
    // first pair, ff, gives exactly 1.
    EXPECT_NEAR(p->colour.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(p->colour.r, 1.0f);
    // The array has just three numbers; alpha becomes 1, although the field itself starts at 0.
    EXPECT_EQ(p->tint, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_TRUE(p->target);
    EXPECT_FALSE(p->target->active_self());  // references reach hidden objects
    EXPECT_EQ(p->slider.get(), engine().find("Root/Knob")->get_component<Slider>());
    EXPECT_TRUE(p->prefab->is_template());
    // A null keeps its place as an empty reference, so there are three entries, not two.
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0]->name, "Root");
    EXPECT_FALSE(p->list[1]);
    EXPECT_EQ(p->list[2]->name, "Glow");
    EXPECT_EQ(p->wave.count, 3);
    EXPECT_EQ(p->wave.name, "big");
    GameObject* root = engine().find("Root");
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(root->transform().lossy_scale(), glm::vec3(2, 2, 2));
    // The search by tag returns the same object that the path gave, so the tag was in place for
    // lookup after the load.
    EXPECT_EQ(engine().find_with_tag("Player"), root);

    // a copy takes the fields, with references inside the copied tree pointing into the copy
    GameObject* copy = engine().instantiate(*engine().find("P"));
    auto* c = copy->get_component<LoadProbe>();
    EXPECT_EQ(copy->name, "P(Clone)");
    EXPECT_EQ(c->wave.name, "big");
    EXPECT_EQ(c->slider.get(), p->slider.get());  // outside the copied tree: the same object
    EXPECT_EQ(c->prefab.get(), p->prefab.get());
}

// Empty marker type: what matters is its place among the components, which the copy test uses to
// tell a right match from a wrong one.
class Aim : public Behaviour {
    CL_BEHAVIOUR(Aim)
};
// Comes straight after Aim, so a reference that is off by one in the copy lands here or on
// nothing.
class Decoy : public Behaviour {
    CL_BEHAVIOUR(Decoy)
};
// Added ahead of Aim and destroyed before the copy is made.
class Doomed : public Behaviour {
    CL_BEHAVIOUR(Doomed)
};
class Unlisted : public Behaviour {  // never registered: a copy leaves it out
    CL_BEHAVIOUR(Unlisted)
};
class Pointer : public Behaviour {
    CL_BEHAVIOUR(Pointer)
public:
    // Set from a child object to a component of its parent, so the target lies inside the copied
    // tree but on another object.
    Ref<Aim> aim;
    Ref<Unlisted> unlisted;
    void describe(Fields& f) override { f.field("aim", aim).field("unlisted", unlisted); }
};

TEST_F(SceneLoaderTest, CopiedReferencesReachTheCopiedComponentWhenSomeAreLeftOut) {
    BehaviourRegistry::instance().add<Aim>();
    BehaviourRegistry::instance().add<Decoy>();
    BehaviourRegistry::instance().add<Doomed>();
    BehaviourRegistry::instance().add<Pointer>();
    struct Case {
        const char* what;
        bool destroyed;  // else the component left out is of an unregistered type
    };
    for (const Case& k :
         {Case{"destroyed component first", true}, Case{"unregistered component first", false}}) {
        SCOPED_TRACE(k.what);
        // Clears the scene for each round, so the second round does not work beside the Src of the
        // first.
        load_json(R"({"objects": []})");
        GameObject* src = engine().create_object("Src");
        // Goes in first on purpose. Aim is then added second in the source but is first in the
        // copy, so matching by plain position would pair it with Decoy. The casts give both
        // branches of the conditional one type.
        Behaviour* skipped = k.destroyed ? static_cast<Behaviour*>(src->add_component<Doomed>())
                                         : static_cast<Behaviour*>(src->add_component<Unlisted>());
        Aim* aim = src->add_component<Aim>();
        src->add_component<Decoy>();
        GameObject* kid = engine().create_object("Kid", src);
        auto* p = kid->add_component<Pointer>();
        p->aim = aim;
        // The cast back is valid in this branch alone, where skipped really is an Unlisted.
        if (!k.destroyed) p->unlisted = static_cast<Unlisted*>(skipped);
        // A single component is destroyed within the call, so it is gone by the time instantiate
        // runs.
        if (k.destroyed) engine().destroy(skipped);

        GameObject* copy = engine().instantiate(*src);
        ASSERT_EQ(copy->components().size(), 2u);  // Aim and Decoy
        GameObject* copy_kid = copy->child(0);
        auto* c = copy_kid->get_component<Pointer>();
        ASSERT_NE(c, nullptr);
        // Compared with the copy's own Aim, so a reference still pointing at the source would fail
        // too.
        EXPECT_EQ(c->aim.get(), copy->get_component<Aim>());
        EXPECT_FALSE(c->unlisted);  // its target stayed behind with the original
        // Copying must not touch the source: its reference still names its own Aim.
        EXPECT_EQ(p->aim.get(), aim);
    }
}

// Gives an empty string when n is zero or less.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A scene of one object O with children O nested n deep.
std::string deep_children(int n) {
    // Each level adds an object and an array, so the text is 2n + 3 levels deep, counting the top
    // object, the "objects" array and the Leaf. For n = 62 that is 127, just within the parser's
    // 128; n = 63 would already make 129.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) text += R"({"name": "O", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < n; ++i) text += "]}";
    return text + "]}";
}

// Numbers can fail at two stages. 1e99999 fits no double, so the text itself is refused as JSON;
// 1e300 is a valid double but beyond a float, whose largest value is about 3.4e38, so that error
// names the field. The layer 4294967296 is 2 to the power 32, which would turn into 0 if it were
// cut to 32 bits.
TEST_F(SceneLoaderTest, BrokenFilesNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        // The start of the expected message; whatever follows, such as the parser's own detail, is
        // not compared.
        std::string error;
    };
    // Stops inside the open object Kid, so a case adds one key of its own. The tail then closes
    // Kid, the children array, Root, the objects array and the top object, in that order.
    const std::string head = R"({"objects": [{"name": "Root", "children": [{"name": "Kid", )";
    const std::string tail = "}]}]}";
    // Depth is limited twice. deep_children(20000) and the 100000 brackets are stopped by the
    // parser's limit of 128, while deep_children(62) parses at 127 levels and meets the loader's
    // own limit of 60. Its path lists 61 objects named O, and the child of the last one is the
    // first that lies too deep.
    const std::vector<Case> cases = {
        {"unknown type", head + R"("components": [{"type": "Nope"}])" + tail,
         "Level.json: Root/Kid: unknown component type \"Nope\""},
        {"unknown field", head + R"("components": [{"type": "Label", "txt": "x"}])" + tail,
         "Level.json: Root/Kid: Label: unknown field \"txt\""},
        {"wrong type", head + R"("components": [{"type": "Label", "font_size": "big"}])" + tail,
         "Level.json: Root/Kid: Label: font_size: expected a number, got \"big\""},
        {"wrong type in an array",
         head + R"("components": [{"type": "LoadProbe", "numbers": [1, "x"]}])" + tail,
         "Level.json: Root/Kid: LoadProbe: numbers: [1]: expected an integer, got \"x\""},
        {"wrong type in a struct",
         head + R"("components": [{"type": "LoadProbe", "wave": {"count": 1.5}}])" + tail,
         "Level.json: Root/Kid: LoadProbe: wave: count: expected an integer, got 1.5"},
        {"bad reference path",
         head + R"("components": [{"type": "LoadProbe", "target": "Root/Nobody"}])" + tail,
         "Level.json: Root/Kid: LoadProbe: target: no object at the path \"Root/Nobody\""},
        {"reference without the component",
         head + R"("components": [{"type": "LoadProbe", "slider": "Root"}])" + tail,
         "Level.json: Root/Kid: LoadProbe: slider: expected an object with a Slider, 'Root' has none"},
        {"bad binding", head + R"("components": [{"type": "Button", "on_click": ["Label.explode"]}])" + tail,
         "Level.json: Root/Kid: Button: on_click: no action Label.explode"},
        {"unreadable binding", head + R"("components": [{"type": "Button", "on_click": ["explode"]}])" + tail,
         "Level.json: Root/Kid: Button: on_click: expected \"Type.action\", got \"explode\""},
        {"bad slider binding",
         head + R"("components": [{"type": "Slider", "on_value_changed": ["Nope.x"]}])" + tail,
         "Level.json: Root/Kid: Slider: on_value_changed: no action Nope.x"},
        {"bad vector", head + R"("position": [1, "a", 3])" + tail,
         "Level.json: Root/Kid: position: expected numbers in the array"},
        {"short vector", head + R"("euler": [1, 2])" + tail,
         "Level.json: Root/Kid: euler: expected an array of 3 numbers"},
        {"bad colour", head + R"("components": [{"type": "Label", "color": "red"}])" + tail,
         "Level.json: Root/Kid: Label: color: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"unknown object key", head + R"("colour": 1)" + tail,
         "Level.json: Root/Kid: unknown key \"colour\""},
        {"unknown layer", head + R"("layer": "Lava")" + tail,
         "Level.json: Root/Kid: layer: no layer named \"Lava\""},
        {"bad active flag", head + R"("active": 1)" + tail,
         "Level.json: Root/Kid: active: expected true or false"},
        {"bad enabled flag", head + R"("components": [{"type": "Label", "enabled": "no"}])" + tail,
         "Level.json: Root/Kid: Label: enabled: expected true or false"},
        {"component without type", head + R"("components": [{"kind": "Label"}])" + tail,
         "Level.json: Root/Kid: components[0]: expected an object with a \"type\""},
        {"object without name", R"({"objects": [{"name": "Root"}, {"components": []}]})",
         "Level.json: objects[1]: name: expected a string"},
        {"unknown top-level key", R"({"objects": [], "object": []})", "Level.json: unknown key \"object\""},
        {"no objects", R"({"templates": []})", "Level.json: objects: expected an array"},
        {"bad JSON", R"({"objects": [{"name": "Root",)", "Level.json: not valid JSON"},
        {"children nested without end", deep_children(20000),
         "Level.json: not valid JSON (nested deeper than 128 levels)"},
        {"a value nested without end",
         head + R"("components": [{"type": "LoadProbe", "numbers": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]" + tail,
         "Level.json: not valid JSON (nested deeper than 128 levels)"},
        {"children nested deeper than the loader goes", deep_children(62),
         "Level.json: " + repeated("O/", 60) + "O/children[0]: children nested deeper than 60 levels"},
        {"an int wider than 32 bits",
         head + R"("components": [{"type": "LoadProbe", "i": 99999999999}])" + tail,
         "Level.json: Root/Kid: LoadProbe: i: expected an integer from -2147483648 to 2147483647, got "
         "99999999999"},
        {"a number beyond any range", head + R"("position": [1e99999, 0, 0])" + tail,
         "Level.json: not valid JSON (a number too large to hold)"},
        {"a float beyond the float range",
         head + R"("components": [{"type": "LoadProbe", "f": 1e300}])" + tail,
         "Level.json: Root/Kid: LoadProbe: f: expected a number within the float range"},
        {"a layer wider than 32 bits", head + R"("layer": 4294967296)" + tail,
         "Level.json: Root/Kid: layer: expected an integer from -2147483648 to 2147483647"},
        {"a template field naming a scene object",
         head + R"("components": [{"type": "LoadProbe", "effect": "Root"}])" + tail,
         "Level.json: Root/Kid: LoadProbe: effect: expected a template path \"templates/...\", got \"Root\""},
        {"a sprite outside the textures folder",
         head + R"("components": [{"type": "Image", "sprite": "../../x"}])" + tail,
         "Level.json: Root/Kid: Image: sprite: \"../../x\" is not a plain texture name"},
        {"a texture by absolute path",
         head + R"("components": [{"type": "MeshRenderer", "texture": "/usr/share/x"}])" + tail,
         "Level.json: Root/Kid: MeshRenderer: texture: \"/usr/share/x\" is not a plain texture name"},
    };
    for (const Case& c : cases) {
        const std::string e = error_of(c.text);
        // With position 0, rfind looks at the start alone, so this is a prefix match. An empty e,
        // meaning the text loaded, gives npos and fails the case.
        EXPECT_EQ(e.rfind(c.error, 0), 0u) << c.what << "\n  got:      " << e << "\n  expected: " << c.error;
    }
    // Accepted counterparts to the cases above: without them a loader that refused everything
    // would pass.
    EXPECT_EQ(error_of(R"({"objects": [{"name": "Fine"}]})"), "");
    // 40 levels make 2 * 40 + 3 = 83 in JSON, under the parser's limit, and 40 is under the
    // loader's 60.
    EXPECT_EQ(error_of(deep_children(40)), "");
    EXPECT_EQ(
        error_of(
            R"({"templates": [{"name": "Spark"}], "objects": [{"name": "Fine", "components": [)"
            R"({"type": "LoadProbe", "effect": "templates/Spark"}, {"type": "Image", "sprite": "chalk"}]}]})"),
        "");
}

// What is not a regular file is not read: a folder would report a size it does not have, a pipe would block.
TEST_F(SceneLoaderTest, AFolderOrAPipeInPlaceOfASceneFileCannotBeRead) {
    const auto folder = data_.path() / "Splash.json";
    // Creates Splash.json itself as a folder on the way to inside.
    std::filesystem::create_directories(folder / "inside");
    const auto pipe = data_.path() / "Pipe.json";
    // No process opens the other end, so an ordinary open for reading would wait here for a
    // writer.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& [file, error] :
         {std::pair{folder, "Splash.json: cannot be read"}, {pipe, "Pipe.json: cannot be read"}}) {
        try {
            stage_scene_file(engine(), file);
            // Reached when nothing was thrown; without it a file that loaded would go unnoticed.
            ADD_FAILURE() << file << " loaded";
        } catch (const SceneError& e) {
            EXPECT_STREQ(e.what(), error);
        }
    }
}

// A live object copied under itself would take the earlier copies along each time: refused.
TEST_F(SceneLoaderTest, AnObjectIsNeverCopiedIntoItself) {
    load_json(R"({"templates": [{"name": "Spark"}],
                 "objects": [{"name": "Crowd", "children": [{"name": "Player"}]}]})");
    GameObject* crowd = engine().find("Crowd");
    GameObject* player = engine().find("Crowd/Player");
    ASSERT_TRUE(crowd && player);
    // The target parent lies below the source, so the refusal has to look through the ancestors of
    // the new parent, not just compare it with the source as the next case does.
    EXPECT_EQ(engine().instantiate(*crowd, player), nullptr);
    EXPECT_EQ(engine().instantiate(*crowd, crowd), nullptr);
    // A refusal gives nullptr and leaves no partial copy behind.
    EXPECT_EQ(player->transform().child_count(), 0);
    EXPECT_NE(engine().instantiate(*crowd, nullptr), nullptr);  // beside itself is fine
}

}  // namespace
}  // namespace cl::test
