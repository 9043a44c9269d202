#pragma once
// Tiny item scenes for the container, slot, panel and crafting tests: items made in code, slot holders
// built by hand, and slot templates written into a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "items/EquippableItem.h"
#include "items/ItemSlot.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "support/TempDir.h"
#include "ui/UiTestKit.h"

namespace grim::test {

// An item that counts how often it is thrown away; `copied` kinds hand out a new copy from GetCopy.
class CountingItem : public Item {
  public:
    int destroyed = 0;
    bool copied = false;

    ItemPtr GetCopy() override { return copied ? std::make_shared<CountingItem>(*this) : shared_from_this(); }
    void Destroy(Scene&) override { ++destroyed; }
};

inline std::shared_ptr<CountingItem> makeItem(const std::string& id, int maximumStacks = 1) {
    auto item = std::make_shared<CountingItem>();
    item->id = id;
    item->ItemName = id;
    item->Icon = {"textures/icon_" + id};
    item->MaximumStacks = maximumStacks;
    return item;
}

inline std::shared_ptr<EquippableItem> makeGear(const std::string& id, EquipmentType type) {
    auto item = std::make_shared<EquippableItem>();
    item->id = id;
    item->ItemName = id;
    item->EquipmentType = type;
    return item;
}

// A slot holder template: a 64 x 64 box holding the slot, its icon and its count.
inline constexpr const char* kSlotHolderJson = R"({ "name": "Holder",
  "components": [ { "type": "RectTransform", "sizeDelta": [64, 64] } ],
  "children": [ { "name": "Slot",
    "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "ItemSlot" } ],
    "children": [ { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] })";

struct ItemScene {
    TempDir dir{"grimlight-items"};
    MemoryLogger log;
    std::unique_ptr<TemplateLibrary> templates;
    std::unique_ptr<Scene> scenePtr;
    Scene& scene;
    UiEvents& ui;

    // Templates given as (id, json) are written before the scene exists.
    explicit ItemScene(std::initializer_list<std::pair<const char*, const char*>> files = {})
        : templates(writeTemplates(dir, log, files)),
          scenePtr(std::make_unique<Scene>("Items", SceneServices{&log, nullptr, templates.get()})),
          scene(*scenePtr), ui(scene.addSystem<UiEvents>(scene, Vec2{800, 600})) {}

    GameObject& canvas() {
        GameObject& o = scene.createObject("Canvas");
        o.addComponent<RectTransform>();
        o.addComponent<Canvas>();
        return o;
    }
    GameObject& box(const std::string& name, GameObject* parent, Vec2 at = {}, Vec2 size = {64, 64}) {
        GameObject& o = scene.createObject(name, parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = size;
        rt.anchoredPosition = at;
        return o;
    }
    // A holder with a slot of type T (an Image, the slot, and a count Text below it).
    template <class T = ItemSlot> T& addSlot(GameObject& parent, const std::string& name, Vec2 at = {}) {
        GameObject& holder = box(name, &parent, at);
        GameObject& s = box("Slot", &holder, {}, {64, 64});
        s.addComponent<Image>();
        box("Count", &s).addComponent<Text>();
        return s.addComponent<T>();
    }
    bool logged(std::string_view fragment) const { return log.contains(fragment); }
    int countLogged(std::string_view line) const {
        int n = 0;
        for (const auto& l : log.lines)
            n += l.text == line;
        return n;
    }

  private:
    static std::unique_ptr<TemplateLibrary>
    writeTemplates(const TempDir& dir, Logger& log,
                   std::initializer_list<std::pair<const char*, const char*>> files) {
        for (const auto& [id, json] : files) {
            const auto path = dir / (std::string(id) + ".json");
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << json;
        }
        return std::make_unique<TemplateLibrary>(dir.path(), log);
    }
};

} // namespace grim::test
