// The item database: it lists every shipped item (so no item can be saved and then not found), looks ids
// up exactly, hands out what a slot would hold, and refuses an id listed twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "items/Item.h"
#include "platform/DataAssetLibrary.h"
#include "progress/ItemDatabase.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = GRIM_CONTENT_DIR;

// A failed load is recorded with EXPECT, which doesn't stop the test, and the pointer is still
// returned. Callers therefore need their own ASSERT_TRUE on it before they dereference it. The
// first log line is printed as the reason if there is one.
std::shared_ptr<ItemDatabase> shippedDatabase(DataAssetLibrary& library) {
    MemoryLogger log;
    auto database = library.get<ItemDatabase>("items/database", log);
    EXPECT_TRUE(database) << (log.lines.empty() ? "" : log.lines.front().text);
    return database;
}

TEST(ItemDatabase, ListsEveryShippedItemDefinition) {
    DataAssetLibrary library(kContent);
    NullLogger log;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(kContent / "items")) {
        if (entry.path().extension() != ".json") continue;
        const std::string id = "items/" + entry.path().stem().string();
        // The cast drops definitions of other kinds in the same folder. database.json is one: it
        // loads as an ItemDatabase, so it doesn't count as an item that has to be listed.
        if (std::dynamic_pointer_cast<Item>(library.get(id, log))) files.insert(id);
    }
    // The floor keeps the comparison below from passing on an empty or half-read folder.
    ASSERT_GE(files.size(), 34u);
    auto database = shippedDatabase(library);
    ASSERT_TRUE(database);
    std::set<std::string> listed;
    for (const ItemPtr& item : database->items)
        listed.insert(item->assetId);
    EXPECT_EQ(listed, files) << "every items/*.json definition is in content/items/database.json";
}

struct LookupCase {
    const char* id;
    bool found;
};

class Lookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookups, CompareIdsExactly) {
    DataAssetLibrary library(kContent);
    auto database = shippedDatabase(library);
    ASSERT_TRUE(database);
    // The reference and the copy lookup get the same id and must agree on whether it exists.
    const ItemPtr& item = database->GetItemReference(GetParam().id);
    EXPECT_EQ(item != nullptr, GetParam().found);
    if (item) EXPECT_EQ(item->ID(), GetParam().id);
    EXPECT_EQ(database->GetItemCopy(GetParam().id) != nullptr, GetParam().found);
}

// The misses are near ones: a capital letter, a trailing space, and the asset path "items/medkit"
// in place of the item's own id "medkit".
const LookupCase kLookups[] = {{"medkit", true},        {"Medkit", false}, {"medkit ", false},
                               {"items/medkit", false}, {"", false},       {"helmet", true}};
INSTANTIATE_TEST_SUITE_P(Table, Lookups, ::testing::ValuesIn(kLookups));

TEST(ItemDatabase, CopiesWhatIsCopiedAndSharesTheRest) {
    DataAssetLibrary library(kContent);
    auto database = shippedDatabase(library);
    ASSERT_TRUE(database);
    // These compare pointers, not contents: a copy is a different object with the same id.
    EXPECT_NE(database->GetItemCopy("helmet"), database->GetItemReference("helmet"))
        << "worn items are copies";
    EXPECT_EQ(database->GetItemCopy("cloth"), database->GetItemReference("cloth")) << "materials are shared";
}

TEST(ItemDatabase, AnIdListedTwiceIsRefused) {
    TempDir dir;
    fs::create_directories(dir / "items");
    // Each stream is a temporary, so its file is closed at the end of the statement, before the
    // library reads it. Two asset paths share the id "cloth", so the clash is between item ids,
    // not paths.
    std::ofstream(dir / "items/cloth.json") << R"({"kind": "Item", "id": "cloth"})";
    std::ofstream(dir / "items/rag.json") << R"({"kind": "Item", "id": "cloth"})";
    std::ofstream(dir / "items/database.json")
        << R"({"kind": "ItemDatabase", "items": ["items/cloth", "items/rag"]})";
    DataAssetLibrary library(dir.path());
    std::vector<std::string> errors;
    EXPECT_FALSE(library.load("items/database", errors));
    ASSERT_FALSE(errors.empty());
    // The index counts from zero, so the error points at the second entry, "items/rag", where the
    // repeat shows up.
    EXPECT_NE(errors.front().find("items[1]"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("\"cloth\" is listed twice"), std::string::npos) << errors.front();
}

} // namespace
} // namespace grim::test
