// The strike-direction mark: placed on the side of the crosshair a strike came from, relative to where the
// player faces, then faded out.
#include <vector>

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/CanvasGroup.h"
#include "player/Character.h"
#include "ui/DamageDirection.h"

namespace grim::test {
namespace {

TEST(DamageDirection, PointsToTheSideTheStrikeCameFromAndFades) {
    struct Case {
        const char* what;
        Vec3 offset; // from the player, in the player's own axes
        Vec2 placed; // where the mark goes, times the radius
    };
    const std::vector<Case> cases{{"ahead", {0, 1, 3}, {0, 1}},
                                  {"behind", {0, 0, -2}, {0, -1}},
                                  {"left", {-1, 0.5f, 0}, {-1, 0}},
                                  {"right", {4, 0, 0}, {1, 0}}};
    for (float yaw : {0.f, 90.f, -135.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " at yaw " << yaw);
            UiScene s;
            GameObject& player = s.scene.createObject("Player");
            player.transform().setPosition({5, 0, -3});
            player.transform().setEulerAngles({0, yaw, 0});
            auto& character = player.addComponent<Character>();
            GameObject& markObject = s.box("Mark", s.canvas(), {0, 0}, {20, 20});
            auto& group = markObject.addComponent<CanvasGroup>();
            auto& direction = markObject.addComponent<DamageDirection>();
            direction.character = &character;
            s.scene.begin();
            s.scene.frame(kFrame);
            EXPECT_EQ(group.alpha, 0);
            const Transform& body = player.transform();
            character.OnStruck.raise(body.position() + body.rotation() * c.offset);
            const Vec2 at = markObject.getComponent<RectTransform>()->anchoredPosition;
            EXPECT_NEAR(at.x, c.placed.x * direction.radius, 0.01f);
            EXPECT_NEAR(at.y, c.placed.y * direction.radius, 0.01f);
            EXPECT_EQ(group.alpha, 1);
            for (int i = 0; i < static_cast<int>(direction.seconds / kFrame) + 2; ++i)
                s.scene.frame(kFrame);
            EXPECT_EQ(group.alpha, 0);
        }
    }
}

} // namespace
} // namespace grim::test
