/*
 * Keeps a row's slider, toggle and text in step with one setting. Changes, refreshes and language
 * switches all end in the private show(), which sets the widgets without notifying, so showing a
 * value does not store it again.
 */
#include "menu/SettingRow.h"

namespace grim {

GRIM_REGISTER(SettingRow) {
    t.field("setting", &SettingRow::setting, "the setting the row edits");
    t.field("slider", &SettingRow::slider, "the slider of a setting with a range");
    t.field("toggle", &SettingRow::toggle, "the toggle of an on/off setting");
    t.field("valueText", &SettingRow::valueText, "shows the value (\"75%\", \"On\")");
    t.method("SetValue", &SettingRow::SetValue);
    t.method("SetOn", &SettingRow::SetOn);
    t.method("Show", &SettingRow::Show);
}

void SettingRow::SetValue(float value) {
    // Shows what writeSetting() kept, not what came in: 12 for a setting that ends at 10 shows as
    // 10.
    show(writeSetting(setting, services(), value));
}

void SettingRow::refresh() {
    const SettingSpec& spec = settingSpec(setting);
    if (Slider* s = slider.get()) {
        // The row's range is the table's, whatever the level data says.
        s->minValue = spec.minimum;
        s->maxValue = spec.maximum;
    }
    // Comes after the range is set, so that the slider takes the value within its new limits.
    show(readSetting(setting, services()));
}

void SettingRow::start() {
    language_.follow(services(), this, &SettingRow::languageChanged);
}

void SettingRow::show(float value) {
    // Remembered so that a language change can write the text again without reading the store.
    shown_ = value;
    if (Slider* s = slider.get()) s->setValueWithoutNotify(value);
    if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(value != 0);
    if (Text* text = valueText.get()) text->text = Wording(services()).words(settingText(setting, value));
}

} // namespace grim
