/*
 * Turns each request for a zombie into at most one instantiated template. Insta tests the player's
 * view first and either spawns within the same call or hands over to a routine that repeats the
 * test frame by frame. Both ways end in spawnNow, which checks the cap and the navigation mesh at
 * the moment of spawning; a refusal there is logged and not retried.
 */
#include "zombies/InstatiateZomb.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "zombies/ZombieCap.h"

namespace grim {

GRIM_REGISTER(InstatiateZomb) {
    t.messageAndMethod("Insta", &InstatiateZomb::Insta);
}

void InstatiateZomb::Insta() {
    if (inPlayersView()) startRoutine(spawnOutOfView());
    else spawnNow();
}

Routine InstatiateZomb::spawnOutOfView() {
    // Time is added after each resumed frame: with frames of 0.5 s, a point that stays in view
    // gets its zombie after six of them.
    for (float waited = 0; waited < kSightWaitSeconds && inPlayersView(); waited += scene().time().deltaTime)
        co_await nextFrame();
    spawnNow();
}

bool InstatiateZomb::inPlayersView() const {
    GameObject* eye = scene().findWithTag("MainCamera");
    if (!eye || !eye->activeInHierarchy()) return false;
    const Camera* camera = eye->getComponent<Camera>();
    const Vec3 from = eye->transform().position();
    const Vec3 point = transform().position() + Vec3{0, kEyeHeight, 0};
    // Half the sideways opening of a wide screen is about the whole vertical one: taken all round, which
    // errs to hiding.
    const float halfOpening = camera ? camera->fieldOfView : 60.f;
    // Written as a negated less-than, so an angle exactly on the limit, or one that is not a
    // number, counts as out of view.
    if (!(angleBetween(point - from, eye->transform().forward()) < halfOpening)) return false;
    auto hit = services().physics->linecast(from, point, kDefaultQueryMask);
    // The line ends at the point itself, so no hit means a clear view. The player's own collider
    // may lie on the line and does not count as cover.
    return !hit || hit->gameObject()->compareTag("Player");
}

void InstatiateZomb::spawnNow() {
    if (!ZombieCap::roomForOneMore(scene())) {
        scene().log().info("InstatiateZomb on " + gameObject().path() + ": the level's zombie cap is full");
        return;
    }
    const Vec3 at = transform().position();
    auto onMesh = services().navigation->samplePosition(at, kMeshReach);
    if (!onMesh) {
        scene().log().warn("InstatiateZomb on " + gameObject().path() +
                           ": no navigation mesh near the point, no zombie spawned");
        return;
    }
    // On the mesh below or beside the point, at the point's own height above it where it has one.
    const Vec3 pose{onMesh->x, std::max(at.y, onMesh->y), onMesh->z};
    if (!scene().instantiateTemplate(kTemplate, pose, transform().rotation()))
        scene().log().warn("InstatiateZomb on " + gameObject().path() + ": no template \"" +
                           std::string(kTemplate) + "\"");
}

} // namespace grim
