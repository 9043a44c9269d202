/*
 * Runs the player's health, damage overlay, stats and weapon display. Strikes and messages lower
 * HP as they arrive; each update then draws the overlay, stores and shows HP, and checks for
 * death. Equipment and timed buffs reach the stats as modifiers, and each such change ends in
 * UpdateStatValues(), which caches the speed, melee and strike values. Disabling the character
 * drops its buffs, because the routines that would end them stop with it.
 */
#include "player/Character.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"
#include "items/DropItemArea.h"
#include "items/EquipmentPanel.h"
#include "items/EquippableItem.h"
#include "items/Inventory.h"
#include "items/ItemTooltip.h"
#include "items/QuestionDialog.h"
#include "progress/Difficulty.h"
#include "progress/ItemSaveManager.h"
#include "platform/GameObject.h"
#include "platform/DataFiles.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/ControllerTime.h"

namespace grim {

GRIM_REGISTER(Character) {
    t.field("ContrTime", &Character::ContrTime, "the level's pause-and-panel controller, switched off at death");
    t.field("UiClosedPause", &Character::UiClosedPause, "interface objects hidden at death and at the finish");
    t.field("damag", &Character::damag, "full-screen damage overlay image");
    t.field("a2", &Character::a2, "overlay alpha (recent damage), 0..5");
    t.field("HP", &Character::HP, "hit points; the stored value replaces it at start");
    t.field("txtHP", &Character::txtHP, "hit-point read-out");
    t.field("healtGol", &Character::healtGol, "template spawned where the player dies");
    t.field("TurnLook", &Character::TurnLook, "the look control, hidden at death and at the finish");
    t.field("TextWarn", &Character::TextWarn, "the one-line warning text");
    t.field("FinishPanel", &Character::FinishPanel, "the level's finish panel");
    t.field("Invent", &Character::Invent, "the inventory window");
    t.field("InvButton", &Character::InvButton, "the button that opens the inventory");
    t.field("weapons", &Character::weapons, "weapon objects; entries 0..13 follow the slot table");
    t.field("Strength", &Character::Strength, "base strength: more raises melee damage");
    t.field("Agility", &Character::Agility, "base agility: more raises walking and running speed");
    t.field("Intelligence", &Character::Intelligence, "base intelligence (shown)");
    t.field("Vitality", &Character::Vitality, "base vitality: more softens zombie strikes");
    t.field("Inventory", &Character::Inventory, "the player's inventory");
    t.field("equipmentPanel", &Character::equipmentPanel, "the player's equipment panel");
    t.field("draggableItem", &Character::draggableItem, "image that follows the pointer during a drag");
    t.field("dropItemArea", &Character::dropItemArea, "area outside the inventory where items are thrown away");
    t.field("reallyDropItemDialog", &Character::reallyDropItemDialog, "asks before an item is thrown away");
    t.field("itemTooltip", &Character::itemTooltip, "tooltip of the item under the pointer");
    t.field("CloseItem", &Character::CloseItem, "sound played when an item is used, equipped or loaded");
    t.field("itemSaveManager", &Character::itemSaveManager, "loads and saves the player's items");
    t.field("weaponNumbers", &Character::weaponNumbers,
            "by weapon item slot number: the carrier's weapon number that draws it (0 none)");
    t.message("damage", &Character::damage);
    t.method("Weapons", &Character::Weapons);
    t.method("QuickHeal", &Character::QuickHeal);
    t.method("DestroyTex", &Character::DestroyTex);
}

namespace {
void setActive(const ObjectRef& ref, bool active) {
    if (ref) ref->setActive(active);
}
} // namespace

// Created on first use, so the preference service is not touched before awake() asks for it.
ProtectedPrefs& Character::store() {
    if (!store_) store_.emplace(*services().prefs);
    return *store_;
}

void Character::awake() {
    // Every level starts at 100 whatever the last one left behind.
    store().SetInt(prefkeys::kHP, 100);
    wireInventory();
}

void Character::start() {
    if (damag) {
        // The overlay's colour is remembered once, since AdjustColor() rewrites it every frame
        // with only the alpha changing.
        const Color c = damag->color;
        a2 = c.a;
        r = c.r, g = c.g, b = c.b;
    }
    audioSource = getComponent<AudioSource>();
    HP = store().GetInt(prefkeys::kHP);
    setActive(Invent, false);
    setActive(InvButton, false);
    Weapons();
    // Sets the cached factors even when nothing is worn; otherwise only a change of equipment or
    // buffs would compute them.
    UpdateStatValues();
    if (itemSaveManager) {
        itemSaveManager->LoadEquipment(*this);
        itemSaveManager->LoadInventory(*this);
    }
    services().files->OnSaveRequested.subscribe(this, &Character::SaveItems);
}

void Character::update() {
    // The fade below can overshoot, for instance from 0.01 to -0.006 in a 16 ms frame; clamping
    // first keeps a negative alpha from being drawn.
    a2 = clamp(a2, 0.f, 5.f);
    AdjustColor();
    tendInventory();
    if (itemSaveManager) itemSaveManager->SaveIfChanged(*this);
    store().SetInt(prefkeys::kHP, HP);
    if (txtHP) txtHP->text = numberText(HP);
    if (HP <= 0 && !dead_) die();
    // Repeated every frame while the finish panel is open, so anything that shows these objects
    // again is hidden on the next update.
    if (FinishPanel && FinishPanel->activeInHierarchy()) hideForPanels();
    // Low health keeps the overlay on; otherwise it fades by the frame time.
    if (HP < 20)
        a2 = 0.7f;
    else if (a2 != 0)
        a2 -= scene().time().deltaTime;
    // Shown and stored at its raised value for this one frame, 100 from the next.
    if (HP > 100) HP = 100;
}

void Character::die() {
    // Deactivating the player ends its updates after this frame, so this runs once; the flag guards a
    // level that reactivates the player by mistake.
    dead_ = true;
    gameObject().setActive(false);
    setActive(TurnLook, false);
    if (!healtGol.empty()) scene().instantiateTemplate(healtGol.id, transform().position(), transform().rotation());
    if (ContrTime) ContrTime->setEnabled(false);
    // AdjustColor() has already run this frame and the inactive player gets no further updates, so
    // this black is not overwritten.
    if (damag) damag->color = Color{0, 0, 0, 0.7f};
    for (const ObjectRef& o : UiClosedPause) setActive(o, false);
}

void Character::hideForPanels() {
    if (ContrTime) ContrTime->setEnabled(false);
    for (const ObjectRef& o : UiClosedPause) setActive(o, false);
    setActive(TurnLook, false);
}

// A fixed loss: neither Vitality nor the difficulty changes it, unlike the strikes in
// onTriggerEnter().
void Character::damage() { HP -= kMessageDamage; }

void Character::onTriggerEnter(Collider& other) {
    // The tag is tested first, so only "Ydar" colliders are entered in strikesInside_. A collider
    // that enter() turns down costs no health.
    if (other.gameObject().tag != "Ydar" || !strikesInside_.enter(other)) return;
    HP -= strikeDamage_;
    // Strikes add up: three in quick succession add 1.2, which takes 1.2 seconds to fade while HP
    // stays at 20 or more.
    a2 += 0.4f;
    OnStruck.raise(other.transform().position());
}

void Character::onDisable() {
    // Switched off, it hears no exits: every strike still inside counts again once it is back.
    strikesInside_.clear();
    // Its routines end with it, so no buff would ever be taken off: take them off now.
    while (!buffs_.empty()) removeBuff(buffs_.front().serial);
}

// Turns the stats into the values used in play. Only the gain over the base value counts, so a
// stat without modifiers gives a gain of 0 and leaves its effect neutral. The difficulty is read
// here too, so a changed setting reaches strikeDamage_ at the next recalculation.
void Character::UpdateStatValues() {
    auto gain = [](const CharacterStat& stat) { return stat.Value() - stat.BaseValue; };
    speedFactor_ = clamp(1 + kSpeedPerAgility * gain(Agility), kMinSpeedFactor, kMaxSpeedFactor);
    meleeDamageFactor_ = clamp(1 + kMeleePerStrength * gain(Strength), kMinMeleeFactor, kMaxMeleeFactor);
    // A guard of 0.25 lets through 0.75 of kStrikeDamage before the difficulty is applied. The
    // lower bound of 0 means that lost Vitality never makes strikes harder.
    const float guard = clamp(kGuardPerVitality * gain(Vitality), 0.f, kMaxGuard);
    strikeDamage_ = Difficulty(*services().prefs).strikeDamage(kStrikeDamage * (1 - guard));
}

// Compares addresses, so two separate items with equal bonuses are told apart.
std::vector<Character::Worn>::iterator Character::findWorn(const EquippableItem& item) {
    return std::find_if(worn_.begin(), worn_.end(), [&item](const Worn& w) { return w.item == &item; });
}

void Character::Equip(EquippableItem& item) {
    // Putting on an item already worn does nothing, so its bonuses cannot be counted twice.
    if (findWorn(item) != worn_.end()) return;
    // Shares ownership of the item while it is worn, because its address is what identifies it
    // here and as the source of its modifiers.
    worn_.push_back({&item, std::static_pointer_cast<const Item>(item.weak_from_this().lock())});
    auto add = [&item](CharacterStat& stat, float flat, float percent) {
        if (flat != 0) stat.AddModifier(StatModifier(flat, StatModType::Flat, &item));
        if (percent != 0) stat.AddModifier(StatModifier(percent, StatModType::PercentAdd, &item));
    };
    add(Strength, static_cast<float>(item.StrengthBonus), item.StrengthPercentBonus);
    add(Agility, static_cast<float>(item.AgilityBonus), item.AgilityPercentBonus);
    add(Intelligence, static_cast<float>(item.IntelligenceBonus), item.IntelligencePercentBonus);
    add(Vitality, static_cast<float>(item.VitalityBonus), item.VitalityPercentBonus);
    UpdateStatValues();
}

void Character::Unequip(EquippableItem& item) {
    auto it = findWorn(item);
    if (it == worn_.end()) return;
    // The modifiers go before the worn entry, whose ownership may be the last thing keeping the
    // item alive.
    for (CharacterStat* stat : stats()) stat->RemoveAllModifiersFromSource(&item);
    worn_.erase(it);
    UpdateStatValues();
}

// Adds a modifier to Agility and starts the routine that takes it off after the given seconds. The
// buff entry holds keepAlive until the buff is removed.
void Character::AddTimedModifier(const StatModifier& modifier, float seconds, std::shared_ptr<const Item> keepAlive) {
    if (!gameObject().activeInHierarchy()) {
        // No routine could take it off again.
        logOnce(LogLevel::Warning, "a buff given to an inactive character is ignored");
        return;
    }
    // Two uses of the same item can give equal modifiers; the serial tells each routine which
    // entry is its own.
    const std::uint64_t serial = nextBuffSerial_++;
    Agility.AddModifier(modifier);
    buffs_.push_back({serial, modifier, std::move(keepAlive)});
    UpdateStatValues();
    startRoutine("RemoveBuff", RemoveBuff(serial, seconds));
}

Routine Character::RemoveBuff(std::uint64_t serial, float seconds) {
    co_await wait(seconds);
    removeBuff(serial);
}

void Character::removeBuff(std::uint64_t serial) {
    auto it = std::find_if(buffs_.begin(), buffs_.end(), [serial](const TimedBuff& b) { return b.serial == serial; });
    // The buff may already be gone, as after onDisable(); returning here keeps it from being taken
    // off twice.
    if (it == buffs_.end()) return;
    // Copied out because the erase invalidates the iterator.
    const StatModifier modifier = it->modifier;
    buffs_.erase(it);
    Agility.RemoveModifier(modifier);
    UpdateStatValues();
}

void Character::onTriggerExit(Collider& other) { strikesInside_.exit(other); }

void Character::AdjustColor() {
    if (damag) damag->color = Color{r, g, b, a2};
}

void Character::DestroyTex() {
    if (TextWarn) TextWarn->text.clear();
}

// Shows the weapon whose number is stored and hides the others among the first 14 entries. It
// reads the store each time, so it has to be called again after the stored number changes.
void Character::Weapons() {
    a = store().GetInt(prefkeys::kWeapons);
    // The loop below stops after 14 entries, so this is what hides any further ones.
    if (a == kWeaponsHidden)
        for (const ObjectRef& w : weapons) setActive(w, false);
    for (int entry = 0; entry < 14 && entry < static_cast<int>(weapons.size()); ++entry) {
        // Entries 1 to 12 show for their own number, entry 0 for 13 and entry 13 for 14. A stored
        // 13 therefore shows weapons[0], and a stored 0 matches no entry.
        const int showsFor = entry == 0 ? 13 : (entry == 13 ? 14 : entry);
        setActive(weapons[entry], a == showsFor);
    }
}

} // namespace grim
