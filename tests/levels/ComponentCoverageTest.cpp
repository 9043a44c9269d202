// Every component type the game registers is put to work by the shipped content: some scene in
// content/scenes, some template in content/templates or some data asset places it (data assets name
// templates and other assets, never component types, but every content file is read the same way, so one
// that ever did would count). A type counts as placed when content places it or a type derived from it,
// since a base's behaviour runs in each derived component; abstract types cannot be placed at all. The
// few types that are not for content are listed below, each with why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Reflection.h"

namespace grim::test {
namespace {

struct NotForContent {
    const char* type;
    const char* reason;
};

const NotForContent kNotForContent[] = {
    {"ItemSaveGuard", "made at run time by the item save manager, on a top-level object of its own"},
    {"WarningLine", "added at run time to the warning text's object when the first warning is shown"},
    {"LoadPlayer", "the levels' player is active from the first frame; a saved position is applied at start"},
    {"DestroyThiz", "nothing is tagged \"Part\": every effect removes its own pieces when it is done"},
    {"SaveItems",
     "keeps a level's taken coins and keys with no reset on a fresh start: a replay would lack them"},
    {"Money", "another wallet: a scene holds one, and the levels' is MoneyIvent (the Sandbox's Test1)"},
    {"AdsR2", "pays nothing itself and needs a Money wallet listening; the shop's video offer is AdsR1"},
};

// Each content file's component types: every "type" of a "components" list (objects of scenes and
// templates) and of a "set" list (a template copy's own fields, which name the copy's components).
void collectTypes(const Value& node, const std::string& file, std::map<std::string, std::string>& firstUse) {
    if (node.isArray()) {
        for (const Value& v : node.asArray())
            collectTypes(v, file, firstUse);
        return;
    }
    if (!node.isObject()) return;
    for (const char* list : {"components", "set"}) {
        const Value* entries = node.find(list);
        if (!entries || !entries->isArray()) continue;
        for (const Value& entry : entries->asArray())
            if (const Value* type = entry.isObject() ? entry.find("type") : nullptr; type && type->isString())
                firstUse.emplace(type->asString(), file);
    }
    for (const auto& [key, value] : node.asObject())
        collectTypes(value, file, firstUse);
}

// Type name -> the first content file (relative to the content folder) that places it.
std::map<std::string, std::string> typesInContent() {
    const std::filesystem::path root(GRIM_CONTENT_DIR);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end()); // the same first use on every machine
    std::map<std::string, std::string> firstUse;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        Value tree;
        std::string error;
        const std::string name = std::filesystem::relative(path, root).string();
        EXPECT_TRUE(parseJson(text.str(), tree, error)) << name << ": " << error;
        collectTypes(tree, name, firstUse);
    }
    return firstUse;
}

TEST(ComponentCoverage, EveryRegisteredTypeIsPlacedByContentOrListedAsNotForContent) {
    const auto placed = typesInContent();
    const TypeRegistry& registry = TypeRegistry::instance();
    std::set<const TypeInfo*> covered;
    for (const auto& [name, file] : placed)
        if (const TypeInfo* info = registry.find(name))
            for (const TypeInfo* t = info; t; t = t->base)
                covered.insert(t);
    std::set<std::string> listed;
    for (const NotForContent& entry : kNotForContent) {
        EXPECT_NE(registry.find(entry.type), nullptr) << entry.type << " is listed but no longer registered";
        EXPECT_TRUE(listed.insert(entry.type).second) << entry.type << " is listed twice";
    }
    std::vector<std::string> unplaced;
    for (const TypeInfo* info : registry.all())
        if (info->create && !covered.count(info) && !listed.count(info->name)) unplaced.push_back(info->name);
    std::sort(unplaced.begin(), unplaced.end());
    EXPECT_TRUE(unplaced.empty())
        << "registered, but no scene, template or data asset places them (place each "
           "in content, or list it above with why it is not for content): "
        << ::testing::PrintToString(unplaced);
}

TEST(ComponentCoverage, ContentNamesOnlyRegisteredTypes) {
    for (const auto& [name, file] : typesInContent())
        EXPECT_NE(TypeRegistry::instance().find(name), nullptr)
            << file << " places an unknown type \"" << name << "\"";
}

} // namespace
} // namespace grim::test
