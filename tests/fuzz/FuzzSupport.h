#pragma once

#include "groups/GroupListFormat.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <cstdint>

namespace Quorvane {
class GroupNames;
}

namespace QuorvaneFuzz {

/**
 * Ends the run when @p holds is false: prints @p property and @p detail (control bytes escaped) and
 * aborts, so libFuzzer keeps the input as a finding.
 */
void require(bool holds, const char *property, const QByteArray &detail = {});

/** @p bytes with every byte outside printable ASCII written as \xHH, for messages. */
QByteArray escaped(const QByteArray &bytes);

/**
 * @p bytes cut into pieces of random length (from @p seed), as a socket may deliver them; empty
 * reads (null byte arrays, as a socket's readAll() gives when nothing waits) come in between.
 */
QList<QByteArray> randomChunks(const QByteArray &bytes, std::uint32_t seed);

/**
 * The lines of @p data by the rule the program's text files follow: a line ends at CR LF, a lone CR
 * or a lone LF; a last line without a line end counts; the line ends are not part of the lines.
 */
QByteArrayList linesOf(const QByteArray &data);

/**
 * The names a cache loader in @p format must take from the cache lines @p lines: the text up to the
 * first blank, when not empty; AllGroups takes every name with the ASCII letters lower-cased (every
 * other byte kept), the two status formats take, as they are, the names whose last field is exactly
 * "y" (ExcludeModerated) or "m" (ModeratedOnly).
 */
QByteArrayList namesTaken(const QByteArrayList &lines, Quorvane::GroupListFormat format);

/** The names of @p names, in order. */
QByteArrayList toList(const Quorvane::GroupNames &names);

/** A folder for files of the whole run, in memory when /dev/shm exists; removed at exit. */
QString scratchFolder();

/** A QCoreApplication for targets that need an event loop; made once, on the first call. */
void ensureApplication();

} // namespace QuorvaneFuzz
