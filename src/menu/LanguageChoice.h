#pragma once
// The options page's language row: its "<" and ">" buttons step through the five interface languages, the
// choice is applied to the whole interface at once and remembered. The row shows the chosen language's own
// name (the "language.name" text of its table), and follows a choice made anywhere else.
#include "platform/Component.h"
#include "ui/LocalizeBase.h"

namespace grim {

class Text;

class LanguageChoice : public LocalizeBase {
    GRIM_COMPONENT(LanguageChoice, LocalizeBase)
  public:
    ComponentRef<Text> value; // where the language's name is shown

    void Previous() { step(-1); }
    void Next() { step(+1); }

  protected:
    void refresh() override;

  private:
    void step(int by);
};

} // namespace grim
