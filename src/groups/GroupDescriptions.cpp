#include "GroupDescriptions.h"

#include "app/CacheLines.h"
#include "app/ControlEscapes.h"

#include <QStringDecoder>

#include <algorithm>
#include <string.h>
#include <utility>

namespace Quorvane {

namespace {

// The lookup table is kept at most half full.
constexpr size_t MinimumSlots = 16;

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

/** FNV-1a over the name with its ASCII letters in lower case. */
quint32 nameHash(QByteArrayView name)
{
    quint64 hash = 14695981039346656037ULL;
    for (char c : name) {
        hash ^= quint8(asciiLower(c));
        hash *= 1099511628211ULL;
    }
    return quint32(hash ^ (hash >> 32));
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

void takeDescriptionLine(QByteArrayView line, GroupDescriptions &out)
{
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && !isBlank(line[nameEnd]))
        ++nameEnd;
    qsizetype begin = nameEnd;
    while (begin < line.size() && isBlank(line[begin]))
        ++begin;
    qsizetype end = line.size();
    while (end > begin && isBlank(line[end - 1]))
        --end;
    out.add(line.first(nameEnd), utf8Prefix(line.sliced(begin, end - begin), MaxDescriptionBytes));
}

} // namespace

GroupDescriptions::GroupDescriptions()
    : m_nameOffsets{0}
    , m_descriptionOffsets{0}
{
}

void GroupDescriptions::reserve(qsizetype entries, qsizetype bytes)
{
    m_nameOffsets.reserve(m_nameOffsets.size() + size_t(entries));
    m_descriptionOffsets.reserve(m_descriptionOffsets.size() + size_t(entries));
    // Names are about a third of a line, descriptions the rest.
    m_names.reserve(m_names.size() + size_t(bytes / 3));
    m_descriptions.reserve(m_descriptions.size() + size_t(bytes - bytes / 3));
    size_t wanted = std::max(MinimumSlots, m_slots.size());
    while (wanted < size_t(count() + entries) * 2)
        wanted *= 2;
    if (wanted > m_slots.size()) {
        m_slots.assign(wanted, 0);
        for (qsizetype i = 0; i < count(); ++i)
            insertSlot(quint32(i));
    }
}

void GroupDescriptions::add(QByteArrayView name, QByteArrayView description)
{
    if (name.isEmpty() || indexOf(name) >= 0)
        return;
    m_names.insert(m_names.end(), name.begin(), name.end());
    m_nameOffsets.push_back(qint64(m_names.size()));
    m_descriptions.insert(m_descriptions.end(), description.begin(), description.end());
    // A line feed ends each description. The cache's line rule keeps it out of every description, and a
    // search never takes it for part of one (see descriptionAt()).
    m_descriptions.push_back('\n');
    m_descriptionOffsets.push_back(qint64(m_descriptions.size()));
    if (size_t(count()) * 2 > m_slots.size())
        grow();
    else
        insertSlot(quint32(count() - 1));
}

void GroupDescriptions::grow()
{
    reserve(std::max<qsizetype>(count(), qsizetype(MinimumSlots)), 0);
}

void GroupDescriptions::insertSlot(quint32 index)
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = nameHash(nameAt(index)) & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = index + 1;
}

qsizetype GroupDescriptions::indexOf(QByteArrayView name) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = nameHash(name) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const qsizetype index = qsizetype(m_slots[slot]) - 1;
        if (sameName(nameAt(index), name))
            return index;
    }
    return -1;
}

QByteArrayView GroupDescriptions::nameAt(qsizetype index) const
{
    const qint64 begin = m_nameOffsets[size_t(index)];
    return QByteArrayView(m_names.data() + begin, m_nameOffsets[size_t(index) + 1] - begin);
}

QByteArrayView GroupDescriptions::descriptionAt(qsizetype index) const
{
    const qint64 begin = m_descriptionOffsets[size_t(index)];
    // The line feed that ends it is not part of it.
    return QByteArrayView(m_descriptions.data() + begin, m_descriptionOffsets[size_t(index) + 1] - begin - 1);
}

QByteArrayView GroupDescriptions::descriptionOf(QByteArrayView name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? QByteArrayView() : descriptionAt(index);
}

std::vector<bool> GroupDescriptions::descriptionsContaining(QByteArrayView text) const
{
    const size_t entries = size_t(count());
    if (text.isEmpty())
        return std::vector<bool>(entries, true);
    std::vector<bool> containing(entries, false);
    if (text.contains('\n') || entries == 0)
        return containing; // no description holds a line feed
    const char *arena = m_descriptions.data();
    const size_t size = m_descriptions.size();
    size_t from = 0;
    size_t entry = 0;
    while (from < size) {
        const void *hit = ::memmem(arena + from, size - from, text.data(), size_t(text.size()));
        if (!hit)
            break;
        const qint64 at = static_cast<const char *>(hit) - arena;
        // Matches come in order: the entry holding this one is at or after the last.
        while (m_descriptionOffsets[entry + 1] <= at)
            ++entry;
        containing[entry] = true;
        from = size_t(m_descriptionOffsets[entry + 1]); // the rest of this description is not needed
    }
    return containing;
}

qsizetype GroupDescriptions::memoryUsed() const
{
    return qsizetype(m_names.size() + m_descriptions.size() +
                     (m_nameOffsets.size() + m_descriptionOffsets.size()) * sizeof(qint64) +
                     m_slots.size() * sizeof(quint32));
}

QString GroupDescriptions::displayText(QByteArrayView description)
{
    // Not QString::fromUtf8(), which would hide a byte-order mark at the start.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(description);
    return visibleText(text);
}

qsizetype parseDescriptionLines(QByteArrayView data, bool atEnd, GroupDescriptions &out, qsizetype *lines)
{
    return splitCacheLines(
        data, atEnd, [&out](QByteArrayView line) { takeDescriptionLine(line, out); }, lines);
}

GroupDescriptionsReader::GroupDescriptionsReader(const QString &path, qsizetype blockSize)
    : m_blocks(path, blockSize)
    , m_descriptions(std::make_shared<GroupDescriptions>())
{
    // Room for lines of 40 bytes and more (shorter ones make the table grow once or twice); room that
    // is never touched costs no memory.
    const qint64 size = m_blocks.fileSize();
    if (size > 0)
        m_descriptions->reserve(size / 40 + 1, size);
}

bool GroupDescriptionsReader::step()
{
    return m_blocks.step(
        [this](QByteArrayView data, bool atEnd) { return parseDescriptionLines(data, atEnd, *m_descriptions); });
}

std::shared_ptr<const GroupDescriptions> GroupDescriptionsReader::take()
{
    return std::exchange(m_descriptions, std::make_shared<GroupDescriptions>());
}

Result<std::shared_ptr<const GroupDescriptions>> GroupDescriptionsReader::readAll(const QString &path)
{
    GroupDescriptionsReader reader(path);
    while (!reader.step()) {
    }
    if (auto outcome = reader.outcome(); !outcome)
        return outcome.problem();
    return reader.take();
}

} // namespace Quorvane
