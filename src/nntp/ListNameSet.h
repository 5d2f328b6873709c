#pragma once

#include <QByteArrayView>

#include <vector>

namespace Quorvane {

/**
 * @short The group names of one list download so far, to tell a name the server sends twice.
 *
 * Keeps a 64-bit hash of each name (with a seed of its own per set) in an open-addressing table that
 * is at most three quarters full and grows by half: a million names take 12 MB while the download
 * runs (20 MB for a moment while the table grows). Two different names with the same hash are taken
 * for one name, about once in 10^6 downloads of four million names.
 *
 * Names come a batch at a time (a read from the socket): the table is made large enough for the
 * whole batch first, then each name's slot is fetched ahead while the names before it go in, so the
 * table's memory is waited on once per batch rather than once per name.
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
    /** Makes the table large enough for @p names more names. */
    void reserveFor(qsizetype names);
    quint64 hash(QByteArrayView name) const;
    /** The slot the search for @p h starts in. */
    size_t home(quint64 h) const;
    /** Puts @p h in; false when it was there already. */
    bool place(quint64 h);

    std::vector<quint64> m_slots; ///< 0: empty; a hash of 0 is stored as 1
    std::vector<quint64> m_batch; ///< the hashes of the batch being added
    qsizetype m_count = 0;
    quint64 m_seed;
};

} // namespace Quorvane
