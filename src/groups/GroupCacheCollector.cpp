#include "GroupCacheCollector.h"

#include "GroupCacheReader.h"

#include <utility>

namespace Quorvane {

GroupCacheCollector::GroupCacheCollector(GroupListFormat format, qint64 expectedBytes)
    : m_format(format)
{
    // A little more than the earlier cache, as a list grows; the names are never longer than their lines.
    if (format != GroupListFormat::None && expectedBytes > 0) {
        const qint64 room = expectedBytes + expectedBytes / 8;
        m_names.reserve(room / 16 + 1, room);
    }
}

void GroupCacheCollector::add(QByteArrayView lines)
{
    if (m_format != GroupListFormat::None)
        parseCacheLines(lines, m_format, true, m_names);
}

GroupNames GroupCacheCollector::takeNames()
{
    return std::exchange(m_names, GroupNames());
}

} // namespace Quorvane
