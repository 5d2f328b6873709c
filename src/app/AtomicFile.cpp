/*
 * Writes a file in full through a temporary sibling that replaces the target only once every byte
 * is synced. open() refuses a symbolic-link target, then exclusively creates the target's name
 * plus a dot and six random characters, retrying on name collisions; write() appends and counts
 * bytes; commit() checks the size against that count, syncs, closes and renames. Failures other
 * than an abandoned commit go through fail(), which removes the temporary file and keeps the first
 * Problem for later calls; open() clears it. writeWholeFile chains open, write and commit.
 */
#include "AtomicFile.h"

#include "FileAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

bool isSymbolicLink(const QByteArray &name)
{
    struct stat st;
    return ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

/** A random suffix of six letters and digits; no dot, so it never ends like a target's name. */
QByteArray randomSuffix()
{
    // sizeof chars - 1 leaves out the terminating NUL, so the pick is among 62 characters.
    static constexpr char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, '0');
    for (char &c : suffix)
        c = chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))];
    return suffix;
}

} // namespace

AtomicFile::AtomicFile(const QString &targetPath, Links links)
    : m_target(targetPath)
    , m_links(links)
{
    // The link is resolved once here so open() sees the real file; a dangling link resolves to
    // empty, m_target stays the link, and open() then refuses it.
    if (links == Links::WriteTarget && QFileInfo(targetPath).isSymLink()) {
        const QString resolved = QFileInfo(targetPath).canonicalFilePath();
        if (!resolved.isEmpty())
            m_target = resolved;
    }
}

AtomicFile::~AtomicFile()
{
    abandon();
}

QString AtomicFile::temporaryPath() const
{
    return QFile::decodeName(m_temporary);
}

Result<void> AtomicFile::fail(const Problem &problem)
{
    abandon();
    m_problem = problem;
    return problem;
}

Result<void> AtomicFile::open()
{
    // Reopening drops any earlier temporary file and stored problem, so the object can be reused
    // after a failure.
    abandon();
    m_problem.reset();
    m_written = 0;
    const QByteArray target = QFile::encodeName(m_target);
    if (isSymbolicLink(target))
        return fail(fileProblem(
            m_target, QCoreApplication::translate("AtomicFile", "it is a symbolic link; it was not replaced")));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = target + '.' + randomSuffix();
        // O_EXCL with O_NOFOLLOW makes creation fail instead of opening an existing file or
        // following a link at that name; EEXIST only means another suffix is tried.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            (void)::fchmod(fd, 0600); // whatever the umask says
            return {};
        }
        if (errno != EEXIST)
            return fail(fileProblem(m_target, errno));
    }
    // After 100 collisions in a row the reported reason is EEXIST.
    return fail(fileProblem(m_target, EEXIST));
}

Result<void> AtomicFile::write(QByteArrayView bytes)
{
    if (m_problem)
        return *m_problem;
    if (m_fd < 0)
        return fail(
            fileProblem(m_target, QCoreApplication::translate("AtomicFile", "the file is not open for writing")));
    if (const int error = writeAllBytes(m_fd, bytes); error != 0)
        return fail(fileProblem(m_target, error));
    m_written += bytes.size();
    return {};
}

Result<void> AtomicFile::commit(const std::atomic_bool *abandoned)
{
    if (m_problem)
        return *m_problem;
    if (m_fd < 0)
        return fail(
            fileProblem(m_target, QCoreApplication::translate("AtomicFile", "the file is not open for writing")));
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return fail(fileProblem(m_target, errno));
    // Writing 4096 bytes but finding 4000 on disk gives "only 4000 of 4096 bytes reached the
    // disk".
    if (st.st_size != m_written) {
        return fail(
            fileProblem(m_target, QCoreApplication::translate("AtomicFile", "only %1 of %2 bytes reached the disk")
                                      .arg(qint64(st.st_size))
                                      .arg(m_written)));
    }
    if (::fdatasync(m_fd) != 0)
        return fail(fileProblem(m_target, errno));
    // m_fd is cleared before close, so after a failed close, abandon() in fail() does not close it
    // again.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return fail(fileProblem(m_target, errno));
    // Checked only after the sync and close have run; the empty Problem is returned without
    // fail(), so m_problem stays unset.
    if (abandoned && abandoned->load()) {
        abandon();
        return Problem{};
    }
    if (std::rename(m_temporary.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(fileProblem(m_target, errno));
    // With the name cleared, the destructor's abandon() has nothing left to unlink.
    m_temporary.clear();
    return {};
}

void AtomicFile::abandon()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, QByteArray()).constData());
}

Result<void> writeWholeFile(const QString &path, QByteArrayView bytes, AtomicFile::Links links)
{
    AtomicFile file(path, links);
    if (auto opened = file.open(); !opened)
        return opened;
    if (auto written = file.write(bytes); !written)
        return written;
    return file.commit();
}

} // namespace Quorvane
