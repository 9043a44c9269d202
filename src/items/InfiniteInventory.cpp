/*
 * Grows or shrinks the slot list to a wanted size by copying a slot template or destroying slot
 * holders. In awake, the slots already there are collected first so that they count towards the
 * size, and the starting items come last, when there are slots to hold them. Slots made or removed
 * later are wired and unwired one by one.
 */
#include "items/InfiniteInventory.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace grim {

GRIM_REGISTER(InfiniteInventory) {
    t.field("itemSlotPrefab", &InfiniteInventory::itemSlotPrefab, "template of one slot holder");
    t.field("maxSlots", &InfiniteInventory::maxSlots, "number of slots (at least 1)");
}

void InfiniteInventory::awake() {
    collectSlots();
    SetMaxSlots(maxSlots);
    ItemContainer::awake();
    SetStartingItems();
}

void InfiniteInventory::SetMaxSlots(int n) {
    if (n > kMaxSlots)
        logOnce(LogLevel::Error, gameObject().path() + ": InfiniteInventory: " + std::to_string(n) +
                                     " slots asked for, " + std::to_string(kMaxSlots) + " made");
    // 0 becomes 1 and 70000 becomes 65536, and the field keeps the limited number.
    maxSlots = std::clamp(n, 1, kMaxSlots);
    if (static_cast<int>(ItemSlots.size()) > maxSlots) removeSlotsPast(maxSlots);
    // Without the break, a missing template would keep this loop running forever, as the list
    // would never grow.
    while (static_cast<int>(ItemSlots.size()) < maxSlots)
        if (!addSlot()) break;
}

void InfiniteInventory::removeSlotsPast(int count) {
    // Needs a list longer than count, which SetMaxSlots checks. Cutting 10 slots to 4 with an item
    // in slot 7 keeps slots 0 to 3 and slot 7, five in all.
    std::vector<ComponentRef<ItemSlot>> kept(ItemSlots.begin(), ItemSlots.begin() + count);
    int stillHolding = 0;
    for (auto it = ItemSlots.begin() + count; it != ItemSlots.end(); ++it) {
        ItemSlot* slot = it->get();
        if (!slot) continue;
        if (slot->Item()) {
            kept.push_back(*it);
            ++stillHolding;
            continue;
        }
        if (wired()) unwire(*slot);
        scene().destroy(slot->holder(&slotsRoot()));
    }
    ItemSlots = std::move(kept);
    if (stillHolding > 0)
        scene().log().error(gameObject().path() + ": InfiniteInventory: " + std::to_string(stillHolding) +
                            " slot(s) past " + std::to_string(count) + " still hold items and were kept");
}

bool InfiniteInventory::addSlot() {
    TemplateLibrary* templates = services().templates;
    const GameObject* prefab =
        templates && !itemSlotPrefab.empty() ? templates->get(itemSlotPrefab.id) : nullptr;
    // This is the template's own slot, looked up only to check the template before copying; the
    // copy's slot takes its place below.
    ItemSlot* slot = prefab ? prefab->getComponentInChildren<ItemSlot>(true) : nullptr;
    if (!slot) {
        logOnce(LogLevel::Error, gameObject().path() + ": InfiniteInventory: itemSlotPrefab \"" +
                                     itemSlotPrefab.id + "\" is no template with an ItemSlot");
        return false;
    }
    GameObject& copy = scene().instantiate(*prefab, &slotsRoot());
    slot = copy.getComponentInChildren<ItemSlot>(true);
    slot->Prepare();
    ItemSlots.emplace_back(slot);
    // During awake the slots are not wired yet, and the new one is then wired together with the
    // others.
    if (wired()) wire(*slot);
    return true;
}

} // namespace grim
