/*
 * Registers the light's fields under their reflection names; range and shadows each matter to one
 * kind only, as their descriptions say.
 */
#include "platform/render/Light.h"

namespace grim {

GRIM_REGISTER(Light) {
    t.field("kind", &Light::kind, "directional (along the object's forward axis) or point");
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity, "brightness multiplier");
    t.field("range", &Light::range, "point lights: metres to where the light fades out");
    t.field("shadows", &Light::shadows, "directional lights: cast shadows");
}

} // namespace grim
