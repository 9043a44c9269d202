// The firing side of a firearm played headless: stored ammunition, firing and its rate, what a hit does,
// the shotgun's pellets, and both reloads.
#include <algorithm>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "world/OpenBox.h"
#include "zombies/AI.h"
#include "zombies/InputDamage.h"

namespace grim::test {

// Counts the "damage" messages its object receives.
class DamageMessageCounter : public Component {
    // Registered as a component so it can sit on a target beside the shipped scripts and receive
    // the same messages they do.
    GRIM_COMPONENT(DamageMessageCounter, Component)
public:
    // HitRules compares this with the expected number of messages, so it has to start at zero for
    // each target.
    int received = 0;
    void damage() { ++received; }
};

// Ties the message name "damage" to the method, so a message sent by name ends up in the counter.
GRIM_REGISTER(DamageMessageCounter) { t.message("damage", &DamageMessageCounter::damage); }

namespace {

// Searches the source's recorded one-shots by clip id. It tells whether the clip is among them,
// not when or how often it was played.
bool oneShotPlayed(const AudioSource& source, const std::string& clip) {
    const auto& shots = source.oneShots();
    return std::any_of(shots.begin(), shots.end(), [&](const AudioSource::OneShot& s) { return s.clip.id == clip; });
}

// Fixture and rig in one, so tests use the rig's members directly. GoogleTest builds a new fixture
// for each test, so no scene, stored counter or scripted input carries over from one to the next.
class Firing : public ::testing::Test, public FirearmRig {
protected:
    // Stored counters as a previous session left them.
    void store(const std::map<std::string, int>& values) {
        // Has to run before the level begins: a firearm reads its counters when it is first
        // enabled, and later changes to the store would not reach it.
        for (const auto& [key, value] : values) stored.SetInt(key, value);
    }
    // The source on the firearm's own object, which plays shots and dry clicks. The reload sound
    // has a separate source on a child object.
    AudioSource& gunAudio(GunScript& gun) { return *gun.getComponent<AudioSource>(); }
    // A shotgun in slot 2 whose stored counters are reserve `reserve` and magazine `magazine`; not begun.
    GunScript& storedShotgun(int reserve, int magazine) {
        // The reserve is keyed by ammunition type ("2") and the magazine by "0" plus the slot
        // ("02"), so these keys must agree with the id and slot set below. The rig's defaults are
        // type 1 and slot 1.
        store({{"2", reserve}, {"02", magazine}});
        GunScript& gun = firearm("Shotgun", GunKind::shotung);
        gun.id = 2;
        gun.idPatonInWeapon = 2;
        return gun;
    }
};

// ---- stored ammunition ------------------------------------------------------------------------------------

struct StoredAmmoCase {
    const char* name;
    friend void PrintTo(const StoredAmmoCase& c, std::ostream* os) { *os << c.name; }
    // The type (`id`) selects the reserve's key and the slot selects the magazine's key, so
    // firearms of one type share a reserve but keep their own magazines.
    int id, slot;
    // Counters set on the firearm before the level starts. They survive only where the type or
    // slot has no key; otherwise the store decides, even when it holds nothing.
    int levelReserve, levelMagazine;
    std::map<std::string, int> before;     // stored when the level starts
    const char* readOut;                   // after the first frame
    std::map<std::string, int> after;      // stored after the reserve has grown by 5
    std::vector<std::string> neverStored;  // protected keys that must stay absent
};

class StoredAmmunition : public Firing, public ::testing::WithParamInterface<StoredAmmoCase> {};

// Plays one case in two steps: the first frame shows what was restored, then a changed reserve and
// one more frame show what is written back and under which keys.
TEST_P(StoredAmmunition, IsRestoredWhenFirstEnabledAndStoredEveryFrame) {
    const StoredAmmoCase& c = GetParam();
    store(c.before);
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.id = c.id;
    gun.idPatonInWeapon = c.slot;
    gun.bulletsIHave = c.levelReserve;
    gun.bulletsInTheGun = c.levelMagazine;
    begin();
    // The read-out is reserve first, then magazine.
    EXPECT_EQ(ammoText->text, c.readOut);

    gun.bulletsIHave += 5; // a pick-up
    frames(1);
    // The fallback of -999 keeps a missing key from passing as a stored 0, which matters for the
    // fresh installation's "04".
    for (const auto& [key, value] : c.after) EXPECT_EQ(stored.GetInt(key, -999), value) << "key " << key;
    for (const auto& key : c.neverStored) EXPECT_FALSE(stored.HasKey(key)) << "key " << key;
}

// In the fresh case the level's 30/30 gives way to 0/0, and the 5 picked up are stored under "2".
// Type 0 reads 9 from "001" and grows to 14, yet "001" stays 9. With slot 0 as well, both counters
// read 12 from "001", but only the magazine writes it back, so it stays 12. Type 7 has no reserve
// key and slot 13 no magazine key, so the level's 25 and 4 stand.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredAmmunition,
    ::testing::ValuesIn(std::vector<StoredAmmoCase>{
        {"FreshInstallationStartsEmpty", 2, 4, 30, 30, {}, "0/0", {{"2", 5}, {"04", 0}}, {}},
        {"SharedReserveAndOwnMagazine", 1, 1, 0, 0, {{"1", 40}, {"01", 3}}, "40/3", {{"1", 45}, {"01", 3}}, {}},
        // Type 0 restores its reserve from slot 0's magazine key and never stores it there.
        {"TypeZeroOnlyRestores", 0, 3, 0, 0, {{"001", 9}, {"03", 4}}, "9/4", {{"001", 9}, {"03", 4}}, {}},
        {"SlotZeroAndTypeZeroShareAKey", 0, 0, 0, 0, {{"001", 12}}, "12/12", {{"001", 12}}, {}},
        {"SlotTenHasItsOwnKey", 3, 10, 0, 0, {{"3", 20}, {"010", 6}, {"001", 1}}, "20/6",
         {{"3", 25}, {"010", 6}, {"001", 1}}, {}},
        {"TypeSevenKeepsItsLevelData", 7, 5, 25, 0, {{"05", 10}}, "25/10", {{"05", 10}},
         {"7", "001", "1", "2", "3", "4", "5"}},
        {"SlotWithoutAKeyKeepsItsLevelData", 1, 13, 0, 4, {{"1", 8}}, "8/4", {{"1", 13}}, {"013", "13"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Both counters are empty, so the press can neither fire nor start a reload. The checks cover each
// trace a shot would leave: sound, muzzle flash, recoil and a wider crosshair.
TEST_F(Firing, FreshInstallationDryClicksAndFiresNothing) {
    GunScript& gun = firearm("Rifle", GunKind::automat);
    gun.id = 2;
    gun.idPatonInWeapon = 4;
    begin();
    ASSERT_EQ(ammoText->text, "0/0");
    // Taken before the press, because recoil would show as a change in the wanted camera angle.
    const float pitch = look->wantedCameraXRotation;
    tap("Fire1");
    EXPECT_TRUE(oneShotPlayed(gunAudio(gun), "sounds/empty"));
    EXPECT_FALSE(oneShotPlayed(gunAudio(gun), "sounds/shot"));
    EXPECT_EQ(gun.gameObject().findChild("MuzzleFlash"), nullptr);
    EXPECT_EQ(look->wantedCameraXRotation, pitch) << "no recoil";
    EXPECT_EQ(gun.expandValues_crosshair, (Vec2{0, 0}));
}

// No button is pressed: enabling the firearm with an empty magazine and some reserve starts the
// reload. The magazine lacks 30 but only 5 are left, so all 5 move once the 2.2 s are over.
TEST_F(Firing, StoredReserveWithAnEmptyMagazineReloadsByItself) {
    store({{"1", 5}, {"01", 0}});
    firearm("Gun", GunKind::automat);
    begin();
    EXPECT_EQ(ammoText->text, "5/0");
    seconds(2.2f);
    EXPECT_EQ(ammoText->text, "0/5");
    // The store is checked as well as the text, since the moved rounds must be written under both
    // keys.
    EXPECT_EQ(stored.GetInt("1"), 0);
    EXPECT_EQ(stored.GetInt("01"), 5);
}

// ---- firing -----------------------------------------------------------------------------------------------

struct FireRateCase {
    const char* name;
    friend void PrintTo(const FireRateCase& c, std::ostream* os) { *os << c.name; }
    FireMode mode;
    float roundsPerSecond;
    // Frames of 0.02 s for which the button stays down, so 40 is 0.8 s.
    int heldFrames;
    int shots;
};

class FireRate : public Firing, public ::testing::WithParamInterface<FireRateCase> {};

// Counts shots as rounds missing from the magazine. That holds only while nothing refills it,
// hence the reserve of 0 and a magazine of 100, more than any case fires.
TEST_P(FireRate, HoldingFire1) {
    const FireRateCase& c = GetParam();
    store({{"1", 0}, {"01", 100}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.amountOfBulletsPerLoad = 100;
    gun.currentStyle = c.mode;
    gun.roundsPerSecond = c.roundsPerSecond;
    begin();
    hold("Fire1", true);
    frames(c.heldFrames);
    hold("Fire1", false);
    // A further second with the button released, so a shot that came after the release would spoil
    // the count.
    frames(50);
    EXPECT_EQ(100 - gun.bulletsInTheGun, c.shots);
}

// At 12.5 per second the timer falls by 0.25 a frame, so 40 held frames give 10 shots. At a rate
// of 0 it never falls, so the first shot is also the last, even over 200 frames.
INSTANTIATE_TEST_SUITE_P(
    Rates, FireRate,
    ::testing::ValuesIn(std::vector<FireRateCase>{
        // The timer is set to 1 by a shot and runs down by the rate: 12.5 per second is a shot every
        // fourth frame of 0.02 s, the first at once.
        {"AutomaticFiresAtItsRate", FireMode::automatic, 12.5f, 40, 10},
        {"NoRateFiresOnceInALevel", FireMode::automatic, 0, 200, 1},
        {"NonautomaticFiresOncePerPress", FireMode::nonautomatic, 12.5f, 40, 1},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The first press takes the magazine from 10 to 9 and sets the timer to 1. The second comes a
// frame later, when only about 0.25 has run off, and is refused. Four more frames use up the rest,
// so the third press fires.
TEST_F(Firing, EachPressOfANonautomaticFiresOnceTheTimerAllows) {
    store({{"1", 0}, {"01", 10}});
    GunScript& gun = firearm("Pistol", GunKind::automat);
    gun.currentStyle = FireMode::nonautomatic;
    gun.roundsPerSecond = 12.5f;
    begin();
    tap("Fire1");
    tap("Fire1"); // the timer still runs
    EXPECT_EQ(gun.bulletsInTheGun, 9);
    frames(4);
    tap("Fire1");
    EXPECT_EQ(gun.bulletsInTheGun, 8);
}

// The magazine is loaded and the firearm is automatic, so running is the only thing that holds
// back the shots during the second of held fire.
TEST_F(Firing, NothingFiresWhileRunning) {
    store({{"1", 0}, {"01", 30}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    startMoving(true);
    // Confirms that the run was latched; without it the test would not be about running at all.
    ASSERT_EQ(movement->maxSpeed, movement->runningSpeed);
    hold("Fire1", true);
    seconds(1);
    EXPECT_EQ(gun.bulletsInTheGun, 30);
    EXPECT_FALSE(oneShotPlayed(gunAudio(gun), "sounds/shot"));
}

// A click on an open panel (a keypad, a note) is the panel's: neither fire mode shoots through it.
TEST_F(Firing, NothingFiresWhileAPanelHoldsThePointer) {
    store({{"1", 0}, {"01", 30}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    // The hold is taken in the firearm's name, and the release below must name the same holder.
    scene.screen().holdPointerFree(gun); // stands in for the panel
    // Each mode gets both a press and a half-second hold, since one mode fires on the press and
    // the other for as long as the button is down.
    for (FireMode mode : {FireMode::nonautomatic, FireMode::automatic}) {
        gun.currentStyle = mode;
        tap("Fire1");
        hold("Fire1", true);
        seconds(0.5f);
        hold("Fire1", false);
    }
    EXPECT_EQ(gun.bulletsInTheGun, 30);
    // The shot after the release shows that the held pointer alone had stopped the earlier ones.
    scene.screen().releasePointerFree(gun);
    tap("Fire1");
    EXPECT_EQ(gun.bulletsInTheGun, 29);
}

// Uses the empty magazine twice: first when the firearm is enabled, then on a fire press. The
// first reload leaves 10/30; after the magazine is emptied by hand, the press moves the last 10.
TEST_F(Firing, AnEmptyMagazineReloadsInsteadOfFiring) {
    store({{"1", 40}, {"01", 0}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    seconds(2.2f); // the reload of the first enable
    ASSERT_EQ(ammoText->text, "10/30");
    gun.bulletsInTheGun = 0;
    // Unchanged pitch and no shot sound together show that the press went to the reload and not to
    // a shot.
    const float pitch = look->wantedCameraXRotation;
    hold("Fire1", true);
    frames(1);
    hold("Fire1", false);
    EXPECT_FALSE(oneShotPlayed(gunAudio(gun), "sounds/shot"));
    EXPECT_EQ(look->wantedCameraXRotation, pitch);
    seconds(2.2f);
    EXPECT_EQ(ammoText->text, "0/10");
}

// ---- what a hit does --------------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
    const char* tag;
    // Each flag adds one component to the target: InputDamage, OpenBox or Rigidbody. They combine
    // freely with the tag, so one target can match several rules.
    bool hitZone, crate, body;
    std::vector<std::string> effects; // copies spawned, in order
    // Messages from a single shot; a target that is both a crate and tagged "Expoz" gets two.
    int damageMessages;
};

class HitRules : public Firing, public ::testing::WithParamInterface<HitCase> {};

// Builds one target from the case's tag and components, fires once at it and compares the copies
// spawned, in order, and the messages received. The rules are not exclusive: each one that matches
// adds its own effect.
TEST_P(HitRules, ApplyEachThatMatchesInOrder) {
    const HitCase& c = GetParam();
    store({{"1", 0}, {"01", 30}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.impactForce = 10;
    GameObject& target = box("Target", {0, 1.6f, 5}, {2, 2, 1});
    target.tag = c.tag;
    auto& counter = target.addComponent<DamageMessageCounter>();
    if (c.hitZone) target.addComponent<InputDamage>();
    // A sturdy box: the rules are about the hit, and a box broken by two messages would take the target away.
    if (c.crate) target.addComponent<OpenBox>().maxHealth = 1000;
    Rigidbody* body = nullptr;
    if (c.body) {
        body = &target.addComponent<Rigidbody>();
        // Without gravity the body stays at the height of the line of fire until the shot.
        body->useGravity = false;
    }
    begin();
    // New top-level objects are appended, so whatever lies beyond this count after the shot was
    // spawned by it.
    const std::size_t before = scene.roots().size();
    tap("Fire1");
    EXPECT_EQ(rootNamesAfter(before), c.effects);
    EXPECT_EQ(counter.received, c.damageMessages);
    if (body) {
        // The push is read from the body's velocity two frames later. The player faces +z, so a
        // push along the ray gives a positive z.
        frames(2);
        EXPECT_GT(body->velocity().z, 0.1f) << "pushed along the ray";
    }
}

// In EveryRuleAtOnce the "LevelPart" tag gives the hole and the first sparks, the hit zone the
// blood, and the crate the second sparks and the one message. An "Expoz" crate with a hit zone has
// no hole, but gets sparks and a message from both the crate and the tag.
INSTANTIATE_TEST_SUITE_P(
    Targets, HitRules,
    ::testing::ValuesIn(std::vector<HitCase>{
        {"LevelGeometry", "LevelPart", false, false, false, {"BulletHole", "Sparks"}, 0},
        {"HitZone", "Zombi", true, false, false, {"Blood"}, 0},
        {"Crate", "Untagged", false, true, false, {"Sparks"}, 1},
        {"Explosive", "Expoz", false, false, false, {"Sparks"}, 1},
        {"LooseBody", "Untagged", false, false, true, {}, 0},
        {"LevelGeometryThatIsABody", "LevelPart", false, false, true, {"BulletHole", "Sparks"}, 0},
        {"EveryRuleAtOnce", "LevelPart", true, true, true, {"BulletHole", "Sparks", "Blood", "Sparks"}, 1},
        {"ExplosiveCrateHitZone", "Expoz", true, true, false, {"Blood", "Sparks", "Sparks"}, 2},
        {"NothingToDo", "Untagged", false, false, false, {}, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The ray meets the arm's collider, but the hit counts for the parent that carries the Rigidbody.
// Its "LevelPart" tag therefore decides the effects, and the arm's InputDamage draws no blood.
TEST_F(Firing, TheHitObjectIsTheBodyAColliderBelongsTo) {
    store({{"1", 0}, {"01", 30}});
    firearm("Gun", GunKind::automat);
    GameObject& zombie = scene.createObject("Zombie");
    zombie.transform().localPosition = {0, 1.6f, 5};
    zombie.addComponent<Rigidbody>().useGravity = false;
    zombie.tag = "LevelPart";
    GameObject& arm = scene.createObject("Arm", &zombie);
    arm.addComponent<BoxCollider>().size = {2, 2, 1};
    arm.addComponent<InputDamage>(); // on the collider, not on the body: not this hit's object
    begin();
    const std::size_t before = scene.roots().size();
    tap("Fire1");
    EXPECT_EQ(rootNamesAfter(before), (std::vector<std::string>{"BulletHole", "Sparks"}));
}

// The shipped zombie shot where each hit zone is: the zone's own factor applies (a headshot counts four
// times a limb). Each point lies in one zone only, in the zombie's own axes.
struct ZoneCase {
    const char* zone;
    // A point inside the zone, relative to the zombie's origin and before the zombie is turned to
    // face the player.
    Vec3 point;
    int factor;
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.zone; }
};

class ZoneHits : public Firing, public ::testing::WithParamInterface<ZoneCase> {};

// Places the zombie so that the shot passes through the chosen point, then reads the cost from its
// hit points. A head hit at 5 damage costs 5 * 4 = 20, a torso hit 10 and a limb hit 5.
TEST_P(ZoneHits, CostTheAmountTimesTheZonesFactor) {
    const ZoneCase& c = GetParam();
    store({{"1", 0}, {"01", 30}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    // Equal bounds take the chance out of the damage, so the cost can be compared exactly.
    gun.minDamage = gun.maxDamage = 5;
    begin();
    // Facing the player four metres down the line of fire, placed so the ray meets `point`.
    const Transform& eye = secondCamera->transform();
    const Quat facing = Quat::fromEuler(0, 180, 0);
    const Vec3 aim = eye.position() + eye.forward() * 4;
    // The origin is set back by the turned point so that the point itself lands on `aim`. For the
    // head, {0, 0.8, 0.02} turned by 180 degrees is {0, 0.8, -0.02}, so the origin goes 0.8 below
    // `aim` and 0.02 beyond it.
    GameObject* zombie = scene.instantiateTemplate("prefabs/zombie", aim - facing * c.point, facing);
    ASSERT_NE(zombie, nullptr);
    // An animated pose would move the zones away from the points listed in the cases.
    zombie->getComponent<Animator>()->setEnabled(false); // held in its rest pose
    AI& ai = *zombie->getComponent<AI>();
    const float before = ai.HP;
    tap("Fire1");
    EXPECT_FLOAT_EQ(before - ai.HP, 5.f * static_cast<float>(c.factor));
    EXPECT_EQ(countObjects("Blood"), 1);
}

INSTANTIATE_TEST_SUITE_P(Zombie, ZoneHits,
                         ::testing::Values(ZoneCase{"head", {0, 0.8f, 0.02f}, 4},
                                           ZoneCase{"torso", {0, 0.25f, 0}, 2},
                                           ZoneCase{"arm", {-0.28f, 0.55f, 0.22f}, 1},
                                           ZoneCase{"thigh", {-0.1f, -0.3f, -0.12f}, 1},
                                           ZoneCase{"shin", {-0.1f, -0.7f, -0.12f}, 1}),
                         [](const auto& info) { return std::string(info.param.zone); });

// The wall is 1 deep and centred on z = 5, so its near face is at 4.5. The hole sits 0.01 in front
// of it, at 4.49, with its forward axis pointing back at the player, while the sparks appear on
// the face itself.
TEST_F(Firing, ABulletHoleSitsOffTheSurfaceFacingOut) {
    store({{"1", 0}, {"01", 30}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.floatInfrontOfWall = 0.01f;
    box("Wall", {0, 1.6f, 5}, {4, 4, 1}).tag = "LevelPart";
    begin();
    tap("Fire1");
    GameObject* hole = scene.findByName("BulletHole");
    ASSERT_NE(hole, nullptr);
    EXPECT_NEAR(hole->transform().position().z, 4.49f, 1e-3f);
    EXPECT_NEAR(hole->transform().forward().z, -1.f, 1e-4f) << "along the surface normal";
    GameObject* sparks = scene.findByName("Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_NEAR(sparks->transform().position().z, 4.5f, 1e-3f);
    seconds(1);
    EXPECT_EQ(scene.findByName("Sparks"), nullptr) << "effects remove themselves";
}

struct PelletCase {
    int pelletCount;
    // One more than the pellets, because the shot's central ray is cast as well; with no pellets
    // it is the only one.
    int hits;
};

class ShotgunPellets : public Firing, public ::testing::WithParamInterface<PelletCase> {};

// Each ray rolls its own damage between 10 and 20, so seven hits must cost between 70 and 140.
// Only the type is changed to 2; the slot stays 1, which is why the magazine is stored under "01".
TEST_P(ShotgunPellets, EveryRayCanHitTheZone) {
    store({{"2", 0}, {"01", 6}});
    GunScript& gun = firearm("Shotgun", GunKind::shotung);
    gun.id = 2;
    gun.pelletCount = GetParam().pelletCount;
    // Three degrees is about 0.24 m over 4.5 m, well within the zone's half width of 1, so no
    // pellet can miss it.
    gun.spreaAngle = 3;
    // The zone's owner stands aside and idle: only its hit points matter here.
    GameObject& owner = scene.createObject("Owner");
    owner.setActive(false);
    AI& ai = owner.addComponent<AI>();
    // Far more than the 140 that seven hits can cost, so the hit points never run out during the
    // count.
    ai.HP = 1000;
    auto& zone = box("Zone", {0, 1.6f, 5}, {2, 2, 1}).addComponent<InputDamage>();
    zone.ai = &ai;
    zone.multipler = 1;
    begin();
    tap("Fire1");
    const int hits = GetParam().hits;
    EXPECT_EQ(countObjects("Blood"), hits) << "one Hit per ray";
    EXPECT_GE(1000 - ai.HP, hits * gun.minDamage);
    EXPECT_LE(1000 - ai.HP, hits * gun.maxDamage);
    EXPECT_EQ(gun.bulletsInTheGun, 5) << "one shell per shot";
    // The shot itself sets the hands' "Reload" flag: no reload was pressed and the reserve is
    // empty.
    EXPECT_TRUE(gun.handsAnimator->getBool("Reload"));
}

INSTANTIATE_TEST_SUITE_P(Counts, ShotgunPellets, ::testing::Values(PelletCase{6, 7}, PelletCase{0, 1}),
                         [](const auto& info) { return "Pellets" + std::to_string(info.param.pelletCount); });

// Over the 4.5 m to the zone's face, 10 degrees is about 0.79 m, inside its half width of 0.9. A
// pellet that went past the edge would reach the ring and leave a bullet hole, so 41 blood copies
// and no hole account for all 40 pellets and the central ray.
TEST_F(Firing, PelletsStayWithinTheSpread) {
    store({{"2", 0}, {"01", 6}});
    GunScript& gun = firearm("Shotgun", GunKind::shotung);
    gun.id = 2;
    gun.pelletCount = 40;
    gun.spreaAngle = 10;
    // A zone that covers the 10 degree cone at 5 m, with a ring around it that only a wider pellet reaches.
    box("Zone", {0, 1.6f, 5}, {1.8f, 1.8f, 1}).addComponent<InputDamage>();
    box("Ring", {0, 1.6f, 6}, {20, 20, 1}).tag = "LevelPart";
    begin();
    tap("Fire1");
    EXPECT_EQ(countObjects("Blood"), 41);
    EXPECT_EQ(countObjects("BulletHole"), 0);
}

// ---- reloading --------------------------------------------------------------------------------------------

struct MagazineReloadCase {
    const char* name;
    friend void PrintTo(const MagazineReloadCase& c, std::ostream* os) { *os << c.name; }
    int reserve, magazine, capacity;
    const char* readOut; // once the reload is over
};

class MagazineReload : public Firing, public ::testing::WithParamInterface<MagazineReloadCase> {};

// Checks the counters at 1 s and again after 2.2 s, because the rounds move in one step at the end
// of the reload and not bit by bit.
TEST_P(MagazineReload, MovesWhatTheMagazineLacksFromTheReserve) {
    const MagazineReloadCase& c = GetParam();
    store({{"1", c.reserve}, {"01", c.magazine}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.amountOfBulletsPerLoad = c.capacity;
    begin();
    tap("Reload");
    seconds(1);
    EXPECT_EQ(gun.bulletsInTheGun, c.magazine) << "nothing moves before the reload's time";
    seconds(1.2f);
    EXPECT_EQ(ammoText->text, c.readOut);
}

// A magazine of 3 lacks 27 of 30, so 40 becomes 13, while a reserve of 10 goes in whole and gives
// 13. At 35 of 30 the lack is negative and nothing moves either way. The most negative int plus 40
// is -2147483608.
INSTANTIATE_TEST_SUITE_P(
    Counters, MagazineReload,
    ::testing::ValuesIn(std::vector<MagazineReloadCase>{
        {"FullLoad", 40, 3, 30, "13/30"},
        {"ReserveRunsShort", 10, 3, 30, "0/13"},
        {"MagazineAlreadyFull", 5, 30, 30, "5/30"},
        {"NoReserve", 0, 3, 30, "0/3"},
        {"MagazineAboveCapacityGivesNothingBack", 5, 35, 30, "5/35"},
        // What the magazine lacks does not fit an int; the reserve is what moves.
        {"MostNegativeMagazine", 40, std::numeric_limits<int>::min(), 30, "0/-2147483608"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Firing, TheReloadStateBlocksFiringAndAnotherReload) {
    store({{"1", 40}, {"01", 3}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    tap("Reload");
    // The flag follows the animator, so it needs a frame after the press before it can be seen.
    frames(1);
    ASSERT_TRUE(gun.reloading) << "mirrors the hands animator";
    hold("Fire1", true);
    seconds(1);
    hold("Fire1", false);
    EXPECT_EQ(gun.bulletsInTheGun, 3);
    // Pressed about a second into the reload. Had it started the reload over, the rounds would not
    // have moved by the check 1.2 s later.
    tap("Reload");
    seconds(1.2f);
    EXPECT_EQ(ammoText->text, "13/30");
    EXPECT_FALSE(gun.reloading);
}

TEST_F(Firing, NoReloadStartsWhileRunning) {
    store({{"1", 40}, {"01", 3}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    begin();
    startMoving(true);
    tap("Reload");
    // Longer than the 2.2 s a reload takes, so one that had started would show in the magazine.
    seconds(2.5f);
    EXPECT_EQ(gun.bulletsInTheGun, 3);
}

// The magazine holds 6 shells and has 2, so four are loaded. The check at 0.8 s finds just the
// first one moved, which tells this reload from the magazine kind that moves all its rounds at the
// end.
TEST_F(Firing, ShellsLoadOneByOneUntilTheMagazineIsFull) {
    GunScript& gun = storedShotgun(10, 2);
    begin();
    tap("Reload");
    seconds(0.8f);
    EXPECT_EQ(ammoText->text, "9/3");
    seconds(2.4f);
    EXPECT_EQ(ammoText->text, "6/6");
    // Gives the flag time to follow the hands out of the reload state.
    frames(2);
    EXPECT_FALSE(gun.reloading);
}

// A shell reload that runs out of reserve ends the reload state with it, whatever the fire mode: an
// automatic shotgun's fire press never breaks a reload off, so a flag left set would lock it up.
class ShellReloadRunningOut : public Firing, public ::testing::WithParamInterface<FireMode> {};

// The magazine lacks 5 shells but the reserve has 2, so the reload stops at 0/3. After a pick-up
// of 5 a second reload takes 3 and leaves 2, and the last press must fire, which a flag left set
// would prevent.
TEST_P(ShellReloadRunningOut, EndsTheReloadStateAndLetsTheShotgunReloadAgain) {
    GunScript& gun = storedShotgun(2, 1);
    gun.currentStyle = GetParam();
    begin();
    tap("Reload");
    seconds(3.5f);
    EXPECT_EQ(ammoText->text, "0/3");
    EXPECT_FALSE(gun.reloading);

    gun.bulletsIHave = 5; // a pick-up
    tap("Reload");
    seconds(2.5f);
    EXPECT_EQ(gun.bulletsInTheGun, 6);
    EXPECT_EQ(gun.bulletsIHave, 2);
    frames(2);
    EXPECT_FALSE(gun.reloading);
    tap("Fire1");
    EXPECT_EQ(gun.bulletsInTheGun, 5);
}

// The shells a reload plans do not fit an int; the reserve runs out and the reload ends at once.
TEST_F(Firing, AShellReloadIntoTheMostNegativeMagazineEndsWithTheReserve) {
    // Two shells bring -2147483648 to -2147483646, still far below capacity, so only the empty
    // reserve can end this reload.
    GunScript& gun = storedShotgun(2, std::numeric_limits<int>::min());
    begin();
    tap("Reload");
    seconds(3.5f);
    EXPECT_EQ(ammoText->text, "0/-2147483646");
    EXPECT_FALSE(gun.reloading);
}

INSTANTIATE_TEST_SUITE_P(FireModes, ShellReloadRunningOut,
                         ::testing::Values(FireMode::nonautomatic, FireMode::automatic),
                         [](const auto& info) { return info.param == FireMode::automatic ? "automatic" : "nonautomatic"; });

// Relies on the nonautomatic mode the rig gives a shotgun. Getting up to running speed takes over
// 1.5 s, enough for at least one shell to go in before the press.
TEST_F(Firing, APressBreaksOffAShellReloadEvenWhileRunning) {
    GunScript& gun = storedShotgun(10, 1);
    begin();
    tap("Reload");
    startMoving(true);
    ASSERT_EQ(movement->maxSpeed, movement->runningSpeed);
    tap("Fire1");
    const int loaded = gun.bulletsInTheGun;
    EXPECT_GT(loaded, 1);
    seconds(2);
    EXPECT_EQ(gun.bulletsInTheGun, loaded) << "no more shells, and no shot while running";
    // The 10 and 1 at the start still add up to 11, so breaking off neither lost nor doubled a
    // shell, and none was fired.
    EXPECT_EQ(gun.bulletsIHave + gun.bulletsInTheGun, 11);
}

// The reload of the first enable and a press of "Reload" in the first frame run side by side: the hands
// have not entered the reload state yet.
struct TwoShellReloadsCase {
    const char* name;
    friend void PrintTo(const TwoShellReloadsCase& c, std::ostream* os) { *os << c.name; }
    int reserve;
    const char* readOut;
};

class TwoShellReloads : public Firing, public ::testing::WithParamInterface<TwoShellReloadsCase> {};

// With one shell left, two reloads must not both take it; with plenty, they must stop together at
// 6, leaving 14 of 20.
TEST_P(TwoShellReloads, NeitherOverdrawTheReserveNorOverfillTheMagazine) {
    storedShotgun(GetParam().reserve, 0);
    // Uses the scene's own begin and not the rig's, which would run a frame first; the press has
    // to fall in the very first frame.
    scene.begin();
    tap("Reload");
    seconds(5);
    EXPECT_EQ(ammoText->text, GetParam().readOut);
}

INSTANTIATE_TEST_SUITE_P(Counters, TwoShellReloads,
                         ::testing::Values(TwoShellReloadsCase{"OneShellLeft", 1, "0/1"},
                                           TwoShellReloadsCase{"PlentyLeft", 20, "14/6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts the rifle away 1 s into its 2.2 s reload. Three more seconds pass, so a reload that kept
// running would have moved its rounds by then, both on the firearm and in the store.
TEST_F(Firing, DrawingAnotherFirearmDuringAReloadChangesNoCounter) {
    store({{"1", 40}, {"01", 3}, {"2", 7}, {"02", 2}});
    GunScript& rifle = firearm("Rifle", GunKind::automat);
    GunScript& other = firearm("Other", GunKind::automat, false);
    other.id = 2;
    other.idPatonInWeapon = 2;
    begin();
    tap("Reload");
    seconds(1);
    rifle.gameObject().setActive(false);
    other.gameObject().setActive(true);
    seconds(3);
    EXPECT_EQ(rifle.bulletsIHave, 40);
    EXPECT_EQ(rifle.bulletsInTheGun, 3);
    EXPECT_EQ(stored.GetInt("1"), 40);
    EXPECT_EQ(stored.GetInt("01"), 3);
    EXPECT_EQ(ammoText->text, "7/2");

    // Drawn again: the store is not read again, and the firearm reloads as before.
    other.gameObject().setActive(false);
    rifle.gameObject().setActive(true);
    // The read-out returns to the rifle's own counters. The press after this needs the full 2.2 s
    // again, as nothing of the interrupted reload is carried over.
    frames(3);
    EXPECT_EQ(ammoText->text, "40/3");
    tap("Reload");
    seconds(2.2f);
    EXPECT_EQ(ammoText->text, "13/30");
}

// Reloads twice without a sound source: the counters must move both times, first to 13/30, then,
// with 27 lacking and 13 left, to 0/16.
TEST_F(Firing, AMissingReloadSoundIsLoggedAndTheReloadGoesOn) {
    store({{"1", 40}, {"01", 3}});
    GunScript& gun = firearm("Gun", GunKind::automat);
    gun.reloadSound_source = nullptr;
    begin();
    tap("Reload");
    seconds(2.2f);
    EXPECT_TRUE(log.contains("'Reload Sound Source' missing."));
    EXPECT_EQ(ammoText->text, "13/30");

    gun.bulletsInTheGun = 3;
    tap("Reload");
    seconds(2.2f);
    EXPECT_EQ(ammoText->text, "0/16");
    // Counts exact matches over the whole log, after both reloads, so a repeated message would be
    // found.
    const auto said = std::count_if(log.lines.begin(), log.lines.end(),
                                    [](const auto& l) { return l.text == "'Reload Sound Source' missing."; });
    EXPECT_EQ(said, 1) << "said once, not on every reload";
}

} // namespace
} // namespace grim::test
