#pragma once
// Tells the C library's allocator to keep memory it is given back instead of handing it to the system at
// once. The software graphics driver allocates and frees large buffers every frame; with the allocator's
// defaults each is a fresh mapping of the system's, and touching its pages again costs more than the
// drawing. Called once before the window opens; does nothing where the allocator has no such settings.
namespace grim {

void keepFreedMemoryForReuse();

} // namespace grim
