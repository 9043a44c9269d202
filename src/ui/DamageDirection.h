#pragma once
// Shows where a zombie's strike came from: when the player's character is struck, the mark moves to the
// side of the crosshair the strike came from (ahead: above it, behind: below, left and right: beside it),
// `radius` canvas units out, and fades over `seconds` of game time.
#include "platform/Component.h"
#include "platform/Math.h"
#include "ui/FadingMark.h"

namespace grim {

class CanvasGroup;
class Character;
class RectTransform;

class DamageDirection : public Component {
    GRIM_COMPONENT(DamageDirection, Component)
  public:
    ComponentRef<Character> character; // the player
    ComponentRef<RectTransform> mark;  // placed around the screen's centre; this object's when left out
    ComponentRef<CanvasGroup> group;   // the mark's opacity; this object's when left out
    float radius = 110;
    float seconds = 1;

    // Points the mark at a strike from `from` (a world position) and shows it.
    void Struck(Vec3 from);

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    FadingMark fade_;
    ComponentRef<Character> subscribed_;
};

} // namespace grim
