#include "GroupCacheReader.h"

#include <utility>

namespace Quorvane {

namespace {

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
    return splitCacheLines(
        data, atEnd, [format, &out](QByteArrayView line) { takeLine(line, format, out); }, lines);
}

GroupCacheReader::GroupCacheReader(const QString &path, GroupListFormat format, qsizetype blockSize)
    : m_blocks(path, blockSize)
    , m_format(format)
{
    // Room for the whole file up front (a name is never longer than its line, and a line of the
    // active list is seldom shorter than 16 bytes): growing a large arena step by step costs a copy
    // and fresh pages at every step, while capacity that is never touched costs no memory.
    const qint64 size = m_blocks.fileSize();
    if (size > 0)
        m_names.reserve(size / 16 + 1, size);
}

bool GroupCacheReader::step()
{
    return m_blocks.step(
        [this](QByteArrayView data, bool atEnd) { return parseCacheLines(data, m_format, atEnd, m_names, &m_lines); });
}

Result<void> GroupCacheReader::outcome() const
{
    return m_blocks.outcome();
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
