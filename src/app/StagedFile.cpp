/*
 * Writes a file beside its target through AtomicFile and runs the finishing commit on a
 * QtConcurrent worker, reporting back through a QFutureWatcher in the owner's thread. Call open()
 * first, then write(), then commit(). A failed write is held and becomes commitFailed() when
 * commit() is called. During the commit, the worker's lambda co-owns the AtomicFile, and a shared
 * atomic flag lets abandon() tell the worker to skip the rename.
 */
#include "StagedFile.h"

#include "FileAccess.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

StagedFile::StagedFile(const QString &targetPath, QObject *parent)
    : QObject(parent)
    , m_target(targetPath)
{
}

StagedFile::~StagedFile()
{
    abandon();
}

Result<void> StagedFile::open()
{
    // Drops any earlier file or running commit first, so a new open() starts clean and no signal
    // from the earlier round can arrive.
    abandon();
    m_writeProblem.reset();
    auto file = std::make_unique<AtomicFile>(m_target);
    if (auto opened = file->open(); !opened)
        return opened;
    m_file = std::move(file);
    return {};
}

void StagedFile::write(const QByteArray &bytes)
{
    if (!m_file || m_writeProblem)
        return;
    if (auto written = m_file->write(bytes); !written)
        m_writeProblem = written.problem();
}

void StagedFile::commit()
{
    if (!m_file)
        return;
    // Held as a shared_ptr so the lambda can copy it. This keeps the file alive on the worker even
    // after abandon() deletes the watcher.
    std::shared_ptr<AtomicFile> file(m_file.release());
    if (m_writeProblem) {
        file.reset(); // removes the temporary file
        emit commitFailed(fileProblemReason(*m_writeProblem, m_target));
        return;
    }
    m_abandoned = std::make_shared<std::atomic_bool>(false);
    m_worker = new QFutureWatcher<Result<void>>(this);
    connect(m_worker, &QFutureWatcherBase::finished, this, &StagedFile::onWorkerDone);
    // The worker owns the file from here on: it renames it, or removes it when abandoned.
    m_worker->setFuture(
        QtConcurrent::run([file, abandoned = m_abandoned]() -> Result<void> { return file->commit(abandoned.get()); }));
}

void StagedFile::onWorkerDone()
{
    const Result<void> outcome = m_worker->result();
    m_worker->deleteLater();
    m_worker = nullptr;
    m_abandoned.reset();
    if (outcome)
        emit committed();
    else
        emit commitFailed(fileProblemReason(outcome.problem(), m_target));
}

void StagedFile::abandon()
{
    m_file.reset(); // AtomicFile removes what it created
    if (m_worker) {
        m_abandoned->store(true);
        // Deleting the watcher means its finished signal never reaches onWorkerDone(), so the
        // worker's result is dropped and nothing is emitted.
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
