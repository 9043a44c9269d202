/*
 * Describes gear in words and handles drawing it and throwing it away. The number `i` ties the
 * item to its weapon: Actives stores it as the drawn slot, and Destroy compares it with what is
 * out in the scene to decide whether that has to be put away.
 */
#include "items/EquippableItem.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "player/Character.h"
#include "weapons/GunScript.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER_ASSET(EquippableItem) {
    k.field("StrengthBonus", &EquippableItem::StrengthBonus, "flat strength points");
    k.field("AgilityBonus", &EquippableItem::AgilityBonus, "flat agility points");
    k.field("IntelligenceBonus", &EquippableItem::IntelligenceBonus, "flat intelligence points");
    k.field("VitalityBonus", &EquippableItem::VitalityBonus, "flat vitality points");
    k.field("StrengthPercentBonus", &EquippableItem::StrengthPercentBonus,
            "strength percentage (0.1 = 10 %)");
    k.field("AgilityPercentBonus", &EquippableItem::AgilityPercentBonus, "agility percentage (0.1 = 10 %)");
    k.field("IntelligencePercentBonus", &EquippableItem::IntelligencePercentBonus,
            "intelligence percentage (0.1 = 10 %)");
    k.field("VitalityPercentBonus", &EquippableItem::VitalityPercentBonus,
            "vitality percentage (0.1 = 10 %)");
    k.field("EquipmentType", &EquippableItem::EquipmentType, "the equipment slot that takes it");
    k.field("i", &EquippableItem::i, "weapon slot stored under \"Weapons\" when drawn");
    k.field("Chest", &EquippableItem::Chest, "pick-up template spawned when thrown away");
}

namespace {

// One bonus line: nothing for 0, else a line break before all but the first, the sign of a gain, the
// number (times 100 for a percentage) and the stat's name.
void AddStat(std::string& sb, float value, const std::string& statName, bool isPercent) {
    if (value == 0) return;
    // An empty text means no line came before, so when strength is 0 and agility is not, agility
    // becomes the first line with no blank one above it.
    if (!sb.empty()) sb += '\n';
    if (value > 0) sb += '+';
    // 0.1 as a percentage of agility gives "+10% Agility". A loss gets no added sign, as the
    // number brings its own minus.
    sb += isPercent ? floatText(value * 100) + "% " : floatText(value) + " ";
    sb += statName;
}

} // namespace

ItemPtr EquippableItem::GetCopy() {
    return copyAs<EquippableItem>();
}

std::string EquippableItem::GetItemType() const {
    // Uses the codec for fields of this type, so the name matches the way the field is written as
    // data.
    return std::string(FieldCodec<grim::EquipmentType>::write(EquipmentType).asString());
}

std::string EquippableItem::GetDescription(const Wording& say) const {
    std::string& text = sb();
    // The string is handed out by reference and may still hold an earlier text, which AddStat
    // would take for lines already written.
    text.clear();
    const std::string strength = say(texts::strength), agility = say(texts::agility),
                      intelligence = say(texts::intelligence), vitality = say(texts::vitality);
    AddStat(text, static_cast<float>(StrengthBonus), strength, false);
    AddStat(text, static_cast<float>(AgilityBonus), agility, false);
    AddStat(text, static_cast<float>(IntelligenceBonus), intelligence, false);
    AddStat(text, static_cast<float>(VitalityBonus), vitality, false);
    AddStat(text, StrengthPercentBonus, strength, true);
    AddStat(text, AgilityPercentBonus, agility, true);
    AddStat(text, IntelligencePercentBonus, intelligence, true);
    AddStat(text, VitalityPercentBonus, vitality, true);
    // Returned by value, so the caller's text stays as it is when the buffer is used again.
    return text;
}

void EquippableItem::Actives(Character& character) {
    ProtectedPrefs(*character.services().prefs).SetInt(prefkeys::kWeapons, i);
}

void EquippableItem::Destroy(Scene& scene) {
    // Comes before the checks below, so the pick-up is left behind even when this item was not
    // drawn.
    SpawnPickup(scene, Chest);
    ProtectedPrefs store(*scene.services().prefs);
    if (GameObject* weapon = scene.findWithTag("Weapon")) {
        auto* firearm = weapon->getComponent<GunScript>();
        // An object tagged "Weapon" settles the matter: with `i` 2 and a firearm numbered 3,
        // another weapon is in hand, so it stays out and the axe is not looked at.
        if (!firearm || firearm->idPatonInWeapon != i) return;
        weapon->setActive(false);
        // The stored slot must stop naming the item, which the player no longer has.
        store.SetInt(prefkeys::kWeapons, Character::kWeaponsHidden);
        return;
    }
    // The axe has no component that names its slot: it is this item while the drawn slot is this item's.
    GameObject* axe = scene.findWithTag("Axe");
    // Both conditions are needed: with the axe out but another item's slot stored, the axe is not
    // this item and stays.
    if (!axe || store.GetInt(prefkeys::kWeapons) != i) return;
    axe->setActive(false);
    store.SetInt(prefkeys::kWeapons, Character::kWeaponsHidden);
}

} // namespace grim
