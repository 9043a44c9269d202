/*
 * Registers the decal's picture, tint and edge length under the names that reflection uses for
 * them.
 */
#include "platform/render/Decal.h"

namespace grim {

GRIM_REGISTER(Decal) {
    t.field("texture", &Decal::texture, "the picture: bullethole, blood, ...");
    t.field("color", &Decal::color, "tint, multiplied with the picture");
    t.field("size", &Decal::size, "edge length of the square, metres");
}

} // namespace grim
