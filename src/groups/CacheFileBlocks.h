#pragma once

#include "GroupNames.h"
#include "app/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace Quorvane {

/**
 * Calls @p take for each line of @p data and returns how many bytes were used: up to the end of the
 * last complete line, or all of @p data when @p atEnd (the rest is then the last line, without a line
 * end). Lines end as the cache's line rule says (isCacheLineEnd(): CR LF, a lone CR or a lone LF); a
 * CR that is the last byte of @p data waits for the next block, so CR LF split between two blocks ends
 * one line. @p lines (optional) grows by the number of lines seen, empty ones included.
 */
qsizetype splitCacheLines(QByteArrayView data, bool atEnd, const std::function<void(QByteArrayView line)> &take,
                          qsizetype *lines = nullptr);

/**
 * @short A cache file read block by block, its complete lines handed to a parser.
 *
 * Each step() reads one block, puts it behind the unfinished last line of the block before and lets
 * the parser take what it can (it returns the bytes it used); the rest waits for the next block. A
 * file that cannot be opened is done at once; a read error ends the reading. Either way outcome()
 * gives the Problem. Shared by the readers of the group cache and of the descriptions file.
 */
class CacheFileBlocks
{
public:
    /** Takes the complete lines of @p data (all of it when @p atEnd) and returns the bytes used. */
    using Parser = std::function<qsizetype(QByteArrayView data, bool atEnd)>;

    CacheFileBlocks(const QString &path, qsizetype blockSize);

    /** Reads the next block and parses it; returns true when the file is done. */
    bool step(const Parser &parse);
    /**
     * The same, with the block read straight into @p filler's input behind the unfinished line
     * before it: @p parse takes names out of it in place (GroupNames::Filler::takeName()) and returns
     * the bytes used. No buffer of its own.
     */
    bool step(GroupNames::Filler &filler, const Parser &parse);
    bool isDone() const { return m_done; }
    Result<void> outcome() const;
    /** The size of the file when it was opened (0 when it could not be). */
    qint64 fileSize() const { return m_size; }

private:
    /** Reads the next block to @p into; returns the bytes read and sets m_done at the end. */
    qsizetype readBlock(char *into);

    QFile m_file;
    qsizetype m_blockSize;
    QByteArray m_buffer; // the unfinished last line of the previous block, then the new block
    qint64 m_size = 0;
    std::optional<Problem> m_problem;
    bool m_done = false;
};

} // namespace Quorvane
