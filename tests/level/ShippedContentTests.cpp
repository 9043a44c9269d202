// Every scene in the build list and every template the game ships loads without an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/LevelLoader.h"
#include "platform/Scene.h"
#include "platform/SceneCatalog.h"
#include "platform/Templates.h"

namespace grim {
namespace {

// Runs the game's real content, found through a path fixed at build time, through the same
// catalog, library and loader the other tests use. One test follows the build list to each scene
// file; the other walks the template directory, so a template no scene uses is checked too.
const std::filesystem::path kContent = GRIM_CONTENT_DIR;

TEST(ShippedContent, EveryListedSceneLoads) {
    SceneCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.load(kContent / "scenes" / "index.json", error)) << error;
    // With an empty list the loop below would pass without loading anything.
    ASSERT_GT(catalog.count(), 0);
    MemoryLogger log;
    TemplateLibrary templates(kContent / "templates", log);
    for (const auto& name : catalog.names()) {
        Scene scene(name);
        LevelLoader loader(&templates);
        std::vector<std::string> errors;
        // The name comes from the catalog itself, so fileOf has a path to give.
        EXPECT_TRUE(loader.loadFile(*catalog.fileOf(name), scene, errors)) << ::testing::PrintToString(errors);
    }
}

TEST(ShippedContent, EveryTemplateLoads) {
    MemoryLogger log;
    TemplateLibrary templates(kContent / "templates", log);
    ASSERT_TRUE(std::filesystem::is_directory(kContent / "templates"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "templates")) {
        if (entry.path().extension() != ".json") continue;
        // Turns the file path into a template id: prefabs/z5.json under the templates directory
        // becomes "prefabs/z5".
        std::string id = std::filesystem::relative(entry.path(), kContent / "templates").replace_extension().string();
        std::vector<std::string> errors;
        EXPECT_TRUE(templates.load(id, errors)) << id << ": " << ::testing::PrintToString(errors);
    }
}

} // namespace
} // namespace grim
