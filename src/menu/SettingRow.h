#pragma once
// One row of the options page: a slider or a toggle for one setting of the settings table and the text
// beside it that shows the value. Whenever the row is shown it takes the stored value (without acting on
// it); a change of its widget stores the new value and makes it take effect at once.
//
// Level data wires the widget's onValueChanged to "SetValue" (a slider) or "SetOn" (a toggle). A row whose
// value another component stores (the sound panel's volume and sensitivity) wires it to "Show" instead:
// the row then only keeps its range and its text.
#include "menu/SettingsTable.h"
#include "platform/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/Wording.h"

namespace grim {

class SettingRow : public Component {
    GRIM_COMPONENT(SettingRow, Component)
  public:
    Setting setting = Setting::masterVolume;
    ComponentRef<Slider> slider;
    ComponentRef<Toggle> toggle;
    ComponentRef<Text> valueText;

    void SetValue(float value);
    void SetOn(bool on) { SetValue(on ? 1.f : 0.f); }
    // Shows a value without storing it.
    void Show(float value) { show(value); }
    // Shows the stored value again (the page calls it when it opens).
    void refresh();

  protected:
    void start() override;
    void onEnable() override { refresh(); }

  private:
    void show(float value);
    void languageChanged() { show(shown_); }
    float shown_ = 0;
    LanguageWatch language_;
};

} // namespace grim
