#pragma once
#include "platform/physics/Joint.h"

namespace grim {

// A ball joint held inside a cone (a shoulder, a hip, a neck): the body twists about `axis` by at most
// twistLimit degrees either way and swings away from it by at most swingLimit degrees about `swingAxis`
// and swingLimit2 degrees about the axis square to both, measured from the rest pose.
class CharacterJoint : public Joint {
    GRIM_COMPONENT(CharacterJoint, Joint)
public:
    Vec3 swingAxis = Vec3::up(); // in the object's own axes; made square to `axis`
    float twistLimit = 20;
    float swingLimit = 45;
    float swingLimit2 = 45;
};

} // namespace grim
