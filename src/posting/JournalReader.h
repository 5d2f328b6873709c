#pragma once

#include "app/Result.h"
#include "posting/RunState.h"

#include <QByteArray>
#include <QString>

namespace Quorvane {

/**
 * @short Reads a run journal back into a RunState.
 *
 * Only whole lines count: a last line without its LF is a record the process was writing when it
 * ended, and is left out (the step it announced never began). A line that is not a record of the
 * format, a field with broken escapes or a Message-ID that is not well formed makes the journal
 * unreadable (a Problem naming the line), so nothing is ever guessed from a damaged file.
 *
 * A journal decides what is posted, so read() takes only one the user can trust: a regular file
 * (never through a symbolic link) owned by the user, writable by no one else, in a folder no one else
 * can write to. Any other is refused with a Problem that says why.
 */
class JournalReader
{
public:
    static Result<RunState> read(const QString &path);
    static Result<RunState> parse(const QByteArray &bytes);
    /** Why the open journal @p fd in @p folder is not to be trusted; empty when it is. */
    static QString trustProblem(int fd, const QString &folder);
};

} // namespace Quorvane
