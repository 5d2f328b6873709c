#include "HeapPolicy.h"

#include <malloc.h>

namespace Quorvane {

bool HeapPolicy::useLargeBlockThreshold()
{
    // Setting the threshold also turns off its automatic raising (glibc).
    return mallopt(M_MMAP_THRESHOLD, LargeBlockBytes) == 1;
}

} // namespace Quorvane
