#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <functional>
#include <vector>

namespace Quorvane {

/**
 * @short An ordered sequence of group names kept in one byte arena.
 *
 * Every name is a run of bytes in one contiguous buffer; an offset table marks where each name
 * begins (one entry more than there are names, so a name ends where the next begins). A million
 * names cost their bytes plus eight bytes each, instead of a QString object per name.
 *
 * Rows are 0-based here. Removing the first name only moves a start index; the dead head is
 * compacted away once it outweighs the live part, so repeated removeFirst() is O(1) amortised.
 *
 * Copies are implicitly shared: a copy costs a reference count, and the arena is copied whole
 * (one block for the bytes, one for the offsets) only when a shared list is first changed. So an
 * earlier list can be kept aside for Undo for the price of a pointer.
 *
 * Each name may carry a 32-bit tag (the list keeps there the number of the group's description), which
 * moves with its name through every change. A list whose names never got a tag keeps no tag table.
 */
class GroupNames
{
public:
    /** The tag of a name that has none. */
    static constexpr quint32 NoTag = 0xffffffff;

    GroupNames();

    qsizetype count() const { return qsizetype(d->offsets.size()) - 1 - d->first; }
    bool isEmpty() const { return count() == 0; }
    /** The bytes of all names together. */
    qsizetype byteCount() const { return qsizetype(d->offsets.back() - d->offsets[size_t(d->first)]); }

    /** The bytes of the name in @p row (0-based). The view is valid until the next change. */
    QByteArrayView bytesAt(qsizetype row) const;
    /** The name in @p row as text (UTF-8). */
    QString textAt(qsizetype row) const;

    void append(QByteArrayView name);
    void append(QByteArrayView name, quint32 tag);
    void append(const GroupNames &other);
    /** Appends the names in rows [@p from, @p to) of @p other (with their tags): their bytes in one block. */
    void append(const GroupNames &other, qsizetype from, qsizetype to);
    /** Whether any name has (or had) a tag; without, every tagAt() is NoTag. */
    bool hasTags() const { return d->hasTags; }
    quint32 tagAt(qsizetype row) const { return d->hasTags ? d->tags[size_t(d->first + row)] : NoTag; }
    void setTag(qsizetype row, quint32 tag);
    /** Drops every tag. */
    void clearTags();
    /** Room for @p names names holding @p bytes bytes in all, to avoid regrowth during a bulk fill. */
    void reserve(qsizetype names, qsizetype bytes);

    void removeAt(qsizetype row);
    void removeFirst();
    void clear();

    /**
     * Keeps the names for which @p keep returns true, in order, in one pass; the bytes of the kept
     * names move forward in place. @p progress (optional) is called with the number of names
     * visited every @p progressStep names and once at the end. Returns the number removed.
     */
    qsizetype keepIf(const std::function<bool(QByteArrayView name, qsizetype row)> &keep,
                     const std::function<void(qsizetype visited)> &progress = {}, qsizetype progressStep = 65536);

    /** The names in @p rows (0-based, ascending), in that order. */
    GroupNames pick(const std::vector<qsizetype> &rows) const;
    /**
     * This list with @p names put in at @p rows, in one pass: @p rows (ascending) are the positions
     * the names take in the result, so pick() and withInserted() undo a removal of those rows.
     */
    GroupNames withInserted(const std::vector<qsizetype> &rows, const GroupNames &names) const;

    /**
     * The names' bytes, back to back: name @p row runs from arena() + beginOf(row) to arena() +
     * beginOf(row + 1). For scans over many names at once; valid until the next change.
     */
    const char *arena() const { return d->bytes.data(); }
    qint64 beginOf(qsizetype row) const { return d->offsets[size_t(d->first + row)]; }

    /** Bytes in use for the names and their offsets (reserved room that is never touched not counted). */
    qsizetype memoryUsed() const;
    /** True when this list and @p other share one arena (neither was changed since one was copied). */
    bool sharesArenaWith(const GroupNames &other) const { return d == other.d; }

    /**
     * @short Fills a list from raw input in place, without a buffer for the input.
     *
     * The input goes straight behind the names (inputSpace()); takeName() then moves the next name
     * out of it forward, right behind the last name, and consume() drops input that is used up. Names
     * are only ever moved towards the front, so a whole file passes through the list's own bytes
     * once. The list must not be used otherwise while a filler works on it; finish() drops the input
     * that is left.
     */
    class Filler
    {
    public:
        explicit Filler(GroupNames &names);
        ~Filler() { finish(); }
        Filler(const Filler &) = delete;
        Filler &operator=(const Filler &) = delete;

        /** Room for @p size more bytes of input behind the input not yet used; fill it, then inputAdded(). */
        char *inputSpace(qsizetype size);
        /** @p size bytes were put at inputSpace() (no more than asked for). */
        void inputAdded(qsizetype size);
        /** The input not yet used. */
        char *input() const;
        qsizetype inputSize() const { return qsizetype(m_inputEnd - m_inputBegin); }
        /**
         * Makes the @p size bytes at @p at in the input (nothing before them taken since the last
         * consume()) the next name; returns where its bytes now stand, to be changed in place.
         */
        char *takeName(qsizetype at, qsizetype size);
        /** The first @p size bytes of the input are used up. */
        void consume(qsizetype size);
        /** Drops the input left; the list holds exactly its names again. */
        void finish();

    private:
        GroupNames &m_names;
        qint64 m_inputBegin = 0; ///< in the arena's bytes; the names end at or before it
        qint64 m_inputEnd = 0;
        qint64 m_reserved = 0; ///< bytes asked for by inputSpace() and not yet added
        bool m_finished = false;
    };

private:
    struct Arena : QSharedData
    {
        std::vector<char> bytes;
        std::vector<qint64> offsets{0}; // offsets[i] is where name i begins; the last entry is the end
        qsizetype first = 0;            // names before this index have been removed from the front
        std::vector<quint32> tags;      // with hasTags, one per entry of offsets but the last
        bool hasTags = false;
    };

    void compactHead();
    /** Gives every name so far the tag NoTag, so that tags can follow. */
    void startTags();

    QSharedDataPointer<Arena> d;
};

} // namespace Quorvane
