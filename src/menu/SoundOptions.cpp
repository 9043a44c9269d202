/*
 * Ties two sliders to the overall volume and the look sensitivity. start() loads the stored values
 * into the sliders, update() copies their positions into the public fields and sends the volume to
 * the audio, and the two registered methods store a value through writeSetting().
 */
#include "menu/SoundOptions.h"

#include "menu/SettingsTable.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"

namespace grim {

GRIM_REGISTER(SoundOptions) {
    t.field("slider", &SoundOptions::slider, "the overall volume slider");
    t.field("mouseSmoothSlider", &SoundOptions::mouseSmoothSlider,
            "the object carrying the look sensitivity slider");
    t.field("sliderValue", &SoundOptions::sliderValue, "the volume slider's last value");
    t.field("sliderValueSmoothing", &SoundOptions::sliderValueSmoothing,
            "the sensitivity slider's last value");
    t.method("MusicSlider", &SoundOptions::MusicSlider);
    t.method("SensitivitySmoothing", &SoundOptions::SensitivitySmoothing);
}

Slider* SoundOptions::sensitivitySlider() const {
    // Looked up on each call; null when the object is not set or carries no slider, which the
    // callers check.
    return mouseSmoothSlider ? mouseSmoothSlider->getComponent<Slider>() : nullptr;
}

void SoundOptions::start() {
    // Set without notifying, so that loading the stored values does not count as a change by the
    // player.
    if (Slider* s = sensitivitySlider())
        s->setValueWithoutNotify(readSetting(Setting::lookSensitivity, services()));
    if (Slider* s = slider.get()) s->setValueWithoutNotify(readSetting(Setting::masterVolume, services()));
}

void SoundOptions::update() {
    if (Slider* s = sensitivitySlider()) sliderValueSmoothing = s->value();
    if (Slider* s = slider.get()) {
        sliderValue = s->value();
        // Sent every frame, so a volume set elsewhere lasts only until this panel's next update.
        services().audio->setVolume(sliderValue);
    }
}

// Both read the slider as it is now: the change that calls them comes before this frame's update.
void SoundOptions::MusicSlider() {
    // Without a slider the field's last value is stored.
    if (Slider* s = slider.get()) sliderValue = s->value();
    sliderValue = writeSetting(Setting::masterVolume, services(), sliderValue);
}

void SoundOptions::SensitivitySmoothing() {
    if (Slider* s = sensitivitySlider()) sliderValueSmoothing = s->value();
    // The field takes the value kept: a slider at 0 stores 0.1, the setting's minimum.
    sliderValueSmoothing = writeSetting(Setting::lookSensitivity, services(), sliderValueSmoothing);
}

} // namespace grim
