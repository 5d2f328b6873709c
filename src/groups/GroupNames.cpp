#include "GroupNames.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {

namespace {
// A removed head is compacted away once it is this long and longer than the live part.
constexpr qsizetype MinimumDeadHead = 4096;
} // namespace

GroupNames::GroupNames()
    : m_offsets{0}
{
}

QByteArrayView GroupNames::bytesAt(qsizetype row) const
{
    const size_t i = size_t(m_first + row);
    const qint64 begin = m_offsets[i];
    return QByteArrayView(m_bytes.data() + begin, m_offsets[i + 1] - begin);
}

QString GroupNames::textAt(qsizetype row) const
{
    return QString::fromUtf8(bytesAt(row));
}

void GroupNames::append(QByteArrayView name)
{
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    m_offsets.push_back(qint64(m_bytes.size()));
    if (m_hasTags)
        m_tags.push_back(NoTag);
}

void GroupNames::append(QByteArrayView name, quint32 tag)
{
    if (!m_hasTags && tag != NoTag)
        startTags();
    append(name);
    if (m_hasTags)
        m_tags.back() = tag;
}

void GroupNames::startTags()
{
    if (m_hasTags)
        return;
    m_tags.assign(m_offsets.size() - 1, NoTag);
    m_hasTags = true;
}

void GroupNames::setTag(qsizetype row, quint32 tag)
{
    if (!m_hasTags && tag == NoTag)
        return;
    startTags();
    m_tags[size_t(m_first + row)] = tag;
}

void GroupNames::clearTags()
{
    m_tags = {};
    m_hasTags = false;
}

void GroupNames::append(const GroupNames &other)
{
    if (other.isEmpty())
        return;
    const qint64 otherBegin = other.m_offsets[size_t(other.m_first)];
    const qint64 shift = qint64(m_bytes.size()) - otherBegin;
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin() + otherBegin, other.m_bytes.end());
    if (other.hasTags())
        startTags();
    m_offsets.reserve(m_offsets.size() + size_t(other.count()));
    for (auto it = other.m_offsets.begin() + other.m_first + 1; it != other.m_offsets.end(); ++it)
        m_offsets.push_back(*it + shift);
    if (m_hasTags) {
        for (qsizetype row = 0; row < other.count(); ++row)
            m_tags.push_back(other.tagAt(row));
    }
}

void GroupNames::reserve(qsizetype names, qsizetype bytes)
{
    m_offsets.reserve(m_offsets.size() + size_t(names));
    m_bytes.reserve(m_bytes.size() + size_t(bytes));
    if (m_hasTags)
        m_tags.reserve(m_tags.size() + size_t(names));
}

void GroupNames::removeAt(qsizetype row)
{
    if (row == 0) {
        removeFirst();
        return;
    }
    const size_t i = size_t(m_first + row);
    const qint64 begin = m_offsets[i];
    const qint64 length = m_offsets[i + 1] - begin;
    m_bytes.erase(m_bytes.begin() + begin, m_bytes.begin() + begin + length);
    m_offsets.erase(m_offsets.begin() + qsizetype(i));
    for (auto it = m_offsets.begin() + qsizetype(i); it != m_offsets.end(); ++it)
        *it -= length;
    if (m_hasTags)
        m_tags.erase(m_tags.begin() + qsizetype(i));
}

void GroupNames::removeFirst()
{
    ++m_first;
    if (m_first >= MinimumDeadHead && m_first > count())
        compactHead();
    else if (count() == 0)
        clear();
}

void GroupNames::compactHead()
{
    const qint64 base = m_offsets[size_t(m_first)];
    m_bytes.erase(m_bytes.begin(), m_bytes.begin() + base);
    m_offsets.erase(m_offsets.begin(), m_offsets.begin() + m_first);
    for (qint64 &offset : m_offsets)
        offset -= base;
    if (m_hasTags)
        m_tags.erase(m_tags.begin(), m_tags.begin() + m_first);
    m_first = 0;
}

void GroupNames::clear()
{
    m_bytes.clear();
    m_offsets.assign(1, 0);
    m_first = 0;
    clearTags();
}

qsizetype GroupNames::keepIf(const std::function<bool(QByteArrayView, qsizetype)> &keep,
                             const std::function<void(qsizetype)> &progress, qsizetype progressStep)
{
    compactHead();
    const qsizetype total = count();
    char *bytes = m_bytes.data();
    // Kept names that follow one another form runs; each run's bytes move forward in one memmove
    // when a removed name ends it, and the offsets of kept names shift by the bytes removed so far.
    qint64 runBegin = 0; // where the current run of kept names begins (source)
    qint64 runDest = 0;  // where that run goes
    size_t kept = 0;     // names kept so far; m_offsets[kept] is the end of the last kept name
    for (qsizetype row = 0; row < total; ++row) {
        const qint64 begin = m_offsets[size_t(row)];
        const qint64 end = m_offsets[size_t(row) + 1];
        if (keep(QByteArrayView(bytes + begin, end - begin), row)) {
            if (m_hasTags)
                m_tags[kept] = m_tags[size_t(row)];
            m_offsets[++kept] = runDest + (end - runBegin);
        } else {
            if (runDest != runBegin && begin > runBegin)
                std::memmove(bytes + runDest, bytes + runBegin, size_t(begin - runBegin));
            runDest += begin - runBegin;
            runBegin = end;
        }
        if (progress && (row + 1) % progressStep == 0)
            progress(row + 1);
    }
    const qint64 tail = qint64(m_bytes.size()) - runBegin;
    if (runDest != runBegin && tail > 0)
        std::memmove(bytes + runDest, bytes + runBegin, size_t(tail));
    m_bytes.resize(size_t(runDest + tail));
    m_offsets.resize(kept + 1);
    if (m_hasTags)
        m_tags.resize(kept);
    if (progress)
        progress(total);
    return total - qsizetype(kept);
}

qsizetype GroupNames::memoryUsed() const
{
    return qsizetype(m_bytes.size() + m_offsets.size() * sizeof(qint64) + m_tags.size() * sizeof(quint32));
}

} // namespace Quorvane
