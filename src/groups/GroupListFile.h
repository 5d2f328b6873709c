#pragma once

#include "GroupNames.h"

#include <QString>

namespace Quorvane {

/** What reading a group list file gave: the items read, and whether the whole file was read. */
struct GroupListReadResult
{
    GroupNames names;
    bool complete = false; ///< false: the file could not be opened or read, or a quote was not closed
};

/**
 * The items of group list file content @p data, in order.
 *
 * An item ends at a comma or at a line end (CR LF, lone CR or lone LF). Blanks in front of an item
 * are skipped. An item that begins with a double quote runs to the next double quote (commas and
 * line ends included) and is taken without the quotes; anything between the closing quote and the
 * next comma or line end is ignored. Blanks inside an unquoted item, trailing ones included, belong to
 * it. Text is kept exactly as read. An empty item (an empty or blank line, nothing between two
 * commas, "") adds no group. A quote that is never closed ends the reading: the items before it are
 * kept and @p complete (optional) is set to false.
 */
GroupNames parseGroupList(QByteArrayView data, bool *complete = nullptr);

/** Reads the group list file @p path with parseGroupList() (one read of the whole file). */
GroupListReadResult readGroupListFile(const QString &path);

/**
 * Writes @p names to @p path, each followed by CR LF, exactly under that name (no extension is
 * added), through AtomicFile so a failed write leaves an earlier file whole (a symbolic link there
 * is written at its target). Returns an error text naming the file and the reason, empty on success.
 */
QString writeGroupListFile(const QString &path, const GroupNames &names);

} // namespace Quorvane
