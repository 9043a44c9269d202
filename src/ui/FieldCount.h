#pragma once
// A heads-up count read from a whole-number field of another component by its level-data name (the flare
// gun's spare rounds, the grenade thrower's grenades): "<prefix><value>". It finds the component on
// `source` or below it, hidden objects included, so a weapon that is put away still shows its count;
// without one the text is left empty.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "ui/Wording.h"

namespace grim {

class Text;

class FieldCount : public Component {
    GRIM_COMPONENT(FieldCount, Component)
  public:
    ObjectRef source;
    std::string component; // the component's type name
    std::string field;     // the field's level-data name
    std::string prefix;
    ComponentRef<Text> text;

  protected:
    void start() override { language_.follow(services(), this, &FieldCount::languageChanged); }
    void update() override;

  private:
    // Found once and kept while the component lives; the text is rewritten only when the count changes.
    ComponentRef<Component> holder_;
    const FieldInfo* info_ = nullptr;
    std::optional<int> shown_;
    void languageChanged() { shown_.reset(); }
    LanguageWatch language_; // the prefix is written again in a new language
};

} // namespace grim
