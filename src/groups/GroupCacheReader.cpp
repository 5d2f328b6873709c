#include "GroupCacheReader.h"

#include "app/CacheLines.h"
#include "app/FileAccess.h"

namespace Quorvane {

namespace {

const char *findLineEnd(const char *from, const char *end)
{
    for (const char *p = from; p != end; ++p) {
        if (isCacheLineEnd(*p))
            return p;
    }
    return nullptr;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

/**
 * Appends @p name with its ASCII letters in lower case, byte by byte; every other byte (UTF-8 or
 * not) is kept as it is, so a name is never decoded, re-encoded or changed in length.
 */
void appendLowerCase(QByteArrayView name, GroupNames &out)
{
    char small[256];
    QByteArray large;
    char *lower = small;
    if (name.size() > qsizetype(sizeof small)) {
        large.resize(name.size());
        lower = large.data();
    }
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = asciiLower(name[i]);
    out.append(QByteArrayView(lower, name.size()));
}

void takeLine(QByteArrayView line, GroupListFormat format, GroupNames &out)
{
    const qsizetype firstBlank = line.indexOf(' ');
    const QByteArrayView name = firstBlank < 0 ? line : line.first(firstBlank);
    if (name.isEmpty())
        return;
    switch (format) {
    case GroupListFormat::AllGroups:
        appendLowerCase(name, out);
        return;
    case GroupListFormat::ExcludeModerated:
    case GroupListFormat::ModeratedOnly: {
        const QByteArrayView status = line.sliced(line.lastIndexOf(' ') + 1);
        const char wanted = format == GroupListFormat::ExcludeModerated ? 'y' : 'm';
        if (status.size() == 1 && status[0] == wanted)
            out.append(name);
        return;
    }
    case GroupListFormat::None:
        return;
    }
}

} // namespace

qsizetype parseCacheLines(QByteArrayView data, GroupListFormat format, bool atEnd, GroupNames &out, qsizetype *lines)
{
    const char *begin = data.data();
    const char *end = begin + data.size();
    const char *p = begin;
    qsizetype seen = 0;
    while (p != end) {
        const char *lineEnd = findLineEnd(p, end);
        if (!lineEnd) {
            if (!atEnd)
                break;
            lineEnd = end;
        }
        // A CR that is the last byte so far may have its LF in the next block: the line waits for
        // it, so CR LF split between two blocks still ends one line, not a line and an empty one.
        if (!atEnd && *lineEnd == '\r' && lineEnd + 1 == end)
            break;
        takeLine(QByteArrayView(p, lineEnd - p), format, out);
        ++seen;
        if (lineEnd == end) {
            p = end;
            break;
        }
        // CR LF is one line end.
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p != end && *p == '\n')
            ++p;
    }
    if (lines)
        *lines += seen;
    return p - begin;
}

GroupCacheReader::GroupCacheReader(const QString &path, GroupListFormat format, qsizetype blockSize)
    : m_file(path)
    , m_format(format)
    , m_blockSize(blockSize)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_problem = fileProblem(path, m_file.errorString());
        m_done = true;
        return;
    }
    // Room for the whole file up front (a name is never longer than its line, and a line of the
    // active list is seldom shorter than 16 bytes): growing a large arena step by step costs a copy
    // and fresh pages at every step, while capacity that is never touched costs no memory.
    if (m_file.size() > 0)
        m_names.reserve(m_file.size() / 16 + 1, m_file.size());
}

bool GroupCacheReader::step()
{
    if (m_done)
        return true;
    const qsizetype carried = m_buffer.size();
    m_buffer.resize(carried + m_blockSize);
    const qint64 got = m_file.read(m_buffer.data() + carried, m_blockSize);
    if (got < 0)
        m_problem = fileProblem(m_file.fileName(), m_file.errorString());
    const bool atEnd = got <= 0 || m_file.atEnd();
    m_buffer.resize(carried + qMax<qint64>(got, 0));
    const qsizetype used = parseCacheLines(m_buffer, m_format, atEnd, m_names, &m_lines);
    m_buffer.remove(0, used);
    if (atEnd) {
        m_done = true;
        m_file.close();
        m_buffer = QByteArray();
    }
    return m_done;
}

Result<void> GroupCacheReader::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

GroupNames GroupCacheReader::takeNames()
{
    return std::exchange(m_names, GroupNames());
}

Result<GroupNames> GroupCacheReader::readAll(const QString &path, GroupListFormat format)
{
    GroupCacheReader reader(path, format);
    while (!reader.step()) {
    }
    if (auto outcome = reader.outcome(); !outcome)
        return outcome.problem();
    return reader.takeNames();
}

} // namespace Quorvane
