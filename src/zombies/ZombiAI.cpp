/*
 * Drives a clip-animated zombie through three timed routines and a per-frame chase. awake starts
 * the spawn routine, and update does nothing until that sets isReady. After that, update looks for
 * the player, idles in rounds while there is none, and otherwise attacks or walks depending on the
 * distance. The flags isAttacking and waiting are shared between update and the routines, and keep
 * a second attack or pause from starting while one runs.
 */
#include "zombies/ZombiAI.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshAgent.h"

namespace grim {

GRIM_REGISTER(ZombiAI) {
    t.field("Anim", &ZombiAI::Anim, "the object carrying the model's clip player");
    t.field("WalkAnim", &ZombiAI::WalkAnim, "name of the walk clip");
    t.field("AttackAnim", &ZombiAI::AttackAnim, "name of the attack clip");
    t.field("IdleAnim", &ZombiAI::IdleAnim, "name of the idle clip");
    t.field("SpawnAnim", &ZombiAI::SpawnAnim, "name of the spawn clip");
    t.field("target", &ZombiAI::target, "the player, looked up once it is needed");
    t.field("Anims", &ZombiAI::Anims, "the clip player, taken from Anim at set-up");
    t.field("Path", &ZombiAI::Path, "the zombie's own navigation agent, taken at set-up");
    t.field("isAttacking", &ZombiAI::isAttacking, "an attack is running");
    t.field("waiting", &ZombiAI::waiting, "an idle pause is running");
    t.field("isReady", &ZombiAI::isReady, "the spawn clip has played out");
}

void ZombiAI::awake() {
    Anims = Anim ? Anim->getComponent<Animation>() : nullptr;
    Path = getComponent<NavMeshAgent>();
    startRoutine("spawn", spawn());
}

Routine ZombiAI::spawn() {
    float length = 0;
    if (Anims) {
        Anims->play(SpawnAnim);
        for (const Animation::Clip& clip : Anims->clips)
            if (clip.name == SpawnAnim && clip.speed > 0) length = clip.length / clip.speed;
    }
    // As long as the clip plays (not as long as its name); no such clip: ready at once.
    if (length <= 0)
        logOnce(LogLevel::Warning, "ZombiAI on " + gameObject().path() + ": no spawn clip \"" + SpawnAnim + "\"");
    co_await wait(length);
    isReady = true;
}

void ZombiAI::update() {
    if (!isReady) return;
    // The lookup is repeated each frame until a player is found. The frame that finds one still
    // returns, so the chase begins on the next.
    if (!target) {
        if (GameObject* player = scene().findWithTag("Player")) target = player;
        else if (!waiting) startRoutine("idle", idle());
        return;
    }
    const Vec3 goal = target->transform().position();
    // Only distance decides here, not isAttacking: if the player steps out of reach during an
    // attack the walk resumes at once, but a new attack has to wait until the old one's time is
    // up.
    if (distance(goal, transform().position()) < kAttackReach) {
        if (!isAttacking) startRoutine("attack", attack());
        return;
    }
    if (Anims) {
        Anims->crossFade(WalkAnim);
        Anims->setSpeed(WalkAnim, 1);
        Anims->crossFade(WalkAnim);
        // Asked every frame: a walk that already plays goes on rather than starting over.
        Anims->playOn(WalkAnim);
    }
    if (Path) Path->setDestination(goal);
}

Routine ZombiAI::attack() {
    if (isAttacking) co_return;
    // Set before the wait, so the updates during the pause see it and start no second attack.
    isAttacking = true;
    if (Anims) {
        Anims->crossFade(AttackAnim);
        Anims->play(AttackAnim);
    }
    co_await wait(kAttackSeconds);
    isAttacking = false;
}

Routine ZombiAI::idle() {
    if (waiting) co_return;
    waiting = true;
    if (Anims) {
        Anims->crossFade(IdleAnim);
        Anims->setSpeed(IdleAnim, 1);
        Anims->play(IdleAnim);
    }
    // When the pause ends, the next update without a player starts another round. A player found
    // meanwhile is chased without waiting for it.
    co_await wait(kIdleSeconds);
    waiting = false;
}

} // namespace grim
