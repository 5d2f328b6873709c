#pragma once

#include "GroupListFormat.h"
#include "GroupNames.h"

#include <QByteArrayView>

namespace Quorvane {

/**
 * @short The names of a group list taken from its cache lines on their way into the cache file.
 *
 * A download hands add() each batch of lines it writes to the cache (complete lines, each ended by
 * CR LF and following the cache's line rule); the names the format takes are kept, by the rules of
 * parseCacheLines(): the very names a GroupCacheReader would read back from the file. So the
 * downloaded list can be shown from memory once the file is in place, without reading it again.
 */
class GroupCacheCollector
{
public:
    /**
     * Collects for @p format (None collects nothing). @p expectedBytes (the size of the earlier
     * cache, say; 0 when unknown) reserves room up front: room never touched costs no memory, while
     * growing a large list step by step costs a copy at every step.
     */
    explicit GroupCacheCollector(GroupListFormat format, qint64 expectedBytes = 0);

    /** Takes the names of the complete cache lines in @p lines. */
    void add(QByteArrayView lines);
    GroupListFormat format() const { return m_format; }
    /** The names collected; the collector is empty afterwards. */
    GroupNames takeNames();

private:
    GroupListFormat m_format;
    GroupNames m_names;
};

} // namespace Quorvane
