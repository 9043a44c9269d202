#pragma once
// The primitive shapes as triangle lists, built on the processor: each fills the unit box (-0.5..0.5 on
// every axis), so an object's scale is the shape's size. Triangles wind so that (b - a) x (c - a) points
// out of the shape. Texture coordinates: box faces in metres are computed in the shader from the position;
// the round shapes carry u around the axis (0..1) and v along it (0..1).
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace grim {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

class MeshBuilder {
public:
    static MeshData cube();
    static MeshData plane(); // facing +y at y = 0
    static MeshData sphere(int rings = 16, int segments = 24);
    static MeshData cylinder(int segments = 24);
    // Round ends whose height is `capHeight` of the unit box each (0.5 x the width over the height, for a
    // capsule whose caps are half spheres after scaling); 0.5 or more is a sphere.
    static MeshData capsule(float capHeight, int capRings = 8, int segments = 24);
    // A square of edge 1 in the xy plane, facing -z, for camera-facing sprites.
    static MeshData quad();
};

} // namespace grim
