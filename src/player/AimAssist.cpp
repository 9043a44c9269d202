/*
 * Looks for one living zombie close to the aim. For each kind of zombie brain the Seeker takes the
 * living, active ones, picks the point of the zombie's upright span nearest the view line, and
 * tests that point for distance, angle and a clear line of sight. The ray cast comes last, so it
 * is made only for zombies that pass the cheaper tests.
 */
#include "player/AimAssist.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "zombies/AI.h"
#include "zombies/AI2.h"
#include "zombies/Zombi.h"

namespace grim {
namespace {

// The three brain classes mark death differently; these overloads give Seeker::anyOf() one test to
// call for each of them.
bool alive(const AI& brain) {
    return !brain.death && brain.HP > 0;
}
bool alive(const AI2& brain) {
    return !brain.dead() && brain.HP > 0;
}
bool alive(const Zombi& brain) {
    return brain.HP > Zombi::kDeadAt;
}

const GameObject& rootOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

// The point of the span [low, low + up·height] nearest the ray.
Vec3 nearestOnSpan(Vec3 origin, Vec3 forward, Vec3 low, float height) {
    const Vec3 up{0, 1, 0};
    // Closest points of two lines; the span's parameter clamped to its length.
    const Vec3 w = origin - low;
    const float b = dot(forward, up), d = dot(forward, w), e = dot(up, w);
    const float denominator = 1 - b * b;
    // The denominator approaches zero when looking straight up or down, parallel to the span,
    // where the division would blow up. For a level view b is 0 and t is e, the eye's height above
    // the span's foot: 1.6 gives a point 1.6 up, while 2.5 is clamped to the span's top.
    float t = denominator > 1e-6f ? (e - b * d) / denominator : e;
    t = clamp(t, 0.f, height);
    return low + up * t;
}

class Seeker {
  public:
    // The limit is kept as a cosine so that near() can compare it with a dot product directly; 5
    // degrees gives about 0.996, and a smaller angle gives a larger value.
    Seeker(const Scene& scene, const Transform& eye, const GameObject& self, const AimAssistCone& cone)
        : scene_(scene), self_(self), cone_(cone), origin_(eye.position()), forward_(eye.forward()),
          cosLimit_(std::cos(cone.angleDegrees * 3.14159265f / 180)) {}

    template <class Brain> bool anyOf() const {
        for (const Brain* brain : scene_.findComponents<Brain>())
            if (brain->isActiveAndEnabled() && alive(*brain) && near(brain->gameObject())) return true;
        return false;
    }

  private:
    bool near(const GameObject& zombie) const {
        const Vec3 point = nearestOnSpan(origin_, forward_, zombie.transform().position(), cone_.height);
        const Vec3 toward = point - origin_;
        const float distance = toward.length();
        // A zero distance has no direction and would divide by zero below.
        if (distance <= 0 || distance > cone_.range) return false;
        if (dot(toward / distance, forward_) < cosLimit_) return false;
        auto hit = scene_.services().physics->raycastPast(self_, origin_, toward / distance, distance);
        // Roots are compared because the collider hit may sit on a different object of the
        // zombie's hierarchy than its brain.
        return !hit || &rootOf(*hit->gameObject()) == &rootOf(zombie);
    }

    const Scene& scene_;
    const GameObject& self_;
    const AimAssistCone& cone_;
    Vec3 origin_, forward_;
    float cosLimit_;
};

} // namespace

bool livingZombieNearAim(const Scene& scene, const Transform& eye, const GameObject& self,
                         const AimAssistCone& cone) {
    const Seeker seeker(scene, eye, self, cone);
    return seeker.anyOf<AI>() || seeker.anyOf<AI2>() || seeker.anyOf<Zombi>();
}

} // namespace grim
