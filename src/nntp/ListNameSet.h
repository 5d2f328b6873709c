#pragma once

#include <QByteArrayView>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Quorvane {

/**
 * @short The group names of one list download so far, to tell a name the server sends twice.
 *
 * Keeps a 64-bit hash of each name (with a seed of its own per set) in an open-addressing table that
 * is at most three quarters full and grows by half: a million names take 12 MB while the download
 * runs (20 MB while the table grows). Two different names with the same hash are taken for one name,
 * about once in 10^6 downloads of four million names.
 *
 * Names come a batch at a time (a read from the socket): the table is made large enough for the
 * whole batch first, then each name's slot is fetched ahead while the names before it go in, so the
 * table's memory is waited on once per batch rather than once per name. A table that grows moves its
 * hashes into the larger one a few per name added, not all at once (a name is looked up in both
 * meanwhile), so no batch holds the event loop for the whole move; the new table's memory is taken
 * from the system as it is first written.
 */
class ListNameSet
{
public:
    ListNameSet();

    /** Adds @p name; false when it was there already. */
    bool insert(QByteArrayView name);
    /**
     * Adds @p names in order and returns the index of the first one that was there already (in the
     * set, or earlier in @p names); -1 when all were new. The names after a repeat are not added.
     */
    qsizetype insert(const std::vector<QByteArrayView> &names);
    qsizetype count() const { return m_count; }
    /** Forgets every name and frees the table. */
    void clear();

private:
    /** Slots of hashes, 0 for an empty one (a hash of 0 is stored as 1); zeroed lazily by the system. */
    struct Table
    {
        struct Free
        {
            void operator()(quint64 *cells) const { std::free(cells); }
        };
        std::unique_ptr<quint64[], Free> cells;
        size_t size = 0;

        /** The slot the search for @p h starts in: the hash scaled to the size (any size). */
        size_t home(quint64 h) const { return size_t((unsigned __int128)h * size >> 64); }
        /** Whether @p h is in the table. */
        bool contains(quint64 h) const;
        /** Puts @p h in unless it is there; false when it was. */
        bool place(quint64 h);
    };

    /** Makes the table large enough for @p names more names. */
    void reserveFor(qsizetype names);
    /** Moves up to @p cells slots of the table being left into the current one. */
    void moveOn(size_t cells);
    quint64 hash(QByteArrayView name) const;
    /** Adds @p h; false when it was there already. */
    bool add(quint64 h);
    void prefetch(quint64 h) const;

    Table m_table;
    Table m_leaving;              ///< the smaller table while its hashes move into m_table
    size_t m_moved = 0;           ///< cells of m_leaving moved so far
    std::vector<quint64> m_batch; ///< the hashes of the batch being added
    qsizetype m_count = 0;
    quint64 m_seed;
};

} // namespace Quorvane
