#include "StagedFile.h"

#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/**
 * The worker's part: puts the data of @p fd on disk, then renames @p temporary over @p target unless
 * the file was abandoned meanwhile. Owns @p fd and, unless renamed, the temporary file. Returns an
 * error text, empty when renamed (or abandoned; nobody listens then).
 */
QString syncAndRename(int fd, const QString &temporary, const QString &target,
                      const std::shared_ptr<std::atomic_bool> &abandoned)
{
    const QByteArray from = QFile::encodeName(temporary);
    QString error;
    if (::fdatasync(fd) != 0)
        error = qt_error_string(errno);
    ::close(fd);
    if (error.isEmpty() && !abandoned->load()) {
        if (std::rename(from.constData(), QFile::encodeName(target).constData()) == 0)
            return {};
        error = qt_error_string(errno);
    }
    ::unlink(from.constData());
    return error;
}

} // namespace

StagedFile::StagedFile(const QString &targetPath, QObject *parent)
    : QObject(parent)
    , m_target(targetPath)
{
}

StagedFile::~StagedFile()
{
    abandon();
}

bool StagedFile::open()
{
    abandon();
    m_error.clear();
    // The random suffix has no dot, so a left-over temporary file never ends like a target name.
    auto file = std::make_unique<QTemporaryFile>(m_target + u".XXXXXX"_s);
    if (!file->open()) {
        m_error = file->errorString();
        return false;
    }
    m_file = std::move(file);
    return true;
}

void StagedFile::write(const QByteArray &bytes)
{
    if (!m_file || !m_error.isEmpty())
        return;
    if (m_file->write(bytes) != bytes.size())
        m_error = m_file->errorString();
}

void StagedFile::commit()
{
    if (!m_file)
        return;
    // The cheap part here: the last buffered bytes out, the usual permissions, a handle of our own
    // for the worker. The sync, which waits for the disk, and the rename after it go to the worker.
    std::unique_ptr<QTemporaryFile> file = std::move(m_file);
    if (m_error.isEmpty() && !file->flush())
        m_error = file->errorString();
    if (m_error.isEmpty() && !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther))
        m_error = file->errorString();
    const int fd = m_error.isEmpty() ? ::fcntl(file->handle(), F_DUPFD_CLOEXEC, 0) : -1;
    if (m_error.isEmpty() && fd < 0)
        m_error = qt_error_string(errno);
    if (!m_error.isEmpty()) {
        file.reset(); // removes the temporary file
        emit commitFailed(m_error);
        return;
    }
    const QString temporary = file->fileName();
    file->setAutoRemove(false); // from here on the worker removes it, or renames it
    file.reset();

    m_abandoned = std::make_shared<std::atomic_bool>(false);
    m_worker = new QFutureWatcher<QString>(this);
    connect(m_worker, &QFutureWatcherBase::finished, this, &StagedFile::onWorkerDone);
    m_worker->setFuture(QtConcurrent::run(syncAndRename, fd, temporary, m_target, m_abandoned));
}

void StagedFile::onWorkerDone()
{
    const QString error = m_worker->result();
    m_worker->deleteLater();
    m_worker = nullptr;
    m_abandoned.reset();
    if (error.isEmpty())
        emit committed();
    else
        emit commitFailed(error);
}

void StagedFile::abandon()
{
    m_file.reset(); // QTemporaryFile removes what it created
    if (m_worker) {
        m_abandoned->store(true);
        delete m_worker; // its answer is not wanted any more
        m_worker = nullptr;
        m_abandoned.reset();
    }
}

bool StagedFile::isActive() const
{
    return m_file || m_worker;
}

} // namespace Quorvane
