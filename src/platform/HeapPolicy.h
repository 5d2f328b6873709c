#pragma once

namespace Quorvane {

/**
 * @short How the process's allocator treats large blocks; set once, first thing in main().
 *
 * A group list of a million names lives in a few blocks of tens of megabytes (its arena, its
 * offsets, a packed copy kept for Undo, the set of names of a download). By default the C library
 * raises its threshold for serving a block from the operating system after each such block is freed,
 * so the next ones of that size come from the heap instead, where a freed block stays resident as a
 * hole: each further download then left the process some 20 MB larger. With a fixed threshold every
 * block of useLargeBlockThreshold() bytes and more is mapped on its own and given back whole when it is
 * freed.
 */
class HeapPolicy
{
public:
    /** Blocks from this size on are mapped on their own (1 MiB: socket reads and small lists stay in the heap). */
    static constexpr int LargeBlockBytes = 1 << 20;

    /** Fixes the threshold at LargeBlockBytes; false when the allocator does not take it. */
    static bool useLargeBlockThreshold();
};

} // namespace Quorvane
