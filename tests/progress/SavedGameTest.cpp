// The saved game: a save point keeps the player's position for the level it was made in, the main menu
// continues it or starts afresh, and damaged or impossible saves are refused and set aside.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/LoadContin.h"
#include "progress/LoadPlayer.h"
#include "progress/SaveAndLove.h"
#include "progress/SavedGame.h"
#include "progress/SceneLoading.h"
#include "support/TempDir.h"
#include "ui/SceneButtons.h"

namespace grim::test {
namespace {

// Plays save points, levels and the main menu one after another over storage that outlives them. A
// Device holds the preferences, data folder, log and scene list; Level and Menu each build a whole
// scene on it, begin it and run one frame, so loading and checking a save is done by the time the
// constructor returns. Building another scene over the same Device stands for the next start. A
// save has three parts, the file, the scene name and the protected flag, and the tests set them
// apart from each other to see which combinations are accepted. Anything a scene should find at
// its start must be put in the Device first.
constexpr float kFrame = 0.02f;
// No position saved in these tests equals this one, so comparing with it tells whether a save
// moved the player.
constexpr Vec3 kDesignedStart{0, 1, 0};

// Knows the shipped build list and refuses anything else, as the front end does.
class ListedScenes final : public SceneDirector {
  public:
    // The order is the build number: LoadLevels(1) means Level1 and 9 is out of range.
    std::vector<std::string> names{"MainMenu", "Level1", "Level2"};
    // Set only when a request is accepted, so an empty value means no level was started.
    std::optional<std::string> requested;

    bool loadScene(std::string_view name) override {
        if (std::find(names.begin(), names.end(), name) == names.end()) return false;
        requested = std::string(name);
        return true;
    }
    bool loadScene(int number) override {
        // Both ends are checked before the number is used as an index; the cast keeps a negative
        // number from being compared as a huge unsigned one.
        if (number < 0 || number >= static_cast<int>(names.size())) return false;
        requested = names[number];
        return true;
    }
    bool loadSceneAfter(std::string_view) override { return false; }
    void quit() override {}
};

// What lasts from one scene to the next: the store, the data folder and the log.
struct Device {
    TempDir dir;
    DataFiles files{dir.path()};
    // Chosen through folderless, which makes a save fail without touching the real folder.
    DataFiles noFolder; // keeps nothing: every write fails
    bool folderless = false;
    PreferenceStore prefs;
    // Works on prefs, so it has to be declared after it.
    ProtectedPrefs stored{prefs};
    MemoryLogger log;
    ListedScenes scenes;

    // Hands out plain pointers, so the Device must outlive each scene built from it. The folder is
    // picked at this call: changing folderless later has no effect on a scene that already exists.
    SceneServices services() {
        return SceneServices{
            .log = &log, .prefs = &prefs, .scenes = &scenes, .files = folderless ? &noFolder : &files};
    }
    int flag() const { return stored.GetInt(prefkeys::kNullScene); }
    // Only lines at Error level count; the same words in a warning do not satisfy it.
    bool hasError(std::string_view fragment) const {
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

// A level with a player at its designed start, a warning line and a save point of the given scene name.
struct Level {
    // The scene comes first because the references below point at objects it owns.
    Scene scene;
    GameObject& player;
    Text& warning;
    SaveAndLove& savePoint;

    Level(Device& device, const std::string& name)
        : scene(name, device.services()), player(scene.createObject("Player")),
          warning(scene.createObject("TextWarn").addComponent<Text>()),
          savePoint(scene.createObject("SavePoint").addComponent<SaveAndLove>()) {
        player.tag = "Player";
        // Placed before begin(), so a save that is loaded at the start overrides this position and
        // a refused one leaves it as it is.
        player.transform().localPosition = kDesignedStart;
        warning.gameObject().tag = "TextWarn";
        savePoint.Player = &player;
        savePoint.sceneName = name;
        scene.begin();
        scene.frame(kFrame);
    }
    // The player has no parent, so this world position equals the local one set in the
    // constructor.
    Vec3 at() const { return player.transform().position(); }
};

// The main menu's parts: Continue, the status line, the loading panel and the menu it hides.
struct Menu {
    // Declaration order is also the order of building: the three objects must exist before the
    // components and children that are added to them.
    Scene scene;
    GameObject& menuObject;
    GameObject& buttons;
    GameObject& panel;
    // Continue and the status line are children of the buttons object, so hiding that one object
    // hides them too.
    Button& continueButton;
    Text& status;
    LoadContin& loader;
    SceneButtons& sceneButtons;

    explicit Menu(Device& device)
        : scene("MainMenu", device.services()), menuObject(scene.createObject("Menu")),
          buttons(scene.createObject("Buttons")), panel(scene.createObject("Loading")),
          continueButton(scene.createObject("Continue", &buttons).addComponent<Button>()),
          status(scene.createObject("Status", &buttons).addComponent<Text>()),
          loader(menuObject.addComponent<LoadContin>()),
          sceneButtons(menuObject.addComponent<SceneButtons>()) {
        loader.sceneLoading = &panel.addComponent<SceneLoading>();
        loader.scenLoad = &panel;
        loader.destroyUI = {ObjectRef(&buttons)};
        loader.continueButton = &continueButton;
        loader.statusText = &status;
        // Makes these buttons forget the save when they load a scene; the end panel test below
        // leaves it unset and expects the save to stay.
        sceneButtons.freshStart = true;
        scene.begin();
        scene.frame(kFrame);
    }
    // Reads the object's own switch, which is what the loader changes through destroyUI.
    bool menuShown() const { return buttons.activeSelf(); }
    bool panelShown() const { return panel.activeSelf(); }
};

// Leaves a real save behind, made by the save point itself. The level is gone when this returns,
// so only what the Device holds carries over. The player is moved after the start, so an earlier
// save loaded by this level cannot change what is written.
void saveIn(Device& device, const std::string& level, Vec3 at) {
    Level l(device, level);
    l.player.transform().setPosition(at);
    ASSERT_TRUE(l.savePoint.save());
}

// Puts bytes in the save's place directly, without the checks or the flag and scene name that a
// save point brings.
void writeRaw(Device& device, const std::string& bytes) {
    ASSERT_TRUE(device.files.write(SavedGame::kFile, bytes));
}

// ---- save and continue

struct ContinueCase {
    // The saved and the started level are separate, so a case can start a level the save does not
    // belong to.
    const char* what;
    const char* savedIn;
    const char* started;
    bool movedBack;
};
void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.what;
}

class SaveAndContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(SaveAndContinue, PutsThePlayerBackOnlyInTheLevelItWasSavedIn) {
    const ContinueCase& c = GetParam();
    Device device;
    // The values differ on each axis, with a fraction and a negative, so swapped or rounded
    // coordinates would show in the exact comparison.
    const Vec3 saved{1.5f, 0, -3.25f};
    saveIn(device, c.savedIn, saved);
    EXPECT_EQ(device.flag(), 1);
    EXPECT_EQ(device.prefs.GetString(prefkeys::kSceneName), c.savedIn);

    Level next(device, c.started);
    if (c.movedBack) {
        EXPECT_EQ(next.at(), saved);
    } else {
        EXPECT_EQ(next.at(), kDesignedStart) << "a save of another level moves nobody here";
    }
    EXPECT_EQ(device.flag(), 1) << "the save stays for the level it belongs to";
    // Loading does not use the save up: the file stays in place even after the player was moved
    // back, so the same level can be continued again.
    EXPECT_TRUE(device.files.exists(SavedGame::kFile));
}

INSTANTIATE_TEST_SUITE_P(Progress, SaveAndContinue,
                         ::testing::Values(ContinueCase{"sameLevel", "Level1", "Level1", true},
                                           ContinueCase{"otherLevel", "Level1", "Level2", false},
                                           ContinueCase{"savedInTheSecond", "Level2", "Level2", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The first save writes x = 1 with no backup. The second writes x = 4 and moves the first aside,
// so the file must read 4 and the backup 1.
TEST(SavedGame, TheFileHoldsTheTextThirteenAndNoSceneAndTheLastSaveKeepsTheOneBefore) {
    Device device;
    saveIn(device, "Level1", {1, 2, 3});
    EXPECT_FALSE(device.files.exists(SavedGame::kBackupFile)) << "nothing to keep before the first save";
    saveIn(device, "Level1", {4, 5, 6});
    const SavedGame::ReadResult read = SavedGame::Load(device.files);
    ASSERT_EQ(read.status, SavedGame::Status::Loaded) << read.error;
    EXPECT_EQ(read.position.NameSave, "13");
    // The level is not in the file; it is kept in the preferences under kSceneName.
    EXPECT_FALSE(read.position.scene.has_value());
    EXPECT_EQ(read.position.x, 4);
    std::string bytes;
    // The backup is read by hand, as Load() gives the current file's position.
    ASSERT_EQ(device.files.read(SavedGame::kBackupFile, bytes, kMaxSaveFileBytes), DataFiles::Read::Loaded);
    const auto backup = readSavedPosition(bytes);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->x, 1) << "the backup is the save before";
}

TEST(SavedGame, ASaveSaysSoOnTheWarningLine) {
    Device device;
    Level level(device, "Level1");
    level.savePoint.Saves();
    EXPECT_EQ(level.warning.text, SaveAndLove::kSavedText);
}

// ---- a failed write

struct FailedWriteCase {
    // The flag beforehand is 0 or 1, since a failed save must neither raise a lowered flag nor
    // lower a raised one.
    const char* what;
    int flagBefore;
    bool noFolder; // the stand-in data folder keeps nothing
};
void PrintTo(const FailedWriteCase& c, std::ostream* os) {
    *os << c.what;
}

class FailedSave : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedSave, LeavesTheFlagAndTheSavedSceneAsTheyWere) {
    const FailedWriteCase& c = GetParam();
    Device device;
    device.stored.SetInt(prefkeys::kNullScene, c.flagBefore);
    // Differs from the level saved below, so a scene name written before the file failed would be
    // seen as Level1.
    device.prefs.SetString(prefkeys::kSceneName, "Level2");
    if (c.noFolder) {
        device.folderless = true;
    } else {
        // A plain file with this name keeps the folder from being created, so the write fails even
        // with a working data folder. The temporary stream closes at the end of the statement,
        // before the level starts.
        std::ofstream(device.dir / "saves") << "a file where the folder should be";
    }
    Level level(device, "Level1");
    EXPECT_FALSE(level.savePoint.save());
    EXPECT_EQ(device.flag(), c.flagBefore);
    EXPECT_EQ(device.prefs.GetString(prefkeys::kSceneName), "Level2");
    // rfind with position 0 can only match at the very start, so this checks the prefix and lets a
    // reason follow it.
    EXPECT_EQ(level.warning.text.rfind(SaveAndLove::kNotSavedText, 0), 0u) << level.warning.text;
    EXPECT_TRUE(device.hasError("could not be saved"));
}

INSTANTIATE_TEST_SUITE_P(Progress, FailedSave,
                         ::testing::Values(FailedWriteCase{"noFolderNoSaveBefore", 0, true},
                                           FailedWriteCase{"noFolderAfterAnEarlierSave", 1, true},
                                           FailedWriteCase{"fileInTheWayOfTheFolder", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- damaged and impossible saves

std::string positionBytes(float x, float y, float z) {
    // Uses the real writer, so the record is well formed and only the number inside it can be the
    // cause of a refusal.
    SavedPosition p;
    p.x = x;
    p.y = y;
    p.z = z;
    return writeSavedPosition(p);
}

struct DamagedCase {
    const char* what;
    std::string bytes;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.what;
}

// The first two cases cannot be read as a record: one is plain text, the other is a valid save cut
// to its first 40 bytes. The other three read well but hold a value that is not finite, each on a
// different axis, so a check that skips x, y or z fails one of them. The list is built on the
// first call, which makes it ready whenever the suite below is registered.
const std::vector<DamagedCase>& damagedCases() {
    static const std::vector<DamagedCase> cases = {
        {"notARecord", "this is not a save"},
        {"cutShort", positionBytes(1, 2, 3).substr(0, 40)},
        {"nanX", positionBytes(std::numeric_limits<float>::quiet_NaN(), 0, 0)},
        {"infiniteY", positionBytes(0, std::numeric_limits<float>::infinity(), 0)},
        {"negativeInfiniteZ", positionBytes(0, 0, -std::numeric_limits<float>::infinity())},
    };
    return cases;
}

// The flag and scene name say that a good save exists, so a refusal can come only from the bytes
// of the case. The scene is built in each test, after SetUp, because the damage is found while it
// starts.
class DamagedSave : public ::testing::TestWithParam<DamagedCase> {
  protected:
    Device device;
    void SetUp() override {
        device.stored.SetInt(prefkeys::kNullScene, 1);
        device.prefs.SetString(prefkeys::kSceneName, "Level1");
        // If this write fails, its fatal failure keeps the test body from running on a missing
        // file.
        writeRaw(device, GetParam().bytes);
    }
    // Setting aside has to do all of this at once: the name is free for a new save, the bytes
    // survive under .damaged, and the flag drops to 0 so the save is not offered again.
    void expectSetAside() {
        EXPECT_FALSE(device.files.exists(SavedGame::kFile));
        EXPECT_TRUE(device.files.exists(std::string(SavedGame::kFile) + ".damaged")) << "kept, not deleted";
        EXPECT_EQ(device.flag(), 0);
        EXPECT_TRUE(device.hasError("damaged"));
    }
};

TEST_P(DamagedSave, TheLevelKeepsItsStartAndSetsTheFileAside) {
    Level level(device, "Level1");
    EXPECT_EQ(level.at(), kDesignedStart);
    expectSetAside();
}

TEST_P(DamagedSave, TheMenuOffersNoContinueAndSaysWhy) {
    Menu menu(device);
    EXPECT_FALSE(menu.continueButton.interactable);
    EXPECT_EQ(menu.status.text, LoadContin::kDamagedText);
    expectSetAside();
    // Called directly, past the disabled button, to show that Loads() itself refuses and does not
    // rely on the button being off.
    menu.loader.Loads();
    EXPECT_FALSE(device.scenes.requested.has_value());
    EXPECT_TRUE(menu.menuShown());
}

INSTANTIATE_TEST_SUITE_P(Progress, DamagedSave, ::testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- the menu

TEST(MainMenuContinue, LoadsTheSavedLevelBehindTheLoadingPanel) {
    Device device;
    // Saved in Level2, so a menu that just starts the first level would not pass.
    saveIn(device, "Level2", {3, 0, 3});
    Menu menu(device);
    EXPECT_TRUE(menu.continueButton.interactable);
    EXPECT_FALSE(menu.panelShown()) << "the loading panel hides itself at the start";
    menu.loader.Loads();
    // An empty request compares unequal to the text, so this also fails when nothing was
    // requested.
    EXPECT_EQ(device.scenes.requested, "Level2");
    EXPECT_TRUE(menu.panelShown());
    EXPECT_FALSE(menu.menuShown());
    EXPECT_EQ(device.flag(), 1) << "continuing keeps the save";
}

// Continue needs both the flag at exactly 1 and the file. Each case breaks at least one of them; a
// flag of 2 with a good file shows that merely being nonzero is not enough.
struct NoContinueCase {
    const char* what;
    int flag;
    bool file;
};
void PrintTo(const NoContinueCase& c, std::ostream* os) {
    *os << c.what;
}
class NoContinue : public ::testing::TestWithParam<NoContinueCase> {};

TEST_P(NoContinue, TheButtonIsOffAndContinueDoesNothing) {
    const NoContinueCase& c = GetParam();
    Device device;
    if (c.file) saveIn(device, "Level1", {1, 0, 1});
    // Comes after saveIn, which raises the flag to 1 and would otherwise overwrite the case's
    // value.
    device.stored.SetInt(prefkeys::kNullScene, c.flag);
    Menu menu(device);
    EXPECT_FALSE(menu.continueButton.interactable);
    menu.loader.Loads();
    EXPECT_FALSE(device.scenes.requested.has_value());
    EXPECT_TRUE(menu.menuShown());
    EXPECT_FALSE(menu.panelShown());
}

INSTANTIATE_TEST_SUITE_P(Progress, NoContinue,
                         ::testing::Values(NoContinueCase{"neverSaved", 0, false},
                                           NoContinueCase{"flagDownFileLeft", 0, true},
                                           NoContinueCase{"flagUpFileMissing", 1, false},
                                           NoContinueCase{"flagNotExactlyOne", 2, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MainMenuContinue, ASavedSceneNoLongerListedKeepsTheMenu) {
    Device device;
    saveIn(device, "Level1", {1, 0, 1});
    // The file and flag stay good; only the name is changed to one the director does not list, so
    // the refusal comes from loadScene.
    device.prefs.SetString(prefkeys::kSceneName, "Level9");
    Menu menu(device);
    menu.loader.Loads();
    EXPECT_FALSE(device.scenes.requested.has_value());
    EXPECT_TRUE(menu.menuShown());
    EXPECT_FALSE(menu.panelShown());
    EXPECT_EQ(menu.status.text, LoadContin::kCannotContinueText);
    // A load that was refused must not cost the player the save.
    EXPECT_EQ(device.flag(), 1);
}

// The number 9 is past the three listed scenes, so the director returns false. The flag must still
// be 1 afterwards: a fresh start may forget the save only if a level really starts.
TEST(MainMenuFreshStart, AMissingLevelNumberKeepsTheMenuAndTheSave) {
    Device device;
    saveIn(device, "Level1", {1, 0, 1});
    Menu menu(device);
    menu.loader.LoadLevels(9);
    EXPECT_FALSE(device.scenes.requested.has_value());
    EXPECT_TRUE(menu.menuShown());
    EXPECT_FALSE(menu.panelShown());
    EXPECT_EQ(device.flag(), 1);
}

// Every way the menu starts a level fresh forgets the save; that level then starts as designed and
// deletes the old file.
struct FreshStartCase {
    const char* what;
    // Takes the whole menu, so a case can start through the loader or through the scene buttons.
    void (*start)(Menu&);
    bool panel; // whether the loading panel shows
};
void PrintTo(const FreshStartCase& c, std::ostream* os) {
    *os << c.what;
}
class FreshStart : public ::testing::TestWithParam<FreshStartCase> {};

TEST_P(FreshStart, ClearsTheFlagAndTheLevelStartsAsDesigned) {
    Device device;
    saveIn(device, "Level1", {1, 0, 1});
    {
        // The menu lives in its own block and is gone before the level is built, as when one scene
        // replaces another.
        Menu menu(device);
        GetParam().start(menu);
        EXPECT_EQ(device.scenes.requested, "Level1");
        EXPECT_EQ(device.flag(), 0);
        // The loader's own starts show the panel, while the scene buttons ask the director
        // directly and leave it hidden.
        EXPECT_EQ(menu.panelShown(), GetParam().panel);
    }
    Level level(device, "Level1");
    EXPECT_EQ(level.at(), kDesignedStart);
    // The level saw the flag at 0 and removed the file, so raising the flag later cannot bring the
    // old position back.
    EXPECT_FALSE(device.files.exists(SavedGame::kFile));
}

// All four ways lead to Level1, by number, by name or as a new game, so one set of checks fits
// them all.
INSTANTIATE_TEST_SUITE_P(
    Progress, FreshStart,
    ::testing::Values(
        FreshStartCase{"loadLevels", [](Menu& m) { m.loader.LoadLevels(1); }, true},
        FreshStartCase{"newGame", [](Menu& m) { m.loader.NewGame(); }, true},
        FreshStartCase{"loadSceneButton", [](Menu& m) { m.sceneButtons.LoadScene("Level1"); }, false},
        FreshStartCase{"loadSceneNumberButton", [](Menu& m) { m.sceneButtons.LoadSceneNumber(1); }, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart to the fresh starts above: the same component, with freshStart left at its
// default, changes the scene and leaves the flag alone.
TEST(SceneButtons, OutsideTheMenuAChangeOfSceneKeepsTheSave) {
    Device device;
    saveIn(device, "Level1", {1, 0, 1});
    Scene panel("Level1", device.services());
    auto& buttons = panel.createObject("EndPanel").addComponent<SceneButtons>();
    panel.begin();
    buttons.LoadScene("MainMenu");
    EXPECT_EQ(device.flag(), 1) << "going back to the menu must not lose the save";
}

// ---- the player's delayed activation

TEST(LoadPlayer, ActivatesThePlayerAfterAFifthOfASecond) {
    Device device;
    Scene scene("Level1", device.services());
    GameObject& player = scene.createObject("Player");
    player.setActive(false);
    // The loader sits on an object of its own, since the player it has to wake starts out
    // inactive.
    scene.createObject("Loader").addComponent<LoadPlayer>().Player = &player;
    scene.begin();
    int frames = 0;
    // The limit of 100 ends the loop if the player is never activated; the upper check below then
    // fails instead of the test hanging.
    while (!player.activeSelf() && frames < 100) {
        scene.frame(kFrame);
        ++frames;
    }
    // A fifth of a second at 0.02 per frame is 10 frames. Up to two more are allowed, as summed
    // float steps can fall just short of 0.2 and the count may begin a frame late.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
}

} // namespace
} // namespace grim::test
