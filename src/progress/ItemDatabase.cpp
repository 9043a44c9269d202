#include "progress/ItemDatabase.h"

#include <set>

namespace grim {

GRIM_REGISTER_ASSET(ItemDatabase) {
    k.field("items", &ItemDatabase::items, "every item definition a save file may name");
}

const ItemPtr& ItemDatabase::GetItemReference(std::string_view id) const {
    static const ItemPtr none;
    for (const ItemPtr& item : items)
        if (item && item->ID() == id) return item;
    return none;
}

ItemPtr ItemDatabase::GetItemCopy(std::string_view id) const {
    const ItemPtr& item = GetItemReference(id);
    return item ? item->GetCopy() : nullptr;
}

void ItemDatabase::checkFields(std::vector<AssetProblem>& problems) const {
    // A second entry of an id could never be found: the list has a mistake in it.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && !seen.insert(items[i]->ID()).second)
            problems.push_back(
                {"items[" + std::to_string(i) + "]", "the id \"" + items[i]->ID() + "\" is listed twice"});
}

} // namespace grim
