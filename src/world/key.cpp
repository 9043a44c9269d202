/*
 * Makes a key's number and prompt name available to level data.
 */
#include "world/key.h"

namespace grim {

GRIM_REGISTER(key) {
    t.field("id", &key::id, "the number of the doors it opens");
    t.field("keyName", &key::keyName, "name shown in the use prompt (\"red key\"); empty: \"key\"");
}

} // namespace grim
