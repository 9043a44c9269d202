#include "player/Character.h"

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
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
    t.message("damage", &Character::damage);
    t.method("Weapons", &Character::Weapons);
    t.method("DestroyTex", &Character::DestroyTex);
}

namespace {
void setActive(const ObjectRef& ref, bool active) {
    if (ref) ref->setActive(active);
}
} // namespace

ProtectedPrefs& Character::store() {
    if (!store_) store_.emplace(*services().prefs);
    return *store_;
}

void Character::awake() {
    // Every level starts at 100 whatever the last one left behind.
    store().SetInt(prefkeys::kHP, 100);
}

void Character::start() {
    if (damag) {
        const Color c = damag->color;
        a2 = c.a;
        r = c.r, g = c.g, b = c.b;
    }
    audioSource = getComponent<AudioSource>();
    HP = store().GetInt(prefkeys::kHP);
    setActive(Invent, false);
    setActive(InvButton, false);
    Weapons();
}

void Character::update() {
    a2 = clamp(a2, 0.f, 5.f);
    AdjustColor();
    store().SetInt(prefkeys::kHP, HP);
    if (txtHP) txtHP->text = numberText(HP);
    if (HP <= 0 && !dead_) die();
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
    if (damag) damag->color = Color{0, 0, 0, 0.7f};
    for (const ObjectRef& o : UiClosedPause) setActive(o, false);
}

void Character::hideForPanels() {
    if (ContrTime) ContrTime->setEnabled(false);
    for (const ObjectRef& o : UiClosedPause) setActive(o, false);
    setActive(TurnLook, false);
}

void Character::damage() { HP -= kMessageDamage; }

void Character::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Ydar" || !strikesInside_.enter(other)) return;
    HP -= kStrikeDamage;
    a2 += 0.4f;
}

void Character::onDisable() {
    // Switched off, it hears no exits: every strike still inside counts again once it is back.
    strikesInside_.clear();
}

void Character::onTriggerExit(Collider& other) { strikesInside_.exit(other); }

void Character::AdjustColor() {
    if (damag) damag->color = Color{r, g, b, a2};
}

void Character::DestroyTex() {
    if (TextWarn) TextWarn->text.clear();
}

void Character::Weapons() {
    a = store().GetInt(prefkeys::kWeapons);
    if (a == kWeaponsHidden)
        for (const ObjectRef& w : weapons) setActive(w, false);
    for (int entry = 0; entry < 14 && entry < static_cast<int>(weapons.size()); ++entry) {
        const int showsFor = entry == 0 ? 13 : (entry == 13 ? 14 : entry);
        setActive(weapons[entry], a == showsFor);
    }
}

} // namespace grim
