#include "ListNameSet.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

namespace Quorvane {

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

bool ListNameSet::insert(QByteArrayView name)
{
    if (size_t(m_count + 1) * 2 > m_slots.size())
        grow();
    const quint64 h = hash(name);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = size_t(h) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == h)
            return false;
        if (m_slots[slot] == 0) {
            m_slots[slot] = h;
            ++m_count;
            return true;
        }
    }
}

void ListNameSet::grow()
{
    const size_t size = std::max<size_t>(1024, m_slots.size() * 2);
    const std::vector<quint64> old = std::exchange(m_slots, std::vector<quint64>(size, 0));
    const size_t mask = m_slots.size() - 1;
    for (const quint64 h : old) {
        if (h == 0)
            continue;
        size_t slot = size_t(h) & mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = h;
    }
}

void ListNameSet::clear()
{
    m_slots = std::vector<quint64>();
    m_count = 0;
}

} // namespace Quorvane
