/*
 * Removes the items recorded as taken when the level starts, then rewrites the record every frame
 * from the Items entries that still exist.
 */
#include "progress/SaveItems.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(SaveItems) {
    t.field("Items", &SaveItems::Items, "the level's collectables in a fixed order; one character each");
    t.field("LevelNI", &SaveItems::LevelNI, "the preference key of this level's taken-items text");
    t.method("DeletePrefs", &SaveItems::DeletePrefs);
}

void SaveItems::start() {
    removed_.assign(Items.size(), false);
    if (Items.empty() && !scene().findAllWithTag("Item").empty())
        logOnce(LogLevel::Warning, gameObject().path() +
                                       ": SaveItems: the level has objects tagged \"Item\" but "
                                       "the Items list is empty, so none is remembered");
    const std::string text = services().prefs->GetString(LevelNI);
    const std::size_t n = std::min(text.size(), Items.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != '0' || !Items[i]) continue;
        scene().destroy(*Items[i]);
        // The reference can still be set after destroy, so this mark makes takenText give '0' at
        // once; otherwise the next update could record the item as present.
        removed_[i] = true;
    }
}

std::string SaveItems::takenText() const {
    // With three items and the middle one gone the text is 101. The bound check below covers a
    // call before start, when removed_ is still empty.
    std::string text(Items.size(), '0');
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i] && !(i < removed_.size() && removed_[i])) text[i] = '1';
    return text;
}

void SaveItems::update() {
    services().prefs->SetString(LevelNI, takenText());
}

void SaveItems::DeletePrefs() {
    services().prefs->DeleteKey(LevelNI);
}

} // namespace grim
