#pragma once

#include "AtomicFile.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

template <typename T> class QFutureWatcher;

namespace Quorvane {

/**
 * @short A file written beside its target under a temporary name that replaces the target only
 * once it is complete and on disk, with the slow part on a worker thread.
 *
 * open() creates "TARGET.XXXXXX" (unique, mode 0600) in the target's folder through AtomicFile;
 * write() appends to it. commit() hands the file to a worker thread for the checks, the sync and the
 * rename over the target, so the caller's event loop runs on meanwhile; the outcome comes back as
 * committed() or commitFailed() in the caller's thread. abandon() (and the destructor) removes the
 * temporary file, also when the worker has it: the worker then skips the rename. A rename already
 * done stays done: the target is then the complete new file. The target is never touched before the
 * rename, so an earlier file stays whole whatever happens; a file left by a crash keeps its random
 * suffix and never carries the target's name.
 */
class StagedFile : public QObject
{
    Q_OBJECT

public:
    explicit StagedFile(const QString &targetPath, QObject *parent = nullptr);
    ~StagedFile() override;

    /** Creates the temporary file. */
    Result<void> open();
    /** Appends @p bytes; a failed write is remembered and makes commit() fail. */
    void write(const QByteArray &bytes);
    /**
     * Starts the checks, sync and rename on a worker; emits exactly one signal, later. When a write
     * has failed already, commitFailed() comes at once.
     */
    void commit();
    /** Drops the temporary file; nothing is emitted afterwards. */
    void abandon();

    /** True from open() until the outcome of commit() is known or the file is abandoned. */
    bool isActive() const;
    bool isWriting() const { return m_file != nullptr; }
    QString targetPath() const { return m_target; }

signals:
    /** The target now holds everything written. */
    void committed();
    /** The file could not be written, synced or renamed; the target is as it was. @p reason names no file. */
    void commitFailed(const QString &reason);

private:
    void onWorkerDone();

    QString m_target;
    std::unique_ptr<AtomicFile> m_file;
    std::optional<Problem> m_writeProblem;
    /** Set while the worker has the file; deleting it forgets the worker's answer. */
    QFutureWatcher<Result<void>> *m_worker = nullptr;
    /** Shared with the worker: set when the file is abandoned while the worker has it. */
    std::shared_ptr<std::atomic_bool> m_abandoned;
};

} // namespace Quorvane
