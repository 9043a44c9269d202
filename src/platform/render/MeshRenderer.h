#pragma once
// Makes its object visible as a primitive shape that fills the object's unit box (-0.5..0.5 on each axis
// before scale), so the object's scale is the shape's size: a cube scaled (40, 1, 40) is a 40 x 40 m slab.
// Capsules keep round ends: their caps take the width of the x axis. The plane is the box's bottom face
// turned up (x by z, facing +y).
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

enum class MeshShape { cube, sphere, capsule, cylinder, plane };
GRIM_ENUM_NAMES(MeshShape, {"cube", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4})

class MeshRenderer : public Component {
    GRIM_COMPONENT(MeshRenderer, Component)
public:
    MeshShape shape = MeshShape::cube;
    Color color;
    AssetRef texture;        // a surface the front end generates ("checker", "concrete", ...); none: plain colour
    float textureScale = 1;  // repeats of the texture per metre of surface
    bool castShadows = true;
};

} // namespace grim
