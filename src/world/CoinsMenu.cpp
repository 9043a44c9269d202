/*
 * Turns a stored rating into lit stars and an unlocked next level. awake() collects the images
 * that start() then indexes, so it has to run first.
 */
#include "world/CoinsMenu.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace grim {

GRIM_REGISTER(CoinsMenu) {
    t.field("stars", &CoinsMenu::stars,
            "the entry's images (its own first, then its stars); collected at set-up");
    t.field("keyName", &CoinsMenu::keyName, "the level's rating key, as its Interfase.keyName");
    t.field("bttns", &CoinsMenu::bttns, "every level button of the menu, in level order");
    t.field("levelChanger", &CoinsMenu::levelChanger, "this entry's index in bttns; 9 is the last level");
}

void CoinsMenu::awake() {
    // Emptied first, so that index 0 is the entry's own image and index k is star k.
    stars.clear();
    for (Image* image : gameObject().getComponentsInChildren<Image>(true))
        stars.emplace_back(image);
}

void CoinsMenu::start() {
    const int rating = services().prefs->GetInt(keyName, 0);
    const int next = levelChanger + 1;
    // A rating of 4 on entry 2 enables bttns[3]; the bounds test covers a menu with fewer buttons.
    if (rating >= 3 && rating <= 5 && levelChanger != kLastLevel && next >= 0 &&
        next < static_cast<int>(bttns.size()))
        if (Button* button = bttns[static_cast<std::size_t>(next)].get()) button->interactable = true;
    if (rating < 1 || rating > 5) return;
    // Starts at 1 to pass over the entry's own image: a rating of 4 makes images 1 to 4 opaque.
    for (int k = 1; k <= rating && k < static_cast<int>(stars.size()); ++k)
        if (Image* star = stars[static_cast<std::size_t>(k)].get()) star->color.a = 1;
}

} // namespace grim
