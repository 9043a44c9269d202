/*
 * Casts one ray a frame and hands the object it hits, with the state of the use button, to a row
 * of handlers. Each handler returns at once unless the object carries its component or tag, so
 * what is attached to the object decides what happens. A handler that applies shows its prompt
 * before it tests the button, and acts only on the press or release it waits for. Keys and coins
 * gathered by some handlers decide what the door and finish handlers offer later.
 */
#include "world/DoorController.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "ui/GameTexts.h"
#include "world/CoinRules.h"
#include "world/ItemChest.h"
#include "world/Note.h"
#include "world/Terminal.h"
#include "world/door.h"
#include "world/key.h"

namespace grim {

GRIM_REGISTER(DoorController) {
    t.field("ButtonVzat", &DoorController::ButtonVzat,
            "the use prompt (its child \"Caption\" names the target)");
    t.field("distance", &DoorController::distance, "reach of the interaction ray");
    t.field("audioSource", &DoorController::audioSource,
            "its own sound source; taken from its object at set-up");
    t.field("PeckapCher", &DoorController::PeckapCher, "sound when a coin is taken");
    t.field("FinishPanel", &DoorController::FinishPanel, "the level's end panel, opened at the finish");
    t.field("coinsInt", &DoorController::coinsInt, "coins collected in this level");
    t.field("KeyImage", &DoorController::KeyImage, "icon shown while any key is held");
    t.field("keyList", &DoorController::keyList, "ids of the keys held, in pickup order; emptied at set-up");
    t.field("note", &DoorController::note, "the note-reading panel");
    t.field("textNote", &DoorController::textNote, "object whose Text shows the note looked at");
    t.field("OpenNote", &DoorController::OpenNote, "sound when a note is opened");
    t.field("KeyPekap", &DoorController::KeyPekap, "sound when a key is taken");
    t.field("Peckap", &DoorController::Peckap, "sound when a chest is used");
    t.field("Doors", &DoorController::Doors, "sound when a door opens, closes or unlocks");
}

void DoorController::awake() {
    audioSource = getComponent<AudioSource>();
    keyList.clear();
    if (ButtonVzat) ButtonVzat->setActive(false);
    if (note) note->setActive(false);
}

// The hold on the pointer follows the panel's state every frame, so it ends whichever way the
// panel gets closed.
void DoorController::update() {
    TY();
    // The note panel takes clicks (its close button) for as long as it is open.
    if (shown(note))
        scene().screen().holdPointerFree(*this);
    else
        scene().screen().releasePointerFree(*this);
}

void DoorController::onDisable() {
    scene().screen().releasePointerFree(*this);
}

// Keeps the camera found last and searches by tag again only when that one is gone or inactive.
// The result is null when the search finds none, and TY() then skips the frame.
GameObject* DoorController::mainCamera() {
    if (!camera_ || !camera_->activeInHierarchy()) camera_ = scene().findWithTag("MainCamera");
    return camera_.get();
}

bool DoorController::shown(const ObjectRef& object) const {
    return object && object->activeInHierarchy();
}

void DoorController::TY() {
    if (shown(FinishPanel)) return; // the level is over
    GameObject* camera = mainCamera();
    if (!camera) return;
    // The centre of the view lies on the camera's forward axis.
    const Transform& eye = camera->transform();
    // Only this one hit is considered: when it is a wall, a door behind it gets no prompt.
    const auto hit = services().physics->raycast(eye.position(), eye.forward(), distance);
    if (!hit || !hit->collider) return;

    const VirtualInput& input = *services().input;
    // The button is read once here, so all handlers judge the same press and release.
    const Look look{hit->collider->gameObject(), input.getButtonDown("Vzat"), input.getButtonUp("Vzat")};
    useDoor(look);
    takeKey(look);
    readNote(look);
    useTerminal(look);
    openChest(look);
    takeCoin(look);
    useFinish(look);
}

void DoorController::prompt(std::string_view caption) {
    if (ButtonVzat) scene().screen().showPrompt(*ButtonVzat, caption);
}

void DoorController::play(const AssetRef& clip) {
    if (audioSource && !clip.empty()) audioSource->playOneShot(clip);
}

bool DoorController::holdsKey(int id) const {
    return std::find(keyList.begin(), keyList.end(), id) != keyList.end();
}

// ---- doors, keys, notes (on the release of "Vzat")
// ---------------------------------------------------------

std::string DoorController::keyLabel(int id) const {
    // The first key with this id and a name supplies the label; unnamed ones are passed over. If
    // none fits, the id itself goes into the numbered wording.
    for (const key* k : scene().findComponents<key>(true))
        if (k->id == id && !k->keyName.empty()) return Wording(services()).words(k->keyName);
    return Wording(services())(texts::numberedKey, {numberText(id)});
}

// Tests the lock before the open state, as useDoor() does, so the caption matches what a release
// will do.
std::string DoorController::doorCaption(const door& d) const {
    const Wording say(services());
    if (d.isLocked) return holdsKey(d.id) ? say(texts::unlockDoor) : say(texts::lockedNeeds, {keyLabel(d.id)});
    return say(d.isOpen ? texts::closeDoor : texts::openDoor);
}

void DoorController::useDoor(const Look& look) {
    door* d = look.target.getComponent<door>();
    if (!d) return;
    prompt(doorCaption(*d));
    if (!look.released) return;
    // One release both unlocks the door and moves it, since the code runs on to the toggle below.
    // Only one key is spent: with keys 2, 5, 2 and a door of id 2, the first 2 goes and 5, 2
    // remain, enough for another door of id 2.
    if (d->isLocked) {
        const auto held = std::find(keyList.begin(), keyList.end(), d->id);
        if (held == keyList.end()) return; // no key of its number: it stays locked
        keyList.erase(held);
        d->isLocked = false;
        // The icon says a key is held, so it goes only with the last one.
        if (keyList.empty() && KeyImage) KeyImage->setActive(false);
    }
    d->isOpen = !d->isOpen;
    play(Doors);
}

void DoorController::takeKey(const Look& look) {
    key* k = look.target.getComponent<key>();
    if (!k) return;
    const Wording say(services());
    prompt(say(texts::take, {say.words(k->label())}));
    if (!look.released) return;
    play(KeyPekap);
    // Duplicates are kept on purpose of the count: each entry opens one locked door.
    keyList.push_back(k->id);
    if (KeyImage) KeyImage->setActive(true);
    // Comes last because the id is read from a component of the object being removed.
    scene().destroy(look.target);
}

void DoorController::readNote(const Look& look) {
    // The text object may be missing; the prompt, the panel and the sound still work without it.
    Text* text = textNote ? textNote->getComponent<Text>() : nullptr;
    // An open panel keeps the note being read, wherever the player looks meanwhile.
    const bool reading = shown(note);
    const Note* n = look.target.getComponent<Note>();
    if (!n) {
        // Looking at something that is no note empties the text, unless the panel is open and
        // being read.
        if (text && !reading) text->text.clear();
        return;
    }
    const Wording say(services());
    prompt(say(texts::readNote));
    // The text is filled in by looking alone, so it is already in place when the release below
    // opens the panel.
    if (text && !reading) text->text = say.words(n->textNote);
    if (!look.released) return;
    if (note) note->setActive(true);
    play(OpenNote);
}

void DoorController::useTerminal(const Look& look) {
    // The keypad's screen or box may be a child of the terminal's object.
    Terminal* terminal = look.target.getComponentInParent<Terminal>();
    if (!terminal) return;
    prompt(Wording(services())(texts::useTerminal));
    if (look.released) terminal->Open();
}

// ---- item chests (on the release of "Vzat")
// ---------------------------------------------------------

void DoorController::openChest(const Look& look) {
    // A chest built of several pieces may be hit on any of them.
    ItemChest* chest = look.target.getComponentInParent<ItemChest>();
    if (!chest) return;
    prompt(Wording(services()).words(chest->caption));
    if (!look.released) return;
    // What is handed over is up to the chest; the sound follows on every use.
    chest->VzatPredmet();
    play(Peckap);
}

// ---- coins and the finish (on the press of "Vzat")
// ---------------------------------------------------------

void DoorController::takeCoin(const Look& look) {
    if (!look.target.compareTag(coins::kCoinTag)) return;
    prompt(Wording(services())(texts::takeCoin));
    if (!look.pressed) return;
    // The same count is read by useFinish() to choose its caption.
    coins::take(look.target, coinsInt);
    play(PeckapCher);
}

void DoorController::useFinish(const Look& look) {
    if (!look.target.compareTag(coins::kFinishTag)) return;
    // Only the caption is chosen here. A press goes to the coin rules with the panel and the
    // count, whether or not the count reaches coins::kToFinish.
    prompt(Wording(services())(coinsInt >= coins::kToFinish ? texts::finishLevel : texts::findCoin));
    if (look.pressed) coins::useFinish(FinishPanel, coinsInt);
}

} // namespace grim
