/*
 * Reads the stored volume and screen choices and hands them to the sound model and the display.
 * Screen choices pass through a struct of optionals, so that a choice never made stays distinct
 * from a stored 0.
 */
#include "core/StoredSettings.h"

#include "core/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/Audio.h"

namespace grim {

StoredScreen readStoredScreen(const PreferenceStore& prefs) {
    StoredScreen s;
    const int width = prefs.GetInt(prefkeys::kScreenWidth), height = prefs.GetInt(prefkeys::kScreenHeight);
    // Width and height count only as a pair: 1920 by 0 gives no mode.
    if (width > 0 && height > 0) s.mode = ScreenMode{width, height};
    if (prefs.HasKey(prefkeys::kFullScreen)) s.fullScreen = prefs.GetInt(prefkeys::kFullScreen) != 0;
    if (prefs.HasKey(prefkeys::kVSync)) s.vsync = prefs.GetInt(prefkeys::kVSync) != 0;
    if (prefs.HasKey(prefkeys::kQualityLevel)) s.quality = prefs.GetInt(prefkeys::kQualityLevel);
    return s;
}

void applyStoredVolumes(const PreferenceStore& prefs, Audio& audio) {
    audio.setVolume(prefs.GetFloat(prefkeys::kMusicVolume, 1));
    audio.setChannelVolume(SoundChannel::Effects, prefs.GetFloat(prefkeys::kEffectsVolume, 1));
    audio.setChannelVolume(SoundChannel::Music, prefs.GetFloat(prefkeys::kMusicChannelVolume, 1));
    audio.setChannelVolume(SoundChannel::Voices, prefs.GetFloat(prefkeys::kVoicesVolume, 1));
}

void applyStoredScreen(const PreferenceStore& prefs, Display& display) {
    const StoredScreen s = readStoredScreen(prefs);
    // Size and full screen are set in one call, so whichever was not stored is filled in from the
    // display's present state.
    if (s.mode || s.fullScreen)
        display.setMode(s.mode.value_or(display.currentSize()), s.fullScreen.value_or(display.fullScreen()));
    if (s.vsync) display.setVsync(*s.vsync);
    if (s.quality) display.setQualityLevel(*s.quality);
}

} // namespace grim
