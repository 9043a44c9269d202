// How far the first level's firearms climb the view from the hip: a magazine fired with "Fire1" held (the
// automatic) or pressed at the fire rate (the shotgun, the rifle), the pitch of the look controller watched
// on every frame. The automatic stays controllable, the rifle kicks hard once, the shotgun in between.
#include <algorithm>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "ShippedLevelRig.h"

#include "core/PrefKeys.h"
#include "platform/input/VirtualInput.h"
#include "player/MouseLookScript.h"
#include "weapons/GunScript.h"

namespace grim::test {
namespace {

constexpr float kFrame = 0.02f;
const char* const kFirearms[] = {"Automat", "Shotgun", "Rifle"};

struct ClimbCase {
    const char* firearm; // below Player/Camera/Weapons
    int slot;            // the stored weapon slot that shows it (0 shows none of the slots)
    std::map<std::string, int> ammo;
    int shots;                // a magazine
    float hardestKickAtLeast; // degrees the hardest single shot lifts the view
    float hardestKickAtMost;
    float climbAtMost; // degrees over the whole magazine
    friend void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.firearm; }
};

class RecoilClimb : public ::testing::TestWithParam<ClimbCase>, public ShippedLevelRig {
  protected:
    MouseLookScript* look = nullptr;
    GunScript* gun = nullptr;
    float start = 0, highest = 0;   // pitch: positive looks down
    std::vector<float> climbAtShot; // the climb just before each shot

    void SetUp() override {
        const ClimbCase& c = GetParam();
        ASSERT_NO_FATAL_FAILURE(load("Level1", c.slot, c.ammo));
        Scene& scene = world->scene();
        frames(5);
        // Only the firearm under test is drawn.
        for (const char* name : kFirearms)
            scene.findPath(std::string("Player/Camera/Weapons/") + name)
                ->setActive(name == std::string(c.firearm));
        frames(60); // a reload on drawing an empty magazine would end here
        gun = scene.findPath(std::string("Player/Camera/Weapons/") + c.firearm)->getComponent<GunScript>();
        look = scene.findWithTag("Player")->getComponent<MouseLookScript>();
        ASSERT_TRUE(gun && look);
        ASSERT_EQ(gun->bulletsInTheGun, c.shots);
        start = highest = look->currentCameraXRotation;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            const int before = gun ? gun->bulletsInTheGun : 0;
            const float climbBefore = climb();
            world->scene().frame(kFrame);
            if (look) highest = std::min(highest, look->currentCameraXRotation);
            if (gun && gun->bulletsInTheGun < before) climbAtShot.push_back(climbBefore);
        }
    }
    float climb() const { return start - highest; }
    float hardestKick() const {
        float hardest = 0;
        for (std::size_t i = 0; i < climbAtShot.size(); ++i) {
            const float next = i + 1 < climbAtShot.size() ? climbAtShot[i + 1] : climb();
            hardest = std::max(hardest, next - climbAtShot[i]);
        }
        return hardest;
    }
};

TEST_P(RecoilClimb, AMagazineFromTheHipClimbsTheViewWithinItsBound) {
    const ClimbCase& c = GetParam();
    const int between = static_cast<int>(1.f / (gun->roundsPerSecond * kFrame)) + 2; // frames between presses
    if (gun->currentStyle == FireMode::automatic) {
        input.setVirtualButton("Fire1", true);
        for (int i = 0; i < c.shots * between && gun->bulletsInTheGun > 0; ++i)
            frames(1);
        input.setVirtualButton("Fire1", false);
    } else {
        for (int shot = 0; shot < c.shots; ++shot) {
            input.setVirtualButton("Fire1", true);
            frames(1);
            input.setVirtualButton("Fire1", false);
            frames(between);
        }
    }
    frames(25); // the view settles on its last kick
    EXPECT_EQ(gun->bulletsInTheGun, 0) << "the whole magazine was fired";
    EXPECT_EQ(climbAtShot.size(), static_cast<std::size_t>(c.shots));
    EXPECT_GE(hardestKick(), c.hardestKickAtLeast);
    EXPECT_LE(hardestKick(), c.hardestKickAtMost);
    EXPECT_LE(climb(), c.climbAtMost);
    EXPECT_GT(climb(), 0) << "every firearm kicks";
}

// The automatic climbs least per shot, the rifle kicks hardest once; the shotgun lies between.
INSTANTIATE_TEST_SUITE_P(Level1, RecoilClimb,
                         ::testing::ValuesIn(std::vector<ClimbCase>{
                             {"Automat", 0, {}, 30, 0, 1.5f, 15},
                             {"Shotgun", 2, {{"2", 12}, {"02", 6}}, 6, 1.5f, 6, 20},
                             {"Rifle", 3, {{"3", 10}, {"03", 5}}, 5, 6, 15, 35},
                         }),
                         [](const auto& info) { return std::string(info.param.firearm); });

} // namespace
} // namespace grim::test
