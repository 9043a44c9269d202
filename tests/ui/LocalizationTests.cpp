// The interface language: the string table format, the device language, which table names are resources,
// the remembered choice across runs, keyed texts following a switch at once, and the shipped tables
// (every key of English in every language, every character in the font atlas).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/LevelWorld.h"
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
    std::vector<std::pair<std::string, std::string>> pairs; // exactly the table's
};

class StringTableFormat : public ::testing::TestWithParam<TableCase> {};

TEST_P(StringTableFormat, YieldsThePairs) {
    const StringTable table = parseStringTable(GetParam().text);
    EXPECT_EQ(table, StringTable(GetParam().pairs.begin(), GetParam().pairs.end()));
}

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

TEST(StringTable, ReportsRepeatedKeysAndShowsLineBreaks) {
    std::vector<std::string> repeated;
    parseStringTable("a=1\nb=2\na=3\nb=4\na=5\n", &repeated);
    EXPECT_EQ(repeated, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(shownText("one\\ntwo\\n"), "one\ntwo\n");
    EXPECT_EQ(shownText("C:\\\\nothing\\"), "C:\\\nothing\\") << "each backslash-n pair, nothing else";
}

// ---- the device language ----------------------------------------------------------------------------------

struct LocaleCase {
    const char *lcAll, *lcMessages, *lang;
    int code;
};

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
    TempDir dir{"grimlight-l10n"};
    MemoryLogger log;
    std::unique_ptr<ContentTexts> texts;

    Content() {
        std::filesystem::create_directories(dir / "localization");
        write("English", "title=Main menu\nplay=Play\nonlyEnglish=Only here\n");
        write("Russian", "title=Главное меню\r\nplay=Играть\r\n");
        write("French", "title=Menu principal\ntitle=Doublon\nplay=Jouer\n");
        texts = std::make_unique<ContentTexts>(dir.path(), log);
    }
    void write(const std::string& language, const std::string& text) {
        std::ofstream(dir / "localization" / (language + ".txt"), std::ios::binary) << text;
    }
};

TEST(ContentTextsNames, OnlyTheFiveLanguagesAreResources) {
    Content content;
    std::ofstream(content.dir / "localization" / "Klingon.txt") << "title=x\n";
    std::ofstream(content.dir / "secret.txt") << "title=x\n";
    EXPECT_TRUE(content.texts->text("localization/English"));
    for (const char* path : {"localization/Klingon", "localization/english", "localization/../secret",
                             "localization/", "localization/English/../../secret", "English", "",
                             "localization/German"}) // a known name whose file is missing
        EXPECT_FALSE(content.texts->text(path)) << path;
    EXPECT_FALSE(ContentTexts().text("localization/English")) << "the stand-in has no resources";
}

// A run of the game: its preferences from the file, the device language, and one scene of localized texts.
struct GameRun {
    PreferenceStore prefs;
    LocalizationStore store;
    std::unique_ptr<Scene> scene;
    Text* title = nullptr;
    Text* missing = nullptr;

    GameRun(Content& content, const std::filesystem::path& prefsFile, int device)
        : prefs(prefsFile, content.log) {
        content.texts->setDeviceLanguage(device);
        scene = std::make_unique<Scene>("Menu", SceneServices{.log = &content.log,
                                                              .prefs = &prefs,
                                                              .texts = content.texts.get(),
                                                              .localization = &store});
        title = &localized("Title", "title", "designed title");
        missing = &localized("Missing", "noSuchKey", "designed words");
        scene->frame(0.02f);
    }
    Text& localized(const std::string& name, const std::string& key, const std::string& designed) {
        GameObject& o = scene->createObject(name);
        Text& t = o.addComponent<Text>();
        t.text = designed;
        o.addComponent<Localize>().localizationKey = key;
        return t;
    }
};

TEST(LanguageRuns, FirstRunWithAnUnknownDeviceLanguageLoadsEnglishAndStoresTheDeviceCode) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 22);
    EXPECT_EQ(run.store.CurrentLanguage(), "English");
    EXPECT_EQ(run.title->text, "Main menu");
    EXPECT_EQ(run.prefs.GetInt(LocalizationStore::STR_LOCALIZATION_KEY, -1), 22);
    EXPECT_EQ(run.missing->text, "designed words");
    EXPECT_EQ(LocalizeBase::GetLocalizedString("noSuchKey", run.scene->services()), "");
}

TEST(LanguageRuns, ChoosingRussianIsRememberedForTheNextRun) {
    Content content;
    const auto file = content.dir / "prefs.json";
    {
        GameRun run(content, file, 10);
        LocalizeBase::SetCurrentLanguage(30, run.scene->services());
        EXPECT_EQ(run.title->text, "Главное меню") << "shown at once, without a frame";
        EXPECT_EQ(run.missing->text, "designed words");
        EXPECT_EQ(run.prefs.GetInt("local"), 30);
    }
    GameRun next(content, file, 14); // the device's language no longer matters once one was chosen
    EXPECT_EQ(next.store.CurrentLanguage(), "Russian");
    EXPECT_EQ(next.title->text, "Главное меню");
}

TEST(LanguageRuns, KeysALanguageLacksComeFromEnglishAndRepeatsAreLogged) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 14);
    EXPECT_EQ(run.title->text, "Menu principal") << "a repeated key keeps its first text";
    EXPECT_TRUE(content.log.contains("\"title\" more than once"));
    Text& english = run.localized("Extra", "onlyEnglish", "designed");
    run.scene->frame(0.02f);
    EXPECT_EQ(english.text, "Only here");
}

TEST(LanguageRuns, AStoredCodeWithoutATableFallsBackToEnglishAndAHiddenTextCatchesUp) {
    Content content;
    GameRun run(content, content.dir / "prefs.json", 30);
    run.title->gameObject().setActive(false);
    LocalizeBase::SetCurrentLanguage(15, run.scene->services()); // German has no file here
    EXPECT_EQ(run.store.CurrentLanguage(), "English");
    EXPECT_EQ(run.prefs.GetInt("local"), 15);
    run.title->gameObject().setActive(true);
    run.scene->frame(0.02f);
    EXPECT_EQ(run.title->text, "Main menu");
}

TEST(LanguageRuns, NoTableAtAllKeepsTheDesignedTexts) {
    Content content;
    std::filesystem::remove_all(content.dir / "localization");
    GameRun run(content, content.dir / "prefs.json", 30);
    EXPECT_EQ(run.title->text, "designed title");
    EXPECT_FALSE(run.store.tableFound());
    EXPECT_TRUE(content.log.contains("no string table"));
}

// ---- the shipped tables and menu --------------------------------------------------------------------------

StringTable shippedTable(const ContentTexts& texts, const std::string& language) {
    auto text = texts.text("localization/" + language);
    EXPECT_TRUE(text) << language;
    return text ? parseStringTable(*text) : StringTable{};
}

TEST(ShippedTables, EveryLanguageHasEveryKeyOfEnglishOnceAndTheFontHasEveryCharacter) {
    MemoryLogger log;
    const ContentTexts texts(GRIM_CONTENT_DIR, log);
    const StringTable english = shippedTable(texts, "English");
    ASSERT_FALSE(english.empty());
    const GlyphRanges glyphs = interfaceGlyphRanges(texts);
    for (const auto& language : knownLanguages()) {
        std::vector<std::string> repeated;
        const StringTable table =
            parseStringTable(*texts.text(std::string("localization/") + language.name), &repeated);
        EXPECT_TRUE(repeated.empty()) << language.name << " repeats " << repeated.front();
        for (const auto& [key, words] : english) {
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << language.name << " lacks " << key;
        }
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
    std::unique_ptr<LevelWorld> world;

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
    const auto keyed = world->scene().findComponents<Localize>(true);
    ASSERT_GE(keyed.size(), 30u) << "the buttons, level select and options page are keyed";
    const std::set<std::string> mustBeKeyed = {"MenuCanvas/Play/Label", "MenuCanvas/LevelSelect/Heading",
                                               "MenuCanvas/Options/Panel/Title",
                                               "MenuCanvas/Options/Panel/Back/Label"};
    std::set<std::string> seen;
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
        for (const Localize* l : keyed)
            EXPECT_EQ(l->gameObject().getComponent<Text>()->text, shownText(table.at(l->localizationKey)))
                << language << " " << l->localizationKey;
        EXPECT_EQ(choice->value->text, table.at("language.name"));
        EXPECT_EQ(prefs.GetInt("local"), *languageCode(language));
    }
}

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

} // namespace
} // namespace grim::test
