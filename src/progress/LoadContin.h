#pragma once
// The main menu's Continue: loads the scene the game was saved in (the text under "sceneName") while the
// continue flag "NullScene" is 1 and the save file reads, with the loading panel of LoadLevel. Its button
// (continueButton) is interactable only then; a damaged save is set aside, the flag lowered, and the status
// line says so. The caption under Continue names the saved level and when it was saved. NewGame forgets the saved game and starts the first level fresh.
#include <string>

#include "progress/LoadLevel.h"
#include "ui/Wording.h"

namespace grim {

class Button;
class Text;

class LoadContin : public LoadLevel {
    GRIM_COMPONENT(LoadContin, LoadLevel)
  public:
    static constexpr char kDamagedText[] = "The saved game was damaged and has been set aside";
    static constexpr char kCannotContinueText[] = "The saved game cannot be continued";
    static constexpr float kUnavailableAlpha = 0.35f;

    std::string sceneName;               // the scene to continue in, read from the preference store
    ComponentRef<Button> continueButton; // left out: nothing to enable
    ComponentRef<Text> continueCaption;  // what Continue brings back: the level and when it was saved
    int newGameScene = 1;                // the build number NewGame starts

    // Continues the saved game, if there is one.
    void Loads() { continueSaved(); }
    // Forgets the saved game and starts scene newGameScene fresh.
    void NewGame();
    // Loads(); false when nothing is loaded.
    bool continueSaved();
    // Whether a saved game can be continued now: the flag is 1 and the file reads (a damaged one is set
    // aside on the way). Updates the button and the status line.
    bool refresh();

  protected:
    void start() override;

  private:
    void languageChanged() { refresh(); }
    LanguageWatch language_; // the caption is said again in a new language
};

} // namespace grim
