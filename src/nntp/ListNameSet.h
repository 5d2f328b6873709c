#pragma once

#include <QByteArrayView>

#include <vector>

namespace Quorvane {

/**
 * @short The group names of one list download so far, to tell a name the server sends twice.
 *
 * Keeps a 64-bit hash of each name (with a seed of its own per set) in an open-addressing table,
 * 16 bytes a name at most: a million names cost 16 MB while the download runs. Two different names
 * with the same hash are taken for one name, about once in 10^6 downloads of four million names.
 */
class ListNameSet
{
public:
    ListNameSet();

    /** Adds @p name; false when it was there already. */
    bool insert(QByteArrayView name);
    qsizetype count() const { return m_count; }
    /** Forgets every name and frees the table. */
    void clear();

private:
    void grow();
    quint64 hash(QByteArrayView name) const;

    std::vector<quint64> m_slots; ///< 0: empty; a hash of 0 is stored as 1
    qsizetype m_count = 0;
    quint64 m_seed;
};

} // namespace Quorvane
