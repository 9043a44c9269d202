// Item definitions, effects and recipes as content files: everything shipped loads, a damaged file is
// refused with one clear line, a level naming a missing or broken item does not load, and what a
// container is handed (GetCopy) is a copy or the shared definition by kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/LevelWorld.h"
#include "items/CraftingRecipe.h"
#include "items/EquippableItem.h"
#include "items/FlareItem.h"
#include "items/PatronItem.h"
#include "items/UsableItem.h"
#include "platform/DataAssetLibrary.h"
#include "platform/Templates.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

namespace fs = std::filesystem;
// The folder is fixed at compile time by GRIM_CONTENT_DIR. Tests that use it read the real
// content, while the others write their own files to a TempDir, so editing content can only break
// the former.
const fs::path kContent = GRIM_CONTENT_DIR;

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary, so it is closed and its text is on disk by the end of the statement, before a library
// reads the file.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Walks the folder recursively, so effects in subfolders are found along with the items. An id is
// the path relative to the content root with the extension dropped: items/effects/heal.json gives
// "items/effects/heal". The order is whatever the directory iterator yields, so callers must not
// rely on it.
std::vector<std::string> idsUnder(const std::string& folder) {
    std::vector<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
        if (entry.path().extension() == ".json")
            ids.push_back(fs::relative(entry.path(), kContent).replace_extension().string());
    return ids;
}

TEST(ShippedItems, EveryItemEffectAndRecipeLoads) {
    DataAssetLibrary library(kContent);
    MemoryLogger log;
    TemplateLibrary templates(kContent / "templates", log);
    std::vector<std::string> ids = idsUnder("items");
    const std::vector<std::string> recipes = idsUnder("recipes");
    // The minimum counts keep the loop below from passing on an empty or half-found folder. Adding
    // content needs no change here, but dropping below 34 assets under items or 3 recipes does.
    ASSERT_GE(ids.size(), 34u);
    ASSERT_GE(recipes.size(), 3u);
    ids.insert(ids.end(), recipes.begin(), recipes.end());
    for (const std::string& id : ids) {
        std::vector<std::string> errors;
        ASSERT_TRUE(library.load(id, errors)) << id << ": " << ::testing::PrintToString(errors);
        // Effects and recipes are not Items, so the cast gives null and they are done once they
        // have loaded. The checks after this line concern items alone.
        auto item = std::dynamic_pointer_cast<Item>(library.get(id, log));
        if (!item) continue;
        // The file name is the item's identity, its icon is named after it, its pick-up exists.
        EXPECT_EQ("items/" + item->ID(), id);
        // For "items/shotgun" the two checks ask for the id "shotgun" and the icon
        // "textures/icon_shotgun". Renaming an item's file therefore means changing its id and its
        // icon too.
        EXPECT_EQ(item->Icon.id, "textures/icon_" + item->ID());
        AssetRef pickup;
        // The pick-up reference sits in a different class for each kind and is called PatronBox in
        // the last one, so each kind is tried in turn. An item of none of these kinds leaves
        // pickup empty.
        if (auto* e = dynamic_cast<EquippableItem*>(item.get())) pickup = e->Chest;
        if (auto* u = dynamic_cast<UsableItem*>(item.get())) pickup = u->Chest;
        if (auto* f = dynamic_cast<FlareItem*>(item.get())) pickup = f->Chest;
        if (auto* p = dynamic_cast<PatronItem*>(item.get())) pickup = p->PatronBox;
        // An empty reference is accepted, since an item need not have a pick-up. One that is
        // filled in must name a template that can be found.
        if (!pickup.empty()) {
            EXPECT_NE(templates.get(pickup.id), nullptr) << id << ": " << pickup.id;
        }
    }
}

TEST(ShippedItems, WeaponSlotsFollowTheSlotTable) {
    DataAssetLibrary library(kContent);
    NullLogger log;
    // Slot 13 is absent from this table because it belongs to the flare gun, which is checked
    // after the loop through its own class. A weapon moved to another slot has to be changed both
    // here and in its content file.
    const std::map<std::string, int> slots = {
        {"axe", 1},           {"shotgun", 2},       {"scoped_rifle", 3},  {"pistol", 4},
        {"revolver", 5},      {"double_barrel", 6}, {"smg", 7},           {"carbine", 8},
        {"hunting_rifle", 9}, {"battle_rifle", 10}, {"pump_shotgun", 11}, {"machine_pistol", 12},
        {"assault_rifle", 14}};
    for (const auto& [id, slot] : slots) {
        // No load call comes first: get loads the asset on demand, and gives null if it cannot or
        // if the asset is of another class.
        auto weapon = library.get<EquippableItem>("items/" + id, log);
        ASSERT_TRUE(weapon) << id;
        EXPECT_EQ(weapon->i, slot) << id;
        // The table does not say which of the two weapon places an item takes, so either one
        // passes.
        EXPECT_TRUE(weapon->EquipmentType == EquipmentType::Weapon1 ||
                    weapon->EquipmentType == EquipmentType::Weapon2);
    }
    auto flare = library.get<FlareItem>("items/flare_gun", log);
    ASSERT_TRUE(flare);
    EXPECT_EQ(flare->i, 13);
}

// One row of the table: the files to write, the id to load and the first error expected. An empty
// error means that the text is checked just for its opening, the file or the quoted id.
struct BrokenCase {
    // Becomes part of the GoogleTest test name, so it must be unique in the table and made of
    // letters and digits, without spaces or dashes.
    const char* name;
    std::map<std::string, std::string> files; // id -> file text
    // An asset id without ".json", not a path. It need not appear in files: "missingFile" writes
    // nothing at all and asks for "items/nothing".
    const char* load;
    const char* error; // the one line that says why
};

class BrokenAssets : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssets, AreRefusedWithFileKindAndField) {
    // Each case has a folder and a library of its own, so many rows can reuse "items/a" without
    // seeing each other's files or remembered failures.
    TempDir dir;
    for (const auto& [id, text] : GetParam().files)
        writeFile(dir / (id + ".json"), text);
    DataAssetLibrary library(dir.path());
    std::vector<std::string> errors;
    EXPECT_FALSE(library.load(GetParam().load, errors));
    // Has to stop the test here, because calling front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    const std::string expected = GetParam().error;
    if (expected.empty()) // wording checked below: it names the file, or the id when there is no file
        EXPECT_TRUE(errors.front().starts_with(std::string(GetParam().load) + ".json: ") ||
                    errors.front().starts_with("\"" + std::string(GetParam().load) + "\""))
            << errors.front();
    else
        EXPECT_EQ(errors.front(), expected);
    MemoryLogger log;
    // The log is created after load has failed, so what it holds comes from get. That call must
    // give null and log the same line that load put into errors.
    EXPECT_EQ(library.get(GetParam().load, log), nullptr);
    EXPECT_TRUE(log.contains(errors.front()));
    // The second get must fail silently. With one error, the log holds one line after both calls;
    // a library that reported the failure on each request would leave two and fail the size check.
    EXPECT_EQ(library.get(GetParam().load, log), nullptr);
    EXPECT_EQ(log.lines.size(), errors.size()) << "said once";
}

// A valid plain item shared by several tests. The rows below need it as a good neighbour of a bad
// reference, and AddedAssets checks its stack limit of 20, so a change here reaches both.
const std::string kCloth = R"({"kind": "Item", "id": "cloth", "MaximumStacks": 20})";

// Rows with several files check that the message points at the right place. In "missingEffect" the
// first effect is good and the second is absent, so the error must say Effects[1]. In
// "brokenEffect" the medkit's line must carry the effect's own error after it. "loop" is a recipe
// that yields itself, which must end in an error rather than in endless loading. The lambda at the
// end turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAssets,
    ::testing::Values(
        BrokenCase{"badJson", {{"items/a", "{\"kind\": "}}, "items/a", ""},
        BrokenCase{"notAnObject",
                   {{"items/a", "[1]"}},
                   "items/a",
                   "items/a.json: an asset file must be an object with a \"kind\", got an array"},
        BrokenCase{"noKind", {{"items/a", "{\"id\": \"a\"}"}}, "items/a", ""},
        BrokenCase{"unknownKind", {{"items/a", "{\"kind\": \"Sword\"}"}}, "items/a", ""},
        BrokenCase{"abstractKind",
                   {{"items/a", "{\"kind\": \"UsableItemEffect\"}"}},
                   "items/a",
                   "items/a.json: kind \"UsableItemEffect\" cannot be made on its own (it is the common base "
                   "of other kinds)"},
        BrokenCase{"unknownField",
                   {{"items/a", R"({"kind": "Item", "id": "a", "Weight": 3})"}},
                   "items/a",
                   "items/a.json: Item: unknown field \"Weight\""},
        BrokenCase{"wrongType",
                   {{"items/a", R"({"kind": "PatronItem", "id": "a", "patron": "many"})"}},
                   "items/a",
                   "items/a.json: PatronItem.patron: expected an integer, got \"many\""},
        BrokenCase{"badEnum",
                   {{"items/a", R"({"kind": "EquippableItem", "id": "a", "EquipmentType": "Hat"})"}},
                   "items/a",
                   ""},
        BrokenCase{"noId",
                   {{"items/a", R"({"kind": "Item", "ItemName": "A"})"}},
                   "items/a",
                   "items/a.json: Item.id: an item needs an id"},
        BrokenCase{
            "missingEffect",
            {{"items/medkit",
              R"({"kind": "UsableItem", "id": "medkit", "Effects": ["items/effects/heal", "items/effects/nope"]})"},
             {"items/effects/heal", R"({"kind": "HealItemEffect", "HealAmount": 50})"}},
            "items/medkit",
            "items/medkit.json: UsableItem.Effects[1]: no asset \"items/effects/nope\""},
        BrokenCase{
            "effectOfAnotherKind",
            {{"items/medkit", R"({"kind": "UsableItem", "id": "medkit", "Effects": ["items/cloth"]})"},
             {"items/cloth", kCloth}},
            "items/medkit",
            "items/medkit.json: UsableItem.Effects[0]: \"items/cloth\" is a Item, not a UsableItemEffect"},
        BrokenCase{"weaponEffectListed",
                   {{"items/rifle_kit",
                     R"({"kind": "UsableItem", "id": "rifle_kit", "Effects": ["items/effects/rounds"]})"},
                    {"items/effects/rounds", R"({"kind": "WeaponItemEffect", "Patron": 30})"}},
                   "items/rifle_kit",
                   "items/rifle_kit.json: UsableItem.Effects[0]: \"items/effects/rounds\" is a "
                   "WeaponItemEffect, which does nothing when used"},
        BrokenCase{
            "brokenEffect",
            {{"items/medkit", R"({"kind": "UsableItem", "id": "medkit", "Effects": ["items/effects/heal"]})"},
             {"items/effects/heal", R"({"kind": "HealItemEffect", "HealAmount": 0.5})"}},
            "items/medkit",
            "items/medkit.json: UsableItem.Effects[0]: \"items/effects/heal\" does not load: "
            "items/effects/heal.json: "
            "HealItemEffect.HealAmount: expected an integer, got 0.5"},
        BrokenCase{
            "recipeMissingItem",
            {{"recipes/r",
              R"({"kind": "CraftingRecipe", "Materials": [{"Item": "items/cloth", "Amount": 2}], "Results": [{"Item": "items/gone", "Amount": 1}]})"},
             {"items/cloth", kCloth}},
            "recipes/r",
            "recipes/r.json: CraftingRecipe.Results[0].Item: no asset \"items/gone\""},
        BrokenCase{
            "recipeUnknownKey",
            {{"recipes/r", R"({"kind": "CraftingRecipe", "Results": [{"Item": "items/cloth", "Count": 1}]})"},
             {"items/cloth", kCloth}},
            "recipes/r",
            "recipes/r.json: CraftingRecipe.Results[0]: unknown key \"Count\""},
        BrokenCase{"recipeWithoutResults",
                   {{"recipes/r", R"({"kind": "CraftingRecipe"})"}},
                   "recipes/r",
                   "recipes/r.json: CraftingRecipe.Results: a recipe makes at least one item"},
        BrokenCase{
            "loop",
            {{"recipes/a", R"({"kind": "CraftingRecipe", "Results": [{"Item": "recipes/a", "Amount": 1}]})"}},
            "recipes/a",
            "recipes/a.json: CraftingRecipe.Results[0].Item: the asset names itself (recipes/a -> "
            "recipes/a)"},
        BrokenCase{"missingFile", {}, "items/nothing", "no asset \"items/nothing\""},
        BrokenCase{"outsideTheFolders", {}, "items/../x", ""},
        BrokenCase{"tooBig",
                   {{"items/big", "{\"kind\": \"Item\", \"id\": \"" + std::string(300 << 10, 'x') + "\"}"}},
                   "items/big",
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Cases whose exact wording is long: checked to start with the file (or the id) and to say what.
TEST(BrokenAssetsWording, NamesTheFileAndTheProblem) {
    TempDir dir;
    writeFile(dir / "items/k.json", R"({"kind": "Sword"})");
    writeFile(dir / "items/e.json", R"({"kind": "EquippableItem", "id": "e", "EquipmentType": "Hat"})");
    // 300 << 10 is 307200 characters for the id alone, above the limit of 262144 that the message
    // quotes. The JSON is well formed, so size is the reason for refusal.
    writeFile(dir / "items/big.json",
              "{\"kind\": \"Item\", \"id\": \"" + std::string(300 << 10, 'x') + "\"}");
    DataAssetLibrary library(dir.path());
    // Loads an id that must fail and returns its first error. If there is none it returns an empty
    // string, so the comparisons below fail cleanly instead of reading from an empty vector.
    auto first = [&](const char* id) {
        std::vector<std::string> errors;
        EXPECT_FALSE(library.load(id, errors));
        return errors.empty() ? std::string() : errors.front();
    };
    // The match stops at "(known: " because the list of kinds follows it, so a new kind does not
    // break this test.
    EXPECT_TRUE(first("items/k").starts_with("items/k.json: unknown kind \"Sword\" (known: "))
        << first("items/k");
    EXPECT_TRUE(
        first("items/e").starts_with("items/e.json: EquippableItem.EquipmentType: expected one of Helmet"));
    EXPECT_TRUE(first("items/big").starts_with("items/big.json: ")) << first("items/big");
    // This is a second load of the same broken id. Unlike get, which logs a failure once, load has
    // to report its errors again on each call.
    EXPECT_NE(first("items/big").find("more than the 262144 it may take"), std::string::npos)
        << first("items/big");
    // The id is refused for its form, with a different message from the "no asset" line that a
    // well-formed but absent id gets.
    EXPECT_TRUE(first("items/../x").starts_with("\"items/../x\" is not a data asset id"))
        << first("items/../x");
}

TEST(LevelsNamingItems, DoNotLoadWhenTheItemIsMissingOrBroken) {
    TempDir dir;
    // This file exists and parses but has no id, so the item is refused. It differs from
    // "items/nope", for which there is no file.
    writeFile(dir / "items/broken.json", R"({"kind": "Item"})");
    writeFile(dir / "items/fine.json", R"({"kind": "Item", "id": "fine"})");
    // Any asset a level names is checked: here an image's picture.
    auto level = [](const std::string& asset) {
        // The names used here come back in the expected error: object "Icon", component "Image"
        // and field "sprite" give "Icon: Image.sprite: ".
        return R"({"objects": [{"name": "Icon", "components": [{"type": "Image", "sprite": ")" + asset +
               R"("}]}]})";
    };
    writeFile(dir / "scenes/Missing.json", level("items/nope"));
    writeFile(dir / "scenes/Broken.json", level("items/broken"));
    writeFile(dir / "scenes/Fine.json", level("items/fine"));
    // "Fine" is the control. It has the same level text with a good item, so its loading shows
    // that the other two fail because of the asset and not the level's shape.
    for (const auto& [name, fails] : {std::pair{"Missing", true}, {"Broken", true}, {"Fine", false}}) {
        MemoryLogger log;
        std::vector<std::string> errors;
        // Just a logger is passed in, not a library. The items are found in the folder beside
        // scenes, so the layout under the TempDir must mirror that of the content.
        auto world = LevelWorld::load(dir / "scenes" / (std::string(name) + ".json"), name,
                                      SceneServices{.log = &log}, 1, errors);
        EXPECT_EQ(world == nullptr, fails) << name << ": " << ::testing::PrintToString(errors);
        if (fails) {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(std::string(name) + ".json: Icon: Image.sprite: "),
                      std::string::npos)
                << errors.front();
        }
    }
}

// For the first group GetCopy gives a new object on each call, and for the second it hands back
// the definition itself. With a shared kind, a change made through one holder is seen by all the
// others.
TEST(GetCopy, CopiedKindsGiveDistinctCopiesSharedKindsTheDefinition) {
    DataAssetLibrary library(kContent);
    NullLogger log;
    for (const char* id : {"items/shotgun", "items/flare_gun", "items/ammo_shells", "items/helmet"}) {
        auto definition = library.get<Item>(id, log);
        ASSERT_TRUE(definition) << id;
        ItemPtr a = definition->GetCopy(), b = definition->GetCopy();
        EXPECT_NE(a, b) << id;
        EXPECT_NE(a, definition) << id;
        // Compares the dynamic types of the objects. A copy made as a plain Item would lose the
        // derived class's fields and fail here.
        EXPECT_EQ(typeid(*a), typeid(*definition)) << id;
        EXPECT_EQ(a->ID(), definition->ID());
        EXPECT_EQ(a->ItemName, definition->ItemName);
        // The weak pointer watches the copy without owning it. If the library or the definition
        // kept a reference to what it gave out, the copy would outlive the reset and expired()
        // would be false.
        const std::weak_ptr<Item> gone = a;
        a.reset();
        EXPECT_TRUE(gone.expired()) << id << ": releasing the last holder discards the copy";
    }
    for (const char* id : {"items/medkit", "items/cloth"}) {
        auto definition = library.get<Item>(id, log);
        ASSERT_TRUE(definition) << id;
        EXPECT_EQ(definition->GetCopy(), definition) << id;
        EXPECT_EQ(definition->GetCopy(), definition->GetCopy()) << id;
    }
}

TEST(AddedAssets, AreKnownOnceAndNeverReplaced) {
    // Built without a content folder, so the one asset it knows is the one added from text below.
    DataAssetLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.add("items/cloth", kCloth, errors)) << ::testing::PrintToString(errors);
    NullLogger log;
    auto cloth = library.get<Item>("items/cloth", log);
    ASSERT_TRUE(cloth);
    // assetId is the full id with its folder, as given to add. It is separate from the "id" field
    // in the text, which is just "cloth".
    EXPECT_EQ(cloth->assetId, "items/cloth");
    EXPECT_EQ(cloth->MaximumStacks, 20);
    // A second add under a known id is refused even though the text is identical. The next check
    // shows that the first object is still the one handed out, so pointers already held stay
    // current.
    EXPECT_FALSE(library.add("items/cloth", kCloth, errors));
    EXPECT_EQ(library.get<Item>("items/cloth", log), cloth);
    EXPECT_EQ(library.checkAsset("textures/icon_cloth"), "") << "other kinds of asset are not ours to check";
    // An empty string means that there is nothing to complain about. "items/cloth" is known and
    // passes, while "items/other" must give a message.
    EXPECT_EQ(library.checkAsset("items/cloth"), "");
    EXPECT_NE(library.checkAsset("items/other"), "");
}

} // namespace
} // namespace grim::test
