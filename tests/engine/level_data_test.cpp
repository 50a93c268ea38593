// The level-data loader: good data loads; each kind of broken file stops the
// load with one message naming the file, the object, the field and the
// problem.
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A test class with a plain number field (no bound of its own).
class Tuned : public Behaviour {
public:
    static void Describe(ClassBuilder<Tuned>& c) {
        c.Name("Tuned");
        c.Field("gain", &Tuned::gain);
        // The name under which a clip's event finds the method; AnimatedObject("Beat", ...) relies
        // on it, and "GiveDamag" fails because nothing here or on the Animator answers to it.
        c.Operation("Beat", &Tuned::Beat);
    }
    // With no bound declared, the only limit left is the range of a float, which the 1e300 case
    // goes past.
    float gain = 1.0f;
    // Empty because loading only checks that the operation exists; no test here plays the clip.
    void Beat() {}
};

// One set of files with a single fault in it. `what` only labels a failure, while `expected` is
// compared in full, so a change of wording in the loader shows here.
struct BrokenCase {
    const char* what;
    DataFiles files;
    std::string expected;  // the whole message
};

// The text becomes the first template file, which messages call templates0.json; the other kinds
// of file are numbered from 0 in the same way.
DataFiles Templates(const std::string& text) {
    DataFiles f;
    f.templates = {text};
    return f;
}

// The scene is named S, hence S.json in the messages. The template "Shot" gives a scene something
// valid to name, so that "Shott" is a near miss and not a reference into an empty list.
DataFiles SceneFiles(const std::string& text) {
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Shot"}]})"};
    f.scenes = {{"S", text}};
    return f;
}

// Supplies the one frame "dot", so a clip that names it is sound and the fault under test lies in
// the animation text alone.
DataFiles Animations(const std::string& text) {
    DataFiles f;
    f.sprites = {"palette\nk #000000\n\nframe dot\nk\n"};
    f.animations = {text};
    return f;
}

DataFiles Sounds(const std::string& text) {
    DataFiles f;
    f.sounds = {text};
    return f;
}

DataFiles Project(const std::string& text) {
    DataFiles f;
    f.project = text;
    return f;
}

// A clip whose event calls `op` on an object carrying `components`.
DataFiles AnimatedObject(const std::string& op, const std::string& components) {
    // `op` is placed between quotes as it stands. The clip, the controller and the object's
    // Animator form the chain the loader follows to learn which object must answer the event.
    DataFiles f = Animations(R"({"clips": [{"name": "attack", "length": 1, "frames": ["dot"],
                                            "events": [{"time": 0.5, "call": ")" + op + R"("}]}],
                                 "controllers": [{"name": "C", "states": [{"name": "s", "clip": "attack"}]}]})");
    // `components` follows the Animator inside the same array, so it must begin with a comma, or
    // be empty for an object with no other component.
    f.templates = {R"({"templates": [{"name": "A", "components": [{"type": "Animator", "controller": "C"})" + components +
                   "]}]}"};
    return f;
}

// A menu whose button calls `op` with `argument` on the menu's object.
DataFiles Menu(const std::string& op, const std::string& argument) {
    // `argument` is pasted as raw JSON, so a string needs its own quotes ("\"hi\"") and null
    // stands for no argument. The button begins on the second line of the text, which is why its
    // faults are reported at S.json:2.
    return SceneFiles(R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder"}],
        "children": [{"name": "PlayButton", "components": [{"type": "Button", "target": "Menu", "operation": ")" + op +
                      R"(", "argument": )" + argument + "}]}]}]}");
}

// Objects nested `depth` levels below their root.
std::string Nested(int depth) {
    // Builds the text from the outside in, then closes it from the inside out. Nested(1) gives
    // {"templates": [{"name": "N0", "children": [{"name": "N1"}]}]}: the first closing brace ends
    // N1, which has no children, and each later "]}" ends a list of children and its owner.
    // `depth` + 1 objects are made.
    std::string s = R"({"templates": [)";
    for (int i = 0; i <= depth; ++i) s += std::string(i ? R"(, "children": [)" : "") + R"({"name": "N)" + std::to_string(i) + "\"";
    for (int i = 0; i <= depth; ++i) s += i ? "]}" : "}";
    return s + "]}";
}

}  // namespace

TEST(LevelData, BrokenFilesGiveOneClearMessage) {
    // The brackets are never closed, yet the message expected is about depth and not syntax:
    // reading must stop at the limit instead of going on to the end of the text.
    const std::string deep(100000, '[');
    // 1 << 20 is 1048576 characters, the count given in the last case's message after the first
    // 32.
    const std::string huge(1 << 20, 'x');
    const BrokenCase cases[] = {
        // Objects and their components.
        {"unknown component", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Nope"}]}]})"),
         "templates0.json:1: A: unknown component \"Nope\""},
        {"unknown field", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})"),
         "templates0.json:1: A: Recorder.lable: unknown field"},
        {"wrong type", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Recorder", "hits": "many"}]}]})"),
         "templates0.json:1: A: Recorder.hits: expected a whole number, got \"many\""},
        {"missing object", Templates(R"({"templates": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "partner": "C"}]}]}]})"),
         "templates0.json:1: A/B: Recorder.partner: no object at path \"C\""},
        {"missing template", SceneFiles(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "spawn": "Shott"}]}]})"),
         "S.json:1: A: Recorder.spawn: no template named \"Shott\""},
        {"unknown layer", Templates(R"({"templates": [{"name": "A", "layer": "Water"}]})"),
         "templates0.json:1: A: layer: unknown layer \"Water\""},
        {"unknown object key", SceneFiles(R"({"objects": [{"name": "A", "positon": [0, 0]}]})"),
         "S.json:1: A: positon: unknown key"},
        {"object without a name", SceneFiles(R"({"objects": [{"tag": "Enemy"}]})"), "S.json:1: an object needs a \"name\""},
        {"instance of a missing template", SceneFiles(R"({"objects": [{"instance": "Ghost"}]})"),
         "S.json:1: no template named \"Ghost\""},
        {"two templates of one name", Templates(R"({"templates": [{"name": "A"}, {"name": "A"}]})"),
         "templates0.json:1: A: a second template named \"A\""},
        {"bad vector", SceneFiles(R"({"objects": [{"name": "A", "position": [1]}]})"),
         "S.json:1: A: position: expected an array of 2 or 3 numbers, got [1]"},
        {"the line of the field at fault", Templates("{\"templates\": [{\"name\": \"A\",\n  \"components\": [\n    {\"type\": \"Body\",\n     \"mass\": \"heavy\"}]}]}"),
         "templates0.json:4: A: Body.mass: expected a number, got \"heavy\""},

        // The JSON itself, in every kind of file.
        {"a syntax error", Templates("{\"templates\": [\n  {\"name\": \"A\",}\n]}"),
         "templates0.json:2: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"a key written twice", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Body", "mass": 1, "mass": 2}]}]})"),
         "templates0.json:1: the key \"mass\" appears twice in one object"},
        {"a number too large for a double in a template", Templates("{\"templates\": [{\"name\": \"A\",\n \"position\": [1e400, 0]}]}"),
         "templates0.json:2: the number 1e400 is too large"},
        {"... in a scene", SceneFiles(R"({"objects": [{"name": "A", "rotation": -1e400}]})"), "S.json:1: the number -1e400 is too large"},
        {"... in an animation file", Animations(R"({"clips": [{"name": "c", "length": 1e999}]})"),
         "animations0.json:1: the number 1e999 is too large"},
        {"... in a sound file", Sounds(R"({"sounds": [{"name": "s", "volume": 1e400}]})"), "sounds0.json:1: the number 1e400 is too large"},
        {"... in the project", Project(R"({"scenes": [], "settings": {"ui": {"referenceHeight": 1e400}}})"),
         "project.json:1: the number 1e400 is too large"},
        {"nesting 100,000 deep", Templates(deep), "templates0.json:1: arrays and objects nested deeper than 64"},
        {"objects nested too deep", Templates(Nested(17)), "templates0.json:1: N0/N1/N2/N3/N4/N5/N6/N7/N8/N9/N10/N11/N12/N13/N14/N15/N16/N17: objects nested more than 16 deep below their root"},

        // Numbers the game cannot run.
        {"a number beyond a float", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Tuned", "gain": 1e300}]}]})"),
         "templates0.json:1: A: Tuned.gain: too large for the game's numbers (at most 3.4e+38 either way), got 1e+300"},
        {"a position beyond the world", SceneFiles(R"({"objects": [{"name": "A", "position": [0, 1e30]}]})"),
         "S.json:1: A: position[1]: must lie in -10000..10000, got 1e+30"},
        {"a mass for physics", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Body", "mass": 1e30}]}]})"),
         "templates0.json:1: A: Body.mass: must lie in 0..1e+06, got 1e+30"},
        {"a negative size", Templates(R"({"templates": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1, -1]}]}]})"),
         "templates0.json:1: A: BoxCollider.size[1]: must be above 0 and at most 10000, got -1"},
        {"a radius of 0", Templates(R"({"templates": [{"name": "A", "components": [{"type": "CircleCollider", "radius": 0}]}]})"),
         "templates0.json:1: A: CircleCollider.radius: must be above 0 and at most 10000, got 0"},
        {"a clip that repeats too fast", Animations(R"({"clips": [{"name": "c", "length": 1e-30}]})"),
         "animations0.json:1: clip c: length: must lie in 0.001..3600, got 1e-30"},

        // Animation files.
        {"a frame that is not there", Animations(R"({"clips": [{"name": "blink", "length": 0.5, "frames": ["dot", "dut"]}]})"),
         "animations0.json:1: clip blink: frames[1]: no sprite frame named \"dut\""},
        {"a wrong type in a controller", Animations(R"({"controllers": [{"name": "C", "parameters": [{"name": 5, "type": "bool"}], "states": []}]})"),
         "animations0.json:1: controller C: parameters[0].name: expected a string, got 5"},
        {"a parameter's type", Animations(R"({"controllers": [{"name": "C", "parameters": [{"name": "p", "type": "bol"}], "states": []}]})"),
         "animations0.json:1: controller C: parameters[0].type: must be \"bool\", \"float\" or \"int\", got \"bol\""},
        {"a transition to no state", Animations(R"({"clips": [{"name": "c"}], "controllers": [{"name": "C", "states": [{"name": "s", "clip": "c"}], "transitions": [{"from": "any", "to": "t"}]}]})"),
         "animations0.json:1: controller C: transitions[0].to: no state \"t\""},

        // Operations called by name.
        {"a misspelt button operation", Menu("PlayGam", "null"),
         "S.json:2: Menu/PlayButton: Button.operation: no behaviour of \"Menu\" answers \"PlayGam\""},
        {"a button's argument of the wrong kind", Menu("Say", "3"),
         "S.json:2: Menu/PlayButton: Button.operation: Recorder.Say takes string, not int"},
        {"a misspelt animation event", AnimatedObject("GiveDamag", R"(, {"type": "Tuned"})"),
         "templates0.json:1: A: Animator.controller: clip attack calls \"GiveDamag\": no behaviour of \"A\" answers \"GiveDamag\""},

        // Sprites.
        {"a frame with no rows at the end of the file", [] {
             DataFiles f;
             f.sprites = {"palette\nk #000000\n\nframe dot\n"};
             return f;
         }(),
         "sprites0.txt:5: frame \"dot\" has no rows"},

        // A value echoed in the message is cut short.
        {"a 1 MB name", Templates(R"({"templates": [{"name": "A", "components": [{"type": ")" + huge + R"("}]}]})"),
         "templates0.json:1: A: unknown component \"" + std::string(32, 'x') + "... (1048576 characters)\""},
    };
    // Must come before the loads, since the files name the class as a component type. Each test
    // that uses it registers it for itself, so either can run alone.
    ClassRegistry::Register<Tuned>();
    for (const BrokenCase& c : cases) {
        World w;
        EXPECT_EQ(Load(w, c.files), c.expected) << c.what;
    }
}

// The other side of the limits above: the same builders with input just inside them, so a check
// grown too strict fails here.
TEST(LevelData, WhatTheGameCanRunLoads) {
    // Buttons and events answered with an argument the operation takes;
    // objects nested as deep as allowed.
    ClassRegistry::Register<Tuned>();
    // Nested(16) holds N0 to N16, the deepest that loads; Nested(17) is among the broken cases.
    // Even that one nests only 37 arrays and objects in the JSON, two for each object and its
    // list, so it meets the limit on objects and not the one of 64.
    for (const DataFiles& f : {Menu("Ping", "null"), Menu("Hit", "2.0"), Menu("Heal", "3"), Menu("Say", "\"hi\""),
                               AnimatedObject("Beat", R"(, {"type": "Tuned"})"), Templates(Nested(16))}) {
        World w;
        EXPECT_EQ(Load(w, f), "");
    }
    // Nesting of 64 is read (and then refused for what it is, not for its depth).
    World w;
    // The text holds 64 opening and 64 closing brackets, the 128 characters of the message, of
    // which 32 are shown. One pair more would be refused for its depth.
    EXPECT_EQ(Load(w, Templates(std::string(64, '[') + std::string(64, ']'))),
              "templates0.json:1: expected an object, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[... (128 characters)");
}

TEST(LevelData, BadJsonAndMissingFilesAreReportedNotThrown) {
    // Calls the loader on a directory, not on texts held in memory. The temporary world lives
    // until the whole statement ends, so the reference passed in stays valid during the call.
    EXPECT_EQ(LoadLevelData(*std::make_unique<World>(), "/nonexistent"),
              "/nonexistent/project.json: cannot open the file");
}

TEST(LevelData, InstancesCopyTemplatesWithOverrides) {
    World w;
    DataFiles f;
    // "Eye" is a path from the object that carries the component, so it is found among the
    // template's own children.
    f.templates = {R"({"templates": [
        {"name": "Enemy", "tag": "Enemy", "components": [{"type": "Recorder", "label": "e", "partner": "Eye"}],
         "children": [{"name": "Eye"}]}
    ]})"};
    // In "set", "." means the instance itself and other keys are paths to its children; the empty
    // entry for "Eye" is accepted and changes nothing. The new name replaces the template's, so
    // the Watcher reaches the child as "Boss/Eye".
    f.scenes = {{"S", R"({"objects": [
        {"name": "Target"},
        {"instance": "Enemy", "name": "Boss", "position": [3, 4],
         "set": {".": {"Recorder": {"label": "boss", "spawn": "Enemy"}}, "Eye": {}}},
        {"name": "Watcher", "components": [{"type": "Recorder", "partner": "Boss/Eye"}]}
    ]})"}};
    ASSERT_EQ(Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    GameObject* boss = w.Find("Boss");
    ASSERT_NE(boss, nullptr);
    // Not overridden in the scene, so it must come from the template.
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_FLOAT_EQ(boss->position().x, 3.0f);
    auto* rec = boss->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "boss");
    EXPECT_EQ(rec->partner.get(), boss->FindChild("Eye")) << "inner references follow the copy";
    EXPECT_EQ(w.Find("Watcher")->GetComponent<Recorder>()->partner.get(), boss->FindChild("Eye"));
}

TEST(LevelData, SpritesAndAnimationsAreChecked) {
    World w;
    DataFiles f;
    // A complete sprite file, with '.' as the transparent character, so that loading gets as far
    // as the clip. Its frames count from 0, which makes "dut" frames[1].
    f.sprites = {"palette\n. transparent\nk #000000\n\nframe dot\n.k.\nkkk\n"};
    f.animations = {R"({"clips": [{"name": "blink", "length": 0.5, "frames": ["dot", "dut"]}]})"};
    EXPECT_EQ(Load(w, f), "animations0.json:1: clip blink: frames[1]: no sprite frame named \"dut\"");

    // A new world, because the first has already been through a refused load.
    World w2;
    f.sprites = {"palette\nk #000000\n\nframe dot\nkx\n"};
    f.animations = {};
    EXPECT_EQ(Load(w2, f), "sprites0.txt:5: character 'x' is not in the palette");
}
