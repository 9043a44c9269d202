// The display's hit marker flashes for a shot that hits a zombie's hit zone, and stays dark for shots
// into walls and crates; the flash fades out over its time.
#include <gtest/gtest.h>

#include "FirearmRig.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/HitMarker.h"
#include "world/OpenBox.h"
#include "zombies/InputDamage.h"

namespace grim::test {
namespace {

class HitMarkerFlash : public ::testing::Test, public FirearmRig {};

TEST_F(HitMarkerFlash, OnlyForAShotIntoAZombie) {
    struct Case {
        const char* what;
        const char* tag;
        bool hitZone, crate, flashes;
    };
    const std::vector<Case> cases{{"a hit zone", "Zombi", true, false, true},
                                  {"a wall", "LevelPart", false, false, false},
                                  {"a crate", "Untagged", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirearmRig rig;
        GameObject& markObject = rig.scene.createObject("HitMarker");
        auto& group = markObject.addComponent<CanvasGroup>();
        auto& mark = markObject.addComponent<HitMarker>();
        rig.stored.SetInt("1", 0);
        rig.stored.SetInt("01", 30);
        rig.firearm("Gun", GunKind::automat);
        GameObject& target = rig.box("Target", {0, 1.6f, 5}, {2, 2, 1});
        target.tag = c.tag;
        if (c.hitZone) target.addComponent<InputDamage>();
        if (c.crate) target.addComponent<OpenBox>().maxHealth = 1000;
        rig.begin();
        EXPECT_EQ(group.alpha, 0);
        rig.tap("Fire1");
        EXPECT_EQ(group.alpha > 0.5f, c.flashes);
        rig.seconds(mark.seconds + 0.05f);
        EXPECT_EQ(group.alpha, 0) << "faded";
    }
}

} // namespace
} // namespace grim::test
