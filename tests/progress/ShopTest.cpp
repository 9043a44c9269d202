// The wallets and the shop: the two-step purchase in both currencies, the balance checked again when a
// purchase is confirmed, a full inventory, balances saved to disk the moment they change, sums that stop at
// the ends of the 32-bit range, the shop's half speed, the page switch, where each wallet starts from, the
// starting grant, the finish reward and the video reward.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "items/Inventory.h"
#include "items/ItemSlot.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "progress/BuyItem.h"
#include "progress/BuyItemPatron.h"
#include "progress/ControllerPanelMagazin.h"
#include "progress/FinishReward.h"
#include "progress/Money.h"
#include "progress/MoneyIvent.h"
#include "progress/Saturating.h"
#include "progress/Test1.h"
#include "support/TempDir.h"
#include "weapons/ShippedLevelRig.h"
#include "weapons/WeaponManager.h"
#include "world/DoorController.h"

namespace grim::test {
namespace {

// Drives the wallets and shop offers through small scenes built in code, then through the real
// Level1. The rig puts balances in the preference store before the scene begins, because the
// wallets read their starting values from there. A purchase takes two calls, ByuItems() to check
// the balance and reveal the confirm button and Kypit() to check again and pay. Results are
// compared in three places: the wallet in memory, the running store, and the preferences file read
// afresh as a later run would read it.
constexpr float kFrame = 0.02f;
constexpr int kMax = INT_MAX;

// A player with a wallet, a bag of `slots` slots, offers placed on demand; preferences in a real file.
struct ShopRig {
    // The order of these members matters: the store's file lies inside the directory, the
    // protected view wraps the store, and the scene holds pointers to the services above it.
    // Destruction runs in reverse, so the scene goes before anything it points to.
    TempDir dir{"grimlight-shop"};
    MemoryLogger log;
    PreferenceStore prefs{dir / "prefs.json", log};
    ProtectedPrefs stored{prefs};
    DataAssetLibrary assets;
    VirtualInput input;
    Scene scene{"Shop", SceneServices{.log = &log, .prefs = &prefs, .input = &input, .assets = &assets}};
    GameObject* player = nullptr;
    MoneyIvent* wallet = nullptr;
    Text* coinsText = nullptr;
    Text* gemsText = nullptr;
    Inventory* bag = nullptr;
    GameObject* shop = nullptr;

    // Builds everything but does not begin the scene, so a test can still add offers or change
    // wallet fields that are read at the start.
    explicit ShopRig(int slots = 4) {
        std::vector<std::string> errors;
        assets.add("items/pistol", R"({"kind": "Item", "id": "pistol", "ItemName": "Pistol"})", errors);
        assets.add("items/rounds",
                   R"({"kind": "Item", "id": "rounds", "ItemName": "Rounds", "MaximumStacks": 50})", errors);
        assets.add("items/rock", R"({"kind": "Item", "id": "rock"})", errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

        player = &scene.createObject("Player");
        player->tag = "Player";
        wallet = &player->addComponent<MoneyIvent>();
        coinsText = &scene.createObject("Coins").addComponent<Text>();
        gemsText = &scene.createObject("Gems").addComponent<Text>();
        wallet->txtMon = coinsText;
        wallet->txtMonSer = gemsText;
        shop = &scene.createObject("ShopPanel");
        shop->setActive(false);
        wallet->Shop = shop;

        GameObject& bagObject = scene.createObject("Bag");
        // The number of slots decides when the bag is full; with one slot, a single rock fills it.
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = scene.createObject("Slot" + std::to_string(i), &bagObject);
            slot.addComponent<Image>();
            slot.addComponent<ItemSlot>();
        }
        bag = &bagObject.addComponent<Inventory>();
    }

    // Makes an offer of either currency's type, with its confirm button hidden as it is before the
    // first step passes. The tests call it before begin(), so the offer starts with its item,
    // price and bag in place. The scene owns the result; the reference is good for as long as the
    // rig lives.
    template <class Offer> Offer& offer(const std::string& item, int price) {
        GameObject& o = scene.createObject("Offer " + item);
        auto& offer = o.addComponent<Offer>();
        offer.item = {"items/" + item};
        offer.price = price;
        offer.inventory = bag;
        GameObject& confirm = scene.createObject("Confirm", &o);
        confirm.setActive(false);
        offer.ButtonKypit = &confirm;
        offer.TextWarn = &scene.createObject("Warn", &o).addComponent<Text>();
        return offer;
    }

    // Stores both balances before the scene begins, since the wallet loads them at its start, and
    // saves them so that the file has a known state to compare with. As both keys then exist, a
    // starting grant does not apply to tests that begin this way; the grant's own test begins the
    // scene itself.
    void begin(int money, int moneySer) {
        stored.SetInt(prefkeys::kMoney, money);
        stored.SetInt(prefkeys::kMoneySer, moneySer);
        prefs.Save();
        scene.begin();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }
    // What another run would read from the file on disk now.
    int onDisk(const char* key) const {
        // A second store opened on the same file sees only what was saved, not changes still held
        // in memory by the rig's store. A missing key gives -1, which keeps it apart from a stored
        // balance of 0.
        NullLogger quiet;
        PreferenceStore reread(prefs.file(), quiet);
        return ProtectedPrefs(reread).GetInt(key, -1);
    }
};

bool confirmShown(const ShopOffer& offer) {
    return offer.ButtonKypit->activeSelf();
}

// ---- buying in either currency -------------------------------------------------------------------------

struct BuyCase {
    const char* what;
    bool secondCurrency; // BuyItemPatron, paid with "MoneySer"
    int balance;         // of the offer's currency; the other one holds 777
    int price;
    bool bought;
};

class Buying : public ::testing::TestWithParam<BuyCase> {};

// Runs both steps whatever the first one answers. With 300 coins and a price of 300 the purchase
// goes through and leaves 0; with 299 it is refused and 299 remain. A price of 0 can be paid from
// an empty wallet.
TEST_P(Buying, TheBalanceDecidesAndOnlyTheOffersCurrencyIsTouched) {
    const BuyCase& c = GetParam();
    ShopRig rig;
    // Both branches need one common type, so the first is cast to the base class and the second
    // converts to it.
    ShopOffer& offer = c.secondCurrency ? static_cast<ShopOffer&>(rig.offer<BuyItemPatron>("rounds", c.price))
                                        : rig.offer<BuyItem>("pistol", c.price);
    const char* paidKey = c.secondCurrency ? prefkeys::kMoneySer : prefkeys::kMoney;
    const char* otherKey = c.secondCurrency ? prefkeys::kMoney : prefkeys::kMoneySer;
    // The other wallet gets 777, so a purchase paid from the wrong currency would show up as a
    // changed number.
    rig.begin(c.secondCurrency ? 777 : c.balance, c.secondCurrency ? c.balance : 777);

    offer.ByuItems();
    EXPECT_EQ(confirmShown(offer), c.bought);
    EXPECT_EQ(offer.TextWarn->text, c.bought ? "" : "No coins");
    // Also called when the first step refused, to prove that confirming cannot buy what was never
    // offered for confirmation.
    offer.Kypit();

    const int expected = c.bought ? c.balance - c.price : c.balance;
    EXPECT_EQ(rig.wallet->balance(c.secondCurrency ? Currency::MoneySer : Currency::Money), expected);
    EXPECT_EQ(rig.bag->ItemCount(c.secondCurrency ? "rounds" : "pistol"), c.bought ? 1 : 0);
    EXPECT_FALSE(confirmShown(offer));
    // Saved at once: another run reads the new balance before any frame stored it.
    EXPECT_EQ(rig.onDisk(paidKey), expected);
    // The file was checked before this frame; the running store and the text on screen are checked
    // after it.
    rig.frames(1);
    EXPECT_EQ(rig.stored.GetInt(paidKey), expected);
    EXPECT_EQ(rig.stored.GetInt(otherKey), 777);
    EXPECT_EQ((c.secondCurrency ? rig.gemsText : rig.coinsText)->text, std::to_string(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Buying,
                         ::testing::Values(BuyCase{"coins equal to the price", false, 300, 300, true},
                                           BuyCase{"coins one short", false, 299, 300, false},
                                           BuyCase{"second currency equal", true, 25, 25, true},
                                           BuyCase{"second currency one short", true, 24, 25, false},
                                           BuyCase{"free with nothing", false, 0, 0, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "coins equal to the price" becomes
                             // "coins_equal_to_the_price". The names must also stay different from
                             // one another after the replacement.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Shop, TwoOffersConfirmedAgainstOneBalanceNeverTakeItBelowZero) {
    ShopRig rig;
    // Either offer alone fits the 300 coins, but both together cost 400. Each passes its first
    // step because nothing has been paid yet. The first confirmation leaves 100, and the second
    // has to notice that 100 no longer covers 200.
    BuyItem& first = rig.offer<BuyItem>("pistol", 200);
    BuyItem& second = rig.offer<BuyItem>("rounds", 200);
    rig.begin(300, 0);
    first.ByuItems();
    second.ByuItems();
    ASSERT_TRUE(confirmShown(first) && confirmShown(second));

    first.Kypit();
    second.Kypit();
    EXPECT_EQ(rig.wallet->Money, 100);
    EXPECT_EQ(second.TextWarn->text, "No coins");
    EXPECT_FALSE(confirmShown(second)); // the first step has to pass again
    EXPECT_EQ(rig.bag->ItemCount("rounds"), 0);
    EXPECT_EQ(rig.onDisk(prefkeys::kMoney), 100);
}

TEST(Shop, AFullInventoryTakesNothingAndKeepsTheConfirmButton) {
    ShopRig rig(1);
    BuyItemPatron& offer = rig.offer<BuyItemPatron>("rounds", 10);
    rig.begin(0, 50);
    // The rock takes the only slot, and rounds are a different item, so they cannot stack onto it.
    ASSERT_TRUE(rig.bag->AddItem(rig.assets.get<Item>("items/rock", rig.log)));
    offer.ByuItems();
    offer.Kypit();
    EXPECT_EQ(offer.TextWarn->text, "Inventory is full");
    // Unlike a refusal for lack of coins, a full bag leaves the button up, so the purchase can be
    // confirmed again once there is room. The 50 stays untouched in the wallet and, after a frame,
    // in the store.
    EXPECT_TRUE(confirmShown(offer));
    EXPECT_EQ(rig.wallet->MoneySer, 50);
    rig.frames(1);
    EXPECT_EQ(rig.stored.GetInt(prefkeys::kMoneySer), 50);
}

TEST(Shop, TheWarningClearsTwoSecondsAfterTheLatestWarning) {
    ShopRig rig;
    BuyItem& offer = rig.offer<BuyItem>("pistol", 100);
    rig.begin(0, 0);
    offer.ByuItems();
    rig.frames(75); // 1.5 s
    // The second warning has to restart the two seconds. If the first one's delay still counted,
    // the text would be gone 2 s after the start, well before the check at 3 s.
    offer.ByuItems();
    rig.frames(75); // 3 s after the first, 1.5 s after the second
    EXPECT_EQ(offer.TextWarn->text, "No coins");
    // Another 0.6 s makes 2.1 s since the second warning, just past the delay.
    rig.frames(30);
    EXPECT_EQ(offer.TextWarn->text, "");
}

TEST(Shop, AnOfferShowsItsItemAndMarksItOwnedOnceBought) {
    ShopRig rig;
    BuyItem& offer = rig.offer<BuyItem>("pistol", 5);
    // These display fields are set before the scene begins, because the name and price are
    // expected to be filled in once it has started.
    offer.itemName = &rig.scene.createObject("Name", &offer.gameObject()).addComponent<Text>();
    offer.priceText = &rig.scene.createObject("Price", &offer.gameObject()).addComponent<Text>();
    offer.icon = &rig.scene.createObject("Icon", &offer.gameObject()).addComponent<Image>();
    GameObject& owned = rig.scene.createObject("Owned", &offer.gameObject());
    offer.ownedMarker = &owned;
    rig.begin(10, 0);
    EXPECT_EQ(offer.itemName->text, "Pistol");
    EXPECT_EQ(offer.priceText->text, "5");
    EXPECT_FALSE(owned.activeSelf());
    offer.ByuItems();
    offer.Kypit();
    // The owned marker is checked after a frame has followed the purchase, not straight after
    // Kypit().
    rig.frames(1);
    EXPECT_TRUE(owned.activeSelf());
}

// ---- the shop panel and its pages ----------------------------------------------------------------------

TEST(Shop, OpenHalvesTheSpeedAndOpeningAgainRestoresIt) {
    ShopRig rig;
    rig.begin(0, 0);
    // Open() works as a switch: the first call shows the panel, slows the game and frees the
    // pointer, and the second undoes all three. Each effect is checked after a frame.
    rig.wallet->Open();
    rig.frames(1);
    EXPECT_TRUE(rig.shop->activeSelf());
    EXPECT_FLOAT_EQ(rig.scene.time().timeScale, 0.5f);
    EXPECT_TRUE(rig.scene.screen().pointerFree());
    rig.wallet->Open();
    rig.frames(1);
    EXPECT_FALSE(rig.shop->activeSelf());
    EXPECT_FLOAT_EQ(rig.scene.time().timeScale, 1.f);
    EXPECT_FALSE(rig.scene.screen().pointerFree());

    // Held for a single frame and then released, which counts as one press.
    rig.input.setVirtualButton(MoneyIvent::kShopButton, true); // the key
    rig.frames(1);
    rig.input.setVirtualButton(MoneyIvent::kShopButton, false);
    EXPECT_TRUE(rig.shop->activeSelf());
    rig.shop->setActive(false); // closed some other way: the hold goes with it
    rig.frames(1);
    // Full speed comes back although Open() was not called, so the slowdown follows the panel's
    // own state and not the number of presses.
    EXPECT_FLOAT_EQ(rig.scene.time().timeScale, 1.f);
}

TEST(Shop, ThePageSwitchShowsOnePageAtATime) {
    ShopRig rig;
    GameObject& weapons = rig.scene.createObject("Weapons", rig.shop);
    GameObject& ammo = rig.scene.createObject("Ammo", rig.shop);
    GameObject& weaponsMark = rig.scene.createObject("WeaponsMark", rig.shop);
    GameObject& ammoMark = rig.scene.createObject("AmmoMark", rig.shop);
    auto& pages = rig.shop->addComponent<ControllerPanelMagazin>();
    pages.PanelWeapon = &weapons;
    pages.PanelPatron = &ammo;
    pages.markWeapon = &weaponsMark;
    pages.markPatron = &ammoMark;
    rig.begin(0, 0);
    // Opening the shop has to bring up the weapons page without either page method having been
    // called.
    rig.wallet->Open();
    rig.frames(1);
    // Lists the weapons page, its mark, the ammo page and its mark, in that order, so one
    // comparison catches a page shown without its mark or both pages at once.
    auto shown = [&] {
        return std::vector<bool>{weapons.activeSelf(), weaponsMark.activeSelf(), ammo.activeSelf(),
                                 ammoMark.activeSelf()};
    };
    const std::vector<bool> weaponPage{true, true, false, false}, ammoPage{false, false, true, true};
    EXPECT_EQ(shown(), weaponPage);
    pages.PPatrin();
    EXPECT_EQ(shown(), ammoPage);
    pages.PWeapon();
    EXPECT_EQ(shown(), weaponPage);
}

// ---- where the wallets start from ----------------------------------------------------------------------

TEST(Wallets, WithNothingStoredMoneyKeepsItsLevelValueAndThePlayersWalletReadsZero) {
    // Both wallet types use the same stored key but treat a missing value differently: Money keeps
    // the 300 set in the level, while MoneyIvent ignores it and starts at 0.
    for (bool levelWallet : {true, false}) {
        SCOPED_TRACE(levelWallet ? "Money" : "MoneyIvent");
        MemoryLogger log;
        PreferenceStore prefs;
        Scene scene{"Wallet", SceneServices{.log = &log, .prefs = &prefs}};
        Text& shown = scene.createObject("Text").addComponent<Text>();
        GameObject& o = scene.createObject("Wallet");
        if (levelWallet) {
            auto& w = o.addComponent<Money>();
            w.Moneys = 300;
            w.tx = &shown;
        } else {
            auto& w = o.addComponent<MoneyIvent>();
            w.Money = 300;
            w.txtMon = &shown;
        }
        scene.begin();
        scene.frame(kFrame);
        const int expected = levelWallet ? 300 : 0;
        EXPECT_EQ(shown.text, std::to_string(expected));
        // The default of -1 would reveal a wallet that displayed its balance but never stored it.
        EXPECT_EQ(ProtectedPrefs(prefs).GetInt(prefkeys::kMoney, -1), expected);
    }
}

TEST(Wallets, TheStartingGrantIsGivenOnlyToAPlayerWithNothingStored) {
    // A stored 0 is not the same as nothing stored: a player who has spent everything must not be
    // given the grant again.
    for (int storedCoins : {-1, 20, 0}) { // -1: nothing stored
        SCOPED_TRACE(storedCoins);
        ShopRig rig;
        rig.wallet->startingMoney = 500;
        if (storedCoins >= 0) rig.stored.SetInt(prefkeys::kMoney, storedCoins);
        // The scene is begun directly, because the rig's begin() would store both balances and
        // leave no case without a stored value.
        rig.scene.begin();
        rig.frames(1);
        const int expected = storedCoins >= 0 ? storedCoins : 500;
        EXPECT_EQ(rig.wallet->Money, expected);
        EXPECT_EQ(rig.wallet->MoneySer, 0);
        // The grant has to reach the file, so that a later run finds 500 stored and does not give
        // it twice.
        if (storedCoins < 0) EXPECT_EQ(rig.onDisk(prefkeys::kMoney), 500);
    }
}

TEST(Wallets, ASecondWalletInTheSceneIsReported) {
    ShopRig rig;
    // Test1 is a wallet as well, and the rig's player already carries one. The message has to name
    // both objects and their types, so the level can be corrected from the log alone.
    rig.scene.createObject("Developer").addComponent<Test1>();
    rig.begin(0, 0);
    EXPECT_TRUE(
        rig.log.contains("Developer: a second wallet (Test1) in the scene besides Player (MoneyIvent)"));
}

// ---- sums that stop at the ends of the range, rewards --------------------------------------------------

TEST(Wallets, SumsStopAtTheEndsOfTheRange) {
    // A plain int sum past the largest value is undefined behaviour in C++, so the helpers have to
    // stop at the limit instead of wrapping to a negative balance. Sums inside the range come out
    // unchanged, as -5 + 10 = 5 does.
    EXPECT_EQ(addSaturating(kMax - 5, 1000000), kMax);
    EXPECT_EQ(addSaturating(kMax, 1), kMax);
    EXPECT_EQ(subtractSaturating(INT_MIN + 1, 10), INT_MIN);
    EXPECT_EQ(addSaturating(-5, 10), 5);

    ShopRig rig;
    auto& developer = rig.scene.createObject("Developer").addComponent<Test1>();
    // Leaves room for only 10 more coins and 100 of the second currency, so the rewards below run
    // into the limit.
    rig.begin(kMax - 10, kMax - 100);
    developer.returnToMenu();
    EXPECT_EQ(developer.Money, kMax);
    EXPECT_EQ(rig.onDisk(prefkeys::kMoney), kMax);
    // With 100 of room left, earning 1000 stops at the largest int.
    rig.wallet->Earn(Currency::MoneySer, 1000);
    EXPECT_EQ(rig.wallet->MoneySer, kMax);
}

TEST(Wallets, AFinishedVideoPaysTheSecondCurrencyAndOthersPayNothing) {
    struct Case {
        VideoResult result;
        int paid;
    };
    for (const Case& c :
         {Case{VideoResult::Finished, 250}, Case{VideoResult::Skipped, 0}, Case{VideoResult::Failed, 0}}) {
        SCOPED_TRACE(int(c.result));
        TempDir dir{"grimlight-video"};
        MemoryLogger log;
        PreferenceStore prefs{dir / "prefs.json", log};
        Scene scene{"Video", SceneServices{.log = &log, .prefs = &prefs}};
        auto& wallet = scene.createObject("Wallet").addComponent<Money>();
        // Nothing is stored for this currency, so the wallet keeps this level value when the scene
        // begins.
        wallet.MoneysSer = kMax - 100;
        scene.begin();
        scene.frame(kFrame);
        // Paid under two placement names. The first reward of 250 already exceeds the 100 of room
        // left, and the second must leave the full balance where it is.
        wallet.OnVideoFinished(Money::kDefaultPlacement, c.result);
        wallet.OnVideoFinished("video", c.result);
        const int expected = c.paid ? kMax : kMax - 100; // two rewards, stopped at the largest balance
        EXPECT_EQ(wallet.MoneysSer, expected);
        PreferenceStore reread(prefs.file(), log);
        // For a skipped or failed video the file reads 0, not the wallet's balance, because
        // nothing was paid and so nothing was saved.
        EXPECT_EQ(ProtectedPrefs(reread).GetInt(prefkeys::kMoneySer), c.paid ? kMax : 0);
    }
}

TEST(Wallets, FinishingALevelAlivePaysItsCoinsOnce) {
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "alive" : "dead");
        ShopRig rig;
        GameObject& panel = rig.scene.createObject("FinishPanel");
        panel.setActive(false);
        auto& coins = rig.player->addComponent<DoorController>();
        auto& reward = rig.scene.createObject("Level").addComponent<FinishReward>();
        reward.FinishPanel = &panel;
        reward.cs = &coins;
        reward.coinRate = 25;
        rig.begin(40, 0);
        // Whether the player finished alive is decided by the stored health, so 0 stands for a
        // dead player.
        rig.stored.SetInt(prefkeys::kHP, alive ? 100 : 0);
        // 4 coins at a rate of 25 make 100, which takes the balance from 40 to 140.
        coins.coinsInt = 4;
        // With the finish panel still hidden these frames must pay nothing.
        rig.frames(2);
        EXPECT_EQ(rig.wallet->Money, 40);
        panel.setActive(true);
        // Three frames with the panel up must pay once; paying on each of them would give 340
        // instead of 140.
        rig.frames(3);
        EXPECT_EQ(rig.wallet->Money, alive ? 140 : 40);
        EXPECT_EQ(rig.onDisk(prefkeys::kMoney), alive ? 140 : 40);
    }
}

} // namespace
} // namespace grim::test

namespace grim::test {
namespace {

// The shipped Level1 as a new player finds it: the starting coins, the key that opens the shop, an axe
// bought into the bag, the heads-up wallet showing what is left, and a tap on the axe drawing it.
TEST(ShippedShop, ANewPlayerBuysAnAxeInLevel1AndDrawsItFromTheBag) {
    ShippedLevelRig rig;
    // A fatal assertion inside a helper returns only from that helper. The macro ends the test
    // here, so the lines below do not use a world that failed to load.
    ASSERT_NO_FATAL_FAILURE(rig.load("Level1", 1, {}));
    Scene& scene = rig.world->scene();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    };
    frames(3);
    GameObject* shop = scene.findPath("Shop");
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->activeSelf());
    rig.input.setVirtualButton(MoneyIvent::kShopButton, true);
    frames(1);
    rig.input.setVirtualButton(MoneyIvent::kShopButton, false);
    frames(1);
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.5f);

    auto* axe = scene.findPath("Shop/Window/Weapons/axe")->getComponent<BuyItem>();
    ASSERT_TRUE(axe);
    // The offer's steps are called directly; only opening the shop goes through the input.
    axe->ByuItems();
    axe->Kypit();
    frames(1);
    auto* bag = scene.findPath("Inventory/Frame/Bag")->getComponent<Inventory>();
    EXPECT_EQ(bag->ItemCount("axe"), 1);
    EXPECT_EQ(scene.findPath("HUD/Wallet/Coins/Count")->getComponent<Text>()->text, "300");
    EXPECT_EQ(scene.findPath("HUD/Wallet/Gems/Count")->getComponent<Text>()->text, "100");
    EXPECT_TRUE(scene.findPath("Shop/Window/Weapons/axe/Owned")->activeSelf());
    // Looks for the bare word, so any log line that mentions a wallet fails the test.
    EXPECT_FALSE(rig.log.contains("wallet")) << "no second wallet, no missing one";

    auto* carrier = scene.findPath("Player/Camera/Weapons")->getComponent<WeaponManager>();
    // The shop has not been closed, so these frames still run at half speed; a smaller count may
    // not let the first draw finish.
    frames(120); // the carrier's first draw is over
    ASSERT_EQ(carrier->weaponToSelect, 0);
    // Empty slots have no item, so the reference and the item are both checked before the ID is
    // read.
    for (const auto& ref : bag->ItemSlots)
        if (ref && ref->Item() && ref->Item()->ID() == "axe")
            scene.findWithTag("Player")->getComponent<Character>()->InventoryRightClick(ref.get());
    frames(40);
    // The selection moves from 0 to 1, which shows that tapping the item in the bag reaches the
    // weapon carrier.
    EXPECT_EQ(carrier->weaponToSelect, 1) << "the carried axe's slot is drawn";
    EXPECT_TRUE(scene.findPath("Player/Camera/Weapons/Axe")->activeSelf());
}

} // namespace
} // namespace grim::test
