#pragma once
// The player's noise, on the player's object: while the primary pointer button is held every main-brain
// zombie (AI) within soundIntensity hears the player and comes, and a zombie whose body touches the player
// notices it too. Zombies of the other kinds do not listen.
#include "platform/Component.h"
#include "platform/Layers.h"

namespace grim {

class AudioSource;

class PlayerExam : public Component {
    GRIM_COMPONENT(PlayerExam, Component)
public:
    AssetRef shoot;                        // played while the button is held
    float soundIntensity = 5;              // radius within which zombies hear the player
    LayerMask zombiLayer = 0;              // layers searched for zombies
    ComponentRef<AudioSource> audioSource; // the player's own, taken when the component comes to life

    // One noise alert: the sound (unless it still plays) and every main-brain zombie in earshot.
    void Fire();

protected:
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace grim
