// Items in play: throwing them away (the pick-up at the drop point, the drawn weapon put away only when it
// is the thrown one), healing, the timed agility buff and what agility does to the walking speed,
// ammunition into the held firearm, equipping and taking off gear.
#include <gtest/gtest.h>

#include <memory>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "items/EquippableItem.h"
#include "items/FlareItem.h"
#include "items/HealItemEffect.h"
#include "items/PatronItem.h"
#include "items/StatBuffItemEffect.h"
#include "items/UsableItem.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerRig.h"
#include "weapons/GunScript.h"

namespace grim::test {
namespace {

// Plays items against a live scene and checks what they leave behind: pick-ups among the scene's
// roots, the weapon slot in the protected preferences, and the character's stats. Throwing sets up
// a bare scene by hand, so each test adds just the drop point, player or weapon its case needs
// before calling Destroy or Actives. UsingItems runs on PlayerRig instead, where passing frames
// store the health and run down the buffs.
constexpr const char* kDrop = "prefabs/item_drop";

// A floorless room with a drop point, a player and whatever is held; the shipped pick-up template.
class Throwing : public ::testing::Test {
  protected:
    // Members are built in declaration order and the later ones lean on the earlier: the scene
    // takes the addresses of log, prefs and templates. Destruction runs in reverse, so the scene
    // goes before the services it points to.
    MemoryLogger log;
    PreferenceStore prefs;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    Scene scene{"Throwing", SceneServices{.log = &log, .prefs = &prefs, .templates = &templates}, 3};
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    ProtectedPrefs store{prefs};

    // The scene's services were filled in before the physics world existed, so its pointer is
    // added here, once both members are built.
    Throwing() { scene.services().physics = &physics; }

    GameObject& tagged(const std::string& name, const std::string& tag, Vec3 at = {}) {
        GameObject& o = scene.createObject(name);
        o.tag = tag;
        o.transform().localPosition = at;
        return o;
    }
    GameObject& firearm(int slot) {
        GameObject& gun = tagged("Gun", "Weapon");
        gun.addComponent<GunScript>().idPatonInWeapon = slot;
        return gun;
    }
    // Searches the roots by name, so a pick-up placed under a parent would not be counted. The
    // pointers belong to the scene.
    std::vector<GameObject*> drops() const {
        std::vector<GameObject*> found;
        for (const auto& root : scene.roots())
            if (root->name == "ItemDrop") found.push_back(root.get());
        return found;
    }
    // Each weapon item has EquipmentType Weapon1 whatever its slot; weapon(14) differs from
    // weapon(2) only in id ("w14") and i (14).
    static EquippableItem weapon(int slot) {
        EquippableItem item;
        item.id = "w" + std::to_string(slot);
        item.i = slot;
        item.EquipmentType = EquipmentType::Weapon1;
        item.Chest = AssetRef{kDrop};
        return item;
    }
};

TEST_F(Throwing, PutsThePickUpAtTheDropPointWithAPushAlongItsForwardAxis) {
    GameObject& spawn = tagged("Drop", "Spawn", {2, 1, 3});
    spawn.transform().localRotation = Quat::fromEuler(0, 90, 0); // forward is +x
    scene.begin();
    weapon(2).Destroy(scene);
    scene.frame(0.02f);
    ASSERT_EQ(drops().size(), 1u);
    GameObject* drop = drops().front();
    // The impulse gives 5 / 2 = 2.5 units a second, so one step of 0.02 s carries the pick-up from
    // x = 2 to about 2.05.
    EXPECT_NEAR(drop->transform().position().x, 2 + 2.5f * 0.02f, 0.05f);
    EXPECT_NEAR(drop->transform().position().z, 3, 1e-3f);
    // The drop point's turn steers the push but is not copied to the pick-up.
    EXPECT_EQ(drop->transform().rotation(), Quat{}) << "unrotated";
    const Vec3 v = drop->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 5.f / 2, 0.1f) << "an impulse of 5 on a 2 kg pick-up";
    EXPECT_NEAR(v.z, 0, 1e-3f);
}

TEST_F(Throwing, WithoutADropPointLandsAtThePlayerAndSaysSoOnce) {
    GameObject& player = tagged("Player", "Player", {5, 0, -1});
    // A kinematic body is not pulled down by gravity in this floorless room, nor pushed aside by
    // the pick-ups landing on it.
    player.addComponent<Rigidbody>().setKinematic(true);
    scene.begin();
    EquippableItem item = weapon(2);
    item.Destroy(scene);
    // The same item is thrown twice: both throws must leave a pick-up, but only one may log the
    // message.
    item.Destroy(scene);
    scene.frame(0.02f);
    ASSERT_EQ(drops().size(), 2u);
    EXPECT_NEAR(drops()[0]->transform().position().x, 5, 0.01f);
    // Matching lines are counted, because log.contains could not tell one message from two.
    int said = 0;
    for (const auto& line : log.lines)
        said += line.text.find("no drop point") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(Throwing, WithoutADropPointOrAPlayerSpawnsNothing) {
    scene.begin();
    weapon(2).Destroy(scene);
    scene.frame(0.02f);
    EXPECT_TRUE(drops().empty());
    EXPECT_TRUE(log.contains("no drop point (an active object tagged \"Spawn\") and no player"));
}

// One row of the table: what is in hand, which slot is stored, which item is thrown, and whether
// the held object must go inactive.
struct HeldCase {
    const char* name;
    int heldFirearmSlot; // 0: no firearm drawn
    bool axeOut;
    // Written under kWeapons before the throw. It must still be there afterwards unless putAway is
    // set, which turns it into kWeaponsHidden.
    int storedSlot;
    int thrownSlot;
    bool putAway;
};

class ThrowingWhileHolding : public Throwing, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ThrowingWhileHolding, PutsTheDrawnWeaponAwayOnlyWhenItIsTheThrownOne) {
    const HeldCase& c = GetParam();
    tagged("Drop", "Spawn");
    // The one object whose active state is checked. When a firearm and the axe are both out, the
    // axe is the one watched: in firearmBeforeAxe slot 1 is thrown while firearm 2 is drawn, and
    // the axe has to stay.
    GameObject* held = nullptr;
    if (c.heldFirearmSlot) held = &firearm(c.heldFirearmSlot);
    GameObject& axe = tagged("Axe", "Axe");
    axe.setActive(c.axeOut);
    if (c.axeOut) held = &axe;
    store.SetInt(prefkeys::kWeapons, c.storedSlot);
    weapon(c.thrownSlot).Destroy(scene);
    // Guards the dereference below; a row with neither a firearm nor the axe out would stop here.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->activeSelf(), !c.putAway);
    // The fixture's store wraps the same PreferenceStore the scene was given, so it reads what the
    // item wrote.
    EXPECT_EQ(store.GetInt(prefkeys::kWeapons), c.putAway ? Character::kWeaponsHidden : c.storedSlot);
    EXPECT_EQ(drops().size(), 1u) << "the pick-up lands either way";
}

// With the axe out and no firearm drawn, throwing slot 1 puts the axe away, while slots 0 and 3
// leave it in hand. The firearm rows keep the stored slot equal to the gun's own.
INSTANTIATE_TEST_SUITE_P(Table, ThrowingWhileHolding,
                         ::testing::Values(HeldCase{"heldFirearm", 14, false, 14, 14, true},
                                           HeldCase{"otherFirearm", 14, false, 14, 2, false},
                                           HeldCase{"firearmBeforeAxe", 2, true, 2, 1, false},
                                           HeldCase{"theAxe", 0, true, 1, 1, true},
                                           HeldCase{"gearWhileTheAxeIsOut", 0, true, 1, 0, false},
                                           HeldCase{"anotherWeaponWhileTheAxeIsOut", 0, true, 1, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Throwing, TheFlareGunIsPutAwayWithItsItem) {
    tagged("Drop", "Spawn");
    // The object has a tag but no GunScript, so putting it away cannot depend on idPatonInWeapon.
    GameObject& flareGun = tagged("FlareGun", "flaregun");
    store.SetInt(prefkeys::kWeapons, 13);
    FlareItem flare;
    flare.i = 13;
    flare.Chest = AssetRef{kDrop};
    flare.Destroy(scene);
    EXPECT_FALSE(flareGun.activeSelf());
    EXPECT_EQ(store.GetInt(prefkeys::kWeapons), Character::kWeaponsHidden);
    EXPECT_EQ(drops().size(), 1u);
}

TEST_F(Throwing, UsableItemsLeaveTheirPickUpAndKeepTheDefinition) {
    tagged("Drop", "Spawn");
    auto medkit = std::make_shared<UsableItem>();
    medkit->Chest = AssetRef{kDrop};
    const std::weak_ptr<UsableItem> held = medkit;
    medkit->Destroy(scene);
    EXPECT_EQ(drops().size(), 1u);
    EXPECT_FALSE(held.expired());
}

TEST_F(Throwing, AmmunitionGoesIntoTheHeldFirearmOnly) {
    PatronItem box;
    box.patron = 30;
    GameObject& playerObject = tagged("Player", "Player");
    Character& character = playerObject.addComponent<Character>();
    box.Actives(character); // nothing held: nothing happens
    // The gun is made only after the first call. 10 + 30 = 40 also shows that the earlier call was
    // not saved up, which would have given 70.
    GameObject& gun = firearm(14);
    gun.getComponent<GunScript>()->bulletsIHave = 10;
    box.Actives(character);
    EXPECT_EQ(gun.getComponent<GunScript>()->bulletsIHave, 40);
}

TEST_F(Throwing, DrawingAWeaponStoresItsSlot) {
    GameObject& playerObject = tagged("Player", "Player");
    Character& character = playerObject.addComponent<Character>();
    weapon(9).Actives(character);
    EXPECT_EQ(store.GetInt(prefkeys::kWeapons), 9);
    FlareItem flare;
    flare.i = 13;
    // A different slot from the 9 above, so the last check cannot pass on the value already
    // stored.
    flare.Actives(character);
    EXPECT_EQ(store.GetInt(prefkeys::kWeapons), 13);
}

// The player's own rig: movement, vitals and stats.
class UsingItems : public PlayerRig {
  protected:
    // The item shares ownership of the buff through Effects, so a caller needs to keep only the
    // item.
    std::shared_ptr<UsableItem> drink(int agility, float seconds) {
        auto buff = std::make_shared<StatBuffItemEffect>();
        buff->AgilityBuff = agility;
        buff->Duration = seconds;
        auto item = std::make_shared<UsableItem>();
        item->id = "energy_drink";
        item->IsConsumable = true;
        item->Effects = {buff};
        return item;
    }
    // Keeps the greatest speed seen rather than the last, so frames spent gathering speed do not
    // lower the result. It also moves game time on, and running buffs with it: 120 frames are 2.4
    // s.
    float fastestWalk(int frameCount) {
        float fastest = 0;
        for (int n = 0; n < frameCount; ++n) {
            scene.frame(kFrame);
            fastest = std::max(fastest, movement->horizontalMovement.length());
        }
        return fastest;
    }
};

TEST_F(UsingItems, AHealAboveTheMaximumShowsForOneFrameThenComesBackToAHundred) {
    build();
    character->HP = 98;
    auto heal = std::make_shared<HealItemEffect>();
    heal->HealAmount = 50;
    UsableItem medkit;
    medkit.Effects = {heal};
    medkit.Use(*character);
    EXPECT_EQ(character->HP, 148);
    // The order within a frame shows here: the health is stored first, as 148, and only then
    // brought down to 100. The stored value catches up one frame later.
    frames(1);
    EXPECT_EQ(storedHP(), 148);
    EXPECT_EQ(character->HP, 100);
    frames(1);
    EXPECT_EQ(storedHP(), 100);
}

TEST_F(UsingItems, TheBuffLastsItsDurationAndRaisesTheWalkingSpeed) {
    build();
    auto item = drink(5, 3);
    item->Use(*character);
    ASSERT_EQ(character->Agility.StatModifiers().size(), 1u);
    // The modifier's source is the item that was used, not the effect that added it.
    EXPECT_EQ(character->Agility.StatModifiers()[0].Source, item.get());
    EXPECT_EQ(character->Agility.Value(), 15);
    // Each point of agility above the base of 10 adds one percent: 15 gives 1.05, and 30 gives 1.2
    // in the gear test below.
    EXPECT_FLOAT_EQ(character->speedFactor(), 1.05f);
    input.setKey(Key::W, true);
    const float buffed = fastestWalk(120); // 2.4 s, inside the buff
    // The plain walk is 3, so the buffed one is 3 * 1.05 = 3.15. The lower bound of 3.1 is out of
    // reach without the buff.
    EXPECT_GT(buffed, 3.1f);
    EXPECT_LE(buffed, 3.15f + 1e-3f);
    EXPECT_EQ(character->Agility.Value(), 15);
    seconds(0.7f); // past 3 s
    EXPECT_EQ(character->Agility.Value(), 10);
    EXPECT_TRUE(character->Agility.StatModifiers().empty());
    EXPECT_FLOAT_EQ(character->speedFactor(), 1.f);
    // W is still held down, so the lower speed comes from the buff ending and not from stopping.
    EXPECT_LE(fastestWalk(50), 3.f + 1e-3f);
}

TEST_F(UsingItems, TwoBuffsOfOneItemEachEndOnTheirOwn) {
    build();
    // Used at 0 s and at 0.5 s, for 1 s each: 20 while both run, 15 at 1.1 s, 10 at 1.7 s. Both
    // modifiers have the same item as source, so removal by source would take both off at 1.1 s.
    auto item = drink(5, 1);
    item->Use(*character);
    seconds(0.5f);
    item->Use(*character);
    EXPECT_EQ(character->Agility.Value(), 20);
    seconds(0.6f);
    EXPECT_EQ(character->Agility.Value(), 15);
    seconds(0.6f);
    EXPECT_EQ(character->Agility.Value(), 10);
}

TEST_F(UsingItems, ABuffEndsWithTheCharacter) {
    build();
    // With 30 s to run and no frame played, the buff cannot have expired by itself. The item is a
    // temporary, and the test lets go of it when this statement ends.
    drink(5, 30)->Use(*character);
    player->setActive(false);
    EXPECT_TRUE(character->Agility.StatModifiers().empty()) << "no routine is left to take it off";
}

TEST_F(UsingItems, GearAddsItsBonusesAndTakesExactlyThemOff) {
    build();
    EquippableItem helmet, boots;
    helmet.VitalityBonus = 5;
    helmet.VitalityPercentBonus = 0.2f;
    helmet.StrengthBonus = 10;
    boots.AgilityBonus = 20;
    boots.StrengthPercentBonus = 0.1f;
    character->Equip(helmet);
    character->Equip(helmet); // once only
    character->Equip(boots);
    // Flat bonuses are added before percentages: (10 + 5) * 1.2 = 18 for vitality, and (10 + 10) *
    // 1.1 = 22 for strength, where the flat part is the helmet's and the percentage the boots'.
    EXPECT_EQ(character->Vitality.Value(), 18);
    EXPECT_EQ(character->Strength.Value(), 22);
    EXPECT_EQ(character->Agility.Value(), 30);
    EXPECT_EQ(character->Intelligence.Value(), 10);
    EXPECT_FLOAT_EQ(character->speedFactor(), 1.2f);
    // Two percent a point: strength 22 is 12 above the base and gives 1.24. Vitality 18 is 8 above
    // and takes 16 % off a strike, 13 * 0.84 = 10.92, which comes out as 11.
    EXPECT_FLOAT_EQ(character->meleeDamageFactor(), 1.24f);
    EXPECT_EQ(character->strikeDamage(), 11) << "13 less 16 %";
    ASSERT_EQ(character->Vitality.StatModifiers().size(), 2u);
    EXPECT_EQ(character->Vitality.StatModifiers()[1].Type, StatModType::PercentAdd);

    character->Unequip(helmet);
    EXPECT_EQ(character->Vitality.Value(), 10);
    // Only the boots' ten percent is left on the base: 10 * 1.1 = 11.
    EXPECT_EQ(character->Strength.Value(), 11);
    EXPECT_EQ(character->Agility.Value(), 30) << "the boots stay on";
    EXPECT_EQ(character->strikeDamage(), Character::kStrikeDamage);
    character->Unequip(boots);
    for (CharacterStat* stat : {&character->Strength, &character->Agility, &character->Vitality})
        EXPECT_TRUE(stat->StatModifiers().empty());
    EXPECT_FLOAT_EQ(character->speedFactor(), 1.f);
}

TEST_F(UsingItems, AgilityChangesTheSpeedWithinItsBounds) {
    build();
    EquippableItem boots;
    boots.AgilityBonus = 500;
    character->Equip(boots);
    EXPECT_FLOAT_EQ(character->speedFactor(), Character::kMaxSpeedFactor);
    // The boots come off before their bonus changes, because equipping gear already worn adds
    // nothing.
    character->Unequip(boots);
    boots.AgilityBonus = -500;
    character->Equip(boots);
    EXPECT_FLOAT_EQ(character->speedFactor(), Character::kMinSpeedFactor);
}

} // namespace
} // namespace grim::test
