#pragma once
// A small item container lying in the level, with slots of its own in a window (`itemsParent`, hidden
// until opened). Walking into its trigger volume (the object tagged "Player", once however many of its
// colliders come in) shows the marker and the use prompt; then `openKeyCode` (E) or the use button "Vzat"
// (for touch players) opens the window beside the player's inventory through
// Character::OpenItemContainer, and pressing again closes it. Walking out closes an open stash and hides
// the marker; coming back leaves it closed. A stash with no player in range ignores the key.
//
// While open it keeps the pointer free for the window, whose close button closes it too. It starts with a
// fresh copy of each of its `startingItems`; its slots are the ItemSlots below `itemsParent`.
#include <string>
#include <vector>

#include "items/ItemContainer.h"
#include "items/StartingItems.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/OverlapCounter.h"

namespace grim {

class Character;

class ItemStash : public ItemContainer {
    GRIM_COMPONENT(ItemStash, ItemContainer)
  public:
    ObjectRef itemsParent;    // the stash window; the slots are collected below it
    ObjectRef spriteRenderer; // the marker shown while the player is near
    Key openKeyCode = Key::E; // opens and closes the stash while in range
    ObjectRef ButtonVzat;     // the use prompt; left out: the one the player's interaction ray uses
    std::vector<AssetRef> startingItems; // item definitions put in when the level loads
    bool isOpen = false;                 // the window is open (internal)
    bool isInRange = false;              // the player is inside the trigger volume (internal)
    ComponentRef<Character> character;   // the player while in range (internal)

    // How an item id is turned into its definition: the scene's data asset library unless this is set.
    ItemResolver resolveItem;

    // Closes the window (its close button); nothing when it is not open.
    void Close();

    static constexpr const char* kOpenCaption = "Open stash";
    static constexpr const char* kCloseCaption = "Close stash";

  protected:
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;
    GameObject& slotsRoot() const override;

  private:
    void setOpen(bool open);
    void showMarker(bool shown);
    GameObject* prompt() const;

    OverlapCounter playerInside_;
};

} // namespace grim
