/*
 * Keeps counted stacks of items in an ordered list of slots. awake collects the slots, prepares
 * them and subscribes to their events; the other methods walk ItemSlots in order and skip empty
 * references. Items are matched by ID, except in the RemoveItem overload that compares the object
 * itself. Asking whether something fits reserves nothing, so the answer holds only until a slot
 * changes.
 */
#include "items/ItemContainer.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(ItemContainer) {
    t.field("ItemSlots", &ItemContainer::ItemSlots,
            "the slots in order; collected from the hierarchy when the level loads if left out");
    t.method("Sort", &ItemContainer::Sort);
}

namespace {
// What one slot holds, for trying additions without touching the slots.
struct SlotContent {
    // Not owned: the slot or recipe entry it came from keeps the item alive while CanAddItems
    // runs.
    const Item* item;
    int amount;
};
} // namespace

// Sums the free units of empty slots and of slots with the same ID. With a maximum of 10, a stack
// of 7 and an empty slot at 0 give 3 + 10 = 13, so 13 units fit and 14 do not.
bool ItemContainer::CanAddItem(const Item& item, int amount) const {
    long long room = 0;
    for (const auto& ref : ItemSlots) {
        const ItemSlot* slot = ref.get();
        if (!slot) continue;
        // A slot over the limit (level data, an old save) offers no room rather than taking some away.
        if (!slot->Item() || slot->Item()->ID() == item.ID())
            room += std::max(0, item.MaximumStacks - slot->Amount());
    }
    return room >= amount;
}

// Plays the additions through on a copy, because the entries compete for the same slots. With one
// empty slot, two different items each pass CanAddItem alone, yet together they fail here.
bool ItemContainer::CanAddItems(const std::vector<ItemAmount>& items) const {
    std::vector<SlotContent> slots;
    slots.reserve(ItemSlots.size());
    for (const auto& ref : ItemSlots)
        if (const ItemSlot* slot = ref.get()) slots.push_back({slot->Item().get(), slot->Amount()});
    // Adds the units one by one the way AddItem would: on a stack of the same item with room first, then
    // into the first empty slot.
    for (const ItemAmount& entry : items) {
        if (!entry.Item) continue;
        const Item& item = *entry.Item;
        for (int unit = 0; unit < entry.Amount; ++unit) {
            auto it = std::find_if(slots.begin(), slots.end(), [&](const SlotContent& s) {
                return s.item && s.item->ID() == item.ID() && item.MaximumStacks >= s.amount + 1;
            });
            if (it == slots.end())
                it = std::find_if(slots.begin(), slots.end(), [](const SlotContent& s) { return !s.item; });
            if (it == slots.end()) return false;
            // Claims an empty slot, so that later units of this item can stack on it and other
            // items cannot take it.
            it->item = &item;
            ++it->amount;
        }
    }
    return true;
}

// Looks for a stack to join before any empty slot, even when the empty one comes first: with slots
// [empty, 1 of 5], the unit goes to the second slot and makes it 2.
bool ItemContainer::AddItem(const ItemPtr& item) {
    if (!item) return false;
    ItemSlot* target = nullptr;
    for (const auto& ref : ItemSlots)
        if (ItemSlot* slot = ref.get(); slot && slot->CanAddStack(*item, 1)) {
            target = slot;
            break;
        }
    if (!target)
        for (const auto& ref : ItemSlots)
            if (ItemSlot* slot = ref.get(); slot && !slot->Item()) {
                target = slot;
                break;
            }
    if (!target) return false;
    // Must be read before setItem fills the slot; afterwards a new stack would look like an
    // existing one.
    const bool stacking = target->Item() != nullptr;
    // A stack takes over the pointer just added in place of its earlier one, so RemoveItem by
    // object then matches the newer copy.
    target->setItem(item);
    target->setAmount(stacking ? target->Amount() + 1 : 1);
    OnItemAdded.raise(item.get());
    return true;
}

// Compares addresses, so another copy with the same ID is not found.
bool ItemContainer::RemoveItem(const Item& item) {
    for (const auto& ref : ItemSlots)
        if (ItemSlot* slot = ref.get(); slot && slot->Item().get() == &item) {
            slot->setAmount(slot->Amount() - 1);
            return true;
        }
    return false;
}

ItemPtr ItemContainer::RemoveItem(const std::string& itemID) {
    for (const auto& ref : ItemSlots)
        if (ItemSlot* slot = ref.get(); slot && slot->Item() && slot->Item()->ID() == itemID) {
            // Takes a share before the amount drops, so the returned item stays alive even if the
            // slot lets go of it.
            ItemPtr taken = slot->Item();
            slot->setAmount(slot->Amount() - 1);
            return taken;
        }
    return nullptr;
}

int ItemContainer::ItemCount(const std::string& itemID) const {
    int count = 0;
    for (const auto& ref : ItemSlots)
        if (const ItemSlot* slot = ref.get(); slot && slot->Item() && slot->Item()->ID() == itemID)
            count += slot->Amount();
    return count;
}

void ItemContainer::Clear() {
    for (const auto& ref : ItemSlots)
        if (ItemSlot* slot = ref.get()) {
            slot->setItem(nullptr);
            slot->setAmount(0);
        }
}

// Gathers the contents into merged stacks, orders them and writes them back. With a maximum of 10,
// slots of 7 and 6 become 10 and 3: 3 units top up the first stack and the other 3 start a new
// one.
void ItemContainer::Sort() {
    struct Stack {
        ItemPtr item;
        int amount;
    };
    std::vector<Stack> stacks;
    for (const auto& ref : ItemSlots) {
        ItemSlot* slot = ref.get();
        if (!slot || !slot->Item()) continue;
        int left = slot->Amount();
        for (Stack& s : stacks)
            if (left > 0 && s.item->ID() == slot->Item()->ID() && s.amount < s.item->MaximumStacks) {
                const int moved = std::min(left, s.item->MaximumStacks - s.amount);
                s.amount += moved;
                left -= moved;
            }
        if (left > 0) stacks.push_back({slot->Item(), left});
    }
    // Being stable, the sort keeps stacks of equal type and name in the order they were gathered.
    std::stable_sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) {
        const std::string ta = a.item->GetItemType(), tb = b.item->GetItemType();
        return ta != tb ? ta < tb : a.item->ItemName < b.item->ItemName;
    });
    std::size_t next = 0;
    for (const auto& ref : ItemSlots) {
        ItemSlot* slot = ref.get();
        if (!slot) continue;
        // Each slot adds at most one stack above, so there are never more stacks than slots to
        // take them.
        const Stack* s = next < stacks.size() ? &stacks[next++] : nullptr;
        slot->setItem(s ? s->item : nullptr);
        slot->setAmount(s ? s->amount : 0);
    }
}

GameObject& ItemContainer::slotsRoot() const {
    return gameObject();
}

void ItemContainer::collectSlots() {
    if (!ItemSlots.empty()) return;
    for (ItemSlot* slot : slotsRoot().getComponentsInChildren<ItemSlot>(true))
        ItemSlots.emplace_back(slot);
}

// Prepares the slots here because a derived awake may fill them as soon as this returns, as
// Inventory does.
void ItemContainer::awake() {
    collectSlots();
    for (const auto& ref : ItemSlots)
        if (ref) ref->Prepare();
    wireAll();
}

void ItemContainer::wireAll() {
    wired_ = true;
    for (const auto& ref : ItemSlots)
        if (ref) wire(*ref);
}

void ItemContainer::wire(ItemSlot& slot) { relay(slot); }

void ItemContainer::unwire(ItemSlot& slot) { stopRelaying(slot); }

void ItemContainer::onDestroy() {
    // A container that was never wired has no subscriptions to undo.
    if (!wired_) return;
    for (const auto& ref : ItemSlots)
        if (ref) unwire(*ref);
    wired_ = false;
}

} // namespace grim
