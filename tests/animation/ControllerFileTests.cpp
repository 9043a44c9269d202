// Controller files: what each broken file says, that a library reads each file once, and that a level
// naming a broken or missing controller does not load.
#include <gtest/gtest.h>

#include <fstream>

#include "core/LevelWorld.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "support/TempDir.h"

namespace grim {
namespace {

// Writes the whole text and replaces what the file held. The stream is a temporary, so the file is
// flushed and closed before the call returns and can be read at once.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    // Must come first, because opening a file in a missing folder fails and the stream would
    // report nothing. A folder that exists already is left as it is.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Puts a line break after every line, for readable failure messages. An empty list gives an empty
// text.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// ---- broken files -----------------------------------------------------------------------------------------

struct BadFile {
    const char* what;
    // The complete controller text, handed to the library as it stands.
    std::string json;
    const char* error; // how the line starts after "animators/bad.json: " (all of it but for JSON syntax)
};
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

// Has no outer braces, so it can be joined with other keys. Idle loops and Hit does not, and the
// case of an exit time above 1 depends on that.
constexpr const char* kStates =
    R"("states": [{"name": "Idle", "loop": true}, {"name": "Hit", "length": 0.5}])";
// Closes the object around the two states and one more part. The comma is always written, so the
// part must not be empty or the JSON itself would be broken.
std::string withStates(const std::string& rest) {
    return "{" + std::string(kStates) + ", " + rest + "}";
}

class BrokenControllers : public ::testing::TestWithParam<BadFile> {};

// Feeds one broken text to an empty library and expects one line, with the id and ".json" in front
// as the file name.
TEST_P(BrokenControllers, AreReportedWithFileWhereAndWhat) {
    AnimatorLibrary library;
    std::vector<std::string> errors;
    EXPECT_FALSE(library.add("animators/bad", GetParam().json, errors));
    // Fatal, as the next check reads the first line. It also shows that a broken file gives a
    // single line and not a list of follow-up errors.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_TRUE(errors[0].starts_with(std::string("animators/bad.json: ") + GetParam().error)) << errors[0];
    MemoryLogger log;
    // A text that failed leaves no half-read controller behind under its id.
    EXPECT_EQ(library.get("animators/bad", log), nullptr);
}

// Ends right after the key, so a case adds its array of transitions. It declares one parameter of
// each type, which lets every rule about conditions be tried.
const std::string kT =
    R"("parameters": {"HIT": "trigger", "on": "bool", "n": "int", "x": "float"}, "transitions": )";

// The column in the first case is the closing bracket after the stray comma, the 30th character.
// Lengths are checked twice, as written and as a float: 1e-50 is above 0 but rounds to a float of
// 0, and 1e39 is beyond the largest float of about 3.4e38. An exit time of 1.5 is refused for Hit
// because its clock stops at 1. For transitions the message gives the index, both state names and
// then the part that is wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenControllers,
    ::testing::ValuesIn(std::vector<BadFile>{
        {"not_json", R"({"states": [{"name": "Idle"},]})", "line 1, column 30: "},
        {"no_states", R"({"states": []})",
         "states: a controller needs a non-empty \"states\" array, got an array"},
        {"unknown_key", withStates(R"("stats": 1)"), "unknown key \"stats\""},
        {"unknown_parameter_type", withStates(R"("parameters": {"Speed": "double"})"),
         "parameters.\"Speed\": expected \"bool\", \"int\", \"float\" or \"trigger\", got \"double\""},
        {"state_named_twice", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
         "states[1] \"Idle\": a second state of this name"},
        {"state_named_any", R"({"states": [{"name": "any"}]})",
         "states[0] \"any\": \"any\" is kept for transitions from any state"},
        {"zero_length", R"({"states": [{"name": "Idle", "length": 0}]})",
         "states[0] \"Idle\": \"length\" must be a number of seconds above 0, got 0"},
        {"length_whose_float_is_0", R"({"states": [{"name": "Idle", "length": 1e-50}]})",
         "states[0] \"Idle\": \"length\" is too short for a float, got 1e-50"},
        {"length_whose_float_is_infinite", R"({"states": [{"name": "Idle", "length": 1e39}]})",
         "states[0] \"Idle\": \"length\" is too long for a float, got 1e39"},
        {"unknown_state_key", R"({"states": [{"name": "Idle", "speed": 2}]})",
         "states[0]: unknown key \"speed\""},
        {"unknown_entry", withStates(R"("entry": "Run")"), "entry: no state \"Run\""},
        {"unknown_from", withStates(kT + R"([{"from": "Walk", "to": "Hit", "conditions": [["HIT"]]}])"),
         "transitions[0] (Walk -> Hit): from: no state \"Walk\""},
        {"to_any", withStates(kT + R"([{"from": "Idle", "to": "any", "conditions": [["HIT"]]}])"),
         "transitions[0] (Idle -> any): to: no state \"any\""},
        {"unknown_parameter", withStates(kT + R"([{"from": "Idle", "to": "Hit", "conditions": [["Hti"]]}])"),
         "transitions[0] (Idle -> Hit): conditions[0]: no parameter \"Hti\""},
        {"bool_against_a_number",
         withStates(kT + R"([{"from": "Idle", "to": "Hit", "conditions": [["on", 1]]}])"),
         "transitions[0] (Idle -> Hit): conditions[0] \"on\": a bool condition is [name, true] or [name, "
         "false]"},
        {"float_equality",
         withStates(kT + R"([{"from": "Idle", "to": "Hit", "conditions": [["x", "==", 1]]}])"),
         "transitions[0] (Idle -> Hit): conditions[0] \"x\": a float condition is [name, \">\" | \"<\", "
         "number], got \"==\""},
        {"int_against_a_fraction",
         withStates(kT + R"([{"from": "Idle", "to": "Hit", "conditions": [["n", ">", 2.5]]}])"),
         "transitions[0] (Idle -> Hit): conditions[0] \"n\": compares with an integer, got 2.5"},
        {"trigger_with_a_value",
         withStates(kT + R"([{"from": "Idle", "to": "Hit", "conditions": [["HIT", true]]}])"),
         "transitions[0] (Idle -> Hit): conditions[0] \"HIT\": a trigger condition is just [name]"},
        {"any_with_exit_time",
         withStates(kT + R"([{"from": "any", "to": "Hit", "exitTime": 1, "conditions": [["HIT"]]}])"),
         "transitions[0] (any -> Hit): a transition from \"any\" has no exit time"},
        {"any_without_conditions", withStates(kT + R"([{"from": "any", "to": "Hit"}])"),
         "transitions[0] (any -> Hit): a transition from \"any\" needs conditions"},
        {"neither_conditions_nor_exit_time", withStates(kT + R"([{"from": "Idle", "to": "Hit"}])"),
         "transitions[0] (Idle -> Hit): a transition needs conditions or an \"exitTime\""},
        {"exit_time_never_reached", withStates(kT + R"([{"from": "Hit", "to": "Idle", "exitTime": 1.5}])"),
         "transitions[0] (Hit -> Idle): exitTime 1.5 is never reached: \"Hit\" does not loop and holds at 1"},
        {"unknown_transition_key",
         withStates(kT + R"([{"from": "Idle", "to": "Hit", "exitTime": 0.5, "when": 1}])"),
         "transitions[0] (Idle -> Hit): unknown key \"when\""},
    }),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the library over a folder
// ------------------------------------------------------------------------------

constexpr const char* kZombie = R"({"parameters": {"HIT": "trigger"}, "entry": "Walk",
  "states": [{"name": "Walk", "loop": true}, {"name": "Hit", "length": 0.5}],
  "transitions": [{"from": "any", "to": "Hit", "conditions": [["HIT"]]}, {"from": "Hit", "to": "Walk", "exitTime": 1}]})";

TEST(AnimatorLibraryFolder, ReadsEachControllerOnceAndReportsBrokenOnesOnce) {
    test::TempDir dir;
    // The "animators/" of an id stands for the library's folder, so this file is read as
    // animators/zombie, and one in a subfolder gets that folder's name in its id.
    writeFile(dir / "zombie.json", kZombie);
    writeFile(dir / "npc/broken.json", R"({"states": [{"name": "Idle", "loop": "yes"}]})");
    AnimatorLibrary library(dir.path());
    MemoryLogger log;

    const AnimatorController* zombie = library.get("animators/zombie", log);
    ASSERT_NE(zombie, nullptr);
    // The entry is an index into the states, found from the name in the file.
    EXPECT_EQ(zombie->states[zombie->entry].name, "Walk");
    // The file is now broken on disk, so a second reading could not give a controller.
    writeFile(dir / "zombie.json", "not json any more");
    // Comparing pointers shows that it is the same object and not an equal copy.
    EXPECT_EQ(library.get("animators/zombie", log), zombie) << "parsed once, kept";
    // An empty text means there is nothing to complain about. The check goes by the controller
    // already read and not by the broken file.
    EXPECT_EQ(library.checkAsset("animators/zombie"), "");

    EXPECT_EQ(library.get("animators/npc/broken", log), nullptr);
    // The failure is remembered as well: the second call gives null again but adds no line to the
    // log.
    EXPECT_EQ(library.get("animators/npc/broken", log), nullptr);
    // Exactly one line after two failed calls, and the good controller logged nothing. Fatal,
    // because the line is read next.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "animator controller: animators/npc/broken.json: states[0] \"Idle\": \"loop\" must "
              "be true or false, got \"yes\"");
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);

    // A missing file is told apart from a broken one, and the path in the message is relative to
    // the library's folder.
    EXPECT_EQ(library.checkAsset("animators/ghost"), "animators/ghost.json: no such controller file");
    EXPECT_EQ(library.checkAsset("sounds/shot"), "") << "not a controller: somebody else's to check";
    // Steps up a folder, empty parts and an empty name are refused as ids, with a different
    // message from that of a missing file.
    for (const char* escape : {"animators/../zombie", "animators//zombie", "animators/"})
        EXPECT_NE(library.checkAsset(escape).find("is not an animator controller id"), std::string::npos)
            << escape;
    // A library made without a folder says so, whatever the id names.
    EXPECT_NE(AnimatorLibrary().checkAsset("animators/zombie").find("there is no animator folder"),
              std::string::npos);
}

// ---- levels naming controllers ---------------------------------------------------------------------------

class LevelsWithAnimators : public ::testing::Test {
protected:
    test::TempDir dir;
    MemoryLogger log;
    // Built from the directory, so it has to be declared after it. The folder itself appears in
    // SetUp, before a controller is asked for.
    AnimatorLibrary library{dir / "animators"};

    void SetUp() override {
        writeFile(dir / "animators/zombie.json", kZombie);
        // Valid JSON with a valid state, but its entry names a state it does not have, so the
        // fault shows when the controller is read as a whole.
        writeFile(dir / "animators/broken.json", R"({"states": [{"name": "Idle"}], "entry": "Walk"})");
    }
    // Writes a level with one zombie that names the controller, then loads it. The id is pasted
    // into the JSON without escaping, so it must hold no quotes or backslashes. Gives null and
    // fills the errors when the level does not load.
    std::unique_ptr<LevelWorld> load(const std::string& controller, std::vector<std::string>& errors) {
        // The same file is written anew on every call, so one test can load several levels in
        // turn.
        writeFile(dir / "Crypt.json", R"({"objects": [{"name": "Zombie1", "components": [
            {"type": "Animator", "controller": ")" +
                                          controller + R"("}]}]})");
        // The world is handed the addresses of the log and the library. Both belong to the
        // fixture, so they outlive a world held by a test's body.
        return LevelWorld::load(dir / "Crypt.json", "Crypt",
                                SceneServices{.log = &log, .animators = &library}, 1, errors);
    }
};

TEST_F(LevelsWithAnimators, ABrokenOrMissingControllerStopsTheLevelWithTheLoadersMessage) {
    std::vector<std::string> errors;
    EXPECT_FALSE(load("animators/broken", errors));
    // The whole list is compared, so there must be this line and no other. The controller's own
    // message stands at the end, behind the level, the object and the field that named it.
    EXPECT_EQ(
        errors,
        std::vector<std::string>{
            "Crypt.json: Zombie1: Animator.controller: animators/broken.json: entry: no state \"Walk\""});
    // Without this the line of the first load would still be in the list compared below.
    errors.clear();
    EXPECT_FALSE(load("animators/ghost", errors));
    EXPECT_EQ(errors,
              std::vector<std::string>{
                  "Crypt.json: Zombie1: Animator.controller: animators/ghost.json: no such controller file"});
}

TEST_F(LevelsWithAnimators, AGoodControllerRunsInTheLevelsFrame) {
    std::vector<std::string> errors;
    auto world = load("animators/zombie", errors);
    // Fatal, since the world is used from here on.
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    auto* animator = world->scene().findPath("Zombie1")->getComponent<Animator>();
    animator->setTrigger("HIT");
    // One frame is enough to use the trigger and enter Hit, whose clock then starts at 0.
    world->scene().frame(0.02f);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    // 25 frames of 0.02 s make 0.5 s, the full length of Hit, so its exit time of 1 is reached.
    for (int i = 0; i < 25; ++i)
        world->scene().frame(0.02f);
    // A trigger still set would have sent the animator into Hit again through the "any" row.
    EXPECT_EQ(animator->currentStateName(), "Walk") << "the hit is over after 0.5 s and the trigger was used";
}

// Every controller the game ships reads without an error.
TEST(ShippedControllers, EveryOneReads) {
    // The content folder is fixed when the tests are built, through a macro.
    const std::filesystem::path folder = std::filesystem::path(GRIM_CONTENT_DIR) / "animators";
    // A missing folder skips the test, so it is shown as not run instead of passing without having
    // read a file.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no controllers shipped yet";
    AnimatorLibrary library(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders and files of other kinds turn up in the walk too and are passed over.
        if (entry.path().extension() != ".json") continue;
        std::string id =
            "animators/" + std::filesystem::relative(entry.path(), folder).replace_extension().string();
        // A new list for each file, so a failure prints the lines of that file alone.
        std::vector<std::string> errors;
        // Not fatal, so one run reports every broken controller and not just the first.
        EXPECT_TRUE(library.load(id, errors)) << joined(errors);
    }
}

} // namespace
} // namespace grim
