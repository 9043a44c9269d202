#pragma once
// The main menu's difficulty page, opened by New game: its Easy, Normal and Hard buttons call
// Choose(0 / 1 / 2), which stores the choice under "Difficulty" and then starts the new game through the
// menu's LoadContin, as New game did by itself before. Back closes the page (its PanelSwitch). When the
// page opens, the keyboard and the controller start on the button of the difficulty chosen last time.
#include <vector>

#include "platform/Component.h"

namespace grim {

class Button;
class LoadContin;

class DifficultyChoice : public Component {
    GRIM_COMPONENT(DifficultyChoice, Component)
  public:
    ComponentRef<LoadContin> newGame;         // what starts the new game
    std::vector<ComponentRef<Button>> levels; // the easy, normal and hard buttons, in that order

    // Stores difficulty `level` (0 easy, 1 normal, 2 hard) and starts a new game; another number is a
    // mistake in the menu's data: logged, nothing stored or started.
    void Choose(int level);

  protected:
    void onEnable() override;
};

} // namespace grim
