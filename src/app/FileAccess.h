#pragma once

#include "Result.h"

#include <QByteArrayView>
#include <QString>

namespace Quorvane {

/** "PATH: REASON", the form every file problem takes. */
Problem fileProblem(const QString &path, const QString &reason);
/** fileProblem() with the system's text for the error number @p error ("No space left on device"). */
Problem fileProblem(const QString &path, int error);

/** The reason part of a fileProblem() for @p path (the whole message when it is not one). */
QString fileProblemReason(const Problem &problem, const QString &path);

/**
 * Writes all of @p bytes to the open descriptor @p fd, going on after short writes and signals.
 * Returns 0, or the error number of the write that failed.
 */
int writeAllBytes(int fd, QByteArrayView bytes);

/**
 * Writes @p bytes as the file @p path (mode 0600, replacing what is there), checking every write and
 * the close, without syncing it to disk: for scratch files in a private temporary folder, which
 * need no atomic replacement and do not outlive the program.
 */
Result<void> writeUnsyncedFile(const QString &path, QByteArrayView bytes);

/**
 * Appends @p bytes to the file @p path in one write and closes it again, so each call leaves a
 * complete record on disk. The file is created with mode 0600 when missing, and an existing one
 * readable by others is made private. A symbolic link at @p path is refused (never followed), and
 * so is anything that is not a regular file (a FIFO would block the program).
 */
Result<void> appendToFile(const QString &path, QByteArrayView bytes);

/**
 * Creates the folder @p path with mode 0700 when it is missing (its missing parents with the usual
 * mode). An existing folder is left as it is.
 */
Result<void> makePrivateFolder(const QString &path);

/**
 * True when someone other than the user can create, replace or remove files in the folder @p path:
 * it is writable by all, writable by a group that is not the user's own, or owned by someone else.
 */
bool isWritableByOthers(const QString &path);

/** Syncs @p folder, so that a file just created or renamed in it is still there after a crash. */
void syncFolder(const QString &folder);

/**
 * @short A test seam: while an object of this class exists, writes through writeAllBytes() fail.
 *
 * The first @p bytesAllowed bytes are still written; every write after them fails with the error
 * number @p error (ENOSPC for a full disk). One at a time, process-wide.
 */
class InjectedWriteFailure
{
public:
    explicit InjectedWriteFailure(int error, qint64 bytesAllowed = 0);
    ~InjectedWriteFailure();

    InjectedWriteFailure(const InjectedWriteFailure &) = delete;
    InjectedWriteFailure &operator=(const InjectedWriteFailure &) = delete;
};

} // namespace Quorvane
