/*
 * Flattens a scene into the plain lists a renderer draws from. buildRenderList sends a Collector
 * down from each root; it multiplies matrices on the way and hands each enabled component to the
 * function for its kind, which appends a copy to the list. Only after the walk are lights and
 * cameras put in order and the environment filled in, from the level's settings or from defaults.
 */
#include "platform/render/RenderList.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Decal.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"

namespace grim {
namespace {

// One walk down the hierarchy, each object's world matrix made from its parent's on the way, every kind
// of component gathered as it comes. Inactive objects are left out with everything below them; whether
// the scene runs does not matter, so a level can be looked at before its first frame.
class Collector {
public:
    explicit Collector(RenderList& list) : list_(list) {}

    void visit(const GameObject& o, const Matrix4& parentWorld) {
        if (!o.activeSelf()) return;
        const Transform& t = o.transform();
        // The parent stands on the left, so the object's own scale, rotation and position apply
        // first and the parent's after them.
        const Matrix4 world = parentWorld * Matrix4::trs(t.localPosition, t.localRotation, t.localScale);
        for (const auto& c : o.components()) {
            if (c->isDestroyed() || !c->enabled()) continue;
            const TypeInfo& type = c->type();
            // A component goes to the first kind that matches. For RenderSettings the first one
            // met in the walk wins and later ones are ignored.
            if (type.isA(MeshRenderer::staticType())) mesh(static_cast<const MeshRenderer&>(*c), world);
            else if (type.isA(Decal::staticType())) decal(static_cast<const Decal&>(*c), world);
            else if (type.isA(ParticleEmitter::staticType())) particles(static_cast<const ParticleEmitter&>(*c));
            else if (type.isA(Light::staticType())) light(static_cast<const Light&>(*c), world);
            else if (type.isA(Camera::staticType())) camera(static_cast<const Camera&>(*c));
            else if (type.isA(RenderSettings::staticType()) && !settings_) settings_ = static_cast<const RenderSettings*>(c.get());
        }
        for (const auto& child : o.children()) visit(*child, world);
    }

    const RenderSettings* settings() const { return settings_; }

private:
    void mesh(const MeshRenderer& r, const Matrix4& world) {
        // The unit box's edges in the world: the lengths of the matrix's axes.
        const Vec3 size{world.transformDirection(Vec3::right()).length(), world.transformDirection(Vec3::up()).length(),
                        world.transformDirection(Vec3::forward()).length()};
        // The values fill RenderMesh in the order of its declaration, so its fields cannot be
        // reordered without changing this line. decal is left at false.
        list_.meshes.push_back({r.shape, world, size, r.color, r.texture.id, r.textureScale, r.castShadows,
                                r.gameObject().layer});
    }
    void decal(const Decal& d, const Matrix4& world) {
        // The plane faces +y: turned to face the object's forward, a hair off the surface it marks.
        const Matrix4 onSurface = Matrix4::trs({0, 0, 0.004f}, Quat::fromEuler(90, 0, 0), {d.size, 1, d.size});
        RenderMesh m{MeshShape::plane, world * onSurface, {d.size, 0, d.size}, d.color, d.texture.id, 1, false,
                     d.gameObject().layer};
        m.decal = true;
        list_.meshes.push_back(m);
    }
    void particles(const ParticleEmitter& e) {
        // Particle positions are already in world space, so the object's matrix is not applied.
        for (const ParticleEmitter::Particle& p : e.particles())
            list_.billboards.push_back({p.position, e.sizeOf(p), p.rotation, e.colorOf(p), e.texture.id, e.additive});
    }
    void light(const Light& l, const Matrix4& world) {
        // Normalized because a scaled object would otherwise stretch the direction.
        list_.lights.push_back({l.kind, world.translation(), world.transformDirection(Vec3::forward()).normalized(),
                                l.color, l.intensity, l.range, l.shadows});
    }
    void camera(const Camera& c) {
        const GameObject& o = c.gameObject();
        list_.cameras.push_back({o.transform().position(), o.transform().rotation(), c.fieldOfView, c.nearClipPlane,
                                 c.farClipPlane, c.depth, c.clearFlags, c.cullingMask, o.compareTag("MainCamera")});
    }

    RenderList& list_;
    const RenderSettings* settings_ = nullptr;
};

} // namespace

// Climbs to the root by recursion, so a grandchild gets root * parent * local, the same product
// the Collector builds going down. It does not look at whether objects are active.
Matrix4 worldMatrix(const GameObject& object) {
    const Transform& t = object.transform();
    Matrix4 local = Matrix4::trs(t.localPosition, t.localRotation, t.localScale);
    return object.parent() ? worldMatrix(*object.parent()) * local : local;
}

// With several tagged cameras the first in drawing order wins, and with none tagged the one of
// lowest depth; without cameras the result is null. The pointer leads into cameras and is lost
// when that vector changes.
const RenderCamera* RenderList::mainCamera() const {
    for (const RenderCamera& c : cameras)
        if (c.isMain) return &c;
    return cameras.empty() ? nullptr : &cameras.front();
}

RenderList buildRenderList(const Scene& scene) {
    RenderList list;
    Collector collector(list);
    for (const auto& root : scene.roots()) collector.visit(*root, Matrix4::identity());

    // Stable, so point A, sun, point B becomes sun, A, B.
    std::stable_partition(list.lights.begin(), list.lights.end(),
                          [](const RenderLight& l) { return l.type == LightType::directional; });
    std::stable_sort(list.cameras.begin(), list.cameras.end(),
                     [](const RenderCamera& a, const RenderCamera& b) { return a.depth < b.depth; });

    // A named object rather than a temporary, because s may refer to it until the environment has
    // been copied.
    const RenderSettings defaults;
    const RenderSettings& s = collector.settings() ? *collector.settings() : defaults;
    list.environment = {s.skyColor, s.groundSkyColor, s.ambientColor, s.fogColor, s.fog, s.fogStart, s.fogEnd};
    return list;
}

} // namespace grim
