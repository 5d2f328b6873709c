#pragma once

#include "app/StagedFile.h"

#include <QByteArrayList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Quorvane {

class NntpSession;

/**
 * @short One download of a server's group list into its cache file.
 *
 * Sends LIST through the session and streams the group lines, each written by the cache's line rule
 * (appendCacheLine(): one line stays one line) and followed by CR LF, straight into a StagedFile; the file replaces an
 * earlier cache only when the whole reply has arrived, and the sync and rename that make it the cache run on a worker
 * thread. A refusal, a lost connection, a failed write or cancel() before the rename leaves an earlier cache untouched.
 * Owns the file while the download runs (until the rename); the session is used, not owned. Emits progress() as lines
 * arrive and exactly one of written(), refused(), interrupted() or failed() at the end.
 */
class ListDownload : public QObject
{
    Q_OBJECT

public:
    ListDownload(NntpSession *session, const QString &cachePath, QObject *parent = nullptr);
    ~ListDownload() override;

    /** Creates the file and sends LIST. Returns an error text (and sends nothing) when it cannot. */
    QString start();
    /** Drops what was received; the earlier cache stays. Nothing is emitted afterwards. */
    void cancel();

    /** True from start() until the end is reported, the rename of the finished file included. */
    bool isRunning() const;
    qint64 lineCount() const { return m_lines; }
    QString cachePath() const { return m_path; }

signals:
    /** Group lines received so far. */
    void progress(qint64 lines);
    /** The cache file now holds the @p lines group lines of the reply (it has been renamed). */
    void written(qint64 lines);
    /** LIST was answered with something else than the list (480 and the like); nothing written. */
    void refused(int code, const QString &serverLine);
    /** The connection ended before the list was complete; nothing written. */
    void interrupted();
    /** The file could not be written; the earlier cache stays. */
    void failed(const QString &error);

private:
    void onLines(const QByteArrayList &lines, qint64 total);
    void onFinished(qint64 total);
    void onRefused(int code, const QString &serverLine);
    void onSessionClosed();
    /** Stops listening to the session and frees the batch buffer. */
    void leaveSession();
    /** Ends the download without writing and disconnects from the session. */
    void drop();

    QPointer<NntpSession> m_session;
    QString m_path;
    StagedFile m_file;
    QByteArray m_chunk;
    qint64 m_lines = 0;
};

} // namespace Quorvane
