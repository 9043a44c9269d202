#include "app/desktop/MemoryTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace grim {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the most the allocator takes) come from the heap and are kept there when freed;
    // the top of the heap is given back only past 512 MB free.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

} // namespace grim
