/*
 * Splits cache data into lines and reads a cache file block by block for a parser.
 * splitCacheLines() hands each complete line to a callback and reports how many bytes it used.
 * Each step() overload reads a block behind the unused bytes of the previous one, into the
 * object's own buffer or straight into a GroupNames::Filler. It then calls the parser with the
 * done flag, which readBlock() sets at the file's end or on a read error. outcome() reports any
 * open or read problem afterwards.
 */
#include "CacheFileBlocks.h"

#include "app/CacheLines.h"
#include "app/FileAccess.h"

namespace Quorvane {

namespace {

// Returns the first byte isCacheLineEnd() accepts, or nullptr when the rest has none.
const char *findLineEnd(const char *from, const char *end)
{
    for (const char *p = from; p != end; ++p) {
        if (isCacheLineEnd(*p))
            return p;
    }
    return nullptr;
}

} // namespace

qsizetype splitCacheLines(QByteArrayView data, bool atEnd, const std::function<void(QByteArrayView)> &take,
                          qsizetype *lines)
{
    const char *begin = data.data();
    const char *end = begin + data.size();
    const char *p = begin;
    qsizetype seen = 0;
    while (p != end) {
        const char *lineEnd = findLineEnd(p, end);
        if (!lineEnd) {
            // Without a line end, an unfinished line stays unused for the next block; only at the
            // end does it become the last line.
            if (!atEnd)
                break;
            lineEnd = end;
        }
        // A CR that is the last byte so far may have its LF in the next block: the line waits for
        // it, so CR LF split between two blocks still ends one line, not a line and an empty one.
        if (!atEnd && *lineEnd == '\r' && lineEnd + 1 == end)
            break;
        take(QByteArrayView(p, lineEnd - p));
        ++seen;
        // The last line at the end of the data has no line end to step over.
        if (lineEnd == end) {
            p = end;
            break;
        }
        // CR LF is one line end.
        p = lineEnd + 1;
        // For "a\r\nb" at the end: "a" is taken, p skips CR and LF to "b", which becomes the last
        // line; 4 bytes used, 2 lines seen.
        if (*lineEnd == '\r' && p != end && *p == '\n')
            ++p;
    }
    if (lines)
        *lines += seen;
    // The caller drops these bytes from its input and keeps the rest for the next call.
    return p - begin;
}

CacheFileBlocks::CacheFileBlocks(const QString &path, qsizetype blockSize)
    : m_file(path)
    , m_blockSize(blockSize)
{
    // An unopened file is done at once, so step() never reads and outcome() reports the problem.
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_problem = fileProblem(path, m_file.errorString());
        m_done = true;
        return;
    }
    m_size = m_file.size();
}

qsizetype CacheFileBlocks::readBlock(char *into)
{
    const qint64 got = m_file.read(into, m_blockSize);
    if (got < 0)
        m_problem = fileProblem(m_file.fileName(), m_file.errorString());
    // A read of nothing, an error or reaching the end closes the file; the bytes read are still
    // returned and parsed with atEnd true.
    if (got <= 0 || m_file.atEnd()) {
        m_done = true;
        m_file.close();
    }
    return qsizetype(qMax<qint64>(got, 0));
}

bool CacheFileBlocks::step(const Parser &parse)
{
    if (m_done)
        return true;
    const qsizetype carried = m_buffer.size();
    // Grows by a whole block, reads into the new room, then shrinks to what was read, keeping the
    // carried bytes in front.
    m_buffer.resize(carried + m_blockSize);
    m_buffer.resize(carried + readBlock(m_buffer.data() + carried));
    const qsizetype used = parse(m_buffer, m_done);
    // Only parsed bytes are dropped; an unfinished line stays at the front for the next block.
    m_buffer.remove(0, used);
    // Once done, the buffer is freed, as nothing more will be appended.
    if (m_done)
        m_buffer = QByteArray();
    return m_done;
}

bool CacheFileBlocks::step(GroupNames::Filler &filler, const Parser &parse)
{
    if (m_done)
        return true;
    // The block goes into the filler's input space behind its unconsumed bytes, and the parser
    // sees them all as one view.
    filler.inputAdded(readBlock(filler.inputSpace(m_blockSize)));
    filler.consume(parse(QByteArrayView(filler.input(), filler.inputSize()), m_done));
    // finish() runs once, on the step that ends the file; later steps return before it.
    if (m_done)
        filler.finish();
    return m_done;
}

Result<void> CacheFileBlocks::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

} // namespace Quorvane
