#pragma once
// A shipped level loaded with the weapon slot and ammunition counters a test stores first, in memory, with
// the shipped templates and animator controllers: what the firearm tests of the real levels start from.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/input/VirtualInput.h"

namespace grim::test {

struct ShippedLevelRig {
    static inline const std::filesystem::path kContent = GRIM_CONTENT_DIR;

    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs stored{prefs};
    VirtualInput input;
    TemplateLibrary templates{kContent / "templates", log};
    AnimatorLibrary animators{kContent / "animators"};
    std::unique_ptr<LevelWorld> world;

    // Stores the slot and the counters, then loads and begins `level` (seed 5); a failed load fails the test.
    void load(const std::string& level, int slot, const std::map<std::string, int>& ammo) {
        stored.SetInt(prefkeys::kWeapons, slot);
        for (const auto& [key, value] : ammo) stored.SetInt(key, value);
        std::vector<std::string> errors;
        world = LevelWorld::load(kContent / "scenes" / (level + ".json"), level,
                                 SceneServices{.log = &log,
                                               .prefs = &prefs,
                                               .templates = &templates,
                                               .input = &input,
                                               .animators = &animators},
                                 5, errors);
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
    }
};

} // namespace grim::test
