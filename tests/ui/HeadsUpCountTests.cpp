// The heads-up pieces of the weapon carrier: a count read from another component's field by name, and the
// two carried-weapon slot icons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/Text.h"
#include "ui/FieldCount.h"
#include "ui/WeaponSlotIcons.h"
#include "weapons/WeaponManager.h"
#include "world/Pickup.h"

namespace grim::test {
namespace {

TEST(FieldCount, ReadsAWholeNumberFieldByNameHiddenObjectsIncluded) {
    struct Case {
        const char* what;
        const char* component;
        const char* field;
        const char* shown;
    };
    // A value that can be read is shown after the prefix; in the other cases the whole text is
    // empty, prefix included.
    const std::vector<Case> cases{
        {"a field of a hidden child", "Pickup", "amount", "Flares 7"},
        {"an unknown field", "Pickup", "nothing", ""},
        {"a component that is not there", "flaregun", "spareRounds", ""},
        {"a field that is no number", "Pickup", "AmmoInfo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        GameObject& holder = s.scene.createObject("Holder");
        GameObject& gun = s.scene.createObject("Gun", &holder);
        // Hidden before the scene begins, so the search from the holder has to reach inactive
        // children too.
        gun.setActive(false);
        gun.addComponent<Pickup>().amount = 7;
        GameObject& hud = s.scene.createObject("Count");
        auto& text = hud.addComponent<Text>();
        // Text left over from before shows that a failed lookup clears the label rather than
        // leaving it untouched.
        text.text = "stale";
        auto& count = hud.addComponent<FieldCount>();
        count.source = &holder;
        count.component = c.component;
        count.field = c.field;
        count.prefix = "Flares ";
        count.text = &text;
        s.scene.begin();
        s.scene.frame(kFrame);
        EXPECT_EQ(text.text, c.shown);
    }
}

TEST(WeaponSlotIcons, ShowTheCarriedWeaponsAndBrightenTheDrawnSlot) {
    UiScene s;
    GameObject& hands = s.scene.createObject("Hands");
    GameObject& axe = s.scene.createObject("Axe");
    GameObject& carrierObject = s.scene.createObject("Carrier");
    auto& carrier = carrierObject.addComponent<WeaponManager>();
    carrier.weaponsInGame = {ObjectRef(&hands), ObjectRef(&axe)};
    carrier.worldModels = {{}, {}};
    // The slots hold indexes into weaponsInGame: the first carries the axe (1), the second the
    // hands (0).
    carrier.selectWepSlot1 = 1;
    carrier.selectWepSlot2 = 0;
    GameObject& canvas = s.canvas();
    std::vector<Image*> images;
    for (int i = 0; i < 2; ++i)
        images.push_back(s.box("Slot" + std::to_string(i), canvas, {0, 0}, {10, 10}).getComponent<Image>());
    auto& icons = canvas.addComponent<WeaponSlotIcons>();
    icons.carrier = &carrier;
    icons.slots = {ComponentRef<Image>(images[0]), ComponentRef<Image>(images[1])};
    // Indexed by weapon, not by slot: slot 0 carries weapon 1 and so shows icons[1], while slot 1
    // gets the empty icons[0] and its image is switched off.
    icons.icons = {{}, {"textures/icon_axe"}};
    s.scene.begin();
    s.scene.frame(kFrame);
    EXPECT_EQ(images[0]->sprite.id, "textures/icon_axe");
    EXPECT_TRUE(images[0]->enabled());
    // No weapon was switched, so the first slot counts as the drawn one.
    EXPECT_EQ(images[0]->color, icons.drawnColor);
    EXPECT_FALSE(images[1]->enabled()) << "the empty hands have no icon";
    // The colour is set even on an image that is switched off.
    EXPECT_EQ(images[1]->color, icons.idleColor);
}

} // namespace
} // namespace grim::test
