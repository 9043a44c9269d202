#pragma once
// One row of the stat panel: the stat's name (lower case) and its final value. While the pointer is over
// the row the shared tooltip shows this stat, and follows its changes.
#include <string>

#include "platform/CharacterStat.h"
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"
#include "ui/Wording.h"

namespace grim {

class Text;
class StatTooltip;

class StatDisplay : public Component, public PointerHandler {
    GRIM_COMPONENT(StatDisplay, Component)
  public:
    ComponentRef<Text> nameText;       // the first Text below the row when left out
    ComponentRef<Text> valueText;      // the second one
    ComponentRef<StatTooltip> tooltip; // the scene's stat tooltip when left out

    // The stat shown, owned by the character; the panel sets it (nullptr: none).
    const CharacterStat* Stat() const { return stat_; }
    void setStat(const CharacterStat* stat);
    const std::string& Name() const { return name_; }
    void setName(std::string name);
    bool showingTooltip() const { return showingTooltip_; }

    void UpdateStatValue();
    // Finds its texts and the tooltip when level data left them out (the panel runs it on hidden rows too).
    void Prepare();

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

  protected:
    void awake() override;

  private:
    const CharacterStat* stat_ = nullptr;
    std::string name_;
    bool showingTooltip_ = false;
    void languageChanged() { setName(name_); }
    LanguageWatch language_; // the name is shown again in a new language
};

} // namespace grim
