/*
 * A container whose window can be opened only while the player's body is inside the trigger
 * volume. The trigger callbacks maintain `isInRange`, `character` and the marker, and update()
 * reads the key and button only while `isInRange` is set. Every opening and closing during play
 * passes through setOpen(), which keeps the window, the pointer request and the player's Character
 * in step.
 */
#include "world/ItemStash.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"
#include "world/DoorController.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ItemStash) {
    t.field("itemsParent", &ItemStash::itemsParent,
            "the stash window, hidden until opened; its ItemSlots are the stash's slots");
    t.field("spriteRenderer", &ItemStash::spriteRenderer, "the marker shown while the player is in range");
    t.field("openKeyCode", &ItemStash::openKeyCode,
            "key that opens and closes the stash while the player is in range (\"E\"); the use button "
            "\"Vzat\" does too");
    t.field("ButtonVzat", &ItemStash::ButtonVzat,
            "the use prompt shown while in range; left out: the player's interaction ray's");
    t.field("startingItems", &ItemStash::startingItems, "item definitions put in when the level loads");
    t.field("isOpen", &ItemStash::isOpen, "the window is open");
    t.field("isInRange", &ItemStash::isInRange, "the player is inside the trigger volume");
    t.field("character", &ItemStash::character, "the player's Character while it is in range");
    t.method("Close", &ItemStash::Close);
}

GameObject& ItemStash::slotsRoot() const {
    // Without a window the slots are looked for below the stash's own object.
    return itemsParent ? *itemsParent : gameObject();
}

void ItemStash::awake() {
    ItemContainer::awake();
    // Emptied before the starting items go in, so that the contents come from `startingItems`
    // alone.
    Clear();
    putStartingItems(*this, startingItems, resolveItem);
    // Closed and out of range until the player comes, whatever the level data said.
    isOpen = isInRange = false;
    // Hidden directly, because Close() does nothing once `isOpen` is false and would leave a
    // window showing that the level data had left active.
    if (itemsParent) itemsParent->setActive(false);
    showMarker(false);
}

void ItemStash::update() {
    if (!isInRange) return;
    // Asked for again each frame in range, with the caption following `isOpen`. It is chosen
    // before the key is read, so the words change on the frame after a toggle.
    if (GameObject* usePrompt = prompt())
        scene().screen().showPrompt(*usePrompt, Wording(services()).words(isOpen ? kCloseCaption : kOpenCaption));
    const VirtualInput& input = *services().input;
    // The key and the button may be one and the same press (E is also "Vzat"): it toggles once.
    if (input.getKeyDown(openKeyCode) || input.getButtonDown("Vzat")) setOpen(!isOpen);
}

void ItemStash::onTriggerEnter(Collider& other) {
    GameObject& body = OverlapCounter::bodyOf(other);
    // The tag is tested first, so colliders of other bodies never reach the counter.
    if (!body.compareTag("Player") || !playerInside_.enter(other)) return;
    isInRange = true;
    showMarker(true);
    character = body.getComponent<Character>();
}

void ItemStash::onTriggerExit(Collider& other) {
    GameObject& body = OverlapCounter::bodyOf(other);
    if (!body.compareTag("Player") || !playerInside_.exit(other)) return;
    isInRange = false;
    showMarker(false);
    // Must come before `character` is cleared: setOpen(false) calls CloseItemContainer() on it,
    // and with null the player would never be told.
    Close();
    character = nullptr;
}

void ItemStash::onDisable() {
    if (scene().closing()) return; // the level is going: nobody is left to tell
    // A stash taken away while open must not leave the player wired to it or the pointer held.
    Close();
    isInRange = false;
    // Forgets colliders counted before the stash was disabled, so that a stale count cannot hide
    // the player's next entry.
    playerInside_.clear();
    character = nullptr;
    showMarker(false);
}

void ItemStash::Close() {
    // The guard keeps a stash that is not open from sending the player a close.
    if (isOpen) setOpen(false);
}

void ItemStash::setOpen(bool open) {
    // Changed before anything else is told, so a Close() called from within the closing steps
    // below finds the stash already closed and returns instead of recursing.
    isOpen = open;
    if (itemsParent) itemsParent->setActive(open);
    if (open) {
        scene().screen().holdPointerFree(*this);
        if (character) character->OpenItemContainer(*this);
    } else {
        scene().screen().releasePointerFree(*this);
        if (character) character->CloseItemContainer(*this);
    }
}

void ItemStash::showMarker(bool shown) {
    if (spriteRenderer) spriteRenderer->setActive(shown);
}

GameObject* ItemStash::prompt() const {
    // The stash's own prompt wins, then that of the DoorController on the player's Character. With
    // neither the result is null, and update() shows no prompt but still reads the key.
    if (ButtonVzat) return ButtonVzat.get();
    const DoorController* ray = character ? character->getComponent<DoorController>() : nullptr;
    return ray ? ray->ButtonVzat.get() : nullptr;
}

} // namespace grim
