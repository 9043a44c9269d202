// The flare gun, its flares, the flare pick-ups and the stand-alone launcher, on the firearm rig with the
// shipped templates.
#include <algorithm>

#include "FirearmRig.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "weapons/flarebullet.h"
#include "weapons/flaregun.h"
#include "weapons/flaregun1.h"
#include "weapons/flareround.h"
#include "zombies/AI.h"
#include "zombies/Health.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

// Where the flares burn: well away from the rig's player at the origin.
constexpr Vec3 kSpot{20, 0, 20};

class Flares : public ::testing::Test, public FirearmRig {
  protected:
    Audio audio; // clips the game does not know last one second: the pick-up sound
    // The rig base, and so the scene, is already built when this body runs. The scene is handed
    // only an address, so the audio has to be a member that lasts as long as the fixture, and it
    // has to be in place before a pick-up plays its sound.
    Flares() { scene.services().audio = &audio; }

    // The shipped drawn flare gun under the camera, hidden until `drawn`.
    flaregun& gun(bool drawn) {
        GameObject* o = scene.instantiateTemplate("weapons/flare_gun", {}, {}, weapons);
        EXPECT_NE(o, nullptr);
        o->setActive(drawn);
        return *o->getComponent<flaregun>();
    }
    // A shipped flare lying on the floor at `at`, with `damage` per blast.
    flarebullet& flare(Vec3 at, int damage = 0) {
        GameObject* o = scene.instantiateTemplate("prefabs/flare", at, {});
        EXPECT_NE(o, nullptr);
        auto& f = *o->getComponent<flarebullet>();
        // Replaces whatever damage the template carries. With the default of 0 a flare still burns
        // and pushes, but takes no health, so the tests about movement and effects stay apart from
        // those about damage.
        f.Damage = damage;
        return f;
    }
    // Something tagged "Player" made like the player (a solid box and a trigger sphere on one body), high
    // above the floor at `x`, floating.
    Rigidbody& walker(float x) {
        // The walker floats at the height of the pick-ups made by pickup(), so moving it along x
        // is enough to meet them. Its two colliders share one body, which gives a pick-up two
        // chances to count the same visitor; the tests rely on that to show that one visit gives
        // one flare.
        GameObject& o = box("Walker", {x, 5, 0}, {0.5f, 0.5f, 0.5f});
        o.tag = "Player";
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.6f;
        auto& body = o.addComponent<Rigidbody>();
        body.useGravity = false;
        return body;
    }
    GameObject& pickup(float x) { return *scene.instantiateTemplate("prefabs/flare_pickup", {x, 5, 0}, {}); }
};

// A launched flare burns for about ten seconds, far longer than this loop takes, so all ten are
// still in the world when they are counted.
TEST_F(Flares, TenPressesLaunchTenFlaresAndTheReadOutStaysThreeStrokes) {
    flaregun& g = gun(true);
    begin();
    for (int i = 0; i < 10; ++i) {
        tap("Fire1");
        // A frame with the button up separates two presses, so that the next tap counts as a new
        // one.
        frames(1);
    }
    EXPECT_EQ(countObjects("Flare"), 10);
    EXPECT_EQ(ammoText->text, "///");
    EXPECT_EQ(g.spareRounds, 3) << "firing spends no spare flare";
    // The wanted pitch falls as the view rises, hence a negative value for a kick upwards.
    EXPECT_LT(look->wantedCameraXRotation, 0) << "each shot kicks the view up";
}

// The expected numbers follow from the room left: spareAfter is the smaller of max and spare +
// pickups, and left is what did not fit. With 3 of 5 spare and 3 pick-ups, two fit, so spareAfter
// is 5 and left is 1.
struct PickupCase {
    const char* name;
    bool gunDrawn;
    int spare, max, pickups;
    int spareAfter, left; // pick-ups still in the world, silent
    // GoogleTest finds this friend by its argument type and prints the case name in a failure;
    // without it the raw bytes of the struct would be shown.
    friend void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }
};

class FlarePickups : public Flares, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(FlarePickups, GiveOneFlareEachWhileTheGunHasRoom) {
    const PickupCase& c = GetParam();
    // The gun may be inactive here. It must receive flares just the same, which is why two of the
    // cases differ in nothing but gunDrawn.
    flaregun& g = gun(c.gunDrawn);
    g.spareRounds = c.spare;
    g.maxSpareRounds = c.max;
    for (int i = 0; i < c.pickups; ++i)
        pickup(3.f * static_cast<float>(i + 1));
    Rigidbody& body = walker(0);
    begin();
    // The pick-ups stand 3 m apart from x = 3 on, so at 6 m/s the walker reaches a new one every
    // half second.
    body.setVelocity({6, 0, 0}); // through every pick-up, one after the other
    // Half a second for each pick-up and another half to get clear of the last: three pick-ups
    // give 2 s and 12 m, with the last one at 9 m.
    seconds(0.5f * static_cast<float>(c.pickups) + 0.5f);
    EXPECT_EQ(g.spareRounds, c.spareAfter);
    seconds(1.5f); // the taken ones are gone once their sound has played
    EXPECT_EQ(countObjects("FlarePickup"), c.left);
    for (const auto& root : scene.roots())
        if (root->name == "FlarePickup") {
            // A refused pick-up must not be marked as taken, or it could not be collected later
            // when there is room.
            EXPECT_FALSE(root->getComponent<flareround>()->taken());
            EXPECT_TRUE(root->getComponent<AudioSource>()->oneShots().empty())
                << "a pick-up left behind is silent";
        }
}

INSTANTIATE_TEST_SUITE_P(Limits, FlarePickups,
                         ::testing::ValuesIn(std::vector<PickupCase>{
                             {"ThreeOfFiveTakesTwo", false, 3, 5, 3, 5, 1},
                             {"WithTheGunDrawn", true, 3, 5, 3, 5, 1},
                             {"FullTakesNone", false, 5, 5, 2, 5, 2},
                             {"EmptyTakesAll", false, 0, 5, 3, 3, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The walker starts 2 m before the pick-up at 8 m/s, meets it after about 0.25 s and stands at x =
// 2 after 0.5 s. On the way back it crosses the middle again at about 0.75 s, while the one-second
// sound of the first visit still plays and the object still exists. The count goes from the
// template's 3 to 4 and no further.
TEST_F(Flares, APickUpIsTakenOnceThoughEnteredAgainBeforeItsSoundEnds) {
    flaregun& g = gun(false);
    pickup(0);
    Rigidbody& body = walker(-2);
    begin();
    body.setVelocity({8, 0, 0});
    seconds(0.5f);
    body.setVelocity({-8, 0, 0}); // back through it while its sound still plays
    seconds(0.4f);
    EXPECT_EQ(g.spareRounds, 4) << "the player's two colliders and the second entry took nothing more";
}

// What stands near a burning flare: a zombie hit zone or a destructible object, in reach or just out of it.
struct BlastCase {
    const char* name;
    bool destructible;
    float distance;
    float
        lossPerFrame; // of the zone owner's HP (Hit(2) × factor 1), or of the object's health (one damage())
    friend void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
};

class FlareBlasts : public Flares, public ::testing::WithParamInterface<BlastCase> {};

// The loss is measured frame by frame and not only as a total, so a blast that skips a frame or
// lands twice in one shows up at once, with the frame's number.
TEST_P(FlareBlasts, HitWhatIsInReachOnEveryFrameUntilTheFlareIsGone) {
    const BlastCase& c = GetParam();
    GameObject& target = box("Target", kSpot + Vec3{c.distance, 0.5f, 0}, {0.2f, 1, 0.2f});
    // Neither inner lambda captures anything, so both convert to the same plain function pointer
    // type and one name reads the health of either kind of target.
    auto value = [&]() -> float (*)(GameObject&) {
        if (c.destructible) return [](GameObject& o) { return o.getComponent<Health>()->maxHealth; };
        return [](GameObject& o) { return o.getComponent<InputDamage>()->ai->HP; };
    }();
    if (c.destructible) {
        auto& health = target.addComponent<Health>();
        health.canDie = false;
        // A large supply keeps the target from running out: about 500 frames at 50 each take
        // 25,000. A float still holds whole numbers exactly at this size, so the differences
        // between frames come out exact.
        health.maxHealth = 1e6f;
    } else {
        GameObject& owner = scene.createObject("Owner"); // stands aside, idle: only its hit points count
        owner.setActive(false);
        AI& ai = owner.addComponent<AI>();
        ai.HP = 1e6f;
        auto& zone = target.addComponent<InputDamage>();
        zone.ai = &ai;
        zone.multipler = 1;
    }
    flare(kSpot + Vec3{0, 0.05f, 0}, 2);
    begin();
    const float before = value(target);
    // This counter hides the rig's frames() for the rest of the body, which is why the later call
    // goes through this.
    int frames = 0;
    // The limit ends the test if a flare never burns out; it is twice the number of frames
    // expected.
    while (countObjects("Flare") == 1 && frames < 1000) {
        const float last = value(target);
        scene.frame(kFrame);
        // The frame in which the flare vanishes is left out, since its last blast may or may not
        // fall into it.
        if (countObjects("Flare") == 1)
            EXPECT_FLOAT_EQ(last - value(target), c.lossPerFrame) << "frame " << frames;
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 10.f, 2 * kFrame) << "a flare burns flareTimer + 1 seconds";
    const float after = value(target);
    this->frames(5);
    EXPECT_FLOAT_EQ(value(target), after) << "nothing more once the flare is gone";
    // Ten seconds are about 500 frames; asking for 490 leaves room for the edges of the burn. At 2
    // per frame that is at least 980 in all. For the target out of reach the bound is 0, and the
    // check in the loop does the work.
    EXPECT_GE(before - after, c.lossPerFrame * 490);
}

INSTANTIATE_TEST_SUITE_P(Reach, FlareBlasts,
                         ::testing::ValuesIn(std::vector<BlastCase>{
                             {"HitZoneInReach", false, 6, 2},
                             {"DestructibleInReach", true, 6, 50},
                             {"HitZoneOutOfReach", false, 11, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flares, AFlareIsNotBlownAwayByItsOwnBlastAndFades) {
    flarebullet& f = flare(kSpot + Vec3{0, 0.05f, 0});
    GameObject& o = f.gameObject();
    begin();
    // Two seconds is a fifth of the burn, yet the flare has had about a hundred blasts at its own
    // position by then, enough to move it if they pushed it.
    seconds(2);
    EXPECT_LT(o.transform().position().y, 0.2f) << "it still lies on the floor";
    EXPECT_NEAR(o.transform().position().x, kSpot.x, 0.05f);
    EXPECT_LT(o.getComponent<Light>()->intensity, 4.f);
    auto* smoke = o.findChild("Smoke")->getComponent<ParticleEmitter>();
    EXPECT_LT(smoke->sizeScale, 0.001f) << "the smoke shrinks away";
}

TEST_F(Flares, AFlareOutOfItsOwnReachStillPushesALooseBody) {
    GameObject& ball = box("Ball", kSpot + Vec3{3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    // The flare's damage is 0 here, so what moves the ball is the push alone. It starts 3 m away
    // along x and must have gone at least 0.2 m further out.
    ball.addComponent<Rigidbody>().mass = 1;
    flare(kSpot + Vec3{0, 0.05f, 0});
    begin();
    seconds(0.5f);
    EXPECT_GT(ball.transform().position().x, kSpot.x + 3.2f);
}

TEST_F(Flares, ABurningFlareKeepsOnlyAFewBlastEffectsAlive) {
    flare(kSpot + Vec3{0, 0.05f, 0});
    begin();
    int most = 0;
    for (int i = 0; i < 250; ++i) {
        frames(1);
        // The number alive rises and falls as copies are made and expire, so the peak is taken
        // over every frame.
        most = std::max(most, countObjects("FlareBlast"));
    }
    // Guards the upper limit below, which would also hold if no effect appeared at all.
    EXPECT_GE(most, 1);
    // One copy per 0.1 s, each living 0.3 s; one per frame would be 15.
    EXPECT_LE(most, 4);
}

struct LauncherCase {
    const char* name;
    int loaded, spare;
    bool fire, reloadKey;
    int loadedAfter, spareAfter, flares;
    const char* clip; // playing afterwards, "" for none
    friend void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.name; }
};

class FlareLauncher : public Flares, public ::testing::WithParamInterface<LauncherCase> {};

// Input is held for exactly one frame and the counters are read right after it. A reload therefore
// has to move its round from spare to loaded in the frame of the key press, while the "Reload"
// clip has only begun: 0 loaded and 3 spare become 1 and 2.
TEST_P(FlareLauncher, FollowsItsLoadingRules) {
    const LauncherCase& c = GetParam();
    GameObject* o = scene.instantiateTemplate("prefabs/flare_launcher", {5, 0, 5}, {});
    ASSERT_NE(o, nullptr);
    auto& launcher = *o->getComponent<flaregun1>();
    launcher.currentRound = c.loaded;
    launcher.spareRounds = c.spare;
    begin();
    if (c.fire) input.setVirtualButton("Fire1", true);
    if (c.reloadKey) input.setKey(Key::R, true);
    frames(1);
    input.setVirtualButton("Fire1", false);
    input.setKey(Key::R, false);
    EXPECT_EQ(launcher.currentRound, c.loadedAfter);
    EXPECT_EQ(launcher.spareRounds, c.spareAfter);
    EXPECT_EQ(countObjects("Flare"), c.flares);
    auto* clips = o->getComponent<Animation>();
    if (*c.clip)
        EXPECT_TRUE(clips->isPlaying(c.clip)) << c.clip;
    else
        EXPECT_FALSE(clips->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rules, FlareLauncher,
                         ::testing::ValuesIn(std::vector<LauncherCase>{
                             {"EmptyWithNoSpareDoesNotReload", 0, 0, false, true, 0, 0, 0, ""},
                             {"EmptyFirePlaysNoAmmo", 0, 0, true, false, 0, 0, 0, "noAmmo"},
                             {"LoadedDoesNotReload", 1, 3, false, true, 1, 3, 0, ""},
                             {"EmptyReloadsOneSpare", 0, 3, false, true, 1, 2, 0, "Reload"},
                             {"LoadedFires", 1, 3, true, false, 0, 3, 1, "Shoot"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flares, TheLauncherIgnoresInputWhileAClipPlays) {
    GameObject* o = scene.instantiateTemplate("prefabs/flare_launcher", {5, 0, 5}, {});
    auto& launcher = *o->getComponent<flaregun1>();
    launcher.currentRound = 1;
    begin();
    tap("Fire1");
    // After the shot the launcher is empty with 3 spare, the very state in which R reloads when
    // nothing plays. Only the running "Shoot" clip can hold the reload back.
    input.setKey(Key::R, true);
    frames(1);
    input.setKey(Key::R, false);
    EXPECT_EQ(launcher.currentRound, 0) << "the reload came while \"Shoot\" played";
    EXPECT_EQ(launcher.spareRounds, 3);
}

// Sizes a living particle has with a size scale: every particle scales at once, living ones too.
struct ScaleCase {
    float scale;
    float size;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale " << c.scale; }
};

class ParticleSizeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ParticleSizeScale, ScalesLivingParticles) {
    // Declared before the scene, which is given its address, so that it is destroyed after the
    // scene.
    NullLogger log;
    Scene scene{"Particles", SceneServices{.log = &log}, 3};
    GameObject& o = scene.createObject("Smoke");
    auto& emitter = o.addComponent<ParticleEmitter>();
    // Equal start and end sizes take age out of the result: a particle measures 2 times the scale
    // whenever it is looked at. The long lifetime keeps the burst alive past the first frame.
    emitter.startSize = 2;
    emitter.endSize = 2;
    emitter.lifetime = 10;
    emitter.burst = 3;
    scene.begin();
    scene.frame(0.02f);
    // A loop over no particles would pass without checking anything.
    ASSERT_FALSE(emitter.particles().empty());
    // Set after the particles were born and read without another frame, so the scale has to be
    // applied when the size is asked for, not stored at birth.
    emitter.sizeScale = GetParam().scale;
    for (const auto& p : emitter.particles())
        EXPECT_FLOAT_EQ(emitter.sizeOf(p), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Scales, ParticleSizeScale,
                         ::testing::Values(ScaleCase{1, 2}, ScaleCase{0.5f, 1}, ScaleCase{0, 0}));

} // namespace
} // namespace grim::test
