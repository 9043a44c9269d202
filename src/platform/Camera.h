#pragma once
// A view into the scene from its object's position along its forward axis. The renderer draws through it;
// the game changes its field of view (the firearm's zoom while aiming). Cameras draw in rising depth, each
// only the layers of its culling mask: the player's view first, then the weapon camera clears only depth
// and draws the held weapon over the world with a field of view of its own.
#include "platform/Component.h"
#include "platform/render/LayerSet.h"

namespace grim {

// What a camera does to the picture before it draws: paint the sky (and the fog's colour at the horizon),
// or keep the picture of the cameras before it and clear only the depth.
enum class CameraClear { sky, depthOnly };
GRIM_ENUM_NAMES(CameraClear, {"sky", 0}, {"depthOnly", 1})

class Camera : public Component {
    GRIM_COMPONENT(Camera, Component)
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 500;
    float depth = 0; // cameras draw in rising depth, later ones over earlier ones
    CameraClear clearFlags = CameraClear::sky;
    LayerSet cullingMask; // the object layers it draws

    // The line of sight through a screen point (pixels, origin bottom-left, y up) of a screen of
    // `screenSize` pixels: from the camera's position, a unit direction. The screen's middle looks straight
    // along the camera's forward axis; a screen with no area does too.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray screenPointToRay(Vec2 screen, Vec2 screenSize) const;
};

} // namespace grim
