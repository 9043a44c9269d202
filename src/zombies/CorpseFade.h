#pragma once
// Takes a corpse out of the level after a while: it lies for `seconds`, then its bodies stop falling and it
// sinks into the floor over kSinkSeconds and is removed. On ragdoll copies and on corpses a level clears.
#include "platform/Component.h"

namespace grim {

class CorpseFade : public Component {
    GRIM_COMPONENT(CorpseFade, Component)
public:
    static constexpr float kSinkSeconds = 2;
    static constexpr float kSinkDepth = 1; // units it sinks before it goes

    float seconds = 30; // lying before it sinks

protected:
    void start() override;

private:
    Routine fade();
};

} // namespace grim
