// What the front end makes in code instead of loading files: the primitive meshes, the textures and the
// sounds. Each must be well-formed and always the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/MeshBuilder.h"
#include "app/audio/SoundSynth.h"
#include "app/render/TextureGenerator.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

namespace grim::test {
namespace {

// ---- meshes --------------------------------------------------------------------------------------------------

struct ShapeCase {
    const char* what;
    // A plain function pointer, so the lambdas that fill it must capture nothing; each one fixes
    // its own arguments, as the two capsules do.
    MeshData (*build)();
    bool flat; // one face up, instead of a closed shape around the centre
};

// GoogleTest finds this by overload and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Two passes: the vertices give the bounds and the normals' length, then the triangles are checked
// one by one for the way they face.
TEST_P(Shapes, FillTheUnitBoxWithOutwardFacingTriangles) {
    const MeshData m = GetParam().build();
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inside out and beyond the unit box, so the first vertex within it replaces
    // both.
    Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
    for (const MeshVertex& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        EXPECT_NEAR(v.normal.length(), 1, 1e-3f);
    }
    EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
    EXPECT_NEAR(lo.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.z, 0.5f, 1e-4f);
    // A flat shape has no height to fill, so only its x and z extents are checked.
    if (!GetParam().flat) {
        EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    }

    int inward = 0, degenerate = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the area. For (0,0,0), (0,0,1), (1,0,0) it is (0,1,0), facing up.
        const Vec3 face = cross(b.position - a.position, c.position - a.position);
        if (face.length() < 1e-7f) {
            ++degenerate; // the poles of round shapes close with zero-area slivers
            continue;
        }
        const Vec3 centre = (a.position + b.position + c.position) / 3;
        // The closed shapes surround the origin, so a triangle's centre, taken as a direction,
        // points out of them. That says nothing for a single face lying through the origin, hence
        // the fixed up.
        const Vec3 outward = GetParam().flat ? Vec3::up() : centre;
        // Only the signs matter, so neither the face vector nor the sum of the normals is scaled
        // to length one.
        if (dot(face, outward) <= 0 || dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << "triangles wound against their outside or their normals";
    // At most a quarter of the triangles, rounded down, may be slivers: 36 indices are 12
    // triangles and allow 3.
    EXPECT_LE(degenerate, static_cast<int>(m.indices.size() / 3 / 4));
}

INSTANTIATE_TEST_SUITE_P(MeshBuilder, Shapes, ::testing::Values(
    ShapeCase{"cube", [] { return MeshBuilder::cube(); }, false},
    ShapeCase{"sphere", [] { return MeshBuilder::sphere(); }, false},
    ShapeCase{"cylinder", [] { return MeshBuilder::cylinder(); }, false},
    ShapeCase{"slenderCapsule", [] { return MeshBuilder::capsule(0.15f); }, false},
    ShapeCase{"roundCapsule", [] { return MeshBuilder::capsule(0.5f); }, false},
    ShapeCase{"plane", [] { return MeshBuilder::plane(); }, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- textures ------------------------------------------------------------------------------------------------

class Textures : public ::testing::TestWithParam<std::string_view> {};

// Four values per pixel, row after row, with alpha last: in an image 64 wide, x 2 and y 1 give (64
// + 2) * 4 + 3 = 267.
int alphaAt(const TextureImage& t, int x, int y) { return t.rgba[static_cast<std::size_t>((y * t.width + x) * 4 + 3)]; }

// Mean difference of the colour between two columns (or two rows) of pixels.
double lineDifference(const TextureImage& t, int a, int b, bool rows) {
    double sum = 0;
    // The width serves as the line's length in both directions, so the image must be square; the
    // caller asserts that first.
    for (int i = 0; i < t.width; ++i) {
        const int pa = rows ? a * t.width + i : i * t.width + a, pb = rows ? b * t.width + i : i * t.width + b;
        for (int k = 0; k < 3; ++k)
            sum += std::abs(t.rgba[static_cast<std::size_t>(pa * 4 + k)] - t.rgba[static_cast<std::size_t>(pb * 4 + k)]);
    }
    return sum / (t.width * 3);
}

TEST_P(Textures, AreTheSameEveryTimeAndJoinAtTheirEdges) {
    const auto image = TextureGenerator::generate(GetParam());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, image->height);
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
    EXPECT_EQ(image->width & (image->width - 1), 0) << "a power of two, for mipmaps everywhere";
    EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
    EXPECT_EQ(TextureGenerator::generate(GetParam())->rgba, image->rgba);
    const int last = image->width - 1, half = image->width / 2;
    if (image->tiles) {
        // Where the texture repeats, the last line meets the first as smoothly as the two lines across its
        // middle meet (the patterns repeat twice or more across a tile, so the middle is a like place).
        for (bool rows : {false, true}) {
            const double seam = lineDifference(*image, last, 0, rows);
            const double middle = lineDifference(*image, half - 1, half, rows);
            // The limit grows with the pattern's own contrast: a middle difference of 5 allows 16.
            // The added 6 leaves a little room where the middle is perfectly even.
            EXPECT_LE(seam, middle * 2 + 6) << (rows ? "rows" : "columns") << ": a seam where the texture repeats";
        }
    } else if (GetParam() != "scope") { // the scope blacks out everything around its circle
        // Sprites fade out before their corners, so their squares never show.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
            EXPECT_EQ(alphaAt(*image, x, y), 0) << "corner " << x << "," << y;
    }
}

// Each listed id becomes a test and, unchanged, its name, so ids may hold only letters, digits and
// underscores. The parameters are views, so the text behind them must outlive the run.
INSTANTIATE_TEST_SUITE_P(TextureGenerator, Textures, ::testing::ValuesIn(TextureGenerator::ids()),
                         [](const auto& info) { return std::string(info.param); });

TEST(TextureGenerator, TakesAssetIdsAndKnowsNothingItDoesNotPaint) {
    // The folder prefix is optional: both spellings must paint the same pixels.
    EXPECT_EQ(TextureGenerator::generate("textures/crosshair_h")->rgba, TextureGenerator::generate("crosshair_h")->rgba);
    EXPECT_FALSE(TextureGenerator::generate("textures/none"));
    EXPECT_FALSE(TextureGenerator::generate("sounds/checker")) << "only the textures' own folder";
}

// ---- sounds --------------------------------------------------------------------------------------------------

class Sounds : public ::testing::TestWithParam<std::string_view> {};

TEST_P(Sounds, HaveTheirStatedLengthAndAreAudible) {
    const ClipSamples clip = SoundSynth::synthesize(GetParam());
    // Asserted before the next line dereferences the length.
    ASSERT_TRUE(SoundSynth::lengthOf(GetParam()));
    EXPECT_FLOAT_EQ(clip.seconds(), *SoundSynth::lengthOf(GetParam()));
    EXPECT_EQ(SoundSynth::synthesize(GetParam()).samples, clip.samples) << "the same every time";
    int peak = 0;
    // Widened to int, the lowest sample, -32768, has a positive counterpart and counts as a peak
    // of 32768, over the limit below.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(peak, 32000) << "not clipped";
}

INSTANTIATE_TEST_SUITE_P(SoundSynth, Sounds, ::testing::ValuesIn(SoundSynth::knownClips()),
                         [](const auto& info) {
                             // Test names can't hold a slash, so "sounds/walk" becomes "walk".
                             // Without a slash, npos + 1 wraps to 0 and the whole id is kept.
                             std::string name(info.param.substr(info.param.find('/') + 1));
                             return name;
                         });

TEST(SoundSynth, LoopedClipsJoinWithoutAClick) {
    for (std::string_view id : {"sounds/walk", "sounds/run", "sounds/fire"}) {
        const ClipSamples clip = SoundSynth::synthesize(id);
        // In a loop the last sample is followed by the first, so a large step between them would
        // be heard as a click.
        const int jump = std::abs(clip.samples.front() - clip.samples.back());
        EXPECT_LT(jump, 1500) << id;
    }
}

TEST(SoundSynth, AnUnknownClipBlipsWithinTheModelsDefaultSecond) {
    // No lengths are registered here, so the model answers with its default, which the substitute
    // sound has to match.
    const Audio model;
    EXPECT_FALSE(SoundSynth::lengthOf("sounds/nothing_like_it"));
    EXPECT_FLOAT_EQ(SoundSynth::synthesize("sounds/nothing_like_it").seconds(), model.clipLength("sounds/nothing_like_it"));
}

TEST(SoundSynth, TheModelHearsAClipForAsLongAsItSounds) {
    Audio audio;
    SoundSynth::registerLengths(audio);
    Scene scene("Sound", SceneServices{.audio = &audio});
    auto& source = scene.createObject("Jumper").addComponent<AudioSource>();
    source.clip.id = "sounds/jump";
    scene.begin();
    source.play();
    const float length = *SoundSynth::lengthOf("sounds/jump");
    // Rounded down to whole frames, then tested two frames to either side, so rounding and the
    // summed time steps can't decide the result. A clip of 0.255 s gives 25: still playing after
    // 23 frames, stopped after 27.
    const int frames = static_cast<int>(length / 0.01f);
    for (int i = 0; i < frames - 2; ++i) scene.frame(0.01f);
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 4; ++i) scene.frame(0.01f);
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
} // namespace grim::test
