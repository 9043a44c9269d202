#pragma once
// A key lying in the level. Taking it (through the interaction ray) adds its number to the keys the
// player holds and removes it; a locked door with the same number opens with it.
#include <string>

#include "platform/Component.h"

namespace grim {

class key : public Component {
    GRIM_COMPONENT(key, Component)
public:
    int id = 0;          // opens the locked doors with this id
    std::string keyName; // what the use prompt calls it ("Take red key"); empty: "key"

    // "red key", or "key" when it has no name of its own.
    std::string label() const { return keyName.empty() ? "key" : keyName; }
};

} // namespace grim
