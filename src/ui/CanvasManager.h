#pragma once
// The heads-up display's one point of control in a level: switches parts of the display on and off, writes
// the ammunition counters, shows the timed result panel, switches between the on-foot and the vehicle
// display and runs the screen fades, among them the death sequence that darkens the screen and returns to
// the main menu. Its operations are called from interface events and level data; `find` gives the display
// of a given scene, so nothing keeps a pointer into a level that has gone.
//
// The fades run on the real clock: the end panel stops the game clock while it shows, and the death fade
// has to go on behind it. Only one fade runs at a time: a new one ends the one under way.
#include <string>

#include "platform/Component.h"

namespace grim {

class CanvasGroup;
class Image;
class Scene;
class Text;

class CanvasManager : public Component {
    GRIM_COMPONENT(CanvasManager, Component)
  public:
    static constexpr float kFadeInDelay = 2;    // seconds before the screen starts to darken
    static constexpr float kFadeInSeconds = 5;  // from clear to black
    static constexpr float kFadeOutSeconds = 2; // from black to clear
    static constexpr float kResultSeconds = 10; // how long the result panel shows
    static constexpr int kMenuScene = 0;        // where the death sequence returns

    ComponentRef<CanvasGroup> playerCanvas, vehicleCanvas;
    ComponentRef<Text> ammoText, magText, rocketsText;
    ObjectRef rocketsUI, timerUI, resultUI;
    ComponentRef<Text> targetScore, targetKills, targetHead;
    ObjectRef staticCrossUI, dynamicCrossUI;
    ComponentRef<CanvasGroup> crossAlpha;
    ObjectRef playerDead;
    ComponentRef<Image> fadeImage;
    bool fadeFromBlackAtStart = false; // the level opens with the fade from black

    // The live display of `scene` (active objects only), or null when it has none.
    static CanvasManager* find(const Scene& scene);

    void UpdateAmmoUI(int magazine, int reserve, int projectiles);
    void UpdateBullets(int magazine);
    void UpdateMags(int reserve);
    void UpdateProjectileUI(int projectiles);
    void ShowProjectilesUI(bool show);
    void ShowCrosshair(bool dynamic);
    void PlayerInVehicle(bool inVehicle);
    void ShowResult(const std::string& score, const std::string& kills, const std::string& head);
    // true: the fade to black, which ends in the main menu; false: the fade from black.
    void Fade(bool fadeIn);
    // The death sequence: hides the display, shows the death screen and fades to black.
    void HideUI();

  protected:
    void start() override;

  private:
    Routine ShowResultUI();
    Routine FadeIn();
    Routine FadeOut();
    void setFadeOpacity(Color colour, float opacity);
};

} // namespace grim
