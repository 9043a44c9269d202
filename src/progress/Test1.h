#pragma once
// The developer wallet: shows the stored coins and adds a million on a button press, for trying the shop
// out. Every frame it shows and stores its balance; the grant is stored and saved at once.
#include <cstdint>

#include "progress/Wallet.h"

namespace grim {

class Text;

class Test1 : public Wallet {
    GRIM_COMPONENT(Test1, Wallet)
  public:
    static constexpr std::int32_t kGrant = 1000000;

    std::int32_t Money = 0; // replaced from the store at start
    ComponentRef<Text> txt;

    // Adds kGrant coins (never past the largest balance).
    void returnToMenu();

  protected:
    void start() override;
    void update() override;
};

} // namespace grim
