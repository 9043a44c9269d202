#pragma once
// The smaller pictures of a texture's mipmap chain, made on the processor (each level half the one before
// on each side, at least one pixel, every pixel the mean of the 2 x 2 it covers), so that they can be made
// on a worker thread and uploaded as they are: the software graphics driver would otherwise build them
// by drawing, on the thread that draws the frame.
#include <vector>

#include "app/render/TextureGenerator.h"

namespace grim {

// Levels 0 (the picture itself) down to 1 x 1.
std::vector<TextureImage> mipChain(TextureImage base);

} // namespace grim
