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
 */
class JournalReader
{
public:
    static Result<RunState> read(const QString &path);
    static Result<RunState> parse(const QByteArray &bytes);
};

} // namespace Quorvane
