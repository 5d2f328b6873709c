#pragma once

#include "CacheFileBlocks.h"
#include "GroupListFormat.h"
#include "GroupNames.h"
#include "app/Result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace Quorvane {

/**
 * Appends to @p out the group of each line of @p data that @p format takes, and returns how many
 * bytes were used: up to the end of the last complete line, or all of @p data when @p atEnd (the
 * rest is then the last line, without a line end). Lines end as the cache's line rule says
 * (isCacheLineEnd(): CR LF, a lone CR or a lone LF).
 * @p lines (optional) grows by the number of lines seen, empty ones included.
 *
 * Line rules: fields are split at each single blank; the first field is the group name; the last
 * field is the posting status. AllGroups takes every name with its ASCII letters turned into lower
 * case byte by byte (every other byte is kept as it is); a line without
 * a blank is a name on its own. ExcludeModerated takes the names whose status is exactly "y",
 * ModeratedOnly those whose status is exactly "m", in the case found in the file. A line whose name
 * is empty (an empty line, or a line that starts with a blank) adds nothing in any format.
 */
qsizetype parseCacheLines(QByteArrayView data, GroupListFormat format, bool atEnd, GroupNames &out,
                          qsizetype *lines = nullptr);

/**
 * @short Reads a group cache file block by block and collects the names a format takes.
 *
 * Each step() reads one block of the file and parses its complete lines, so a caller can spread
 * the work over several turns of the event loop. The block is read straight into the list's own
 * bytes and each name moved forward in place (GroupNames::Filler): no buffer for the file, no
 * QString and no copy per line. A file that cannot
 * be opened gives no names; a read error ends the reading with the names so far. Either way
 * outcome() gives the Problem.
 */
class GroupCacheReader
{
public:
    static constexpr qsizetype DefaultBlockSize = 1 << 20;

    GroupCacheReader(const QString &path, GroupListFormat format, qsizetype blockSize = DefaultBlockSize);
    ~GroupCacheReader();
    GroupCacheReader(const GroupCacheReader &) = delete;
    GroupCacheReader &operator=(const GroupCacheReader &) = delete;

    /** Reads and parses the next block; returns true when the file is done. */
    bool step();
    bool isDone() const { return m_blocks.isDone(); }
    /** Whether the file was read whole; the Problem that stopped it otherwise. */
    Result<void> outcome() const;
    qsizetype linesRead() const { return m_lines; }
    /** The names collected so far; take them once isDone(). */
    GroupNames takeNames();

    /** Reads the whole file at once (tests, benchmarks, small caches). */
    static Result<GroupNames> readAll(const QString &path, GroupListFormat format);

private:
    CacheFileBlocks m_blocks;
    GroupListFormat m_format;
    GroupNames m_names;
    std::optional<GroupNames::Filler> m_filler; ///< reads into m_names; gone once the names are taken
    qsizetype m_lines = 0;
};

} // namespace Quorvane
