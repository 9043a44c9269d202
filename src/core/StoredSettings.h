#pragma once
// The player's stored choices that live outside any level: the sound volumes and the screen (mode, full
// screen, vertical sync, quality). Applied once when the game starts and again whenever the options page
// changes one; the look settings need no applying, since the look reads them from the store every frame.
#include <optional>

#include "platform/Display.h"

namespace grim {

class PreferenceStore;
class Audio;

struct StoredScreen {
    std::optional<ScreenMode> mode; // only when both sides were stored and are positive
    std::optional<bool> fullScreen;
    std::optional<bool> vsync;
    std::optional<int> quality;
};

// What the store holds for the screen (nothing for what was never chosen).
StoredScreen readStoredScreen(const PreferenceStore& prefs);
// The stored volumes into the sound model (1 for any never chosen).
void applyStoredVolumes(const PreferenceStore& prefs, Audio& audio);
// The stored screen choices onto the display; choices never made leave the display as it is.
void applyStoredScreen(const PreferenceStore& prefs, Display& display);

} // namespace grim
