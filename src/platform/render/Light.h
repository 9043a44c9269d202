#pragma once
// A light on its object. Directional light (the sun) shines along the object's forward axis from
// infinitely far away, and the first one casts shadows when asked; point lights (flares, fires, lamps) shine
// from the object's position and fade to nothing at `range`.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

enum class LightType { directional, point };
GRIM_ENUM_NAMES(LightType, {"directional", 0}, {"point", 1})

class Light : public Component {
    GRIM_COMPONENT(Light, Component)
public:
    LightType kind = LightType::point;
    Color color;
    float intensity = 1;
    float range = 10;    // point lights: metres to where the light has faded out
    bool shadows = true; // directional lights: cast shadows
};

} // namespace grim
