#pragma once
// A swinging door, on its hinge object (which carries the door's collider). Every frame it turns its yaw
// towards `openDoor` or `closeDoor`, covering `speed` x frame time of the remaining turn, so it starts fast
// and slows down near the end. Within half a degree it snaps into place and stops: a door at rest never
// moves its collider, so the physics queries are not rebuilt for it. A door used while it swings turns
// back from where it is.
//
// The yaws are about the vertical axis of the door's parent (the world's for a door at the top level), and
// the door keeps its own pitch and roll: a door template placed turned, inside a frame, swings in that
// frame. The interaction ray (DoorController) opens, closes and unlocks it.
#include "platform/Component.h"

namespace grim {

class door : public Component {
    GRIM_COMPONENT(door, Component)
public:
    static constexpr float kSettleDegrees = 0.5f; // nearer than this to its target, the door snaps to it

    float openDoor = 0;  // yaw when open, degrees
    float closeDoor = 0; // yaw when closed, degrees
    float speed = 1;     // fraction of the remaining turn made per second
    bool isOpen = false;
    bool isLocked = false; // opens only with a held key of the same id
    int id = 0;

    // The rotation it turns towards now (in its parent's axes).
    Quat targetRotation() const;
    // Whether it stands at its target and leaves its transform alone.
    bool settled() const { return settled_; }

protected:
    void update() override;

private:
    bool settled_ = false;
};

} // namespace grim
