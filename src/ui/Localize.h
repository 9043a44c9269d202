#pragma once
// A text widget shown in the player's language: the text on the same object shows the table's text for
// `localizationKey`, with each backslash-n pair as a line break. A key no table has leaves the designed
// text in place.
#include "ui/LocalizeBase.h"

namespace grim {

class Text;

class Localize : public LocalizeBase {
    GRIM_COMPONENT(Localize, LocalizeBase)
  protected:
    void start() override;
    void refresh() override;

  private:
    Text* text_ = nullptr;
};

} // namespace grim
