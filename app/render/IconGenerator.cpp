/*
 * Paints the item icons from code, with no image files read here. A Shape is a function from a
 * point to a signed distance; small builders make and combine them, and IconCanvas samples one at
 * each pixel and blends its colour over what is already there. The order of part and detail calls
 * in a drawing function is therefore its layering, back to front. The table in icons() ties ids to
 * drawing functions; generate looks one up and runs it on a fresh transparent canvas, and sheet
 * lays out the whole table through generate.
 */
#include "app/render/IconGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/render/TexturePaint.h"
#include "platform/Math.h"

namespace grim {
namespace {

using namespace paint;

// ---- shapes: signed distances (negative inside), u right and v down, 0..1 across the icon ----------------

using Shape = std::function<float(Vec2)>;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// With v pointing down, a positive angle turns clockwise on screen: (0, -0.16) turned by 90
// becomes (0.16, 0), from twelve o'clock to three.
Vec2 rotate(Vec2 p, float degrees) {
    float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A box from (u0, v0) to (u1, v1) with corners rounded by `round`.
Shape box(float u0, float v0, float u1, float v1, float round = 0.008f) {
    Vec2 c{(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}, h{(u1 - u0) * 0.5f, (v1 - v0) * 0.5f};
    return [=](Vec2 p) {
        // Folds the point into one quarter by symmetry and measures to a box smaller by `round`,
        // which the last subtraction grows back with rounded corners. For a box from 0.2 to 0.8
        // with round 0.1, the point (0.9, 0.5) gives q = (0.2, -0.2) and 0.2 - 0.1 = 0.1, its
        // distance from the right side. `round` should be at most half the shorter side, or the
        // sides end up drawn inwards.
        Vec2 q{std::fabs(p.x - c.x) - h.x + round, std::fabs(p.y - c.y) - h.y + round};
        Vec2 out{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return out.length() + std::min(std::max(q.x, q.y), 0.f) - round;
    };
}
Shape circle(Vec2 c, float r) {
    return [=](Vec2 p) { return (p - c).length() - r; };
}
// Close enough to a distance for the soft edges and shading (exact on the axes).
Shape ellipse(Vec2 c, Vec2 r) {
    return [=](Vec2 p) {
        // Dividing by the radii turns the ellipse into a unit circle, so both must be above zero;
        // the smaller radius then brings the result back to icon units.
        Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
        return (q.length() - 1) * std::min(r.x, r.y);
    };
}
// A rod from `a` to `b` with round ends.
Shape capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // How far along the rod the nearest point lies, 0 at `a` and 1 at `b`. The clamp makes the
        // ends round: past `b`, the distance is taken to `b` itself. `a` and `b` must differ, or
        // this divides by zero.
        float t = std::clamp(dot(pa, ba) / dot(ba, ba), 0.f, 1.f);
        return (pa - ba * t).length() - r;
    };
}
Shape ring(Vec2 c, float r, float thickness) {
    // `thickness` is the full width of the band: radius 0.08 with thickness 0.018 covers radii
    // 0.071 to 0.089.
    return [=](Vec2 p) { return std::fabs((p - c).length() - r) - thickness * 0.5f; };
}
// Corners in order, either way round.
Shape polygon(std::vector<Vec2> pts) {
    // Finds the nearest edge for the size of the distance and counts edge crossings for its sign.
    // At least one corner is needed, and no two neighbouring corners may be equal, because an edge
    // of length zero would divide by zero. Squared distances are compared so that one square root
    // at the end is enough.
    return [pts = std::move(pts)](Vec2 p) {
        float d = dot(p - pts[0], p - pts[0]);
        bool inside = false;
        // j trails i by one corner and starts at the last, so the closing edge is included.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec2 e = pts[j] - pts[i], w = p - pts[i];
            Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
            d = std::min(d, dot(b, b));
            // Counts the edges that a ray going right from p crosses; an odd number means inside.
            // The first test skips horizontal edges, so the division is never by zero, and it
            // counts a corner shared by two edges going the same way only once.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < pts[i].x + (p.y - pts[i].y) * (pts[j].x - pts[i].x) / (pts[j].y - pts[i].y))
                inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
    };
}
Shape unite(Shape a, Shape b) {
    // The nearer shape wins, so joined shapes get a single outline with no line where they
    // overlap.
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape cut(Shape a, Shape b) {
    // Negating b swaps its inside and outside. A point 0.05 deep in a and 0.02 deep in b gives
    // max(-0.05, 0.02) = 0.02, outside: it lies in the hole.
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape common(Shape a, Shape b) {
    // Inside only where both are, which serves to clip bands and edges to the part they lie on.
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
// The shape turned by `degrees` (clockwise on screen) about `centre`.
Shape turned(Shape s, float degrees, Vec2 centre = {0.5f, 0.5f}) {
    // Turns the sample point back instead of the shape. Turning keeps distances, so outlines and
    // soft edges keep their width.
    return [=](Vec2 p) { return s(rotate(p - centre, -degrees) + centre); };
}

// ---- colours --------------------------------------------------------------------------------------------------

constexpr Rgba kBlack{0.14f, 0.14f, 0.15f}, kGunmetal{0.3f, 0.31f, 0.34f}, kSteel{0.62f, 0.64f, 0.68f},
    kBright{0.85f, 0.87f, 0.9f}, kWood{0.6f, 0.36f, 0.17f}, kDarkWood{0.42f, 0.24f, 0.11f}, kBrass{0.9f, 0.7f, 0.28f},
    kCopper{0.8f, 0.45f, 0.22f}, kRed{0.82f, 0.12f, 0.1f}, kWhite{0.94f, 0.94f, 0.91f}, kOlive{0.4f, 0.45f, 0.24f},
    kOrange{0.98f, 0.52f, 0.1f}, kLeather{0.5f, 0.32f, 0.18f}, kGold{0.95f, 0.76f, 0.25f};

// Changes only the colour and leaves alpha alone. Factors above 1 brighten, and nothing is clamped
// here.
Rgba scaled(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- the canvas ---------------------------------------------------------------------------------------------

// Shapes painted one over another: each with a dark outline, lit from the upper left along its rim and a
// little darker towards the bottom, so it reads as a solid part; details go on flat.
class IconCanvas {
public:
    // Starts fully transparent, so whatever no shape covers stays see-through in the finished
    // icon.
    explicit IconCanvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size), Rgba{0, 0, 0, 0}) {}

    // `outline` is a fraction of the icon's width, not a pixel count: 0.014 is about 1.8 pixels on
    // a canvas of 128.
    void part(const Shape& s, Rgba color, float outline = 0.014f) { paintShape(placed(s), color, outline, true); }
    void detail(const Shape& s, Rgba color) { paintShape(placed(s), color, 0, false); }
    // Everything painted from here on is turned by `degrees` about the middle and stretched by `scale`
    // (along and across the turned axes): long guns lie across the diagonal, drawn bigger and thicker.
    void place(float degrees, Vec2 scale) { degrees_ = degrees, scale_ = scale; }

    TextureImage image() const {
        return paintImage(size_, false, [&](float u, float v) {
            // u and v run from 0 to 1 and pick the pixel they fall in. The clamp covers the far
            // edge: on a canvas of 64, u = 1 would give column 64, one past the end.
            int x = std::clamp(static_cast<int>(u * size_), 0, size_ - 1), y = std::clamp(static_cast<int>(v * size_), 0, size_ - 1);
            return pixels_[static_cast<std::size_t>(y * size_ + x)];
        });
    }

private:
    Shape placed(const Shape& s) const {
        // Spares unplaced icons the extra call and rotation for each sample.
        if (degrees_ == 0 && scale_ == Vec2{1, 1}) return s;
        // Copied to locals so that the returned function holds its own values and does not depend
        // on the canvas.
        const Vec2 centre{0.5f, 0.5f}, k = scale_;
        const float degrees = degrees_, shrink = std::min(k.x, k.y);
        return [=](Vec2 p) {
            // Undoes the placement for the sample point: first the turn, then the stretch, which
            // is why the stretch follows the turned axes. Multiplying by the smaller factor turns
            // the distance back towards icon units. With a scale of 1.15 by 1.5, an outline of
            // 0.014 stays 0.014 along the gun but grows to about 0.018 across it. Both factors
            // must be above zero.
            Vec2 q = rotate(p - centre, -degrees);
            return s(Vec2{q.x / k.x, q.y / k.y} + centre) * shrink;
        };
    }

    // Blends `src` over `dst` with colours not multiplied by alpha. src.a is ignored: callers fold
    // it into `a`. Half covering an empty pixel gives alpha 0.5 and the pure source colour, so the
    // transparent black beneath leaves no dark fringe.
    static void over(Rgba& dst, Rgba src, float a) {
        // Also prevents 0 / 0 in mix when both the source and the pixel are empty.
        if (a <= 0) return;
        float out = a + dst.a * (1 - a);
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
    }

    // Samples the shape at each pixel centre and lays down up to two layers: ink, reaching
    // `outline` beyond the edge, then the colour up to the edge itself. Placement has already been
    // applied to `s`, so the shading works in screen directions and a turned gun is still lit from
    // the same side.
    void paintShape(const Shape& s, Rgba color, float outline, bool shaded) {
        const float pixel = 1.f / static_cast<float>(size_);
        const float bevel = 0.045f;
        // Points towards the light, up and to the left, and has length 1 (0.36 + 0.64), so the dot
        // product below stays between -1 and 1.
        const Vec2 light = Vec2{-0.6f, -0.8f};
        // The outline is a dark tint of the part's own colour instead of plain black: a red of
        // 0.82 gives 0.2.
        const Rgba ink = {color.r * 0.22f + 0.02f, color.g * 0.22f + 0.02f, color.b * 0.22f + 0.03f, color.a};
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
                float d = s(p);
                // Nothing is painted this far out, since the ink has already faded to zero half a
                // pixel past its edge.
                if (d > outline + pixel) continue;
                Rgba& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
                // The ink fills the whole shape, not just the rim, so no gap can open between the
                // outline and the softened edge of the colour. A translucent colour lets some of
                // it show through.
                if (outline > 0) over(dst, ink, std::clamp(0.5f - (d - outline) / pixel, 0.f, 1.f) * color.a);
                // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside and is
                // 0.5 exactly on the edge, which smooths it.
                float cover = std::clamp(0.5f - d / pixel, 0.f, 1.f) * color.a;
                if (cover <= 0) continue;
                Rgba c = color;
                if (shaded) {
                    // Goes by height in the icon, not in the part: 1.1 at the top, 0.88 at the
                    // bottom. Parts at the same height thus get the same base light.
                    float shade = 1.1f - 0.22f * p.y;
                    if (d > -bevel) {
                        // The rim turns towards or away from the light, by the shape's outward slope.
                        Vec2 n{s({p.x + pixel, p.y}) - s({p.x - pixel, p.y}), s({p.x, p.y + pixel}) - s({p.x, p.y - pixel})};
                        // n is the change in distance across two pixels each way, which points out
                        // of the shape. It can be zero where opposite sides are equally near,
                        // hence the check before dividing.
                        float len = n.length();
                        float rim = 1 + d / bevel; // 1 at the edge, 0 at the bevel's depth
                        // On the edge, a slope facing the light adds 0.4 and one facing away takes
                        // off 0.4. Squaring makes it fade quickly: halfway down the bevel rim is
                        // 0.5 and only 0.1 is left.
                        if (len > 0) shade += 0.4f * rim * rim * dot(n / len, light);
                    }
                    c = scaled(color, std::max(shade, 0.f));
                }
                over(dst, c, cover);
            }
    }

    int size_;
    // Row by row from the top, with colours not multiplied by alpha.
    std::vector<Rgba> pixels_;
    // The turn and stretch are read when a shape is painted, so a change through place leaves
    // earlier shapes as they are.
    float degrees_ = 0;
    Vec2 scale_{1, 1};
};

// ---- firearms ----------------------------------------------------------------------------------------------

// A long gun lying to the right: stock, receiver, grip, forend, barrel and what it carries.
struct LongGun {
    float length = 0.9f; // of the icon's width
    // Positions along the gun are fractions of `length`, while heights and thicknesses are in icon
    // units, so a shorter gun keeps its thickness.
    Rgba body = kGunmetal, furniture = kWood, barrel = kBlack;
    enum class Stock { solid, wire } stock = Stock::solid;
    enum class Magazine { none, box, curved, tube } magazine = Magazine::none;
    // Read only for the box magazine; the curved and tube kinds have fixed sizes.
    float magazineLength = 0.13f;
    float barrelLength = 0.3f; // past the forend, as a part of the gun
    bool pistolGrip = false, scope = false, pump = false, doubleBarrel = false, bolt = false;
};

// Draws the gun level, with the butt on the left, and leaves the tilt to place: -30 lifts the
// muzzle. A length of 0.94 is stretched to about 1.08 and then spans about 0.94 of the icon's
// width, as the diagonal gives it room. Magazine and grip come before the receiver so that it
// covers their upper ends.
void drawLongGun(IconCanvas& c, const LongGun& g) {
    c.place(-30, {1.15f, 1.5f});
    const float x0 = 0.5f - g.length * 0.5f, cy = 0.5f;
    // Maps 0 at the butt to 1 at the far end. With length 0.94, x0 is 0.03, so X(0.5) is 0.5 and
    // X(1) is 0.97.
    auto X = [&](float t) { return x0 + t * g.length; };
    // The muzzle is capped at the gun's full length: a barrel of 0.12 ends at 0.84, while 0.32
    // would reach 1.04 and is cut to 1.
    const float forendEnd = 0.72f, muzzle = std::min(forendEnd + g.barrelLength, 1.f);
    // Stock
    if (g.stock == LongGun::Stock::solid) {
        // Runs to 0.3, slightly past the receiver's rear end at 0.28, so the joint is covered when
        // the receiver is painted.
        c.part(polygon({{X(0), cy - 0.035f}, {X(0.3f), cy - 0.05f}, {X(0.3f), cy + 0.03f}, {X(0.13f), cy + 0.055f},
                        {X(0), cy + 0.115f}}),
               g.furniture);
        c.detail(box(X(0), cy - 0.032f, X(0.018f), cy + 0.11f, 0.002f), scaled(g.furniture, 0.45f)); // butt plate
    } else {
        // Cutting a smaller outline from a larger one leaves a thin frame, and the background
        // shows through its middle.
        c.part(cut(polygon({{X(0.02f), cy - 0.03f}, {X(0.3f), cy - 0.04f}, {X(0.3f), cy + 0.02f}, {X(0.02f), cy + 0.09f}}),
                   polygon({{X(0.06f), cy - 0.012f}, {X(0.27f), cy - 0.022f}, {X(0.27f), cy + 0.005f}, {X(0.06f), cy + 0.065f}})),
               g.body);
    }
    // Magazine behind the receiver's lower edge
    const float magAt = 0.44f;
    // The receiver's lower edge is at cy + 0.03, so magazineLength is just the part that shows
    // below it; the rest is painted over.
    if (g.magazine == LongGun::Magazine::box)
        c.part(box(X(magAt), cy + 0.01f, X(magAt + 0.07f), cy + 0.03f + g.magazineLength, 0.006f), kBlack);
    // Each lower pair of corners sits further forward than the one above, which bends the magazine
    // towards the muzzle.
    if (g.magazine == LongGun::Magazine::curved)
        c.part(polygon({{X(magAt), cy + 0.02f}, {X(magAt + 0.075f), cy + 0.02f}, {X(magAt + 0.12f), cy + 0.12f},
                        {X(magAt + 0.15f), cy + 0.19f}, {X(magAt + 0.075f), cy + 0.21f}, {X(magAt + 0.05f), cy + 0.13f}}),
               scaled(g.body, 0.8f));
    // The bottom is 0.03 further back than the top, giving the grip its backward slant.
    if (g.pistolGrip)
        c.part(polygon({{X(0.31f), cy + 0.02f}, {X(0.38f), cy + 0.02f}, {X(0.35f), cy + 0.15f}, {X(0.28f), cy + 0.15f}}),
               scaled(g.furniture, 0.9f));
    // Trigger guard
    c.detail(cut(ring({X(0.41f), cy + 0.045f}, 0.026f, 0.008f), box(0, 0, 1, cy + 0.03f)), kBlack);
    // The trigger hangs from cy + 0.03, the receiver's lower edge, where the guard ring has been
    // cut off too.
    c.detail(box(X(0.405f), cy + 0.03f, X(0.415f), cy + 0.06f, 0.003f), kBlack);
    // Receiver
    c.part(box(X(0.28f), cy - 0.055f, X(0.53f), cy + 0.03f, 0.01f), g.body);
    // Painted after the receiver because the handle lies across its side and hangs below it.
    if (g.bolt) c.part(capsule({X(0.42f), cy - 0.02f}, {X(0.45f), cy + 0.05f}, 0.012f), kSteel);
    // Barrel(s), tube and forend
    if (g.doubleBarrel) {
        // The two barrels meet at cy - 0.022. They are separate parts, so the outline of the
        // second one draws the line between them.
        c.part(box(X(0.5f), cy - 0.055f, X(muzzle), cy - 0.022f, 0.006f), g.barrel);
        c.part(box(X(0.5f), cy - 0.022f, X(muzzle), cy + 0.01f, 0.006f), g.barrel);
    } else {
        c.part(box(X(0.5f), cy - 0.045f, X(muzzle), cy - 0.015f, 0.005f), g.barrel);
    }
    // Starts where the single barrel's lower edge is and stops 0.05 short of the muzzle. The
    // lighter shade tells it apart from the barrel.
    if (g.magazine == LongGun::Magazine::tube)
        c.part(box(X(0.52f), cy - 0.015f, X(muzzle - 0.05f), cy + 0.015f, 0.006f), scaled(g.barrel, 1.3f));
    // The sliding grip replaces the fixed forend and is painted over barrel and tube. It reaches
    // from 0.56 to 0.76, past the 0.72 where a fixed forend ends.
    if (g.pump) {
        c.part(box(X(0.56f), cy - 0.02f, X(0.76f), cy + 0.04f, 0.014f), g.furniture);
        for (int i = 0; i < 5; ++i) {
            // Five grooves from 0.59 to 0.73, which keeps them within the grip.
            float t = 0.59f + 0.035f * static_cast<float>(i);
            c.detail(box(X(t), cy - 0.01f, X(t) + 0.006f, cy + 0.03f, 0.002f), scaled(g.furniture, 0.55f));
        }
    } else {
        c.part(box(X(0.52f), cy - 0.035f, X(forendEnd), cy + 0.03f, 0.012f), g.furniture);
    }
    // Stands on cy - 0.045, the top of the single barrel, and is measured back from the muzzle, so
    // it follows barrels of different lengths.
    c.detail(box(X(muzzle) - 0.02f, cy - 0.07f, X(muzzle) - 0.008f, cy - 0.045f, 0.002f), kBlack); // front sight
    if (g.scope) {
        // The mounts bridge the gap between receiver and scope. They come first so that the tube
        // hides their tops.
        c.part(box(X(0.33f), cy - 0.08f, X(0.36f), cy - 0.05f, 0.003f), kBlack);
        c.part(box(X(0.47f), cy - 0.08f, X(0.5f), cy - 0.05f, 0.003f), kBlack);
        // Tube and both bells are united into one part, so no outline cuts across the scope where
        // they meet.
        c.part(unite(capsule({X(0.28f), cy - 0.1f}, {X(0.56f), cy - 0.1f}, 0.026f),
                     unite(box(X(0.25f), cy - 0.135f, X(0.31f), cy - 0.065f, 0.01f),
                           box(X(0.52f), cy - 0.14f, X(0.6f), cy - 0.06f, 0.01f))),
               kBlack);
        // Sits across the front bell's end at X(0.6) and sticks out by 0.004, so the glass shows
        // from the side.
        c.detail(box(X(0.595f), cy - 0.13f, X(0.6f) + 0.004f, cy - 0.07f, 0.003f), {0.35f, 0.6f, 0.95f}); // lens
    }
}

// A handgun pointing right: slide or barrel, frame, grip.
struct Handgun {
    // `body` colours the metal and `grip` the handle; the shades for slide, cylinder and grooves
    // are derived from these two.
    Rgba body = kGunmetal, grip = kBlack;
    bool revolver = false, flare = false;
    // Used only by the pistol with a slide; the revolver and flare shapes have fixed lengths.
    float slideEnd = 0.82f;
    float magazine = 0; // how far a long magazine reaches below the grip
};

// Paints the grip and trigger shared by all handguns, then one of three upper halves. The flare
// gun and revolver return early, so what follows them is for the slide pistol alone. Unlike long
// guns, these are not turned or stretched.
void drawHandgun(IconCanvas& c, const Handgun& g) {
    // Painted first so that the grip hides its upper part. With `magazine` at 0.12 it reaches
    // 0.92, which is 0.1 below the grip's end at 0.82.
    if (g.magazine > 0) c.part(box(0.2f, 0.6f, 0.32f, 0.8f + g.magazine, 0.01f), kBlack);
    // Grip, slanting back
    Shape grip = g.revolver ? polygon({{0.24f, 0.44f}, {0.38f, 0.44f}, {0.34f, 0.62f}, {0.3f, 0.8f}, {0.14f, 0.8f}, {0.16f, 0.6f}})
                            : polygon({{0.2f, 0.44f}, {0.4f, 0.44f}, {0.35f, 0.82f}, {0.14f, 0.82f}});
    c.part(grip, g.grip);
    // The grooves run across the full icon and are clipped to the grip, so they follow its
    // slanting sides without any sums for their ends.
    if (!g.revolver && !g.flare)
        for (int i = 0; i < 4; ++i) {
            float v = 0.52f + 0.07f * static_cast<float>(i);
            c.detail(common(grip, box(0, v, 1, v + 0.012f, 0)), scaled(g.grip, 1.8f));
        }
    if (g.revolver) c.detail(circle({0.27f, 0.62f}, 0.02f), kBrass); // grip screw
    // Trigger guard and trigger
    c.detail(cut(ring({0.47f, 0.5f}, 0.065f, 0.016f), box(0, 0, 1, 0.47f)), g.body);
    c.detail(capsule({0.45f, 0.47f}, {0.44f, 0.54f}, 0.01f), kBlack);
    if (g.flare) {
        c.part(box(0.3f, 0.3f, 0.42f, 0.48f, 0.02f), g.body);                 // frame
        // Overlaps the frame and is painted after it, so the frame shows only behind and below the
        // barrel.
        c.part(box(0.36f, 0.24f, 0.88f, 0.44f, 0.05f), g.body);               // the wide barrel
        c.part(ellipse({0.88f, 0.34f}, {0.035f, 0.1f}), scaled(g.body, 0.9f)); // its mouth
        // A smaller dark ellipse over the rim painted just before makes the barrel look hollow.
        c.detail(ellipse({0.885f, 0.34f}, {0.018f, 0.068f}), {0.15f, 0.08f, 0.03f});
        c.part(capsule({0.3f, 0.28f}, {0.24f, 0.22f}, 0.02f), kBlack);         // hammer
        return;
    }
    if (g.revolver) {
        c.part(box(0.32f, 0.33f, 0.92f, 0.4f, 0.01f), g.body);                        // barrel
        c.part(box(0.88f, 0.29f, 0.91f, 0.33f, 0.003f), g.body);                      // sight
        c.part(box(0.26f, 0.3f, 0.45f, 0.47f, 0.02f), g.body);                        // frame
        // Covers the front of the frame and is 15 percent lighter, so it stands out from the same
        // metal.
        c.part(box(0.33f, 0.28f, 0.56f, 0.48f, 0.03f), scaled(g.body, 1.15f));        // cylinder
        for (float v : {0.33f, 0.38f, 0.43f}) c.detail(box(0.36f, v, 0.53f, v + 0.012f, 0.005f), scaled(g.body, 0.55f));
        c.part(capsule({0.27f, 0.31f}, {0.22f, 0.25f}, 0.018f), g.body);               // hammer
        return;
    }
    c.part(box(0.3f, 0.42f, 0.76f, 0.5f, 0.01f), g.body);                             // frame
    // Overlaps the frame by 0.01 and is painted later, so its outline draws the line between the
    // two.
    c.part(box(0.18f, 0.29f, g.slideEnd, 0.43f, 0.012f), scaled(g.body, 1.1f));       // slide
    for (int i = 0; i < 4; ++i) {
        float u = 0.22f + 0.03f * static_cast<float>(i);
        c.detail(box(u, 0.31f, u + 0.01f, 0.41f, 0.002f), scaled(g.body, 0.5f));     // grip marks
    }
    // Front and rear sights end at 0.29, the top of the slide. The front one is placed from
    // slideEnd and moves with a longer slide.
    c.detail(box(g.slideEnd - 0.04f, 0.265f, g.slideEnd - 0.02f, 0.29f, 0.002f), kBlack);
    c.detail(box(0.2f, 0.265f, 0.23f, 0.29f, 0.002f), kBlack);
    c.detail(box(g.slideEnd - 0.01f, 0.34f, g.slideEnd + 0.004f, 0.38f, 0.003f), {0.05f, 0.05f, 0.05f}); // muzzle
}

void axe(IconCanvas& c) {
    // The axe is laid out upright and each shape turned by 35 degrees about the icon's middle,
    // which swings the head to the upper right. Everything has to go through t, or it would come
    // loose from the rest.
    auto t = [](Shape s) { return turned(std::move(s), 35); };
    c.part(t(capsule({0.5f, 0.22f}, {0.5f, 0.93f}, 0.04f)), kWood);
    c.detail(t(box(0.465f, 0.78f, 0.535f, 0.92f, 0.03f)), kBlack); // grip wrap
    Shape blade = polygon({{0.54f, 0.12f}, {0.74f, 0.04f}, {0.82f, 0.18f}, {0.75f, 0.33f}, {0.54f, 0.25f}});
    c.part(t(polygon({{0.46f, 0.13f}, {0.22f, 0.18f}, {0.46f, 0.24f}})), kRed); // pick
    c.part(t(blade), kRed);
    // Clipping the blade's own shape to u of 0.73 and beyond repaints just its outer strip, so the
    // bright edge matches the blade's outline exactly.
    c.part(t(common(blade, box(0.73f, 0, 1, 1, 0))), kBright); // the ground edge
    // Comes last to cover the places where handle, pick and blade meet.
    c.part(t(box(0.44f, 0.1f, 0.57f, 0.27f, 0.02f)), kRed);
}

// ---- rounds, boxes, supplies ---------------------------------------------------------------------------------

// A cartridge standing up: case from `base` upwards `height`, and its bullet.
void round(IconCanvas& c, float u, float base, float height, float width, Rgba bullet = kCopper) {
    // The case takes 72 percent of the height and the bullet's half ellipse the other 28, so the
    // tip lands at base - height. With base 0.9 and height 0.72 the neck is at 0.38 and the tip at
    // 0.18.
    float neck = base - height * 0.72f;
    // `width` is measured to either side of u, so the case is twice that wide.
    c.part(box(u - width, neck, u + width, base, 0.006f), kBrass);
    c.detail(box(u - width, base - 0.02f, u + width, base - 0.012f, 0.002f), scaled(kBrass, 0.6f)); // rim groove
    c.part(unite(ellipse({u, neck}, {width * 0.8f, height * 0.28f}), box(u - width * 0.8f, neck - 0.01f, u + width * 0.8f, neck + 0.01f)),
           bullet);
}
// `at` is the middle of the case and also the point it turns about, so changing `degrees` does not
// move it. As with a full round, `width` is half the real width.
void emptyCase(IconCanvas& c, Vec2 at, float height, float width, float degrees) {
    auto t = [&](Shape s) { return turned(std::move(s), degrees, at); };
    c.part(t(box(at.x - width, at.y - height * 0.5f, at.x + width, at.y + height * 0.5f, 0.006f)), kBrass);
    // A dark ellipse at the upper end stands for the open mouth, where a full round would have its
    // bullet.
    c.detail(t(ellipse({at.x, at.y - height * 0.5f + 0.006f}, {width * 0.75f, 0.012f})), {0.2f, 0.13f, 0.05f});
    c.detail(t(box(at.x - width, at.y + height * 0.5f - 0.018f, at.x + width, at.y + height * 0.5f - 0.01f, 0.002f)),
             scaled(kBrass, 0.6f));
}

void ammo9mm(IconCanvas& c) {
    // The rounds stand on 0.5 and the carton painted next begins at 0.44, so their lower ends
    // vanish into it and only the upper parts look out.
    for (int i = 0; i < 4; ++i) round(c, 0.3f + 0.13f * static_cast<float>(i), 0.5f, 0.22f, 0.045f);
    c.part(box(0.16f, 0.44f, 0.84f, 0.84f, 0.02f), {0.9f, 0.75f, 0.35f});
    c.detail(box(0.16f, 0.56f, 0.84f, 0.7f, 0), {0.7f, 0.15f, 0.1f}); // the band of the label
    c.detail(box(0.44f, 0.59f, 0.56f, 0.67f, 0.01f), kWhite);
}

void shells(IconCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        // The middle shell starts 0.08 higher but ends level with the others, so it is longer
        // rather than raised.
        float u = 0.3f + 0.2f * static_cast<float>(i), top = i == 1 ? 0.16f : 0.24f;
        c.part(box(u - 0.08f, top, u + 0.08f, 0.7f, 0.025f), kRed);
        for (int k = 0; k < 3; ++k) {
            // Measured from the shell's own top, so the ribs of the middle one move up with it.
            float v = top + 0.08f + 0.1f * static_cast<float>(k);
            c.detail(box(u - 0.07f, v, u + 0.07f, v + 0.01f, 0.004f), scaled(kRed, 0.7f));
        }
        // Slightly wider than the tube and overlapping it by 0.02, so the brass appears to hold
        // it.
        c.part(box(u - 0.085f, 0.68f, u + 0.085f, 0.86f, 0.01f), kBrass);
        c.detail(box(u - 0.085f, 0.8f, u + 0.085f, 0.815f, 0.003f), scaled(kBrass, 0.6f));
    }
}

void rifleRounds(IconCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        float u = 0.32f + 0.18f * static_cast<float>(i);
        // i % 2 is 1 only for the middle round, which stands 0.02 higher than its neighbours.
        round(c, u, 0.9f - 0.02f * static_cast<float>(i % 2), 0.72f, 0.05f);
    }
}

void magazine(IconCanvas& c) {
    // Its base at 0.3 lies below the body's upper edge at 0.22, so the body painted next hides the
    // lower part and the round seems to sit in it.
    round(c, 0.47f, 0.3f, 0.2f, 0.04f);
    c.part(polygon({{0.36f, 0.22f}, {0.6f, 0.22f}, {0.68f, 0.5f}, {0.78f, 0.86f}, {0.54f, 0.92f}, {0.44f, 0.52f}}), kGunmetal);
    for (int i = 0; i < 4; ++i) {
        float v = 0.36f + 0.1f * static_cast<float>(i);
        // The ends shift right as v grows, to follow the slanting sides: at v = 0.36 a rib runs
        // from 0.43 to 0.62, at 0.66 from 0.51 to 0.71.
        c.detail(polygon({{0.43f + (v - 0.36f) * 0.28f, v}, {0.62f + (v - 0.36f) * 0.3f, v},
                          {0.625f + (v - 0.36f) * 0.3f, v + 0.015f}, {0.435f + (v - 0.36f) * 0.28f, v + 0.015f}}),
                 scaled(kGunmetal, 0.6f));
    }
    c.part(polygon({{0.52f, 0.9f}, {0.8f, 0.83f}, {0.82f, 0.9f}, {0.55f, 0.96f}}), kBlack); // base plate
}

void flares(IconCanvas& c) {
    for (float degrees : {-20.f, 20.f}) {
        // Both flares turn about (0.5, 0.6), so they cross at that point. The second is painted
        // over the first.
        auto t = [&](Shape s) { return turned(std::move(s), degrees, {0.5f, 0.6f}); };
        c.part(t(box(0.43f, 0.2f, 0.57f, 0.9f, 0.03f)), kRed);
        c.part(t(box(0.42f, 0.16f, 0.58f, 0.28f, 0.02f)), kWhite);
        c.detail(t(box(0.43f, 0.5f, 0.57f, 0.58f, 0)), {0.95f, 0.85f, 0.3f});
    }
    c.part(polygon({{0.5f, 0.02f}, {0.56f, 0.1f}, {0.64f, 0.08f}, {0.58f, 0.16f}, {0.5f, 0.2f}, {0.42f, 0.16f},
                    {0.36f, 0.08f}, {0.44f, 0.1f}}),
           {1, 0.8f, 0.2f}, 0.008f); // the spark of the lit one
}

void medkit(IconCanvas& c) {
    // The inner box reaches below the outer one, so the handle is open at the bottom. Its two ends
    // go down to 0.32, behind the case that starts at 0.28.
    c.part(cut(box(0.36f, 0.16f, 0.64f, 0.32f, 0.04f), box(0.42f, 0.21f, 0.58f, 0.34f, 0.01f)), kGunmetal); // handle
    c.part(box(0.12f, 0.28f, 0.88f, 0.84f, 0.06f), kWhite);
    c.detail(box(0.12f, 0.4f, 0.88f, 0.42f, 0), scaled(kWhite, 0.75f)); // the lid's seam
    // United so that the cross has one outline around it and none where its bars meet.
    c.part(unite(box(0.43f, 0.46f, 0.57f, 0.8f, 0.01f), box(0.33f, 0.56f, 0.67f, 0.7f, 0.01f)), kRed, 0.008f);
}

void bandage(IconCanvas& c) {
    // Painted first so that the start of the strip is tucked under the roll.
    c.part(polygon({{0.5f, 0.7f}, {0.88f, 0.62f}, {0.92f, 0.78f}, {0.54f, 0.88f}}), kWhite); // the loose end
    c.part(box(0.2f, 0.24f, 0.6f, 0.76f, 0.02f), scaled(kWhite, 0.92f));
    c.part(ellipse({0.6f, 0.5f}, {0.14f, 0.26f}), kWhite);
    for (float r : {0.06f, 0.1f, 0.14f, 0.18f}) c.detail(ring({0.6f, 0.5f}, r, 0.008f), scaled(kWhite, 0.7f));
    c.detail(ellipse({0.6f, 0.5f}, {0.03f, 0.055f}), {0.75f, 0.7f, 0.6f});
    for (float u : {0.3f, 0.4f, 0.5f}) c.detail(box(u, 0.26f, u + 0.008f, 0.74f, 0.004f), scaled(kWhite, 0.8f)); // weave
}

void energyDrink(IconCanvas& c) {
    const Rgba can{0.15f, 0.7f, 0.35f};
    c.part(box(0.3f, 0.14f, 0.7f, 0.88f, 0.05f), can);
    // Both metal rims overlap the ends of the can and are a little narrower, which gives it its
    // stepped shape.
    c.part(box(0.32f, 0.1f, 0.68f, 0.18f, 0.03f), kSteel);
    c.part(box(0.32f, 0.84f, 0.68f, 0.92f, 0.03f), kSteel);
    c.part(polygon({{0.56f, 0.26f}, {0.4f, 0.54f}, {0.5f, 0.54f}, {0.44f, 0.76f}, {0.62f, 0.46f}, {0.52f, 0.46f}}), kGold, 0.008f);
    // An alpha of 0.35 lets the can's colour show through; coverage is multiplied by it before
    // blending.
    c.detail(box(0.35f, 0.22f, 0.38f, 0.8f, 0.01f), {1, 1, 1, 0.35f}); // shine
}

void grenade(IconCanvas& c) {
    c.part(ellipse({0.5f, 0.62f}, {0.24f, 0.3f}), kOlive);
    // The lines are clipped to an ellipse 0.01 smaller than the body, so they stop short of its
    // outline.
    for (float v : {0.5f, 0.62f, 0.74f}) // the segments of the body
        c.detail(common(box(0.26f, v - 0.008f, 0.74f, v + 0.008f, 0), ellipse({0.5f, 0.62f}, {0.23f, 0.29f})),
                 scaled(kOlive, 0.6f));
    c.detail(common(box(0.5f, 0.3f, 0.52f, 0.92f, 0), ellipse({0.5f, 0.62f}, {0.23f, 0.29f})), scaled(kOlive, 0.6f));
    c.part(box(0.42f, 0.24f, 0.58f, 0.35f, 0.02f), kSteel); // the fuse
    // Starts at the fuse and bends down along the right side; it comes after the body because it
    // lies over it.
    c.part(polygon({{0.56f, 0.24f}, {0.7f, 0.3f}, {0.74f, 0.58f}, {0.7f, 0.6f}, {0.64f, 0.33f}, {0.56f, 0.3f}}), kSteel,
           0.006f); // the lever
    c.part(ring({0.33f, 0.22f}, 0.08f, 0.018f), kSteel); // the pin's ring
    c.detail(ellipse({0.42f, 0.52f}, {0.05f, 0.1f}), {1, 1, 1, 0.22f}); // shine
}

void helmet(IconCanvas& c) {
    c.part(ellipse({0.5f, 0.72f}, {0.42f, 0.07f}), scaled(kOlive, 0.8f)); // brim
    // Cutting away all below 0.68 gives the dome a flat lower edge, which lies across the brim
    // painted before it.
    c.part(cut(ellipse({0.5f, 0.66f}, {0.34f, 0.44f}), box(0, 0.68f, 1, 1, 0)), kOlive);
    c.detail(cut(ring({0.5f, 0.66f}, 0.3f, 0.02f), box(0, 0, 1, 0.6f, 0)), scaled(kOlive, 0.6f));
    // The three strap pieces share their end points, and the round ends of the capsules join them
    // without gaps at the corners.
    c.part(capsule({0.25f, 0.72f}, {0.4f, 0.9f}, 0.015f), kLeather);
    c.part(capsule({0.75f, 0.72f}, {0.6f, 0.9f}, 0.015f), kLeather);
    c.part(capsule({0.4f, 0.9f}, {0.6f, 0.9f}, 0.015f), kLeather);
}

void armorVest(IconCanvas& c) {
    // The dip to (0.5, 0.26) between the shoulders is the neck opening; the centre seam starts
    // just below it at 0.28.
    Shape vest = polygon({{0.26f, 0.1f}, {0.38f, 0.1f}, {0.5f, 0.26f}, {0.62f, 0.1f}, {0.74f, 0.1f}, {0.76f, 0.3f},
                          {0.86f, 0.38f}, {0.86f, 0.88f}, {0.14f, 0.88f}, {0.14f, 0.38f}, {0.24f, 0.3f}});
    c.part(vest, {0.3f, 0.33f, 0.22f});
    c.detail(box(0.49f, 0.28f, 0.51f, 0.88f, 0), {0.15f, 0.16f, 0.1f});
    // The left edges of the two pockets. Each is 0.24 wide, so they cover 0.2 to 0.44 and 0.56 to
    // 0.8, mirrored about the middle.
    for (float u : {0.2f, 0.56f}) {
        c.part(box(u, 0.52f, u + 0.24f, 0.76f, 0.02f), {0.36f, 0.39f, 0.26f}); // pockets
        c.detail(box(u, 0.52f, u + 0.24f, 0.58f, 0.01f), {0.25f, 0.27f, 0.18f});
    }
    c.detail(box(0.14f, 0.82f, 0.86f, 0.86f, 0), {0.2f, 0.22f, 0.14f});
}

void gloves(IconCanvas& c) {
    auto glove = [&](float shift, float degrees) {
        // The turning point moves along with `shift`, so the glove tilts in place instead of
        // swinging across the icon.
        auto t = [&](Shape s) { return turned(std::move(s), degrees, {0.5f + shift, 0.6f}); };
        for (int i = 0; i < 4; ++i) {
            float u = 0.37f + shift + 0.085f * static_cast<float>(i);
            // The outer two fingers start 0.05 lower and so are shorter. All four run down to 0.5,
            // below the palm's upper edge at 0.42, so the palm painted later hides where they end.
            c.part(t(capsule({u, 0.2f + (i == 0 || i == 3 ? 0.05f : 0.f)}, {u, 0.5f}, 0.038f)), kLeather);
        }
        c.part(t(capsule({0.34f + shift, 0.5f}, {0.24f + shift, 0.38f}, 0.04f)), kLeather);
        c.part(t(box(0.33f + shift, 0.42f, 0.67f + shift, 0.78f, 0.06f)), kLeather);
        c.part(t(box(0.35f + shift, 0.74f, 0.65f + shift, 0.92f, 0.02f)), scaled(kLeather, 0.7f)); // cuff
    };
    glove(0, -8);
}

void boots(IconCanvas& c) {
    Shape boot = polygon({{0.24f, 0.1f}, {0.52f, 0.1f}, {0.54f, 0.56f}, {0.84f, 0.66f}, {0.88f, 0.78f}, {0.2f, 0.78f}});
    c.part(boot, {0.4f, 0.28f, 0.16f});
    // Painted over the lower edge of the boot and wider than it at both ends.
    c.part(box(0.18f, 0.76f, 0.9f, 0.88f, 0.03f), kBlack); // sole
    for (int i = 0; i < 4; ++i) {
        float v = 0.2f + 0.09f * static_cast<float>(i);
        c.detail(capsule({0.44f, v}, {0.53f, v + 0.03f}, 0.008f), kWhite); // laces
    }
    c.detail(box(0.22f, 0.1f, 0.52f, 0.16f, 0.01f), {0.3f, 0.2f, 0.1f});
}

void luckyCharm(IconCanvas& c) {
    // The box removes everything below 0.32 and leaves the upper arc, which reads as a chain
    // hanging from above.
    c.detail(cut(ring({0.5f, 0.3f}, 0.24f, 0.018f), box(0, 0.32f, 1, 1, 0)), kGold); // chain
    c.part(capsule({0.5f, 0.42f}, {0.5f, 0.5f}, 0.03f), kGold);                        // loop
    // Covers the lower end of the loop, so the loop seems fixed behind the disc.
    c.part(circle({0.5f, 0.66f}, 0.2f), kGold);
    c.detail(ring({0.5f, 0.66f}, 0.16f, 0.012f), scaled(kGold, 0.7f));
    // A four-leaf clover on it
    for (Vec2 o : {Vec2{-0.05f, -0.05f}, Vec2{0.05f, -0.05f}, Vec2{-0.05f, 0.05f}, Vec2{0.05f, 0.05f}})
        c.part(circle(Vec2{0.5f, 0.66f} + o, 0.05f), {0.2f, 0.7f, 0.3f}, 0.006f);
}

void wristwatch(IconCanvas& c) {
    // One long strip from top to bottom; the watch case painted later hides its middle.
    c.part(box(0.38f, 0.04f, 0.62f, 0.96f, 0.04f), kLeather); // strap
    for (float v : {0.14f, 0.22f, 0.78f, 0.86f}) c.detail(box(0.48f, v, 0.52f, v + 0.03f, 0.015f), scaled(kLeather, 0.5f));
    c.part(circle({0.5f, 0.5f}, 0.25f), kGold);
    c.part(circle({0.5f, 0.5f}, 0.2f), kWhite, 0.008f);
    for (int h = 0; h < 12; ++h) {
        // Starts at twelve o'clock and goes clockwise in steps of 30 degrees: h = 3 lands at
        // (0.66, 0.5). The marks at 12, 3, 6 and 9 are larger.
        Vec2 at = Vec2{0.5f, 0.5f} + rotate({0, -0.16f}, 30.f * static_cast<float>(h));
        c.detail(circle(at, h % 3 == 0 ? 0.014f : 0.008f), kBlack);
    }
    c.detail(capsule({0.5f, 0.5f}, {0.5f, 0.37f}, 0.011f), kBlack);
    // The shorter hand points about 117 degrees clockwise from the top, close to the mark at 120,
    // so the watch shows about four o'clock.
    c.detail(capsule({0.5f, 0.5f}, {0.6f, 0.55f}, 0.009f), kBlack);
    c.part(box(0.74f, 0.47f, 0.79f, 0.53f, 0.01f), kGold, 0.008f); // crown
}

// ---- materials ------------------------------------------------------------------------------------------------

void cloth(IconCanvas& c) {
    const Rgba fabric[3] = {{0.55f, 0.6f, 0.75f}, {0.75f, 0.68f, 0.5f}, {0.7f, 0.3f, 0.25f}};
    for (int i = 0; i < 3; ++i) {
        // Stacks from the bottom up at 0.62, 0.45 and 0.28. Each piece is 0.2 tall, so it overlaps
        // the one below by 0.03, and each is 0.04 narrower than the one before.
        float v = 0.62f - 0.17f * static_cast<float>(i);
        c.part(box(0.14f + 0.02f * i, v, 0.86f - 0.02f * i, v + 0.2f, 0.06f), fabric[i]);
        c.detail(box(0.2f, v + 0.09f, 0.8f, v + 0.1f, 0.005f), scaled(fabric[i], 0.75f)); // the fold
    }
}

void alcohol(IconCanvas& c) {
    const Rgba glass{0.45f, 0.65f, 0.45f, 0.95f};
    // Body, shoulders and neck overlap and are united, so the glass is one part with a single
    // outline and blended just once.
    Shape bottle = unite(box(0.3f, 0.4f, 0.7f, 0.92f, 0.06f),
                         unite(polygon({{0.31f, 0.44f}, {0.43f, 0.28f}, {0.57f, 0.28f}, {0.69f, 0.44f}}), box(0.43f, 0.1f, 0.57f, 0.32f, 0.02f)));
    c.part(bottle, glass);
    c.part(box(0.42f, 0.06f, 0.58f, 0.15f, 0.02f), kRed); // cap
    c.part(box(0.33f, 0.56f, 0.67f, 0.78f, 0.01f), kWhite, 0.008f);
    c.detail(box(0.38f, 0.62f, 0.62f, 0.64f, 0), kBlack);
    c.detail(box(0.42f, 0.69f, 0.58f, 0.71f, 0), kBlack);
    c.detail(box(0.34f, 0.44f, 0.38f, 0.88f, 0.02f), {1, 1, 1, 0.35f}); // shine
}

void gunpowder(IconCanvas& c) {
    c.part(ellipse({0.7f, 0.86f}, {0.22f, 0.08f}), {0.12f, 0.12f, 0.12f}); // spilled powder
    c.part(box(0.2f, 0.3f, 0.7f, 0.86f, 0.04f), {0.25f, 0.26f, 0.28f});
    // As wide as the can and centred on its upper edge, this turns the flat box into a round can
    // seen slightly from above.
    c.part(ellipse({0.45f, 0.3f}, {0.25f, 0.07f}), {0.35f, 0.36f, 0.38f});
    c.part(box(0.2f, 0.46f, 0.7f, 0.7f, 0.0f), {0.85f, 0.7f, 0.3f}, 0.008f); // label
    // A flame mark: the powder is what burns
    c.part(polygon({{0.45f, 0.49f}, {0.52f, 0.58f}, {0.5f, 0.67f}, {0.4f, 0.67f}, {0.38f, 0.58f}}), kRed, 0.006f);
    // Each grain takes its place from hash of its index, with 0 for u and 1 for v so that the two
    // do not get the same input.
    for (int i = 0; i < 18; ++i)
        c.detail(circle({0.54f + 0.33f * hash(i, 0, 51), 0.82f + 0.1f * hash(i, 1, 51)}, 0.012f), {0.05f, 0.05f, 0.05f});
}

void casings(IconCanvas& c) {
    // The three cases are painted left to right, so where they meet the later one lies on top.
    emptyCase(c, {0.3f, 0.55f}, 0.36f, 0.06f, -25);
    emptyCase(c, {0.52f, 0.45f}, 0.4f, 0.065f, 5);
    emptyCase(c, {0.72f, 0.6f}, 0.34f, 0.06f, 40);
}

void scrapMetal(IconCanvas& c) {
    c.part(turned(box(0.14f, 0.36f, 0.7f, 0.66f, 0.02f), -15), kSteel);
    c.part(turned(polygon({{0.34f, 0.4f}, {0.88f, 0.46f}, {0.8f, 0.84f}, {0.28f, 0.76f}}), 8), {0.55f, 0.45f, 0.38f});
    // The holes are placed directly in the icon and are not turned with the plates, so moving a
    // plate means moving its holes too.
    for (Vec2 at : {Vec2{0.38f, 0.52f}, Vec2{0.7f, 0.56f}, Vec2{0.66f, 0.74f}})
        c.detail(circle(at, 0.02f), {0.3f, 0.25f, 0.2f}); // holes
    // A bolt and a nut
    c.part(box(0.2f, 0.16f, 0.24f, 0.36f, 0.01f), kSteel);
    // The head is painted over the top of the shaft and is wider, which hides the joint.
    c.part(box(0.15f, 0.12f, 0.29f, 0.18f, 0.01f), kSteel);
    c.part(cut(polygon({{0.7f, 0.12f}, {0.8f, 0.12f}, {0.85f, 0.2f}, {0.8f, 0.28f}, {0.7f, 0.28f}, {0.65f, 0.2f}}),
               circle({0.75f, 0.2f}, 0.035f)),
           kSteel);
}

void tape(IconCanvas& c) {
    const Rgba duct{0.62f, 0.64f, 0.66f};
    c.part(polygon({{0.6f, 0.72f}, {0.9f, 0.8f}, {0.86f, 0.92f}, {0.56f, 0.84f}}), duct); // the pulled end
    // Cutting leaves the pixels in the middle untouched, so the hole is truly transparent.
    c.part(cut(circle({0.45f, 0.48f}, 0.34f), circle({0.45f, 0.48f}, 0.16f)), duct);
    // Fills the hole from radius 0.16 in to 0.12, directly against the tape, and leaves the rest
    // open.
    c.part(cut(circle({0.45f, 0.48f}, 0.16f), circle({0.45f, 0.48f}, 0.12f)), {0.75f, 0.6f, 0.4f}); // card core
    c.detail(ring({0.45f, 0.48f}, 0.25f, 0.008f), scaled(duct, 0.75f));
}

// ---- the table --------------------------------------------------------------------------------------------------

struct Icon {
    // Only a view: the text must outlive the table, which string literals do.
    std::string_view id;
    std::function<void(IconCanvas&)> draw;
};

std::function<void(IconCanvas&)> longGun(LongGun g) {
    // g is captured by value because the argument is a temporary that is gone by the time the icon
    // is drawn.
    return [g](IconCanvas& c) { drawLongGun(c, g); };
}
std::function<void(IconCanvas&)> handgun(Handgun g) {
    return [g](IconCanvas& c) { drawHandgun(c, g); };
}

// Adding an icon means adding a row here; generate, ids and sheet all read this table, and its
// order is the order they use. In the braces, fields must follow their order in the struct, and
// those left out keep their defaults.
const std::vector<Icon>& icons() {
    using S = LongGun::Stock;
    using M = LongGun::Magazine;
    // Built on the first call and kept until the program ends, so references and views into it
    // stay valid.
    static const std::vector<Icon> list{
        {"icon_axe", axe},
        {"icon_shotgun", longGun({.length = 0.94f, .body = kGunmetal, .furniture = kWood, .magazine = M::tube, .barrelLength = 0.26f, .pump = true})},
        {"icon_scoped_rifle", longGun({.length = 0.96f, .body = kGunmetal, .furniture = {0.3f, 0.34f, 0.24f}, .magazine = M::box,
                                       .magazineLength = 0.07f, .barrelLength = 0.3f, .scope = true, .bolt = true})},
        {"icon_pistol", handgun({})},
        {"icon_revolver", handgun({.body = kSteel, .grip = kDarkWood, .revolver = true})},
        {"icon_double_barrel", longGun({.length = 0.8f, .body = kSteel, .furniture = kDarkWood, .barrelLength = 0.2f, .doubleBarrel = true})},
        {"icon_smg", longGun({.length = 0.72f, .body = kGunmetal, .furniture = kBlack, .stock = S::wire, .magazine = M::box,
                              .magazineLength = 0.2f, .barrelLength = 0.12f, .pistolGrip = true})},
        {"icon_carbine", longGun({.length = 0.82f, .body = kGunmetal, .furniture = kWood, .magazine = M::box, .magazineLength = 0.08f,
                                  .barrelLength = 0.16f})},
        {"icon_hunting_rifle", longGun({.length = 0.94f, .body = kGunmetal, .furniture = kWood, .barrelLength = 0.32f, .bolt = true})},
        {"icon_battle_rifle", longGun({.length = 0.96f, .body = {0.24f, 0.25f, 0.27f}, .furniture = kBlack, .magazine = M::box, .magazineLength = 0.17f,
                                       .barrelLength = 0.24f, .pistolGrip = true})},
        {"icon_pump_shotgun", longGun({.length = 0.94f, .body = kBlack, .furniture = {0.2f, 0.2f, 0.21f}, .magazine = M::tube,
                                       .barrelLength = 0.26f, .pistolGrip = true, .pump = true})},
        {"icon_machine_pistol", handgun({.body = kBlack, .grip = kBlack, .slideEnd = 0.86f, .magazine = 0.12f})},
        {"icon_flare_gun", handgun({.body = kOrange, .grip = kOrange, .flare = true})},
        {"icon_assault_rifle", longGun({.length = 0.94f, .body = kGunmetal, .furniture = kWood, .magazine = M::curved, .barrelLength = 0.22f,
                                        .pistolGrip = true})},
        {"icon_ammo_9mm", ammo9mm},
        {"icon_ammo_shells", shells},
        {"icon_ammo_rifle", rifleRounds},
        {"icon_ammo_assault", magazine},
        {"icon_flares", flares},
        {"icon_grenade", grenade},
        {"icon_medkit", medkit},
        {"icon_bandage", bandage},
        {"icon_energy_drink", energyDrink},
        {"icon_helmet", helmet},
        {"icon_armor_vest", armorVest},
        {"icon_gloves", gloves},
        {"icon_boots", boots},
        {"icon_lucky_charm", luckyCharm},
        {"icon_wristwatch", wristwatch},
        {"icon_cloth", cloth},
        {"icon_alcohol", alcohol},
        {"icon_gunpowder", gunpowder},
        {"icon_casings", casings},
        {"icon_scrap_metal", scrapMetal},
        {"icon_tape", tape},
    };
    return list;
}

} // namespace

// Searches the table from the start, so the first row with the id is used, and returns nullopt for
// an unknown one. Each call paints the icon anew; nothing is cached here.
std::optional<TextureImage> IconGenerator::generate(std::string_view id) {
    for (const Icon& icon : icons())
        if (icon.id == id) {
            IconCanvas canvas(kSize);
            icon.draw(canvas);
            return canvas.image();
        }
    return std::nullopt;
}

const std::vector<std::string_view>& IconGenerator::ids() {
    // Filled once from the table; the views point to the same literals.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Icon& icon : icons()) out.push_back(icon.id);
        return out;
    }();
    return names;
}

TextureImage IconGenerator::sheet(int columns) {
    // Zero or negative counts would break the divisions below.
    columns = std::max(columns, 1);
    const int count = static_cast<int>(icons().size());
    // Rounds up so that a last, partly filled row is kept: 35 icons in 8 columns give 42 / 8 = 5
    // rows.
    const int rows = (count + columns - 1) / columns;
    TextureImage out{columns * kSize, rows * kSize, {}, false};
    out.rgba.resize(static_cast<std::size_t>(out.width * out.height * 4));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // A checkerboard of 16-pixel squares in two dark greys, so that transparent parts of
            // an icon can be told from dark ones.
            std::uint8_t ground = ((x / 16 + y / 16) % 2) ? 52 : 40;
            std::uint8_t* p = &out.rgba[static_cast<std::size_t>((y * out.width + x) * 4)];
            p[0] = p[1] = p[2] = ground, p[3] = 255;
        }
    for (int i = 0; i < count; ++i) {
        // The id comes from the very table generate searches, so the result is never empty here.
        TextureImage icon = *generate(icons()[static_cast<std::size_t>(i)].id);
        // Fills row by row: in 8 columns, icon 10 goes to column 2 of row 1.
        const int ox = (i % columns) * kSize, oy = (i / columns) * kSize;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::uint8_t* s = &icon.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
                std::uint8_t* d = &out.rgba[static_cast<std::size_t>(((oy + y) * out.width + ox + x) * 4)];
                const int a = s[3];
                // Blends by the icon's alpha in whole numbers; the 127 rounds to the nearest value
                // instead of down. 200 at alpha 128 over 40 gives 120. The sheet's own alpha is
                // not touched and stays 255.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a) + 127) / 255);
            }
    }
    return out;
}

} // namespace grim
