#pragma once
// What a level pays for finishing it: the first frame the end panel shows with the player alive, the
// coins collected in the level times `coinRate` go to the player's coins, stored and saved at once. It
// pays once per play of the level; a failed level (the same panel over a dead player) pays nothing.
#include <cstdint>

#include "platform/Component.h"
#include "world/StoredHitPoints.h"

namespace grim {

class DoorController;
class MoneyIvent;

class FinishReward : public Component {
    GRIM_COMPONENT(FinishReward, Component)
  public:
    ObjectRef FinishPanel;           // the level's end panel
    ComponentRef<DoorController> cs; // counts the coins collected
    ComponentRef<MoneyIvent> wallet; // the player's wallet; the one on the "Player" when left out
    std::int32_t coinRate = 10;      // coins of the wallet paid per coin collected

    bool paid() const { return paid_; }

  protected:
    void update() override;

  private:
    StoredHitPoints hitPoints_;
    bool paid_ = false;
};

} // namespace grim
