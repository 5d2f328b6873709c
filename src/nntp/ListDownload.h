#pragma once

#include "ListNameSet.h"
#include "Reply.h"
#include "app/Result.h"
#include "app/StagedFile.h"

#include <QByteArrayList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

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
 *
 * The file may grow to sizeLimit() bytes and no further (a server that never ends its list must
 * not fill the disk): past it the download fails and the connection is dropped, since NNTP has no
 * way to stop a LIST half-way.
 *
 * A list is stopped the same way, with a message, when it names a group twice (a server that sends
 * the same lines again and again) or passes lineLimit() groups (MaxListLines; no server has that
 * many).
 *
 * Given a descriptions file (setDescriptionsPath()), the same download then asks for LIST NEWSGROUPS
 * and streams its lines by the same rule into a second StagedFile, renamed over that file only when
 * the reply is complete. The descriptions never fail the download: a refusal (503 and the like), a
 * lost connection, a file that cannot be written or a reply past the size limit (both files count
 * against it; the connection is then dropped) or past MaxDescriptionsBytes of its own just leaves the
 * earlier descriptions file as it was. Each description is cut at MaxDescriptionBytes.
 * written() comes once the group cache is in place and the descriptions are done, either way.
 */
class ListDownload : public QObject
{
    Q_OBJECT

public:
    ListDownload(NntpSession *session, const QString &cachePath, QObject *parent = nullptr);
    ~ListDownload() override;

    /** The largest list written: 4 GiB, whatever the free space. */
    static constexpr qint64 MaxListBytes = qint64(4) << 30;
    /** The most groups a list may name: 4 million. */
    static constexpr qint64 MaxListLines = 4'000'000;
    /** The largest descriptions file written: 128 MiB (descriptions are cut at 512 bytes each). */
    static constexpr qint64 MaxDescriptionsBytes = qint64(128) << 20;
    /** Free space a download leaves on the cache's disk for everything else. */
    static constexpr qint64 FreeSpaceReserve = qint64(256) << 20;

    /**
     * The most a download into @p cachePath may write: MaxListBytes, or the free space of the file
     * system holding its folder less FreeSpaceReserve when that is smaller (never below 0).
     */
    static qint64 defaultSizeLimit(const QString &cachePath);

    /** Where start() also stores the group descriptions (LIST NEWSGROUPS); empty (the default): not asked for. */
    void setDescriptionsPath(const QString &path) { m_descriptionsPath = path; }
    /** Whether the last download wrote the descriptions file (known once written() has come). */
    bool descriptionsWritten() const { return m_descriptionsWritten; }
    qint64 descriptionLineCount() const { return m_descriptionLines; }

    /** Sets the limit of the next start() in bytes; without it, start() uses defaultSizeLimit(). */
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    qint64 sizeLimit() const { return m_sizeLimit; }
    /** Sets the most group lines the next start() takes (MaxListLines without it). */
    void setLineLimit(qint64 lines) { m_lineLimit = lines; }
    qint64 lineLimit() const { return m_lineLimit; }

    /** Creates the file and sends LIST; fails (and sends nothing) when it cannot. */
    Result<void> start();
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
    void refused(const Quorvane::Reply &reply);
    /** The connection ended before the list was complete; nothing written. */
    void interrupted();
    /**
     * The file could not be written, or the list outgrew the size limit (the connection is then
     * dropped as well); the earlier cache stays.
     */
    void failed(const QString &error);

private:
    /** What the download is waiting for. */
    enum class Phase { Idle, Groups, Descriptions, Renaming };

    void onLines(const QByteArrayList &lines, qint64 total);
    void onFinished(qint64 total);
    void onRefused(const Reply &reply);
    void onSessionClosed();
    /** Ends a download that outgrew its limit, and the connection carrying it. */
    void stopOversized();
    /** Ends the download and the connection carrying it with @p error; the earlier cache stays. */
    void stopList(const QString &error);
    /** Appends the group lines of @p lines to m_chunk; false (and the download stopped) on a repeat or too many. */
    bool takeGroupLines(const QByteArrayList &lines);
    /** Stops listening to the session and frees the batch buffer. */
    void leaveSession();
    /** Ends the download without writing and disconnects from the session. */
    void drop();
    /** Asks for the descriptions once the group list is complete; false when they are not to come. */
    bool startDescriptions();
    /** The descriptions are over (written or not); the download ends once the cache is in place too. */
    void endDescriptions(bool written);
    void finishWhenDone();
    /** Drops the descriptions' temporary file (if any) and lets its object go. */
    void discardDescriptionsFile();
    /** The file the current reply goes to. */
    StagedFile &currentFile();

    QPointer<NntpSession> m_session;
    QString m_path;
    StagedFile m_file;
    QString m_descriptionsPath;
    StagedFile *m_descriptionsFile = nullptr; ///< a child while the descriptions come
    Phase m_phase = Phase::Idle;
    bool m_groupsWritten = false;
    bool m_descriptionsOver = false;
    bool m_descriptionsWritten = false;
    qint64 m_descriptionLines = 0;
    QByteArray m_chunk;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;      ///< written to the file so far
    qint64 m_sizeLimit = -1; ///< -1: the default, taken at start()
    qint64 m_lineLimit = MaxListLines;
    qint64 m_descriptionBytes = 0;
    ListNameSet m_names;                      ///< the groups of the list so far
    std::vector<QByteArrayView> m_batchNames; ///< the names of the lines being taken
};

} // namespace Quorvane
