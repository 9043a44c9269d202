#pragma once
// The level panel: the running timer and coin count on the heads-up display, and the rating on the end
// panel. The first frame the end panel shows, it rates the level by the coins collected: five stars from
// `coinsTarget` coins on, four from `coinsTarget2`, ... one from `coinsTarget5` (more coins never give
// fewer stars), lights that many star images, keeps the best rating reached under `keyName` in the plain
// preference store (written and forced to disk only when it rises), and offers the next level from three
// stars on, except on the last level (`s` = 10), where the stars follow the coins during play. A dead
// player (stored "HP" below 1) is not rated. From then on the panel no longer changes.
//
// While the end panel shows, the game stands still behind it (time scale 0) and the pointer is free for
// its buttons.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "world/StoredHitPoints.h"

namespace grim {

class DoorController;
class Image;
class Text;

class Interfase : public Component {
    GRIM_COMPONENT(Interfase, Component)
public:
    static constexpr int kLastLevel = 10;          // the value of `s` that marks the last level
    static constexpr float kEndPanelTimeScale = 0; // the game behind the end panel

    ComponentRef<Text> Coints;              // "3/10" during play
    ObjectRef ButtonNext;                   // the end panel's next-level button
    int s = 0;                              // 10 on the last level
    ComponentRef<DoorController> cs;        // coin count and end panel
    ComponentRef<Text> coinsCount;          // the end panel's coin count
    ComponentRef<Text> timerText;           // "1:15"
    float startTime = 0;                    // the game clock when the level began
    int coinsTarget = 10;                   // five stars
    int coinsTarget2 = 7;                   // four
    int coinsTarget3 = 5;                   // three
    int coinsTarget4 = 4;                   // two
    int coinsTarget5 = 2;                   // one
    std::vector<ComponentRef<Image>> stars; // the end panel's star images, first star first
    std::string keyName = "S";              // where the best rating is stored
    bool finnished = false;                 // the end panel has been seen

    // The stars `coins` earn with this level's targets, 0 to 5.
    int starsFor(int coins) const;
    // Rates the level now by the coin count (see above).
    void Stars();
    // Minutes and whole seconds of game time: "0:05", "1:15", "61:00".
    static std::string timerReading(double seconds);

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    int coins() const;
    void holdWhileEndPanelShows();
    StoredHitPoints hitPoints_;
};

} // namespace grim
