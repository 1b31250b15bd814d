#include "worldmap/quadtree/QuadTree.h"

#include <sys/mman.h>

namespace vaskor::worldmap::detail {

void AdviseHugePages(void* p, size_t n) {
    // Only a hint: without huge pages the blocks work the same.
    (void)madvise(p, n, MADV_HUGEPAGE);
}

}  // namespace vaskor::worldmap::detail
