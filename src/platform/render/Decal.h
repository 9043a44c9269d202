#pragma once
// A picture laid flat on a surface: a bullet hole, a blood splash, a scorch mark. It covers a square of
// `size` metres in its object's xy plane and shows towards the object's forward axis, so placing it at a
// hit point with its forward along the surface's normal sticks it to that surface. Drawn lit, after the
// level's solid surfaces, never hiding behind the surface it lies on.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Decal : public Component {
    GRIM_COMPONENT(Decal, Component)
public:
    AssetRef texture; // "bullethole", "blood", ...
    Color color;
    float size = 0.2f; // edge length, metres
};

} // namespace grim
