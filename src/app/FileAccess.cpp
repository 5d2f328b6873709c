/*
 * Writes files through POSIX descriptors and reports each failure as a Problem of the form "PATH:
 * REASON". Every write goes through writeAllBytes(), which checks process-wide atomics that
 * InjectedWriteFailure sets. This lets tests make writes fail after a byte budget, as on a full
 * disk. makePrivateFolder(), isWritableByOthers() and syncFolder() cover the folders these files
 * live in.
 */
#include "FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// State shared by InjectedWriteFailure, which sets it, and writeAllBytes(), which reads it and
// uses up the budget.
std::atomic_bool g_failWrites{false};
std::atomic<qint64> g_bytesBeforeFailure{0};
std::atomic_int g_failureError{0};

/** How many of @p wanted bytes the injected failure still lets through; -1 when it lets none. */
qint64 allowedByInjection(qint64 wanted)
{
    if (!g_failWrites.load())
        return wanted;
    const qint64 left = g_bytesBeforeFailure.load();
    // Example: with 10 bytes left and 100 wanted, 10 go through; on the next call the budget is 0,
    // so -1 is returned and the injected error follows.
    return left > 0 ? std::min(left, wanted) : -1;
}

} // namespace

Problem fileProblem(const QString &path, const QString &reason)
{
    return Problem{u"%1: %2"_s.arg(QDir::toNativeSeparators(path), reason)};
}

Problem fileProblem(const QString &path, int error)
{
    return fileProblem(path, qt_error_string(error));
}

QString fileProblemReason(const Problem &problem, const QString &path)
{
    // A problem built with an empty reason is exactly "PATH: ", so stripping that prefix leaves
    // the reason alone.
    const QString prefix = fileProblem(path, QString()).message;
    return problem.message.startsWith(prefix) ? problem.message.mid(prefix.size()) : problem.message;
}

int writeAllBytes(int fd, QByteArrayView bytes)
{
    const char *p = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 chunk = allowedByInjection(left);
        // The injected failure returns its error number without calling write().
        if (chunk < 0)
            return g_failureError.load();
        const ssize_t n = ::write(fd, p, size_t(chunk));
        if (n < 0) {
            // A write interrupted by a signal has written nothing, so the same chunk is tried
            // again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A zero-byte write would otherwise repeat forever.
        if (n == 0)
            return EIO;
        if (g_failWrites.load())
            g_bytesBeforeFailure -= n;
        p += n;
        left -= n;
    }
    return 0;
}

Result<void> writeUnsyncedFile(const QString &path, QByteArrayView bytes)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fileProblem(path, errno);
    const int writeError = writeAllBytes(fd, bytes);
    // The close is checked even after a failed write, but the write error is the one reported.
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError != 0 || closeError != 0)
        return fileProblem(path, writeError != 0 ? writeError : closeError);
    return {};
}

Result<void> appendToFile(const QString &path, QByteArrayView bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from hanging on a FIFO; fstat() below then rejects it.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP means the path is a symbolic link.
        if (errno == ELOOP)
            return fileProblem(path, QCoreApplication::translate(
                                         "FileAccess", "it is a symbolic link; nothing was written through it"));
        return fileProblem(path, errno);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fileProblem(
            path, QCoreApplication::translate("FileAccess", "it is not a regular file; nothing was written to it"));
    }
    // Keeps only the owner bits; the result of fchmod() is ignored and the append goes ahead
    // either way.
    if ((st.st_mode & 077) != 0)
        (void)::fchmod(fd, st.st_mode & 0700); // a report from an older version: make it private
    const int writeError = writeAllBytes(fd, bytes);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError != 0 || closeError != 0)
        return fileProblem(path, writeError != 0 ? writeError : closeError);
    return {};
}

Result<void> makePrivateFolder(const QString &path)
{
    // An existing folder returns at once, so its mode is never changed.
    if (QFileInfo(path).isDir())
        return {};
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return fileProblem(parent, QCoreApplication::translate("FileAccess", "the folder cannot be created"));
    // EEXIST is tolerated when another process creates the folder first; the check below still
    // makes sure it is a folder.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return fileProblem(path, errno);
    if (!QFileInfo(path).isDir())
        return fileProblem(path, QCoreApplication::translate("FileAccess", "it is not a folder"));
    return {};
}

bool isWritableByOthers(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // A folder owned by someone else counts as writable by others, whatever its mode bits.
    if (st.st_uid != ::geteuid())
        return true;
    if (st.st_mode & S_IWOTH)
        return true;
    // Group write permission counts only when the group is not the user's effective group.
    return (st.st_mode & S_IWGRP) && st.st_gid != ::getegid();
}

InjectedWriteFailure::InjectedWriteFailure(int error, qint64 bytesAllowed)
{
    // The budget and error are stored before the flag. A writer that sees the flag set therefore
    // also sees the new values.
    g_failureError = error;
    g_bytesBeforeFailure = bytesAllowed;
    g_failWrites = true;
}

InjectedWriteFailure::~InjectedWriteFailure()
{
    // Only the flag is cleared; the leftover budget is overwritten by the next object.
    g_failWrites = false;
}

void syncFolder(const QString &folder)
{
    // A folder that cannot be opened is skipped without any report, and the fsync() result is not
    // checked.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace Quorvane
