#pragma once
// Picking up, carrying, setting down and throwing loose physics objects marked `Pickable`. It sits on the
// player's viewpoint: its rays start at that object and run along its forward axis; `pos` is the hold
// point in front of it.
//
//   secondary button down   picks up the pickable body in reach (`RayDistance`, against `layerMask`)
//   secondary button up     sets it down with a gentle toss (3 units per second along the view)
//   primary button down     throws it at `throwPower`
// A held object is kinematic with its colliders off, so it bumps nothing (the player least of all); it
// eases towards 0.4 below and `adjust` ahead of the hold point and turns to the hold point's orientation.
// It is let go only once the way ahead (1.5 units) is clear, so it is never released into a wall.
//
// The rays never stop at the viewpoint's own body (the player's capsule). A press while holding, or while
// a release waits, picks up nothing more; presses made while a panel holds the pointer free are the
// panel's. A held object that is removed leaves the hands empty.
#include <vector>

#include "platform/Component.h"
#include "platform/render/LayerSet.h"

namespace grim {

class Collider;
class Rigidbody;

class GrabObject : public Component {
    GRIM_COMPONENT(GrabObject, Component)
  public:
    static constexpr float kDropPower = 3;     // units per second of a set-down
    static constexpr float kClearAhead = 1.5f; // how far ahead must be free before letting go
    static constexpr float kHangBelow = 0.4f;  // how far below the hold line a held object settles
    static constexpr float kTurnRate = 5;      // of the remaining turn, per second

    float grabPower = 10;
    float throwPower = 25;
    float RayDistance = 3;
    LayerSet layerMask{kDefaultQueryMask};
    bool grab = false;
    bool drop = false;
    ObjectRef pos;
    float adjust = 0;
    ComponentRef<Rigidbody> obj;
    ObjectRef prompt; // the use prompt, captioned "Grab" while a pickable object is in reach

    void PrepareToDrop(float power);
    // Whether a release routine is waiting for the way ahead to clear.
    bool releasing() const { return releasesWaiting_ > 0; }

  protected:
    void update() override;
    void onDisable() override;

  private:
    // The pickable body the view's ray meets within reach, or nullptr.
    Rigidbody* pickableInReach() const;
    bool wayAheadClear() const;
    void take(Rigidbody& body);
    void letGo(float power);
    void carry(float dt);
    void forgetHeld();
    Routine release(float power);

    std::vector<ComponentRef<Collider>> switchedOff_; // the held object's colliders this switched off
    int releasesWaiting_ = 0;
};

} // namespace grim
