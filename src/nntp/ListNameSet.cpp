#include "ListNameSet.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace Quorvane {

namespace {

constexpr size_t SmallestTable = 1024;
// How far ahead of the name going in its slot is fetched: enough to cover the wait for memory.
constexpr size_t FetchAhead = 16;

} // namespace

ListNameSet::ListNameSet()
    : m_seed(QRandomGenerator::system()->generate64())
{
}

quint64 ListNameSet::hash(QByteArrayView name) const
{
    // FNV-1a from a random start, then a final mix: no list can be made up in advance to collide.
    quint64 h = 14695981039346656037ULL ^ m_seed;
    for (const char c : name) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h == 0 ? 1 : h;
}

size_t ListNameSet::home(quint64 h) const
{
    // The hash scaled to the table's size (which need not be a power of two).
    return size_t((unsigned __int128)h * m_slots.size() >> 64);
}

bool ListNameSet::place(quint64 h)
{
    const size_t size = m_slots.size();
    for (size_t slot = home(h);;) {
        if (m_slots[slot] == h)
            return false;
        if (m_slots[slot] == 0) {
            m_slots[slot] = h;
            ++m_count;
            return true;
        }
        if (++slot == size)
            slot = 0;
    }
}

bool ListNameSet::insert(QByteArrayView name)
{
    reserveFor(1);
    return place(hash(name));
}

qsizetype ListNameSet::insert(const std::vector<QByteArrayView> &names)
{
    reserveFor(qsizetype(names.size()));
    m_batch.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        m_batch[i] = hash(names[i]);
    for (size_t i = 0; i < m_batch.size(); ++i) {
        if (i + FetchAhead < m_batch.size())
            __builtin_prefetch(&m_slots[home(m_batch[i + FetchAhead])]);
        if (!place(m_batch[i]))
            return qsizetype(i);
    }
    return -1;
}

void ListNameSet::reserveFor(qsizetype names)
{
    // At most three quarters full, so a search for a new name ends after a few slots.
    const size_t wanted = size_t(m_count + names);
    if (wanted * 4 <= m_slots.size() * 3)
        return;
    size_t size = std::max(SmallestTable, m_slots.size());
    while (wanted * 4 > size * 3)
        size += size / 2;
    const std::vector<quint64> old = std::exchange(m_slots, std::vector<quint64>(size, 0));
    m_count = 0;
    for (const quint64 h : old) {
        if (h != 0)
            place(h);
    }
}

void ListNameSet::clear()
{
    m_slots = std::vector<quint64>();
    m_batch = std::vector<quint64>();
    m_count = 0;
}

} // namespace Quorvane
