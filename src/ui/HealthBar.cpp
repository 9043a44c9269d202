/*
 * Reads the stored hit points on each update and sets the fill image's amount and colour from
 * them, doing nothing when no image was found at the start.
 */
#include "ui/HealthBar.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace grim {

GRIM_REGISTER(HealthBar) {
    t.field("fill", &HealthBar::fill, "the bar's fill image (this object's when left out)");
    t.field("maximum", &HealthBar::maximum, "hit points of a full bar");
    t.field("lowBelow", &HealthBar::lowBelow, "below this the bar turns to the low colour");
    t.field("fullColor", &HealthBar::fullColor, "colour of the bar at good health");
    t.field("lowColor", &HealthBar::lowColor, "colour of the bar at low health");
}

void HealthBar::start() {
    if (!fill) fill = getComponent<Image>();
}

void HealthBar::update() {
    if (!fill) return;
    const int hp = hitPoints_.read(*this);
    // With a maximum of 100, 50 points fill half and 130 still fill just the whole bar; a maximum
    // of 0 or less counts as 1, which avoids dividing by zero.
    fill->fillAmount = clamp01(static_cast<float>(hp) / static_cast<float>(std::max(1, maximum)));
    // The test is strict: with lowBelow at 20, 19 points show the low colour and 20 the full one.
    fill->color = hp < lowBelow ? lowColor : fullColor;
}

} // namespace grim
