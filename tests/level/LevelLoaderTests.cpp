// Level and template files: what loads, what each broken file says, and that a broken file adds nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/LevelLoader.h"
#include "platform/Scene.h"
#include "platform/SceneCatalog.h"
#include "platform/Templates.h"
#include "support/TempDir.h"

namespace grim {

// Feeds level and template JSON to the loader, as text in memory or as files in a temporary
// directory, and compares the objects built or the exact error text. The two components registered
// here give the loader fields of many kinds to fill, from plain numbers to references between
// objects. Broken input is kept in tables: each row runs as a test of its own against a scene that
// must come out unchanged. The template tests share a fixture that ties one library to one
// directory, so a template file is written before the load that names it. The last tests check the
// list that turns scene names and numbers into files.
enum class FireStyle { single = 0, burst = 1, automatic = 2 };
// The JSON holds these names, not the numbers: "burst" is read as 1 and written back as "burst".
// The expected error for "laser" lists them in this order, so a new or renamed value changes that
// row as well.
GRIM_ENUM_NAMES(FireStyle, {"single", 0}, {"burst", 1}, {"automatic", 2})

class Turret : public Component {
    GRIM_COMPONENT(Turret, Component)
public:
    float roundsPerSecond = 1;
    int magazine = 30;
    bool armed = false;
    std::string label = "turret";
    Vec3 muzzle;
    Color glow;
    FireStyle style = FireStyle::single;
    std::vector<int> damages;
    // Compared by its id text. No sound file is created for these tests, and a level naming
    // "sounds/shot" still loads.
    AssetRef shotSound;
    ObjectRef camera;
};

// The strings are the JSON keys and also appear in error texts, as in "Turret.roundsPerSecond:
// expected a number". A key with no line here, such as "speed", is reported as an unknown field.
GRIM_REGISTER(Turret) {
    t.field("roundsPerSecond", &Turret::roundsPerSecond, "shots per second while the trigger is held");
    t.field("magazine", &Turret::magazine, "rounds a magazine holds");
    t.field("armed", &Turret::armed);
    t.field("label", &Turret::label);
    t.field("muzzle", &Turret::muzzle);
    t.field("glow", &Turret::glow);
    t.field("style", &Turret::style);
    t.field("damages", &Turret::damages);
    t.field("shotSound", &Turret::shotSound);
    t.field("camera", &Turret::camera);
}

class Spotter : public Component {
    GRIM_COMPONENT(Spotter, Component)
public:
    // In JSON this is the path of an object, not of a component: "Player/Gun" gives the Turret
    // found on that object, and an object without one is an error.
    ComponentRef<Turret> turret;
    // An ordinary object reference in spite of its name: one setting below points it at a child of
    // another copy.
    ObjectRef self;
};

GRIM_REGISTER(Spotter) {
    t.field("turret", &Spotter::turret);
    t.field("self", &Spotter::self);
}

namespace {

// Creates the parent directories first, because a file stream does not create them. The stream is
// a temporary, so it is closed by the end of the statement and the text can be read back at once.
// A file of the same name is replaced.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The references cover three cases: Gun names its sibling Camera, Spot names an object under
// another root, and Spot names itself. Each path starts at a root of the level, not at the object
// that holds the reference.
TEST(LevelLoader, ReadsEveryKindOfFieldAndWritesItBack) {
    const char* level = R"({"objects": [
      {"name": "Player", "tag": "Player", "layer": "Player",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "children": [
         {"name": "Camera", "tag": "MainCamera"},
         {"name": "Gun", "active": false, "components": [
           {"type": "Turret", "roundsPerSecond": 12.5, "magazine": 7, "armed": true, "label": "Бур",
            "muzzle": [0, 0.1, 0.6], "glow": [1, 0.5, 0], "style": "burst", "damages": [10, 20],
            "shotSound": "sounds/shot", "camera": "Player/Camera"}]}]},
      {"name": "Spot", "components": [{"type": "Spotter", "turret": "Player/Gun", "self": "Spot", "enabled": false}]}
    ]})";
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    // Stops here on failure, since the lookups further down are dereferenced and need the objects
    // to exist.
    ASSERT_TRUE(loader.loadText("Level1.json", level, scene, errors)) << ::testing::PrintToString(errors);

    GameObject* player = scene.findPath("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    // The level gives the layer by name and the object keeps its number. A level may also give the
    // number itself, from 0 to 31.
    EXPECT_EQ(player->layer, 8);
    EXPECT_EQ(player->transform().localPosition, (Vec3{1, 2, 3}));
    // Rotation is given in degrees. The angle is compared with a tolerance, while the position
    // above has to match exactly.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);
    // Gun is inactive in the level, so this also shows that a path lookup finds inactive objects.
    GameObject* gun = scene.findPath("Player/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->activeSelf());
    auto* turret = gun->getComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(turret->roundsPerSecond, 12.5f);
    EXPECT_EQ(turret->magazine, 7);
    EXPECT_TRUE(turret->armed);
    EXPECT_EQ(turret->label, "Бур");
    // The level gives three numbers, [1, 0.5, 0]; the fourth component is filled in as 1.
    EXPECT_EQ(turret->glow, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(turret->style, FireStyle::burst);
    EXPECT_EQ(turret->damages, (std::vector<int>{10, 20}));
    EXPECT_EQ(turret->shotSound.id, "sounds/shot");
    EXPECT_EQ(turret->camera.get(), scene.findPath("Player/Camera"));
    auto* spotter = scene.findPath("Spot")->getComponent<Spotter>();
    EXPECT_EQ(spotter->turret.get(), turret);
    EXPECT_EQ(spotter->self.get(), scene.findPath("Spot"));
    // "enabled" is not among the fields Spotter registers, yet a component entry may hold it next
    // to them.
    EXPECT_FALSE(spotter->enabled());

    // The reflection writes back what was read.
    const TypeInfo& type = Turret::staticType();
    EXPECT_EQ(type.field("style")->write(*turret), Value("burst"));
    // A reference is written as the full path from the root, the same text the level held, so the
    // result could be read again.
    EXPECT_EQ(type.field("camera")->write(*turret), Value("Player/Camera"));
    EXPECT_EQ(type.field("damages")->write(*turret), Value(Value::Array{10, 20}));
    // 12.5 has an exact float form, so it equals the double 12.5 after the round trip. A value
    // such as 0.1 is rounded when stored as a float and could differ here.
    EXPECT_EQ(type.field("roundsPerSecond")->write(*turret), Value(12.5));
}

struct BrokenLevel {
    // Becomes the name of the test once the characters a test name cannot hold are replaced.
    const char* what;
    const char* json;
    const char* error; // the first error, exactly
};

class BrokenLevels : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BrokenLevels, ReportTheProblemAndAddNothing) {
    const BrokenLevel c = GetParam();
    Scene scene;
    // With one object already present, a count of 1 at the end shows both that the broken level
    // added nothing and that the failed load did not clear the scene.
    scene.createObject("AlreadyThere");
    LevelLoader loader;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.loadText("Level1.json", c.json, scene, errors));
    ASSERT_FALSE(errors.empty());
    // The loader may report more than one problem; the row fixes the first, word for word.
    EXPECT_EQ(errors.front(), c.error);
    EXPECT_EQ(scene.roots().size(), 1u) << "a broken level adds nothing";
}

// An error reads from the outside in: file name, object path, component and field, then the
// problem, as in "Level1.json: Player/Camera: Turret.roundsPerSecond: ...". Problems of the file
// as a whole have no object path. The syntax error counts lines and columns from 1: in the second
// line, two spaces and {"name": with the space after it fill columns 1 to 11, so the stray brace
// is at column 12. The integer limits are those of a 32-bit int, which 3000000000 exceeds.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevels,
    ::testing::Values(
        BrokenLevel{"wrong field type",
                    R"({"objects": [{"name": "Player", "children": [{"name": "Camera", "components": [
                       {"type": "Turret", "roundsPerSecond": "fast"}]}]}]})",
                    R"(Level1.json: Player/Camera: Turret.roundsPerSecond: expected a number, got "fast")"},
        BrokenLevel{"not json", "{\"objects\": [\n  {\"name\": }]}",
                    "Level1.json: line 2, column 12: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        BrokenLevel{"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
                    R"(Level1.json: A: unknown key "positon")"},
        BrokenLevel{"unknown top key", R"({"objects": [], "extra": 1})", R"(Level1.json: unknown key "extra")"},
        BrokenLevel{"no objects", R"({"things": []})", R"(Level1.json: a level file needs an "objects" array)"},
        BrokenLevel{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                    R"(Level1.json: A: unknown component type "Nope")"},
        BrokenLevel{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Turret", "speed": 1}]}]})",
                    R"(Level1.json: A: Turret: unknown field "speed")"},
        BrokenLevel{"fraction for an integer",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "magazine": 2.5}]}]})",
                    "Level1.json: A: Turret.magazine: expected an integer, got 2.5"},
        BrokenLevel{"integer out of range",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "magazine": 3000000000}]}]})",
                    "Level1.json: A: Turret.magazine: expected an integer from -2147483648 to 2147483647, got 3000000000"},
        BrokenLevel{"bad enum name",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "style": "laser"}]}]})",
                    R"(Level1.json: A: Turret.style: expected one of single, burst, automatic, got "laser")"},
        BrokenLevel{"short vector",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "muzzle": [1, 2]}]}]})",
                    "Level1.json: A: Turret.muzzle: expected [x, y, z], got an array"},
        BrokenLevel{"bad array element",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "damages": [1, "x"]}]}]})",
                    R"(Level1.json: A: Turret.damages: [1]: expected an integer, got "x")"},
        BrokenLevel{"missing reference target",
                    R"({"objects": [{"name": "A", "components": [{"type": "Turret", "camera": "A/Cam"}]}]})",
                    R"(Level1.json: A: Turret.camera: no object at "A/Cam")"},
        BrokenLevel{"ambiguous reference",
                    R"({"objects": [{"name": "B"}, {"name": "B"},
                       {"name": "A", "components": [{"type": "Turret", "camera": "B"}]}]})",
                    R"(Level1.json: A: Turret.camera: the path "B" is ambiguous: more than one object is named "B")"},
        BrokenLevel{"component reference to an object without it",
                    R"({"objects": [{"name": "A", "components": [{"type": "Spotter", "turret": "A"}]}]})",
                    R"(Level1.json: A: Spotter.turret: "A" has no Turret)"},
        BrokenLevel{"nameless object", R"({"objects": [{"tag": "Player"}]})",
                    R"(Level1.json: every object needs a "name" (a text without '/'), got none)"},
        BrokenLevel{"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})",
                    R"(Level1.json: A: "layer" must be a layer name or a number from 0 to 31, got 40)"},
        BrokenLevel{"bad transform", R"({"objects": [{"name": "A", "transform": {"position": [0, "up", 0]}}]})",
                    R"(Level1.json: A: transform.position: expected [x, y, z], got an array)"},
        BrokenLevel{"template without a library", R"({"objects": [{"template": "prefabs/z5"}]})",
                    R"(Level1.json: template "prefabs/z5": there is no template library)"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so "wrong field type"
        // becomes "wrong_field_type". Names must be unique within the suite: two rows whose text
        // differs just in punctuation would collide.
        std::string name = info.param.what;
        // The cast in the loop matters because isalnum is undefined for negative values, which a
        // plain char can hold.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(LevelLoader, ReportsEveryProblemOfAFileNotOnlyTheFirst) {
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    loader.loadText("L.json",
                    R"({"objects": [{"name": "A", "bogus": 1, "components": [{"type": "Turret", "armed": 1}]}]})",
                    scene, errors);
    // The whole list is compared, so a missing, extra or reordered error fails the test. The 1
    // given for "armed" is not taken as true.
    EXPECT_EQ(errors, (std::vector<std::string>{R"(L.json: A: unknown key "bogus")",
                                                "L.json: A: Turret.armed: expected true or false, got 1"}));
}

TEST(LevelLoader, ABrokenFileFailsEvenAfterManyEarlierErrors) {
    Scene scene;
    LevelLoader loader;
    // Callers may pass one list through several loads. It starts longer than kMaxErrors here, so
    // the result has to come from this file's own problem and not from whether the list still has
    // room for it.
    std::vector<std::string> errors(LevelLoader::kMaxErrors + 1, "an earlier file's problem");
    EXPECT_FALSE(loader.loadText("L.json", R"({"objects": [{"name": "A", "bogus": 1}]})", scene, errors));
    EXPECT_TRUE(scene.roots().empty());
}

class Templates : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the library takes the directory and the
    // log, and the loader takes the library's address. Moving one above something it uses would
    // hand it an object not yet built.
    test::TempDir dir;
    MemoryLogger log;
    TemplateLibrary library{dir.path(), log};
    // A loader made without a library still reads plain levels but reports an error for a
    // "template" entry.
    LevelLoader loader{&library};
};

// Paths inside a template start at the template's own root: "Head" is its child and "." the root
// itself. Paths in the level start at the scene, so Watcher has to write "Z2/Head".
TEST_F(Templates, ACopyInALevelTakesItsOwnNameAndPlaceAndKeepsInnerReferences) {
    writeFile(dir / "prefabs/z5.json", R"({"name": "Zombie", "tag": "Zombi", "children": [
        {"name": "Head", "components": [{"type": "Turret"}]}],
      "components": [{"type": "Spotter", "turret": "Head", "self": "."}]})");
    Scene scene;
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.loadText("L.json", R"({"objects": [
        {"template": "prefabs/z5", "name": "Z1", "transform": {"position": [4, 0, 9]}},
        {"template": "prefabs/z5", "name": "Z2"},
        {"name": "Watcher", "components": [{"type": "Spotter", "turret": "Z2/Head"}]}]})",
                                scene, errors))
        << ::testing::PrintToString(errors);
    GameObject* z1 = scene.findPath("Z1");
    ASSERT_NE(z1, nullptr);
    // The entry's name replaces "Zombie", while the tag, which the entry does not give, stays as
    // the template has it.
    EXPECT_EQ(z1->tag, "Zombi");
    EXPECT_EQ(z1->transform().localPosition, (Vec3{4, 0, 9}));
    auto* spotter = z1->getComponent<Spotter>();
    // With two copies in the scene, "Head" has to mean the head of this copy.
    EXPECT_EQ(spotter->turret.get(), scene.findPath("Z1/Head")->getComponent<Turret>());
    EXPECT_EQ(spotter->self.get(), z1);
    EXPECT_EQ(scene.findPath("Watcher")->getComponent<Spotter>()->turret.get(),
              scene.findPath("Z2/Head")->getComponent<Turret>());

    // At run time, a copy goes where it is asked to.
    scene.services().templates = &library;
    scene.begin();
    // The scene takes its templates from its services, not from the loader used above, so the
    // library is set there before this call. The inner "." again resolves to the new copy.
    GameObject* z3 = scene.instantiateTemplate("prefabs/z5", {1, 2, 3}, Quat::identity());
    ASSERT_NE(z3, nullptr);
    EXPECT_EQ(z3->getComponent<Spotter>()->self.get(), z3);
    EXPECT_EQ(z3->transform().position(), (Vec3{1, 2, 3}));
}

// One template placed twice, each copy with fields of its own: the door with key 1 and the door with key 2.
TEST_F(Templates, EachCopyTakesTheFieldsItsEntrySets) {
    writeFile(dir / "prefabs/gun.json", R"({"name": "Gun", "children": [
        {"name": "Head", "components": [{"type": "Turret", "magazine": 30}]}],
      "components": [{"type": "Spotter", "turret": "Head"}]})");
    Scene scene;
    std::vector<std::string> errors;
    // In a "set" entry, "object" is a path inside the copy and "type" picks the component on it;
    // the other keys are its fields. Without "object" the entry applies to the copy's root, as for
    // B, whose Spotter sits there. For A, the Turret on Head goes from 30 rounds to 5.
    ASSERT_TRUE(loader.loadText("L.json", R"({"objects": [
        {"name": "Tower"},
        {"template": "prefabs/gun", "name": "A", "set": [
            {"object": "Head", "type": "Turret", "magazine": 5, "label": "left", "camera": "Tower"}]},
        {"template": "prefabs/gun", "name": "B", "set": [{"type": "Spotter", "self": "A/Head"}]}]})",
                                scene, errors))
        << ::testing::PrintToString(errors);
    const Turret* a = scene.findPath("A/Head")->getComponent<Turret>();
    EXPECT_EQ(a->magazine, 5);
    EXPECT_EQ(a->label, "left");
    EXPECT_EQ(a->camera.get(), scene.findPath("Tower")) << "references in a setting are level paths";
    EXPECT_EQ(scene.findPath("B/Head")->getComponent<Turret>()->magazine, 30) << "the other copy keeps the template's";
    const Spotter* b = scene.findPath("B")->getComponent<Spotter>();
    // A setting may point outside its own copy: B's Spotter now refers to a child of A.
    EXPECT_EQ(b->self.get(), scene.findPath("A/Head"));
    EXPECT_EQ(b->turret.get(), scene.findPath("B/Head")->getComponent<Turret>()) << "inner references stay";
}

struct BrokenSetting {
    // Used unchanged as the test name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* what;
    // Raw JSON for the value of "set", pasted into the level text as it stands.
    const char* set;
    const char* error;
};
// WithParamInterface adds the parameter without a second ::testing::Test base; TestWithParam would
// bring one in beside the one Templates already has.
class BrokenSettings : public Templates, public ::testing::WithParamInterface<BrokenSetting> {};

TEST_P(BrokenSettings, FailTheLevel) {
    // The template itself is valid, so the failure can come from the setting alone.
    writeFile(dir / "gun.json", R"({"name": "Gun", "children": [{"name": "Head", "components": [{"type": "Turret"}]}]})");
    Scene scene;
    std::vector<std::string> errors;
    const std::string level = std::string(R"({"objects": [{"template": "gun", "name": "G", "set": )") +
                              GetParam().set + "}]}";
    EXPECT_FALSE(loader.loadText("L.json", level, scene, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), GetParam().error);
    // The scene started empty, so the copy itself is dropped too, not just the setting that
    // failed.
    EXPECT_TRUE(scene.roots().empty());
}

// The prefix shows how far an entry got. While its type, object or component is still being found,
// the error is at "G: set:"; once the component is known, field errors carry the object's path,
// "G/Head:". In "no_such_component" the entry names no object, so it looks on the root G, while
// the Turret is on Head.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettings,
    ::testing::ValuesIn(std::vector<BrokenSetting>{
        {"not_a_list", R"({"type": "Turret"})",
         R"(L.json: G: "set" must be an array of {"object", "type", fields...}, got an object)"},
        {"no_type", R"([{"object": "Head", "magazine": 5}])",
         R"(L.json: G: set: every entry needs a component "type", got an object)"},
        {"no_such_object", R"([{"object": "Tail", "type": "Turret"}])", R"(L.json: G: set: the copy has no object at "Tail")"},
        {"no_such_component", R"([{"type": "Turret"}])", R"(L.json: G: set: the object has no Turret component)"},
        {"unknown_field", R"([{"object": "Head", "type": "Turret", "ammo": 5}])",
         R"(L.json: G/Head: Turret: unknown field "ammo")"},
        {"wrong_value", R"([{"object": "Head", "type": "Turret", "armed": "yes"}])",
         R"(L.json: G/Head: Turret.armed: expected true or false, got "yes")"},
        {"missing_reference", R"([{"object": "Head", "type": "Turret", "camera": "Nowhere"}])",
         R"(L.json: G/Head: Turret.camera: no object at "Nowhere")"},
    }),
    [](const auto& info) { return std::string(info.param.what); });

struct BrokenTemplate {
    const char* what;
    // Pasted between quotes into the level text, so it must not need JSON escaping.
    const char* id;
    const char* error;
};
class BrokenTemplates : public Templates, public ::testing::WithParamInterface<BrokenTemplate> {};

TEST_P(BrokenTemplates, FailTheLevelThatUsesThem) {
    // Both files are written for each row, though a row names at most one of them. This one holds
    // a copy of itself as a child, which has to end in an error and not in endless nesting.
    writeFile(dir / "loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})");
    writeFile(dir / "bad.json", R"({"name": "Bad", "components": [{"type": "Turret", "armed": "yes"}]})");
    const BrokenTemplate c = GetParam();
    Scene scene;
    std::vector<std::string> errors;
    std::string level = std::string(R"({"objects": [{"template": ")") + c.id + R"("}]})";
    EXPECT_FALSE(loader.loadText("L.json", level, scene, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), c.error);
    EXPECT_TRUE(scene.roots().empty());
}

// An error inside a template keeps both places: the level and the template it asked for, then the
// template's file, object and field, as in "L.json: template "bad": bad.json: Bad: Turret.armed:
// ...". The id "../secrets" is refused for its dots, with a different message from that of a
// well-formed id that has no file.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTemplates,
    ::testing::Values(
        BrokenTemplate{"missing", "prefabs/none",
                       "L.json: template \"prefabs/none\": no such template"},
        BrokenTemplate{"escaping id", "../secrets",
                       "L.json: template \"../secrets\": not a template id (letters, digits, '_', '-' and '/' only)"},
        BrokenTemplate{"contains itself", "loop",
                       "L.json: template \"loop\": loop.json: Loop: template \"loop\": the template contains a copy of itself"},
        BrokenTemplate{"bad field", "bad",
                       "L.json: template \"bad\": bad.json: Bad: Turret.armed: expected true or false, got \"yes\""}),
    [](const ::testing::TestParamInfo<BrokenTemplate>& info) {
        // Makes a valid test name as for the broken levels: "contains itself" becomes
        // "contains_itself".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SceneCatalog, LooksNamesUpInTheBuildListOnly) {
    test::TempDir dir;
    // No scene files are written beside the list, so the answers below come from the list and not
    // from what is on disk.
    writeFile(dir / "index.json", R"({"scenes": ["MainMenu", "Level1", "Level2"]})");
    SceneCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(dir / "index.json", error)) << error;
    // Scene numbers are positions counted from 0, so Level1 is 1 and, with three scenes, 3 is
    // already past the end.
    EXPECT_EQ(catalog.nameOf(1), "Level1");
    EXPECT_EQ(catalog.nameOf(3), std::nullopt);
    EXPECT_EQ(catalog.nameOf(-1), std::nullopt);
    EXPECT_EQ(catalog.numberOf("Level2"), 2);
    EXPECT_EQ(catalog.fileOf("Level1"), dir / "Level1.json");
    // None of these equals a listed name, so no path is made from them. "level1" shows that case
    // counts.
    for (const char* stored : {"../../etc/passwd", "Level9", "", "/abs/Level1", "level1"})
        EXPECT_EQ(catalog.fileOf(stored), std::nullopt) << stored;
}

TEST(SceneCatalog, RefusesAMalformedList) {
    test::TempDir dir;
    // In turn: a name that is a path, a name listed twice, a missing "scenes" key, and text that
    // is not JSON.
    for (const char* text : {R"({"scenes": ["A", "../B"]})", R"({"scenes": ["A", "A"]})", R"({"list": []})", "nope"}) {
        writeFile(dir / "index.json", text);
        SceneCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.load(dir / "index.json", error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace grim
