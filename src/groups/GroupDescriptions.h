#pragma once

#include "CacheFileBlocks.h"
#include "app/Result.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace Quorvane {

/**
 * @short The servers' one-line group descriptions, kept in byte arenas and found by group name.
 *
 * Names and descriptions each live in one contiguous buffer with an offset table, as GroupNames keeps
 * its names; an open-addressing table of 32-bit entry numbers finds a name (ASCII letters match
 * without regard to case, as the list's AllGroups format lowers them). No QString is built per entry.
 * The first description given for a name is the one kept. Descriptions are bytes as the server sent
 * them: displayText() makes text for the screen from one.
 *
 * In the description arena each description is followed by a line feed, a byte no description
 * holds, so a search through the whole arena never finds a text that runs from one into the next.
 */
class GroupDescriptions
{
public:
    GroupDescriptions();

    qsizetype count() const { return qsizetype(m_nameOffsets.size()) - 1; }
    bool isEmpty() const { return count() == 0; }

    /** Adds @p description for @p name; an empty name, or a name already there, adds nothing. */
    void add(QByteArrayView name, QByteArrayView description);
    /** Room for @p entries entries with @p bytes bytes of names and descriptions together. */
    void reserve(qsizetype entries, qsizetype bytes);

    /** The number of the entry for @p name, or -1. */
    qsizetype indexOf(QByteArrayView name) const;
    QByteArrayView nameAt(qsizetype index) const;
    QByteArrayView descriptionAt(qsizetype index) const;
    /** The description of @p name: empty when there is none. */
    QByteArrayView descriptionOf(QByteArrayView name) const;

    /**
     * One flag per entry: whether its description contains @p text (a case-sensitive byte search, as
     * the filter's). One search through the whole arena, not one per entry.
     */
    std::vector<bool> descriptionsContaining(QByteArrayView text) const;

    /** Bytes in use for names, descriptions, offsets and the lookup table. */
    qsizetype memoryUsed() const;

    /**
     * A description as text for the screen: UTF-8 (invalid bytes become U+FFFD) made visible by
     * visibleText(): a tab becomes a blank, every other control character the visible symbol that
     * stands for it (U+2400 to U+2421), an invisible format character (a bidirectional control) a mark.
     */
    static QString displayText(QByteArrayView description);

private:
    void grow();
    void insertSlot(quint32 index);

    std::vector<char> m_names;
    std::vector<char> m_descriptions;
    std::vector<qint64> m_nameOffsets;        // where entry i's name begins; the last is the end
    std::vector<qint64> m_descriptionOffsets; // where entry i's description begins
    std::vector<quint32> m_slots;             // entry number + 1, 0 for an empty slot; size a power of two
};

/**
 * Adds to @p out the entry of each line of @p data (a LIST NEWSGROUPS reply as the descriptions file
 * keeps it) and returns the bytes used, as splitCacheLines() says. A line is the group name, then tabs
 * or blanks, then the description; blanks and tabs at the end of the description are dropped. A line
 * that holds only a name gives it an empty description; a line that starts with a blank or a tab gives
 * nothing. A description is cut at MaxDescriptionBytes (at a character's start).
 */
qsizetype parseDescriptionLines(QByteArrayView data, bool atEnd, GroupDescriptions &out, qsizetype *lines = nullptr);

/**
 * @short Reads a descriptions file block by block into a GroupDescriptions.
 *
 * Works like GroupCacheReader: each step() reads and parses one block. A file that cannot be opened
 * gives no descriptions, and outcome() the Problem.
 */
class GroupDescriptionsReader
{
public:
    GroupDescriptionsReader(const QString &path, qsizetype blockSize = 1 << 20);

    bool step();
    bool isDone() const { return m_blocks.isDone(); }
    Result<void> outcome() const { return m_blocks.outcome(); }
    /** The descriptions read; take them once isDone(). */
    std::shared_ptr<const GroupDescriptions> take();

    /** Reads the whole file at once (tests, benchmarks). */
    static Result<std::shared_ptr<const GroupDescriptions>> readAll(const QString &path);

private:
    CacheFileBlocks m_blocks;
    std::shared_ptr<GroupDescriptions> m_descriptions;
};

} // namespace Quorvane
