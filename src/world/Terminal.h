#pragma once
// A code terminal: ten digit keys, a cancel key, an accept key and a small display showing one asterisk per
// digit entered. The right code switches things on in the level (messages to `objCer`) and finishes the
// level: the end panel with its level-complete caption or, on the last level (`LevelNINT` 10), fireworks
// first and the end panel `endPanelDelay` seconds later, so the player always gets a way on. The same
// component loads the next scene for the end panel's button (`SceneLoad`).
//
// Every key press, whatever it came from, goes through receberSignal with the key's object: a `Namera`
// key in the world or on the keypad panel, the keyboard's digits or a controller on the panel.
//
// The player uses the terminal to open its keypad panel (`Open`, also the message "Use"): the interaction
// controller calls it when the player looks at the terminal and lets go of "Vzat", and walking up to
// within `useDistance` facing it and pressing "Vzat" does the same. Opening an open panel changes nothing,
// so both ways may be live in one level.
//
// Limits: at most kMaxDigits digits are taken (a longer `Cod` can never be entered); a scene the build
// list does not have is refused before anything on screen changes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progress/LoadFollower.h"

namespace grim {

class Text;
class SceneLoading;
class KeypadPanel;

class Terminal : public Component {
    GRIM_COMPONENT(Terminal, Component)
  public:
    static constexpr int kMaxDigits = 16;

    std::string sceneName;
    std::vector<std::int32_t> Cod;
    ObjectRef nomer0, nomer1, nomer2, nomer3, nomer4, nomer5, nomer6, nomer7, nomer8, nomer9;
    AssetRef namera;
    ObjectRef canse;
    AssetRef cansel;
    ObjectRef Acepts;
    AssetRef Acept;
    AssetRef Error;
    ComponentRef<Text> text0;
    std::string textNull;
    std::string textErro;
    std::string textAccept;
    std::vector<ObjectRef> objCer;
    std::vector<std::string> funces;
    bool deactivator = false;
    bool activate = false;
    std::vector<std::int32_t> cod;
    std::int32_t index = 0;
    ObjectRef FinishPanel;
    ObjectRef textComplete;
    ComponentRef<Text> LevelNum;
    std::string LevelN;
    std::int32_t LevelNINT = 0;
    std::vector<ObjectRef> FireForks;
    std::vector<ObjectRef> destAudio;
    ComponentRef<SceneLoading> sceneLoading;
    ObjectRef scenLoad;
    std::vector<ObjectRef> destroyUI;

    ComponentRef<KeypadPanel> keypadPanel;
    float useDistance = 2;
    float endPanelDelay = 3;

    // ---- keys -------------------------------------------------------------------------------------------
    void receberSignal(GameObject* key);
    void aumentarCod(int digit);
    void canses();
    void aunte();
    void Certo();
    void Scm(const AssetRef& clip);
    void ClearText();
    // The key object of digit 0 to 9 (empty for other numbers or a key the level left out).
    GameObject* digitKey(int digit) const;

    // ---- scene change -----------------------------------------------------------------------------------
    void SceneLoad();

    // ---- the keypad panel -------------------------------------------------------------------------------
    void Open();
    void Close();

  protected:
    void start() override;
    void update() override;

  private:
    void show(const std::string& text);
    void succeed();
    bool playerUsesFromNearby() const;
    Routine loading();
    Routine endPanelAfterFireworks();

    LoadFollower follower_; // the load the loading panel follows
};

} // namespace grim
