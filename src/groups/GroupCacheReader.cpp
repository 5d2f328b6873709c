#include "GroupCacheReader.h"

#include <cstring>
#include <utility>

namespace Quorvane {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

/**
 * Turns the ASCII letters of @p name into lower case, byte by byte; every other byte (UTF-8 or
 * not) is kept as it is, so a name is never decoded, re-encoded or changed in length.
 */
void lowerAscii(char *name, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        name[i] = asciiLower(name[i]);
}

/** The name of @p line that @p format takes (its first field, when its status fits); empty when none. */
QByteArrayView takenName(QByteArrayView line, GroupListFormat format)
{
    const qsizetype firstBlank = line.indexOf(' ');
    const QByteArrayView name = firstBlank < 0 ? line : line.first(firstBlank);
    switch (format) {
    case GroupListFormat::AllGroups:
        return name;
    case GroupListFormat::ExcludeModerated:
    case GroupListFormat::ModeratedOnly: {
        const QByteArrayView status = line.sliced(line.lastIndexOf(' ') + 1);
        const char wanted = format == GroupListFormat::ExcludeModerated ? 'y' : 'm';
        return status.size() == 1 && status[0] == wanted ? name : QByteArrayView();
    }
    case GroupListFormat::None:
        break;
    }
    return {};
}

void takeLine(QByteArrayView line, GroupListFormat format, GroupNames &out)
{
    const QByteArrayView name = takenName(line, format);
    if (name.isEmpty() || format != GroupListFormat::AllGroups) {
        if (!name.isEmpty())
            out.append(name);
        return;
    }
    char small[256];
    QByteArray large;
    char *lower = small;
    if (name.size() > qsizetype(sizeof small)) {
        large.resize(name.size());
        lower = large.data();
    }
    std::memcpy(lower, name.data(), size_t(name.size()));
    lowerAscii(lower, name.size());
    out.append(QByteArrayView(lower, name.size()));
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
    // and fresh pages at every step, while capacity that is never touched costs no memory. The
    // file's blocks are read into the same room and split there, so this is all the reading needs.
    const qint64 size = m_blocks.fileSize();
    if (size > 0)
        m_names.reserve(size / 16 + 1, size + blockSize);
    m_filler.emplace(m_names);
}

GroupCacheReader::~GroupCacheReader() = default;

bool GroupCacheReader::step()
{
    GroupNames::Filler &filler = *m_filler;
    return m_blocks.step(filler, [this, &filler](QByteArrayView data, bool atEnd) {
        return splitCacheLines(
            data, atEnd,
            [&](QByteArrayView line) {
                const QByteArrayView name = takenName(line, m_format);
                if (name.isEmpty())
                    return;
                char *taken = filler.takeName(name.data() - data.data(), name.size());
                if (m_format == GroupListFormat::AllGroups)
                    lowerAscii(taken, name.size());
            },
            &m_lines);
    });
}

Result<void> GroupCacheReader::outcome() const
{
    return m_blocks.outcome();
}

GroupNames GroupCacheReader::takeNames()
{
    m_filler.reset(); // drops any input not yet split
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
