#pragma once
// The one tooltip the stat rows share: a stat's name with its final value and how far its bonuses move
// it from the base value, and one line per modifier naming the item that grants it. Hidden until a row
// asks for it.
//   GetStatTopText:       "Strength 12 (10+2)", "Strength 8 (10-2)", "Strength 10"
//   GetStatModifiersText: "+5 Helmet of Iron", line break, "+10% Helmet of Iron", "-2 Gloves"
#include <string>

#include "platform/CharacterStat.h"
#include "platform/Component.h"

namespace grim {

class Text;

class StatTooltip : public Component {
    GRIM_COMPONENT(StatTooltip, Component)
  public:
    ComponentRef<Text> StatNameText;
    ComponentRef<Text> StatModifiersLabelText; // a fixed caption nothing writes
    ComponentRef<Text> StatModifiersText;

    void ShowTooltip(const CharacterStat& stat, const std::string& statName);
    void HideTooltip();

    std::string GetStatTopText(const CharacterStat& stat, const std::string& statName);
    std::string GetStatModifiersText(const CharacterStat& stat);

  protected:
    void awake() override;

  private:
    std::string sb; // reused by both texts; a text is valid until the next one is built
};

} // namespace grim
