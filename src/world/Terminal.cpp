/*
 * Collects digits from key objects, compares them with the code and runs the success sequence on a
 * match; it also starts the next scene and follows its load. A key goes through receberSignal to
 * aumentarCod, canses or aunte, which share cod and index; these two change together, so that
 * index counts the digits in cod. A match leads aunte to succeed. SceneLoad hands its request to
 * follower_, which the loading routine steps once a frame. References to panels, texts and sounds
 * are tested before use, so a level may leave them unset.
 */
#include "world/Terminal.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Text.h"
#include "progress/SceneLoading.h"
#include "world/KeypadPanel.h"
#include "ui/Wording.h"

namespace grim {

namespace {
// The position is the digit: digitKey and the registration loop both index by it, so the order
// here and in kDigitKeyNames must stay 0 to 9.
constexpr ObjectRef Terminal::*kDigitKeys[] = {
    &Terminal::nomer0, &Terminal::nomer1, &Terminal::nomer2, &Terminal::nomer3, &Terminal::nomer4,
    &Terminal::nomer5, &Terminal::nomer6, &Terminal::nomer7, &Terminal::nomer8, &Terminal::nomer9};
constexpr const char* kDigitKeyNames[] = {"nomer0", "nomer1", "nomer2", "nomer3", "nomer4",
                                          "nomer5", "nomer6", "nomer7", "nomer8", "nomer9"};
// How long the keypad stays up after the right code, so the player reads the accepted text.
constexpr float kAcceptShownSeconds = 1;
// The widest angle between where the player faces and the terminal at which walking up uses it.
constexpr float kUseFacingCos = 0.5f; // 60 degrees
// The names under which the routines are stopped and started: stopping first lets a repeated
// request replace the running routine instead of adding a second one.
constexpr char kLoadingRoutine[] = "Loading";
constexpr char kEndPanelRoutine[] = "EndPanel";

void setActive(const ObjectRef& ref, bool active) {
    if (ref) ref->setActive(active);
}
} // namespace

GRIM_REGISTER(Terminal) {
    t.field("sceneName", &Terminal::sceneName, "the scene SceneLoad loads (a name of the build list)");
    t.field("Cod", &Terminal::Cod, "the code it accepts, one digit 0-9 per element, first digit first");
    for (int d = 0; d < 10; ++d)
        t.field(kDigitKeyNames[d], kDigitKeys[d], "the key object of digit " + std::to_string(d));
    t.field("namera", &Terminal::namera, "key click");
    t.field("canse", &Terminal::canse, "the cancel key");
    t.field("cansel", &Terminal::cansel, "cancel sound");
    t.field("Acepts", &Terminal::Acepts, "the accept key");
    t.field("Acept", &Terminal::Acept, "success sound");
    t.field("Error", &Terminal::Error, "failure sound");
    t.field("text0", &Terminal::text0, "the display");
    t.field("textNull", &Terminal::textNull, "display text when nothing is entered");
    t.field("textErro", &Terminal::textErro, "display text after a wrong code");
    t.field("textAccept", &Terminal::textAccept, "display text after the right code");
    t.field("objCer", &Terminal::objCer, "objects told about success");
    t.field("funces", &Terminal::funces, "for each entry of objCer, the message sent to it");
    t.field("deactivator", &Terminal::deactivator, "after success, ignore every further key");
    t.field("activate", &Terminal::activate, "the right code has been accepted");
    t.field("cod", &Terminal::cod, "the digits entered so far");
    t.field("index", &Terminal::index, "how many digits are entered");
    t.field("FinishPanel", &Terminal::FinishPanel, "the level's end panel");
    t.field("textComplete", &Terminal::textComplete, "the end panel's level-complete caption");
    t.field("LevelNum", &Terminal::LevelNum, "the end panel's level-number caption");
    t.field("LevelN", &Terminal::LevelN, "the level number text");
    t.field("LevelNINT", &Terminal::LevelNINT, "the level number; 10 is the last level (fireworks first)");
    t.field("FireForks", &Terminal::FireForks, "fireworks switched on at the end of the last level");
    t.field("destAudio", &Terminal::destAudio, "sound sources switched off at the end of the last level");
    t.field("sceneLoading", &Terminal::sceneLoading,
            "the loading panel whose bar and text show the progress");
    t.field("scenLoad", &Terminal::scenLoad, "the loading screen, shown when a load starts");
    t.field("destroyUI", &Terminal::destroyUI, "interface objects hidden when a load starts");
    t.field("keypadPanel", &Terminal::keypadPanel, "the on-screen keypad that using the terminal opens");
    t.field("useDistance", &Terminal::useDistance,
            "metres within which the player, facing the terminal, opens it with \"Vzat\"; 0: only the "
            "interaction controller opens it");
    t.field("endPanelDelay", &Terminal::endPanelDelay,
            "seconds of fireworks on the last level before the end panel shows");
    t.method("SceneLoad", &Terminal::SceneLoad);
    t.method("ClearText", &Terminal::ClearText);
    t.messageAndMethod("Open", &Terminal::Open);
    t.message("Use", &Terminal::Open);
    t.method("Close", &Terminal::Close);
}

// Until the first digit is entered the display shows the same text as after a cancel.
void Terminal::start() {
    show(textNull);
}

void Terminal::update() {
    // The button is tested before the player is looked for, so the tag search runs only in the
    // frame of a press.
    if (keypadPanel && useDistance > 0 && services().input->getButtonDown("Vzat") && playerUsesFromNearby())
        Open();
}

// Measures on the ground plane, so a difference in height counts for nothing. With useDistance 2,
// a player 1.5 m away and facing 45 degrees off passes (cosine 0.71), while one facing 75 degrees
// off does not (0.26).
bool Terminal::playerUsesFromNearby() const {
    const GameObject* player = scene().findWithTag("Player");
    if (!player) return false;
    Vec3 toTerminal = transform().position() - player->transform().position();
    toTerminal.y = 0;
    if (toTerminal.length() > useDistance) return false;
    Vec3 facing = player->transform().forward();
    facing.y = 0;
    // Practically on the terminal's spot there is no direction left to compare, so any facing will
    // do.
    return toTerminal.length() < 1e-3f || dot(facing.normalized(), toTerminal.normalized()) >= kUseFacingCos;
}

// ---- keys
// ---------------------------------------------------------------------------------------------------

GameObject* Terminal::digitKey(int digit) const {
    return digit >= 0 && digit < 10 ? (this->*kDigitKeys[digit]).get() : nullptr;
}

void Terminal::receberSignal(GameObject* key) {
    // Success alone does not lock the keys: without deactivator the code can be entered and
    // accepted again, and succeed runs again.
    if (activate && deactivator) return;
    // A null key would otherwise equal every key reference the level left empty.
    if (!key) return;
    // These tests do not exclude one another: an object set for two roles acts in both, the digit
    // first.
    for (int d = 0; d < 10; ++d)
        if (key == digitKey(d)) aumentarCod(d);
    if (key == canse.get()) canses();
    if (key == Acepts.get()) aunte();
}

// The digits themselves are not displayed: after three presses cod holds three numbers and the
// display three asterisks.
void Terminal::aumentarCod(int digit) {
    if (index >= kMaxDigits) return; // the display and the entry stop growing; the press does nothing
    cod.push_back(digit);
    ++index;
    show({});
    Scm(namera);
    show(std::string(static_cast<std::size_t>(index), '*'));
}

// Unlike ClearText, which empties only the entry, this also resets the display.
void Terminal::canses() {
    cod.clear();
    index = 0;
    show(textNull);
    Scm(cansel);
}

void Terminal::aunte() {
    // A wrong length empties the entry, so the next digit starts a new one. This test also keeps
    // the loop below, which runs over Cod, within the digits entered.
    if (static_cast<std::size_t>(index) != Cod.size()) {
        show(textErro);
        ClearText();
        Scm(Error);
        return;
    }
    // With Cod 1234, entering 1235 stops at the last digit and keeps all four. Pressing 4 then
    // makes five digits, and the next accept fails on length and empties the entry.
    for (std::size_t i = 0; i < Cod.size(); ++i) {
        if (cod[i] != Cod[i]) {
            // The digits stay: the next one adds to them, so the player cancels before trying again.
            show(textErro);
            Scm(Error);
            return;
        }
    }
    succeed();
}

// ClearText leaves the display alone, so the accepted text stays up after the entry is emptied.
// The messages of Certo go out before the end panel is switched on.
void Terminal::succeed() {
    show(textAccept);
    Scm(Acept);
    ClearText();
    // Set before the messages go out, so with deactivator on, a key signalled by one of their
    // receivers is already ignored.
    activate = true;
    Certo();
    setActive(FinishPanel, true);
    setActive(textComplete, true);
    if (LevelNum) LevelNum->text = Wording(services()).words(LevelN);
    if (LevelNINT == 10) {
        // On the last level the panel switched on above goes off again in the same call; the
        // routine brings it back after the fireworks.
        setActive(FinishPanel, false);
        for (const ObjectRef& o : FireForks)
            setActive(o, true);
        for (const ObjectRef& o : destAudio)
            setActive(o, false);
        // A second success during the fireworks starts the wait over.
        stopRoutine(kEndPanelRoutine);
        startRoutine(kEndPanelRoutine, endPanelAfterFireworks());
    }
    if (keypadPanel && keypadPanel->isOpen()) keypadPanel->closeAfter(kAcceptShownSeconds);
}

Routine Terminal::endPanelAfterFireworks() {
    co_await wait(endPanelDelay);
    setActive(FinishPanel, true);
    setActive(textComplete, true);
}

// Objects and messages pair by position, up to the end of the shorter list: with three objects and
// two messages the third is told nothing. An unset object is skipped but keeps its place, so later
// pairs do not shift.
void Terminal::Certo() {
    for (std::size_t i = 0; i < objCer.size() && i < funces.size(); ++i)
        if (objCer[i]) objCer[i]->sendMessage(funces[i]);
}

// Plays through the AudioSource on the terminal's own object; without a clip or a source it stays
// silent.
void Terminal::Scm(const AssetRef& clip) {
    if (clip.empty()) return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip);
}

void Terminal::ClearText() {
    cod.clear();
    index = 0;
}

// All display text passes through Wording, including the asterisks and the reason for a failed
// load.
void Terminal::show(const std::string& text) {
    if (text0) text0->text = Wording(services()).words(text);
}

// ---- scene change
// -------------------------------------------------------------------------------------------

void Terminal::SceneLoad() {
    if (sceneName.empty()) return;
    ProtectedPrefs store(*services().prefs);
    // With no hit points left the call ends here, before a scene is requested or the screen
    // changes.
    if (store.GetInt(prefkeys::kHP) <= 0) return;
    // Asked first: a name the build list lacks must leave the player where they are, interface and all.
    if (!services().scenes->loadScene(sceneName)) {
        scene().log().warn(gameObject().path() + ": Terminal: no scene \"" + sceneName +
                           "\" in the build list");
        return;
    }
    // The load has been accepted by now, so the loading screen may replace the interface;
    // loading() reverses both changes if it fails later.
    setActive(scenLoad, true);
    store.SetInt(prefkeys::kNullScene, 0);
    for (const ObjectRef& o : destroyUI)
        setActive(o, false);
    // The follower must be pointed at this load before the routine takes its first step.
    follower_.follow(*services().scenes);
    stopRoutine(kLoadingRoutine);
    startRoutine(kLoadingRoutine, loading());
}

// Shows the progress every frame until the new scene replaces this one (which ends the routine with it). A
// load that fails gives the player the level back, interface and all, with the reason on the terminal.
Routine Terminal::loading() {
    for (;;) {
        const LoadFollower::Step step = follower_.step(*services().scenes);
        // Failure is tested before progress is shown, so a failed load never updates the bar.
        // Returning ends the routine, and SceneLoad can start a new one.
        if (step.failure) {
            scene().log().warn(gameObject().path() + ": " + *step.failure);
            setActive(scenLoad, false);
            for (const ObjectRef& o : destroyUI)
                setActive(o, true);
            show(*step.failure);
            co_return;
        }
        if (sceneLoading) sceneLoading->showProgress(step.progress);
        co_await nextFrame();
    }
}

// ---- the keypad panel
// ---------------------------------------------------------------------------------------

void Terminal::Open() {
    if (keypadPanel) keypadPanel->open(*this);
}

void Terminal::Close() {
    if (keypadPanel) keypadPanel->Close();
}

} // namespace grim
