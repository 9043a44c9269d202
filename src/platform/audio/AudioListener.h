#pragma once
// Where the world is heard from: the mixer places the listener at this object (its position and the way
// it faces). Of the listeners switched on, the last one switched on is the one heard from (a stand-by
// camera's listener can take over from the player's while both stay on; a log line says so). A scene
// with none is heard from its main camera.
#include "platform/Component.h"

namespace grim {

class Scene;

class AudioListener : public Component {
    GRIM_COMPONENT(AudioListener, Component)
  public:
    // The listener the scene is heard from; nullptr when none is on.
    static const AudioListener* current(const Scene& scene);

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace grim
