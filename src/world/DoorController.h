#pragma once
// The player's interaction ray. Every frame it looks from the main camera through the centre of the
// view, up to `distance`, and offers what it finds there on the use prompt, with a caption naming it:
//   door   open or close it; a locked one opens with a held key of its number, which is spent
//   key    take it (it joins the held keys and the key icon shows)
//   note   its text goes to the note-reading panel; using it opens the panel
//   terminal  using it opens its keypad
//   chest  one copy of its item goes into the player's inventory (ItemChest)
//   coin   (tagged "Coins") take it
//   finish (tagged "Finish") open the level's end panel, given at least one coin
// Doors, keys, notes, terminals and chests act on the release of "Vzat", coins and the finish on its
// press. The prompt shows only on frames a target is looked at. It keeps the level's coin count and the
// keys held in this level (neither is stored). While the note panel is open the pointer is free for its
// close button; once the end panel shows the level is over and the ray offers nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace grim {

class AudioSource;
class door;
class key;
class Note;

class DoorController : public Component {
    GRIM_COMPONENT(DoorController, Component)
public:
    ObjectRef ButtonVzat;                  // the use prompt; hidden at set-up
    float distance = 2;                    // reach of the ray
    ComponentRef<AudioSource> audioSource; // its own object's, taken at set-up
    AssetRef PeckapCher;                   // a coin is taken
    ObjectRef FinishPanel;                 // the level's end panel
    int coinsInt = 0;                      // coins collected in this level
    ObjectRef KeyImage;                    // the icon shown while any key is held
    std::vector<int> keyList;              // ids of the keys held, in pickup order; empty at set-up
    ObjectRef note;                        // the note-reading panel; hidden at set-up
    ObjectRef textNote;                    // the object whose Text shows the note looked at
    AssetRef OpenNote;                     // a note is opened
    AssetRef KeyPekap;                     // a key is taken
    AssetRef Peckap;                       // a chest is used
    AssetRef Doors;                        // a door opens, closes or unlocks

    // One interaction step (the per-frame one).
    void TY();
    bool holdsKey(int id) const;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    // What the ray hit this frame, and how "Vzat" went.
    struct Look {
        GameObject& target;
        bool pressed;
        bool released;
    };
    GameObject* mainCamera();
    void prompt(std::string_view caption);
    void play(const AssetRef& clip);
    bool shown(const ObjectRef& object) const;
    void useDoor(const Look& look);
    void takeKey(const Look& look);
    void readNote(const Look& look);
    void useTerminal(const Look& look);
    void openChest(const Look& look);
    void takeCoin(const Look& look);
    void useFinish(const Look& look);
    std::string doorCaption(const door& d) const;
    // What the key of `id` is called: the name of such a key lying in the level, else "key <id>".
    std::string keyLabel(int id) const;

    ObjectRef camera_;
};

} // namespace grim
