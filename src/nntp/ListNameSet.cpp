#include "ListNameSet.h"

#include <QRandomGenerator>

#include <algorithm>
#include <new>
#include <utility>

namespace Quorvane {

namespace {

constexpr size_t SmallestTable = 1024;
// How far ahead of the name going in its slot is fetched: enough to cover the wait for memory.
constexpr size_t FetchAhead = 16;
// Slots of a table being left that move per name added. The larger table has room for half as many
// names again as the smaller held, i.e. for a third of the smaller's slots at least: at four slots a
// name the move is over long before the larger table is full.
constexpr size_t SlotsMovedPerName = 4;

} // namespace

bool ListNameSet::Table::contains(quint64 h) const
{
    for (size_t slot = home(h);;) {
        if (cells[slot] == h)
            return true;
        if (cells[slot] == 0)
            return false;
        if (++slot == size)
            slot = 0;
    }
}

bool ListNameSet::Table::place(quint64 h)
{
    for (size_t slot = home(h);;) {
        if (cells[slot] == h)
            return false;
        if (cells[slot] == 0) {
            cells[slot] = h;
            return true;
        }
        if (++slot == size)
            slot = 0;
    }
}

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

void ListNameSet::prefetch(quint64 h) const
{
    __builtin_prefetch(&m_table.cells[m_table.home(h)]);
    if (m_leaving.size > 0)
        __builtin_prefetch(&m_leaving.cells[m_leaving.home(h)]);
}

bool ListNameSet::add(quint64 h)
{
    // A name not yet moved is still found in the table being left.
    if (m_leaving.size > 0 && m_leaving.contains(h))
        return false;
    if (!m_table.place(h))
        return false;
    ++m_count;
    return true;
}

bool ListNameSet::insert(QByteArrayView name)
{
    reserveFor(1);
    const bool added = add(hash(name));
    moveOn(SlotsMovedPerName);
    return added;
}

qsizetype ListNameSet::insert(const std::vector<QByteArrayView> &names)
{
    reserveFor(qsizetype(names.size()));
    m_batch.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        m_batch[i] = hash(names[i]);
    qsizetype repeat = -1;
    for (size_t i = 0; i < m_batch.size() && repeat < 0; ++i) {
        if (i + FetchAhead < m_batch.size())
            prefetch(m_batch[i + FetchAhead]);
        if (!add(m_batch[i]))
            repeat = qsizetype(i);
    }
    moveOn(SlotsMovedPerName * names.size());
    return repeat;
}

void ListNameSet::moveOn(size_t cells)
{
    if (m_leaving.size == 0)
        return;
    const size_t end = std::min(m_leaving.size, m_moved + cells);
    for (size_t i = m_moved; i < end; ++i) {
        const quint64 h = m_leaving.cells[i];
        if (i + FetchAhead < end && m_leaving.cells[i + FetchAhead] != 0)
            __builtin_prefetch(&m_table.cells[m_table.home(m_leaving.cells[i + FetchAhead])]);
        if (h != 0)
            m_table.place(h);
    }
    m_moved = end;
    if (m_moved == m_leaving.size)
        m_leaving = Table();
}

void ListNameSet::reserveFor(qsizetype names)
{
    // At most three quarters full (counting the names still to move), so a search for a new name
    // ends after a few slots.
    const size_t wanted = size_t(m_count + names);
    if (wanted * 4 <= m_table.size * 3)
        return;
    moveOn(m_leaving.size); // an earlier move ends first
    size_t size = std::max(SmallestTable, m_table.size);
    while (wanted * 4 > size * 3)
        size += size / 2;
    // calloc: the system's pages are zero already, and each is only taken when first written.
    auto *cells = static_cast<quint64 *>(std::calloc(size, sizeof(quint64)));
    if (!cells)
        throw std::bad_alloc();
    m_leaving = std::exchange(m_table, Table{std::unique_ptr<quint64[], Table::Free>(cells), size});
    m_moved = 0;
    if (m_leaving.size == 0 || m_count == 0)
        m_leaving = Table();
}

void ListNameSet::clear()
{
    m_table = Table();
    m_leaving = Table();
    m_moved = 0;
    m_batch = std::vector<quint64>();
    m_count = 0;
}

} // namespace Quorvane
