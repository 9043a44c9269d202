/*
 * Keeps a working copy of the coins, read once at start and written back on each update.
 */
#include "progress/Test1.h"

#include "core/PrefKeys.h"
#include "platform/ui/Text.h"
#include "progress/Saturating.h"

namespace grim {

GRIM_REGISTER(Test1) {
    t.field("Money", &Test1::Money, "coins; replaced from the store at start");
    t.field("txt", &Test1::txt, "shows the coins");
    t.method("returnToMenu", &Test1::returnToMenu);
}

void Test1::start() {
    Money = store().GetInt(prefkeys::kMoney);
}

void Test1::update() {
    showAndStore(txt, prefkeys::kMoney, Money);
}

void Test1::returnToMenu() {
    // Money itself must change too, or the next update would store the old balance again.
    Money = addSaturating(Money, kGrant);
    storeAndSave(prefkeys::kMoney, Money);
}

} // namespace grim
