#pragma once
#include "platform/physics/Joint.h"

namespace grim {

// Turns about `axis` only (a knee, an elbow, a door). With limits, the angle of this body against the
// connected one, right-handed about `axis` and 0 at the rest pose, stays within minAngle..maxAngle degrees.
class HingeJoint : public Joint {
    GRIM_COMPONENT(HingeJoint, Joint)
public:
    bool useLimits = false;
    float minAngle = -90;
    float maxAngle = 90;
};

} // namespace grim
