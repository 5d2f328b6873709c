#pragma once

#include "GroupNames.h"

#include <QByteArray>

#include <optional>

namespace Quorvane {

/**
 * @short A list of names deflated into one block, for a list kept aside a long time (Undo).
 *
 * Group names share long prefixes, so a million of them deflate to about a quarter of their size.
 * The block holds the count, the length of each name and then their bytes, deflated in one stream
 * straight from the list's arena: no second copy of the names is made on the way in or out.
 * Lists with tags (description numbers) are not packed.
 */
class PackedNames
{
public:
    /** Whether @p names can be packed (they carry no tags). */
    static bool canPack(const GroupNames &names) { return !names.hasTags(); }
    /** Deflates @p names (which canPack()); safe on any thread holding its own copy of the list. */
    static PackedNames pack(const GroupNames &names);

    /** The names again; none when the block is damaged (which a block made by pack() never is). */
    std::optional<GroupNames> unpack() const;
    qsizetype size() const { return m_block.size(); }
    bool isEmpty() const { return m_block.isEmpty(); }

private:
    QByteArray m_block;
};

} // namespace Quorvane
