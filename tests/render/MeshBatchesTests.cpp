// How a pass's meshes are grouped for instanced drawing: what a view leaves out, which meshes share a draw,
// the order of the draws, the point lights each copy names, and the sun's casters.
#include <gtest/gtest.h>

#include "platform/render/MeshBatches.h"
#include "platform/render/ViewFrustum.h"

namespace grim::test {
namespace {

// The eye at the origin looking along +z, 60 degrees, square, 0.1 to 100 m.
RenderCamera eye() {
    RenderCamera c;
    c.fieldOfView = 60;
    c.nearClip = 0.1f;
    c.farClip = 100;
    return c;
}
// The view matrix is applied first and the projection second, so the order of the product matters.
// The 1 is the width of the picture over its height.
Matrix4 viewProjectionOf(const RenderCamera& c) {
    return c.projection(1) * c.view();
}

// Meshes come out white and fully opaque, so they count as solid until a test lowers the alpha.
RenderMesh meshAt(Vec3 position, MeshShape shape = MeshShape::cube, std::string texture = "",
                  Vec3 scale = {1, 1, 1}) {
    RenderMesh m;
    m.shape = shape;
    m.world = Matrix4::trs(position, Quat::identity(), scale);
    // The size is kept positive even for a mirrored mesh; only the world matrix carries the flip.
    m.size = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    m.color = {1, 1, 1, 1};
    m.texture = std::move(texture);
    return m;
}

struct SphereCase {
    const char* what;
    Vec3 centre;
    float radius;
    bool seen;
};

class FrustumSpheres : public ::testing::TestWithParam<SphereCase> {};

TEST_P(FrustumSpheres, AreSeenOnlyWhenTheyReachTheView) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(ViewFrustum(viewProjectionOf(eye())).intersectsSphere(c.centre, c.radius), c.seen) << c.what;
}

// The view reaches 30 degrees to each side, so at 10 m ahead its half width is about 5.77. A
// centre at x = 6.5 lies about 0.63 outside the side plane, and a radius of 1 reaches back in.
// Behind the eye, a radius of 6 around z = -5 reaches z = 1, past the near plane. Beyond the far
// plane, 110 - 5 = 105 stays out of the 100 m range.
INSTANTIATE_TEST_SUITE_P(Cases, FrustumSpheres,
                         ::testing::ValuesIn(std::vector<SphereCase>{
                             {"straight ahead", {0, 0, 10}, 0.5f, true},
                             {"behind the eye", {0, 0, -5}, 0.5f, false},
                             {"behind, but big enough to reach round", {0, 0, -5}, 6, true},
                             {"far to the side", {30, 0, 10}, 1, false},
                             {"just over the side plane", {6.5f, 0, 10}, 1, true},
                             {"beyond the far plane", {0, 0, 110}, 5, false},
                             {"above the view", {0, 40, 10}, 1, false},
                         }));

TEST(MeshBatches, SameShapeAndTextureShareOneDraw) {
    RenderList list;
    for (int i = 0; i < 5; ++i)
        list.meshes.push_back(meshAt({static_cast<float>(i) - 2, 0, 10}, MeshShape::cube, "wood"));
    list.meshes.push_back(meshAt({0, 2, 10}, MeshShape::cube, "metal"));
    list.meshes.push_back(meshAt({0, -2, 10}, MeshShape::sphere, "wood"));
    // A negative scale on one axis reverses the winding of the triangles, so this cube cannot
    // share a draw with the others even though shape and texture match.
    RenderMesh mirrored = meshAt({1, 2, 10}, MeshShape::cube, "wood", {-1, 1, 1});
    list.meshes.push_back(mirrored);
    const RenderCamera camera = eye();
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildView(list, camera, viewProjectionOf(camera), {}, 4, out);
    ASSERT_EQ(out.solid.size(), 4u); // wood cubes, the metal cube, the wooden sphere, the mirrored cube
    // The draws are searched, not indexed, so the test does not depend on their order. The counts
    // have to add up to all eight meshes: 5 + 1 + 1 + 1.
    int woodCubes = 0, total = 0;
    for (const MeshBatch& b : out.solid) {
        total += b.count;
        if (b.shape == MeshShape::cube && b.texture == "wood" && !b.mirrored) woodCubes = b.count;
    }
    EXPECT_EQ(woodCubes, 5);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(out.instances.size(), 8u);
}

TEST(MeshBatches, CapsulesOfOtherProportionsDrawApart) {
    // A capsule's proportions are part of its mesh, so two different ones need two keys. A cube of
    // any size is the same mesh stretched by its matrix, so its size does not enter the key.
    EXPECT_NE(primitiveMeshKey(MeshShape::capsule, {1, 2, 1}),
              primitiveMeshKey(MeshShape::capsule, {0.3f, 2, 0.3f}));
    EXPECT_EQ(primitiveMeshKey(MeshShape::cube, {1, 2, 1}), primitiveMeshKey(MeshShape::cube, {5, 1, 3}));
    EXPECT_FLOAT_EQ(capsuleCapHeightOf(primitiveMeshKey(MeshShape::capsule, {1, 2, 1})), 0.25f);
    // The coarse version of a round shape is a mesh of its own with the same proportions; a cube has one.
    const int coarse = primitiveMeshKey(MeshShape::capsule, {1, 2, 1}, true);
    EXPECT_TRUE(coarseMeshKey(coarse));
    EXPECT_FALSE(coarseMeshKey(primitiveMeshKey(MeshShape::capsule, {1, 2, 1})));
    EXPECT_FLOAT_EQ(capsuleCapHeightOf(coarse), 0.25f);
    EXPECT_EQ(primitiveMeshKey(MeshShape::cube, {1, 1, 1}, true), primitiveMeshKey(MeshShape::cube, {1, 1, 1}));
}

TEST(MeshBatches, RoundShapesSmallInThePictureAreDrawnCoarse) {
    RenderList list;
    // Both spheres have the same size and texture; only the distance differs, 2 m against 60 m.
    // The far one gets another mesh key, which splits them into two draws.
    list.meshes.push_back(meshAt({0, 0, 2}, MeshShape::sphere, "skin", {0.3f, 0.3f, 0.3f}));
    list.meshes.push_back(meshAt({0, 0, 60}, MeshShape::sphere, "skin", {0.3f, 0.3f, 0.3f}));
    const RenderCamera camera = eye();
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildView(list, camera, viewProjectionOf(camera), {}, 4, out);
    ASSERT_EQ(out.solid.size(), 2u);
    EXPECT_FALSE(coarseMeshKey(out.solid[0].meshKey)); // the near one, drawn first
    EXPECT_TRUE(coarseMeshKey(out.solid[1].meshKey));
}

TEST(MeshBatches, LeavesOutWhatTheCameraDoesNotSeeOrDraw) {
    RenderList list;
    list.meshes.push_back(meshAt({0, 0, 10}));
    list.meshes.push_back(meshAt({0, 0, -10})); // behind
    RenderMesh hidden = meshAt({0, 1, 10});
    // Fully transparent, so there is nothing to draw although it stands in view.
    hidden.color.a = 0;
    list.meshes.push_back(hidden);
    RenderMesh weapon = meshAt({1, 0, 10});
    weapon.layer = 5;
    list.meshes.push_back(weapon);
    RenderCamera camera = eye();
    // The camera draws the default layer only, which leaves out the mesh on layer 5.
    camera.layers.bits = layerBit(kLayerDefault);
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildView(list, camera, viewProjectionOf(camera), {}, 4, out);
    ASSERT_EQ(out.instances.size(), 1u);
    // Only the mesh behind the eye counts as culled. The transparent one and the one on another
    // layer are left out without being counted.
    EXPECT_EQ(out.culled, 1);
}

TEST(MeshBatches, DrawsNearestFirstAndSeeThroughFarthestFirst) {
    RenderList list;
    // Added in neither distance order, so the result has to come from sorting. The two cubes share
    // a draw, which takes its place by its nearest copy: 5 m puts it ahead of the sphere at 30 m.
    list.meshes.push_back(meshAt({0, 0, 30}, MeshShape::sphere));
    list.meshes.push_back(meshAt({0, 0, 5}, MeshShape::cube));
    list.meshes.push_back(meshAt({0, 0, 20}, MeshShape::cube));
    for (float z : {8.f, 25.f, 12.f}) {
        RenderMesh glass = meshAt({0, 1, z});
        glass.color.a = 0.5f;
        list.meshes.push_back(glass);
    }
    const RenderCamera camera = eye();
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildView(list, camera, viewProjectionOf(camera), {}, 4, out);
    ASSERT_EQ(out.solid.size(), 2u);
    EXPECT_EQ(out.solid[0].shape, MeshShape::cube);
    ASSERT_EQ(out.solid[0].count, 2);
    // Element 14 of the column-major matrix is the z of the position, which here equals the
    // distance ahead of the eye.
    EXPECT_FLOAT_EQ(out.instances[static_cast<std::size_t>(out.solid[0].first)].model[14], 5);
    // Blending depends on what is already drawn behind, so each pane keeps a draw of its own,
    // although all three share shape and texture, and the order runs 25, 12, 8.
    ASSERT_EQ(out.seeThrough.size(), 3u);
    std::vector<float> order;
    for (const MeshBatch& b : out.seeThrough)
        order.push_back(out.instances[static_cast<std::size_t>(b.first)].model[14]);
    EXPECT_EQ(order, (std::vector<float>{25, 12, 8}));
}

struct LightCase {
    const char* what;
    std::vector<Vec3> lights; // each of range 5
    int limit;
    std::vector<float> expected; // the copy's light slots up to the first -1
};

class CopyLights : public ::testing::TestWithParam<LightCase> {};

TEST_P(CopyLights, NameTheNearestThatReach) {
    const LightCase& c = GetParam();
    std::vector<RenderLight> lights;
    for (Vec3 p : c.lights)
        lights.push_back({LightType::point, p, {}, {1, 1, 1, 1}, 1, 5, false});
    // The pointers are gathered in a second loop, once the vector is complete; adding more lights
    // while collecting them could move the earlier ones and leave the pointers dangling.
    std::vector<const RenderLight*> pointers;
    for (const RenderLight& l : lights)
        pointers.push_back(&l);
    RenderList list;
    list.meshes.push_back(meshAt({0, 0, 10}));
    const RenderCamera camera = eye();
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildView(list, camera, viewProjectionOf(camera), pointers, c.limit, out);
    ASSERT_EQ(out.instances.size(), 1u);
    // A slot holds the light's index in the list passed in, and a negative number marks an unused
    // slot.
    std::vector<float> named;
    for (float slot : out.instances[0].lights)
        if (slot >= 0) named.push_back(slot);
    EXPECT_EQ(named, c.expected) << c.what;
}

// The mesh stands at z = 10. In the "nearest first" case the lights are 4, 2, 30 and 3 m away; the
// third is beyond its range of 5, and sorting the rest gives 1, 3, 0. With a limit of 2, distances
// of 4, 2 and 3 leave lights 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyLights,
    ::testing::ValuesIn(std::vector<LightCase>{
        {"none", {}, 4, {}},
        {"one beside it", {{2, 0, 10}}, 4, {0}},
        {"one out of reach", {{0, 0, 30}}, 4, {}},
        {"nearest first", {{4, 0, 10}, {0, 2, 10}, {0, 0, 40}, {-3, 0, 10}}, 4, {1, 3, 0}},
        {"only as many as the limit", {{4, 0, 10}, {0, 2, 10}, {-3, 0, 10}}, 2, {1, 2}},
        {"none at a limit of none", {{0, 2, 10}}, 0, {}},
    }));

TEST(MeshBatches, ShadowCastersAreSolidCastersInsideTheSunsBox) {
    RenderList list;
    list.meshes.push_back(meshAt({0, 0, 0}, MeshShape::cube, "wood"));
    list.meshes.push_back(meshAt({1, 0, 0}, MeshShape::cube, "metal"));
    RenderMesh noShadow = meshAt({2, 0, 0});
    noShadow.castShadows = false;
    list.meshes.push_back(noShadow);
    RenderMesh glass = meshAt({3, 0, 0});
    glass.color.a = 0.3f;
    list.meshes.push_back(glass);
    list.meshes.push_back(meshAt({200, 0, 0})); // outside the box
    // The sun sits 50 m up and looks straight down, so its up direction has to be a horizontal
    // one, here +z. The box covers 20 m to each side of the origin.
    const Matrix4 sun = Matrix4::orthographic(-20, 20, -20, 20, 0.1f, 100) *
                        Matrix4::view({0, 50, 0}, Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
    MeshBatcher batcher;
    BatchedMeshes out;
    batcher.buildCasters(list, sun, out);
    ASSERT_EQ(out.solid.size(), 1u); // the depth pass needs no textures: both cubes in one draw
    EXPECT_EQ(out.solid[0].count, 2);
    // Only the cube at x = 200 is counted; the mesh that casts no shadow and the glass are skipped
    // without counting as culled.
    EXPECT_EQ(out.culled, 1);
}

TEST(MeshBatches, CopiesCarryTheirSurfaceMapping) {
    RenderMesh wall = meshAt({0, 0, 0}, MeshShape::cube, "brick", {4, 3, 0.5f});
    wall.textureScale = 0.5f;
    const MeshInstance w = instanceOf(wall);
    // The third mapping value is 1 for the cube and 0 for the sphere below.
    EXPECT_EQ(w.mapping[2], 1);
    EXPECT_EQ(w.sizeAndRepeats, (std::array<float, 4>{4, 3, 0.5f, 0.5f}));
    // An instance made on its own names no lights.
    EXPECT_EQ(w.lights[0], -1);

    const MeshInstance ball = instanceOf(meshAt({0, 0, 0}, MeshShape::sphere, "skin", {2, 2, 2}));
    EXPECT_EQ(ball.mapping[2], 0);
    // A ball 2 m across measures 2 times pi around, about 6.28, and that length is what its first
    // mapping value carries.
    EXPECT_NEAR(ball.mapping[0], 2 * 3.14159265f, 1e-4f);

    RenderMesh decal = meshAt({0, 0, 0}, MeshShape::plane, "blood", {0.5f, 0, 0.5f});
    decal.decal = true;
    decal.textureScale = 3;
    const MeshInstance d = instanceOf(decal);
    // A decal shows its picture exactly once, whatever its size, so the texture scale of 3 set
    // above is ignored and the repeat value stays 1.
    EXPECT_EQ(d.mapping, (std::array<float, 4>{1, 1, 0, 0}));
    EXPECT_EQ(d.sizeAndRepeats[3], 1);
}

} // namespace
} // namespace grim::test
