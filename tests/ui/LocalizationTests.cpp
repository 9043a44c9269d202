// The interface language: the string table format, the device language, which table names are resources,
// the remembered choice across runs, keyed texts following a switch at once, the shipped tables (every key
// of English in every language, every character in the font atlas, every word the game shows), and the
// words the code and the data show in the player's language.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/LevelWorld.h"
#include "items/Item.h"
#include "platform/DataAssetLibrary.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "progress/ItemDatabase.h"
#include "progress/SavedGameCaption.h"
#include "ui/FieldCount.h"
#include "ui/GameTexts.h"
#include "ui/WarningLine.h"
#include "menu/KeyBindingRow.h"
#include "weapons/WeaponIndex.h"
#include "world/ControllerDeath.h"
#include "world/ItemChest.h"
#include "world/Note.h"
#include "world/Terminal.h"
#include "world/key.h"
#include "menu/ControlsPage.h"
#include "menu/LanguageChoice.h"
#include "platform/ContentTexts.h"
#include "platform/GlyphRanges.h"
#include "platform/LocalizationStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "ui/Localize.h"

namespace grim::test {
namespace {

// ---- the table format -------------------------------------------------------------------------------------

struct TableCase {
    const char* what;
    std::string text;
    // Compared as a whole table, so an extra pair fails a case just as a missing one does.
    std::vector<std::pair<std::string, std::string>> pairs; // exactly the table's
};

class StringTableFormat : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTableFormat, YieldsThePairs) {
    const StringTable table = parseStringTable(GetParam().text);
    EXPECT_EQ(table, StringTable(GetParam().pairs.begin(), GetParam().pairs.end()));
}

// The first '=' or tab on a line separates key from value, and later ones belong to the value:
// "title=a\tb" keeps its tab. A line with neither gives no pair, whereas "blank=" gives a key with
// an empty text. A backslash followed by n stays as two characters here and becomes a line break
// only in shownText().
INSTANTIATE_TEST_SUITE_P(Lines, StringTableFormat,
                         ::testing::ValuesIn(std::vector<TableCase>{
                             {"EqualsInValue", "title=a=b\n", {{"title", "a=b"}}},
                             {"TabBeforeEquals", "title\ta=b\n", {{"title", "a=b"}}},
                             {"EqualsBeforeTab", "title=a\tb\n", {{"title", "a\tb"}}},
                             {"Trimmed", "  title \t  Main menu  \n", {{"title", "Main menu"}}},
                             {"NoSeparatorAndEmptyLines", "comment only\n\n\nkey=v\n", {{"key", "v"}}},
                             {"CrLf", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
                             {"LfCr", "a=1\n\rb=2\n\r", {{"a", "1"}, {"b", "2"}}},
                             {"LastLineWithoutEnd", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
                             {"LineBreakPairKeptRaw", "two=one\\ntwo\n", {{"two", "one\\ntwo"}}},
                             {"EmptyValue", "blank=\n", {{"blank", ""}}},
                             {"RepeatedKeyKeepsTheFirst", "a=first\na=second\n", {{"a", "first"}}},
                         }),
                         [](const auto& info) { return std::string(info.param.what); });

// Every repeat is reported in file order, not each key once: "a" is given three times and so is
// listed twice, with "b" between.
TEST(StringTable, ReportsRepeatedKeysAndShowsLineBreaks) {
    std::vector<std::string> repeated;
    parseStringTable("a=1\nb=2\na=3\nb=4\na=5\n", &repeated);
    EXPECT_EQ(repeated, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(shownText("one\\ntwo\\n"), "one\ntwo\n");
    // The input holds two backslashes before "nothing". The second one pairs with the n and
    // becomes the line break, so a doubled backslash is no escape, and the lone one at the end
    // stays.
    EXPECT_EQ(shownText("C:\\\\nothing\\"), "C:\\\nothing\\") << "each backslash-n pair, nothing else";
}

// ---- the device language ----------------------------------------------------------------------------------

struct LocaleCase {
    // In order of precedence: a later variable counts only when those before it are unset or
    // empty.
    const char *lcAll, *lcMessages, *lang;
    // The language numbers used throughout these tests: 10 English, 14 French, 15 German, 30
    // Russian, 34 Spanish.
    int code;
};

// Only the language part of the locale decides, in either letter case, so "ES_mx.utf8" is Spanish
// whatever its region and encoding. An empty variable is passed over like an unset one. Anything
// else yields English, including "russian", which is a word and not the code "ru".
TEST(DeviceLanguage, ComesFromTheFirstLocaleVariableSet) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 30},
        {nullptr, nullptr, "fr_FR@euro", 14},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", 15},
        {"es_ES", "de_DE", "ru_RU", 34},
        {"", nullptr, "ES_mx.utf8", 34},
        {nullptr, nullptr, "en_GB.UTF-8", 10},
        {nullptr, nullptr, "ja_JP.UTF-8", 10},
        {nullptr, nullptr, "C", 10},
        {nullptr, nullptr, "POSIX", 10},
        {nullptr, nullptr, nullptr, 10},
        {nullptr, nullptr, "russian", 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deviceLanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.code)
            << (c.lang ? c.lang : "(unset)");
}

// ---- a content folder of its own --------------------------------------------------------------------------

struct Content {
    // The member order matters: members are destroyed in reverse, so texts goes before the log it
    // was given, and the folder goes last.
    TempDir dir{"grimlight-l10n"};
    MemoryLogger log;
    std::unique_ptr<ContentTexts> texts;

    // The tables differ on purpose, and the tests below lean on it: only English has
    // "onlyEnglish", Russian uses CR LF line ends, French repeats "title", and German and Spanish
    // have no file.
    Content() {
        std::filesystem::create_directories(dir / "localization");
        write("English", "title=Main menu\nplay=Play\nonlyEnglish=Only here\n");
        write("Russian", "title=Главное меню\r\nplay=Играть\r\n");
        write("French", "title=Menu principal\ntitle=Doublon\nplay=Jouer\n");
        texts = std::make_unique<ContentTexts>(dir.path(), log);
    }
    void write(const std::string& language, const std::string& text) {
        // Binary mode keeps the line ends as written; in text mode some platforms would turn each
        // "\n" into "\r\n" and change what the parser is given.
        std::ofstream(dir / "localization" / (language + ".txt"), std::ios::binary) << text;
    }
};

TEST(ContentTextsNames, OnlyTheFiveLanguagesAreResources) {
    Content content;
    // Both extra files really exist, so a refusal below comes from the name check and not from a
    // missing file.
    std::ofstream(content.dir / "localization" / "Klingon.txt") << "title=x\n";
    std::ofstream(content.dir / "secret.txt") << "title=x\n";
    EXPECT_TRUE(content.texts->text("localization/English"));
    // The paths with ".." would reach secret.txt, one folder up, if they were simply joined to the
    // content folder. The lower-case "english" shows that names must match exactly, even where the
    // file system ignores case.
    for (const char* path : {"localization/Klingon", "localization/english", "localization/../secret",
                             "localization/", "localization/English/../../secret", "English", "",
                             "localization/German"}) // a known name whose file is missing
        EXPECT_FALSE(content.texts->text(path)) << path;
    EXPECT_FALSE(ContentTexts().text("localization/English")) << "the stand-in has no resources";
}

// A run of the game: its preferences from the file, the device language, and one scene of localized texts.
struct GameRun {
    // The scene holds on to the preferences and the store, so both are declared before it and
    // outlive it.
    PreferenceStore prefs;
    LocalizationStore store;
    std::unique_ptr<Scene> scene;
    Text* title = nullptr;
    Text* missing = nullptr;

    GameRun(Content& content, const std::filesystem::path& prefsFile, int device)
        : prefs(prefsFile, content.log) {
        // Comes before any Localize exists, so that the first choice of language already sees this
        // device.
        content.texts->setDeviceLanguage(device);
        scene = std::make_unique<Scene>("Menu", SceneServices{.log = &content.log,
                                                              .prefs = &prefs,
                                                              .texts = content.texts.get(),
                                                              .localization = &store});
        title = &localized("Title", "title", "designed title");
        missing = &localized("Missing", "noSuchKey", "designed words");
        // The texts are filled by this frame; until then they still hold their designed words.
        scene->frame(0.02f);
    }
    // The designed words go in before the Localize, because they are what must remain when no
    // table has the key. A text added after the constructor needs another frame before it shows
    // its translation.
    Text& localized(const std::string& name, const std::string& key, const std::string& designed) {
        GameObject& o = scene->createObject(name);
        Text& t = o.addComponent<Text>();
        t.text = designed;
        o.addComponent<Localize>().localizationKey = key;
        return t;
    }
};

// Code 22 has no table here. The words come from English, yet the preference keeps 22 and not 10,
// so what is stored and what is shown can differ.
TEST(LanguageRuns, FirstRunWithAnUnknownDeviceLanguageLoadsEnglishAndStoresTheDeviceCode) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 22);
    EXPECT_EQ(run.store.CurrentLanguage(), "English");
    EXPECT_EQ(run.title->text, "Main menu");
    // The fallback of -1 would show through if nothing had been stored.
    EXPECT_EQ(run.prefs.GetInt(LocalizationStore::STR_LOCALIZATION_KEY, -1), 22);
    EXPECT_EQ(run.missing->text, "designed words");
    // The direct lookup answers an unknown key with an empty string, while the component above
    // treats the same miss as a reason to leave its text alone.
    EXPECT_EQ(LocalizeBase::GetLocalizedString("noSuchKey", run.scene->services()), "");
}

TEST(LanguageRuns, ChoosingRussianIsRememberedForTheNextRun) {
    Content content;
    const auto file = content.dir / "prefs.json";
    {
        // The inner scope ends this run, preferences included, before the second run opens the
        // same file.
        GameRun run(content, file, 10);
        LocalizeBase::SetCurrentLanguage(30, run.scene->services());
        EXPECT_EQ(run.title->text, "Главное меню") << "shown at once, without a frame";
        EXPECT_EQ(run.missing->text, "designed words");
        // "local" is the preference entry that holds the chosen code.
        EXPECT_EQ(run.prefs.GetInt("local"), 30);
    }
    // Device 14 would mean French, so a Russian title can only come from the stored 30.
    GameRun next(content, file, 14); // the device's language no longer matters once one was chosen
    EXPECT_EQ(next.store.CurrentLanguage(), "Russian");
    EXPECT_EQ(next.title->text, "Главное меню");
}

TEST(LanguageRuns, KeysALanguageLacksComeFromEnglishAndRepeatsAreLogged) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 14);
    EXPECT_EQ(run.title->text, "Menu principal") << "a repeated key keeps its first text";
    EXPECT_TRUE(content.log.contains("\"title\" more than once"));
    // French has no such key, so this text has to come from the English table rather than stay as
    // designed.
    Text& english = run.localized("Extra", "onlyEnglish", "designed");
    run.scene->frame(0.02f);
    EXPECT_EQ(english.text, "Only here");
}

TEST(LanguageRuns, AStoredCodeWithoutATableFallsBackToEnglishAndAHiddenTextCatchesUp) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 30);
    // Hidden while the language changes, so the title misses the switch and still holds the
    // Russian words of the first frame.
    run.title->gameObject().setActive(false);
    LocalizeBase::SetCurrentLanguage(15, run.scene->services()); // German has no file here
    EXPECT_EQ(run.store.CurrentLanguage(), "English");
    // The player's choice of 15 is kept although English is what gets shown.
    EXPECT_EQ(run.prefs.GetInt("local"), 15);
    // Becoming active again and running one frame has to be enough to pick up the current
    // language, without another switch.
    run.title->gameObject().setActive(true);
    run.scene->frame(0.02f);
    EXPECT_EQ(run.title->text, "Main menu");
}

TEST(LanguageRuns, NoTableAtAllKeepsTheDesignedTexts) {
    Content content;
    // Removed after ContentTexts was constructed, so the test also relies on the tables being read
    // when they are asked for and not up front.
    std::filesystem::remove_all(content.dir / "localization");
    GameRun run(content, content.dir / "prefs.json", 30);
    EXPECT_EQ(run.title->text, "designed title");
    EXPECT_FALSE(run.store.tableFound());
    EXPECT_TRUE(content.log.contains("no string table"));
}

// ---- the shipped tables and menu --------------------------------------------------------------------------

StringTable shippedTable(const ContentTexts& texts, const std::string& language) {
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing table is
    // recorded as a failure and an empty one is returned. A caller that then uses at() gets an
    // exception instead of a wrong word.
    auto text = texts.text("localization/" + language);
    EXPECT_TRUE(text) << language;
    return text ? parseStringTable(*text) : StringTable{};
}

TEST(ShippedTables, EveryLanguageHasEveryKeyOfEnglishOnceAndTheFontHasEveryCharacter) {
    MemoryLogger log;
    const ContentTexts texts(GRIM_CONTENT_DIR, log);
    const StringTable english = shippedTable(texts, "English");
    // Without this stop, an empty English table would give the key loop below nothing to check,
    // and it would pass.
    ASSERT_FALSE(english.empty());
    const GlyphRanges glyphs = interfaceGlyphRanges(texts);
    for (const auto& language : knownLanguages()) {
        std::vector<std::string> repeated;
        const StringTable table =
            parseStringTable(*texts.text(std::string("localization/") + language.name), &repeated);
        // GoogleTest evaluates the streamed message only on failure, so front() is never called on
        // an empty list.
        EXPECT_TRUE(repeated.empty()) << language.name << " repeats " << repeated.front();
        for (const auto& [key, words] : english) {
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << language.name << " lacks " << key;
        }
        // Walks the whole file rather than the parsed values, so keys and ignored lines must be
        // covered by the font too. Characters below 0x20 are skipped, since tabs and line ends
        // have no glyph.
        for (char32_t c : codePoints(*texts.text(std::string("localization/") + language.name)))
            if (c >= 0x20)
                EXPECT_TRUE(glyphCovered(glyphs, c)) << language.name << " U+" << std::hex << unsigned(c);
    }
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(GRIM_CONTENT_DIR) / "fonts" / "DejaVuSans.ttf"));
}

class ShippedMenu : public ::testing::Test {
  protected:
    MemoryLogger log;
    PreferenceStore prefs;
    ContentTexts texts{GRIM_CONTENT_DIR, log};
    LocalizationStore store;
    // Declared last, and so destroyed first: the scene was handed pointers to the log,
    // preferences, texts and store above.
    std::unique_ptr<LevelWorld> world;

    // Loads the shipped menu and runs one frame, so every test starts from a menu whose texts are
    // already filled in.
    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(
            std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "MainMenu.json", "MainMenu",
            SceneServices{.log = &log, .prefs = &prefs, .texts = &texts, .localization = &store}, 1, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        world->scene().frame(0.02f);
    }
};

TEST_F(ShippedMenu, EachLanguageSwitchesEveryKeyedTextAtOnce) {
    // Passing true also finds components on inactive objects, which the menu pages are until they
    // are opened.
    const auto keyed = world->scene().findComponents<Localize>(true);
    ASSERT_GE(keyed.size(), 30u) << "the buttons, level select and options page are keyed";
    const std::set<std::string> mustBeKeyed = {"MenuCanvas/Play/Label", "MenuCanvas/LevelSelect/Heading",
                                               "MenuCanvas/Options/Panel/Title",
                                               "MenuCanvas/Options/Panel/Back/Label"};
    std::set<std::string> seen;
    // Rebuilds each object's path by walking up its parents, because a bare name such as "Label"
    // occurs under more than one button.
    for (const Localize* l : keyed) {
        std::string path = l->gameObject().name;
        for (const GameObject* p = l->gameObject().parent(); p; p = p->parent())
            path = p->name + "/" + path;
        seen.insert(path);
    }
    for (const auto& path : mustBeKeyed)
        EXPECT_TRUE(seen.count(path)) << path << " is not keyed";

    // The pages are shown, so that every keyed text listens (a page shown later catches up by itself).
    for (const char* page : {"MenuCanvas/LevelSelect", "MenuCanvas/Options"})
        world->scene().findPath(page)->setActive(true);
    world->scene().frame(0.02f);
    auto* choice = world->scene().findComponent<LanguageChoice>(true);
    ASSERT_TRUE(choice);
    for (const char* language : {"Russian", "French", "German", "Spanish", "English"}) {
        LocalizeBase::SetCurrentLanguage(*languageCode(language), world->scene().services());
        const StringTable table = shippedTable(texts, language);
        // Read straight after the switch with no frame between, so the new words must be set by
        // the switch itself. Texts that are still hidden are left out, as they catch up only once
        // shown.
        for (const Localize* l : keyed)
            if (l->isActiveAndEnabled())
                EXPECT_EQ(l->gameObject().getComponent<Text>()->text, shownText(table.at(l->localizationKey)))
                    << language << " " << l->localizationKey;
        // The row names each language in its own table's words, so the value changes together with
        // everything else.
        EXPECT_EQ(choice->value->text, table.at("language.name"));
        EXPECT_EQ(prefs.GetInt("local"), *languageCode(language));
    }
    // A page never shown yet (the controls page) says the current language once it opens.
    LocalizeBase::SetCurrentLanguage(*languageCode("German"), world->scene().services());
    const StringTable german = shippedTable(texts, "German");
    ControlsPage* controls = world->scene().findComponent<ControlsPage>(true);
    ASSERT_TRUE(controls);
    // An object counts as active only if all its ancestors are, so the whole chain up to the root
    // is switched on.
    for (GameObject* o = &controls->gameObject(); o; o = o->parent())
        o->setActive(true);
    world->scene().frame(0.02f);
    // Counted so that the loop cannot pass by finding nothing to compare.
    std::size_t caughtUp = 0;
    for (const Localize* l : world->scene().findComponents<Localize>(false)) {
        EXPECT_EQ(l->gameObject().getComponent<Text>()->text, shownText(german.at(l->localizationKey)))
            << l->localizationKey;
        ++caughtUp;
    }
    EXPECT_GE(caughtUp, 20u) << "the controls page is shown";
}

// Starting from English, five steps forward visit each language once and return to English. One
// step back from there wraps to Spanish, the last in the order, and stores its code 34.
TEST_F(ShippedMenu, TheLanguageRowStepsThroughTheLanguagesAndWrapsAround) {
    auto* choice = world->scene().findComponent<LanguageChoice>(true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(store.CurrentLanguage(), "English");
    const char* forward[] = {"French", "German", "Russian", "Spanish", "English"};
    for (const char* language : forward) {
        choice->Next();
        EXPECT_EQ(store.CurrentLanguage(), language);
    }
    choice->Previous();
    EXPECT_EQ(store.CurrentLanguage(), "Spanish");
    EXPECT_EQ(prefs.GetInt("local"), 34);
}

// ---- the words the code and the data show -----------------------------------------------------------------

TEST(GameWords, PlacesAreFilledInOrderAndAPlaceWithoutAnArgumentStays) {
    EXPECT_EQ(filledIn("Take {0}", {"red key"}), "Take red key");
    // The number picks the argument, so places may be reordered or repeated as a translation's
    // grammar needs.
    EXPECT_EQ(filledIn("{1} {0} {1}", {"a", "b"}), "b a b");
    EXPECT_EQ(filledIn("Locked: needs {0}", {}), "Locked: needs {0}");
    // Only a complete number in braces is a place; a letter, an empty pair and an unclosed brace
    // stay as they are.
    EXPECT_EQ(filledIn("{x} {} {9", {"a"}), "{x} {} {9");
    // A Wording made without services speaks the English built into the code, so it needs no
    // table.
    EXPECT_EQ(Wording()(texts::lockedNeeds, {"red key"}), "Locked: needs red key");
    // Words without a known key come back unchanged, including the spaces around them.
    EXPECT_EQ(Wording().words("  Flares "), "  Flares ");
}

// The code carries its own English next to each key, and this test keeps it equal to the shipped
// English table. Changing a text in one place without the other fails here.
TEST(GameWords, EnglishGivesEveryCodeTextItsOwnWords) {
    MemoryLogger log;
    const ContentTexts texts(GRIM_CONTENT_DIR, log);
    const StringTable english = shippedTable(texts, "English");
    std::set<std::string> keys;
    for (const GameText& t : texts::all()) {
        // insert() returns false in second when the key is already in the set.
        EXPECT_TRUE(keys.insert(std::string(t.key)).second) << t.key << " is given twice";
        auto it = english.find(std::string(t.key));
        // Fatal, because the next line dereferences the iterator.
        ASSERT_TRUE(it != english.end()) << "English lacks " << t.key;
        // The table holds line breaks as a backslash and an n, so its text is converted before it
        // is compared with the code's.
        EXPECT_EQ(shownText(it->second), t.english) << t.key;
    }
}

// One run of the game's language over a shipped scene loaded with everything its texts need.
struct WordedScene {
    // Static, so it is ready before the member initializers below build their paths from it.
    static inline const std::filesystem::path kContent = GRIM_CONTENT_DIR;
    MemoryLogger log;
    PreferenceStore prefs;
    ContentTexts texts{kContent, log};
    LocalizationStore store;
    TemplateLibrary templates{kContent / "templates", log};
    AnimatorLibrary animators{kContent / "animators"};
    DataAssetLibrary assets{kContent};
    // Last for the same reason as in the menu fixture: the libraries and stores above must outlive
    // the scene that uses them.
    std::unique_ptr<LevelWorld> world;

    // The language is set and marked as set before the scene loads, so that the first frame
    // already shows it. The ASSERT inside only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void load(const std::string& scene, const char* language) {
        store.setCurrentLanguage(language, texts, log);
        store.markLanguageSet();
        std::vector<std::string> errors;
        world = LevelWorld::load(kContent / "scenes" / (scene + ".json"), scene,
                                 SceneServices{.log = &log,
                                               .prefs = &prefs,
                                               .templates = &templates,
                                               .animators = &animators,
                                               .assets = &assets,
                                               .texts = &texts,
                                               .localization = &store},
                                 5, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        world->scene().frame(0.02f);
    }
    Scene& scene() { return world->scene(); }
};

// Bytes from 0x80 up count as letters, which takes in UTF-8 text outside ASCII; a string such as
// "12 / 30" has none and needs no translation. The unsigned char parameter matters, since
// isalpha() is undefined for negative values.
bool hasLetters(const std::string& words) {
    return std::any_of(words.begin(), words.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

class ShippedSceneWords : public ::testing::TestWithParam<const char*> {};

// Every word a player can read in the scene (its texts, notes, captions, names, counters, terminal and
// key-binding words, the items it can hand out) is an English text of some key, so each language can say it.
TEST_P(ShippedSceneWords, EveryShownWordHasAKey) {
    WordedScene run;
    ASSERT_NO_FATAL_FAILURE(run.load(GetParam(), "English"));
    std::vector<std::string> words;
    // Trims spaces and line breaks at both ends and drops what holds no letters, so the prefix
    // "Flares " is looked up as "Flares".
    auto add = [&](const std::string& w) {
        const auto first = w.find_first_not_of(" \n"), last = w.find_last_not_of(" \n");
        if (first != std::string::npos && hasLetters(w)) words.push_back(w.substr(first, last - first + 1));
    };
    Scene& scene = run.scene();
    std::set<const Text*> counters; // a counter's text is its prefix (checked below) and a number
    // Collected first, so that the text loop can skip them: a whole text like "Flares 3" would
    // match no key.
    for (const FieldCount* f : scene.findComponents<FieldCount>(true)) counters.insert(f->text.get());
    // Texts with a Localize are left out because their words come from the table by key, not from
    // what the scene file says.
    for (const Text* t : scene.findComponents<Text>(true))
        if (!t->getComponent<Localize>() && !counters.count(t)) add(t->text);
    for (const Note* n : scene.findComponents<Note>(true)) add(n->textNote);
    for (const ItemChest* c : scene.findComponents<ItemChest>(true)) add(c->caption);
    for (const key* k : scene.findComponents<key>(true)) add(k->keyName);
    for (const WeaponIndex* w : scene.findComponents<WeaponIndex>(true)) add(w->title);
    for (const FieldCount* f : scene.findComponents<FieldCount>(true)) add(f->prefix);
    for (const Terminal* t : scene.findComponents<Terminal>(true))
        for (const std::string* w : {&t->textNull, &t->textErro, &t->textAccept, &t->LevelN}) add(*w);
    for (const ControllerDeath* d : scene.findComponents<ControllerDeath>(true)) add(d->LevelN);
    for (const KeyBindingRow* r : scene.findComponents<KeyBindingRow>(true)) add(r->action);
    // The items are the same for every scene, since any of them may be handed out; if the database
    // does not load, its names are simply not added.
    if (auto items = run.assets.get<ItemDatabase>("items/database", run.log))
        for (const ItemPtr& item : items->items) add(item->ItemName);
    // The reverse lookup, from English words to a key, is how scene data gets translated, so a
    // phrase it does not find would stay English in every language.
    for (const std::string& w : words)
        EXPECT_TRUE(run.store.keyOfEnglish(w)) << GetParam() << ": no key says \"" << w << "\"";
    // Guards against a scan that found next to nothing and so proved nothing.
    EXPECT_GT(words.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSceneWords, ::testing::Values("MainMenu", "Level1", "Level2", "Level3", "Level4",
                                                                "Level5", "Level6", "Level7", "Level8", "Level9",
                                                                "Level10", "Sandbox"));

// Level1 in German: the heads-up display's keyed texts, a warning, an item's name and description, a key's
// name inside a composed prompt, a note, and a counter that follows a switch to French at once.
TEST(LevelInAnotherLanguage, ShowsTheTablesWordsAndFollowsASwitch) {
    WordedScene run;
    ASSERT_NO_FATAL_FAILURE(run.load("Level1", "German"));
    const StringTable german = shippedTable(run.texts, "German");
    // at() throws on a key that German lacks, so a gap in the table ends the test instead of
    // comparing with an empty text.
    const auto said = [&](const std::string& key) { return shownText(german.at(key)); };
    const SceneServices& services = run.scene().services();
    const Wording say(services);

    for (const Localize* l : run.scene().findComponents<Localize>(false))
        EXPECT_EQ(l->gameObject().getComponent<Text>()->text, said(l->localizationKey)) << l->localizationKey;
    // The code passes the English sentence, and the wording finds its key and then the German
    // text.
    EXPECT_EQ(say.words("Inventory is full"), said("warning.inventoryFull"));
    // Two steps: the key's name is translated first, then put into the translated pattern. Passing
    // plain "red key" would leave an English name inside a German sentence.
    EXPECT_EQ(say(texts::lockedNeeds, {say.words("red key")}),
              filledIn(said("prompt.lockedNeeds"), {said("key.redKey")}));
    auto medkit = run.assets.get<Item>("items/medkit", run.log);
    ASSERT_TRUE(medkit);
    EXPECT_EQ(say.words(medkit->ItemName), said("item.medkit"));
    // The description without a wording is the English one, so the two must differ in German.
    EXPECT_NE(medkit->GetDescription(say), medkit->GetDescription());
    const Note* note = run.scene().findComponent<Note>(true);
    ASSERT_TRUE(note);
    // The note's text is matched by its English words, so the expected key is found through the
    // same store.
    EXPECT_EQ(say.words(note->textNote), shownText(german.at(*run.store.keyOfEnglish(note->textNote))));

    Text& line = run.scene().createObject("Warning").addComponent<Text>();
    // The new Text belongs to the running scene, which is how the warning is expected to come out
    // in German.
    WarningLine::show(line, "No coins");
    EXPECT_EQ(line.text, said("warning.noCoins"));

    // Searched by the English prefix, because the data keeps its original words and only the
    // displayed text is translated.
    FieldCount* flares = nullptr;
    for (FieldCount* f : run.scene().findComponents<FieldCount>(false))
        if (f->prefix == "Flares " && f->text) flares = f;
    ASSERT_TRUE(flares);
    // rfind() with position 0 can match only at the start, which makes this a "begins with" test;
    // the number after the prefix is left open.
    EXPECT_EQ(flares->text->text.rfind(said("hud.flares") + " ", 0), 0u) << flares->text->text;
    // Switched in the store directly rather than through LocalizeBase, so the counter has one
    // frame to rebuild its text.
    run.store.setCurrentLanguage("French", run.texts, run.log);
    run.scene().frame(0.02f);
    const std::string french = shownText(shippedTable(run.texts, "French").at("hud.flares"));
    EXPECT_EQ(flares->text->text.rfind(french + " ", 0), 0u) << flares->text->text;
}

TEST(LevelInAnotherLanguage, TheContinueCaptionIsSaidInTheLanguage) {
    MemoryLogger log;
    ContentTexts texts(GRIM_CONTENT_DIR, log);
    LocalizationStore store;
    store.setCurrentLanguage("Russian", texts, log);
    const StringTable russian = shippedTable(texts, "Russian");
    PreferenceStore prefs;
    const SceneServices services{.log = &log, .prefs = &prefs, .texts = &texts, .localization = &store};
    std::tm saved{}, now{};
    // tm_year counts from 1900 and tm_mon from 0, so these are 3 March and 1 June 2026. Both dates
    // share a year, and the expected caption names none.
    saved.tm_year = now.tm_year = 126;
    saved.tm_mon = 2;
    saved.tm_mday = 3;
    now.tm_mon = 5;
    now.tm_mday = 1;
    saved.tm_hour = 9;
    saved.tm_min = 5;
    // The month keys count from 1, unlike tm_mon: a value of 2 becomes "month.3". The day is
    // filled in first and then goes into the caption as one piece, so each language can order day
    // and month its own way.
    const std::string day = filledIn(shownText(russian.at("save.dayOfMonth")), {"3", shownText(russian.at("month.3"))});
    EXPECT_EQ(savedGameCaption("Level1", saved, now, Wording(services)),
              filledIn(shownText(russian.at("save.caption")), {"Level1", day, "09:05"}));
    // Without a wording the caption is English, with hour and minute padded to two digits: 9 and 5
    // give 09:05.
    EXPECT_EQ(savedGameCaption("Level1", saved, now), "Level1 - saved 3 Mar at 09:05");
}

} // namespace
} // namespace grim::test
