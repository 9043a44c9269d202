#pragma once
// What the three wallets (Money, MoneyIvent, Test1) share: their balances live in the protected store
// under "Money" and "MoneySer"; each wallet shows its copy every frame and stores it back. A scene is
// meant to hold one wallet, since two would overwrite each other's balances: every wallet after the first
// (in hierarchy order) says so in the log when it comes to life.
//
// A balance changed by a purchase or a reward is stored and the preference store saved at once, so a
// purchase or a reward is never lost to a crash or a killed process.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ProtectedPrefs.h"
#include "platform/Component.h"

namespace grim {

class Text;

class Wallet : public Component {
    GRIM_COMPONENT(Wallet, Component)
  public:
    // Whichever wallet comes first in the scene's hierarchy (hidden ones too), or nullptr.
    static Wallet* firstInScene(const Scene& scene);

    // A reward of the second currency (a watched video): added to the balance this wallet shows and
    // stores every frame, so the next frame's write keeps it; stored and saved at once. A wallet that
    // holds no second-currency balance of its own adds it to the stored one.
    virtual void creditSecondCurrency(std::int64_t amount);
    // True for a wallet that listens to the advertising service and pays finished videos on its own.
    virtual bool paysVideosItself() const { return false; }

  protected:
    Wallet() = default; // only the wallets themselves are placed in levels
    void awake() override;

    ProtectedPrefs& store();
    // Shows `value` on `text` (plain decimal; rewritten only when it changed) and stores it under `key`.
    void showAndStore(const ComponentRef<Text>& text, const char* key, std::int32_t value);
    // Stores `value` under `key` and writes the preference store to disk now.
    void storeAndSave(const char* key, std::int32_t value);

  private:
    std::optional<ProtectedPrefs> store_;
};

} // namespace grim
