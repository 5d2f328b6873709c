#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <optional>

namespace Quorvane {

/**
 * @short Writes a file whole: the target is replaced only by a complete file that is on disk.
 *
 * open() creates "TARGET.XXXXXX" (random suffix, mode 0600, never through a link) in the target's
 * folder; write() appends to it, checking every write. commit() checks that the file holds every
 * byte written, syncs it, closes it (checked too) and renames it over the target. After a crash the
 * target is the earlier file or the new one, each whole. Anything that fails leaves the target as it was, removes the
 * temporary file and gives a Problem naming the target and the reason ("No space left on device"). A target that is a
 * symbolic link is refused unless the links rule says to write the file the link points to.
 *
 * Unlike QSaveFile, nothing is buffered: a write that the disk refuses fails at once, and commit()
 * never reports success for a file that lost its last bytes. The object may be handed to another
 * thread between the writes and commit() (the slow sync then runs there).
 */
class AtomicFile
{
public:
    /** What to do when the target is a symbolic link. */
    enum class Links {
        Refuse,      ///< refuse to write (server list, caches: files of the data folder)
        WriteTarget, ///< write the file the link points to, as an editor would (settings, saved lists)
    };

    explicit AtomicFile(const QString &targetPath, Links links = Links::Refuse);
    ~AtomicFile();

    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    Result<void> open();
    /** Appends @p bytes; after a failure every later call gives the first problem again. */
    Result<void> write(QByteArrayView bytes);
    /**
     * Puts the file in place of the target. When @p abandoned (optional) is set by the time the
     * file is synced, the rename is skipped and the temporary file removed.
     */
    Result<void> commit(const std::atomic_bool *abandoned = nullptr);
    /** Removes the temporary file; the target stays as it was. */
    void abandon();

    bool isOpen() const { return m_fd >= 0; }
    /** The file that is replaced (the link's target under Links::WriteTarget). */
    QString targetPath() const { return m_target; }
    QString temporaryPath() const;
    qint64 bytesWritten() const { return m_written; }

private:
    Result<void> fail(const Problem &problem);

    QString m_target;
    Links m_links;
    QByteArray m_temporary; // encoded name of the temporary file, empty when there is none
    int m_fd = -1;
    qint64 m_written = 0;
    std::optional<Problem> m_problem;
};

/** Writes @p bytes as the whole content of @p path through AtomicFile. */
Result<void> writeWholeFile(const QString &path, QByteArrayView bytes,
                            AtomicFile::Links links = AtomicFile::Links::Refuse);

} // namespace Quorvane
