/*
 * Registers the level's sky, ambient light and fog settings by name. buildRenderList copies them
 * into the list's environment from the first enabled one it meets on an active object, and
 * otherwise from a default-made one.
 */
#include "platform/render/RenderSettings.h"

namespace grim {

GRIM_REGISTER(RenderSettings) {
    t.field("skyColor", &RenderSettings::skyColor, "the sky above the horizon");
    t.field("groundSkyColor", &RenderSettings::groundSkyColor, "the sky below the horizon");
    t.field("ambientColor", &RenderSettings::ambientColor, "light that reaches every surface");
    t.field("fog", &RenderSettings::fog, "whether distance fog is on");
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogStart", &RenderSettings::fogStart, "metres from the eye where the fog begins");
    t.field("fogEnd", &RenderSettings::fogEnd, "metres from the eye where the fog hides everything");
}

} // namespace grim
