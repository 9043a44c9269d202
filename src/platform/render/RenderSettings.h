#pragma once
// The look of a level's air and sky: one per level (the first active one counts). Without one the renderer
// uses these defaults.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class RenderSettings : public Component {
    GRIM_COMPONENT(RenderSettings, Component)
public:
    Color skyColor{0.46f, 0.52f, 0.56f, 1};     // above the horizon
    Color groundSkyColor{0.2f, 0.21f, 0.2f, 1}; // below it
    Color ambientColor{0.32f, 0.34f, 0.38f, 1}; // light that reaches everywhere
    bool fog = true;
    Color fogColor{0.42f, 0.46f, 0.48f, 1};
    float fogStart = 15; // metres from the eye where the fog begins
    float fogEnd = 140;  // and where it hides everything
};

} // namespace grim
