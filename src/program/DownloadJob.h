#pragma once

#include "app/Result.h"
#include "nntp/Reply.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Quorvane {

class DataFolder;
class ListDownload;
class NntpSession;
class Preferences;

/**
 * @short One download of a server's group list, as the Download button and "quorvane download"
 * both run it.
 *
 * setServer() names the files of the server in the data folder: the group cache NAME.dat and,
 * when descriptions are wanted, NAME.dsc (a name that cannot be used is a Problem, before any
 * connection). start() sends LIST (and LIST NEWSGROUPS for the descriptions) over the session; an
 * earlier cache stays whole until the new one is complete. The signals are ListDownload's.
 */
class DownloadJob : public QObject
{
    Q_OBJECT

public:
    /** What a download asks of the server. */
    struct Options
    {
        bool compress = true;     ///< COMPRESS DEFLATE when the server offers it
        bool descriptions = true; ///< the group descriptions too
    };

    /** The preferences' choices, with the command line's @p compress and @p descriptions over them. */
    static Options options(const Preferences &preferences, std::optional<bool> compress = {},
                           std::optional<bool> descriptions = {});

    explicit DownloadJob(NntpSession *session, QObject *parent = nullptr);
    ~DownloadJob() override;

    /** Names the files of @p server in @p folder; the descriptions file only when @p descriptions. */
    Result<void> setServer(const DataFolder &folder, const QString &server, bool descriptions);
    /** Starts the download over the session (which must be ready). */
    Result<void> start();
    /** Ends a download under way: nothing more is written, the earlier cache stays. */
    void cancel();

    bool isRunning() const;
    QString cachePath() const { return m_cachePath; }
    /** The descriptions file; empty when descriptions are not wanted. */
    QString descriptionsPath() const { return m_descriptionsPath; }
    /** The groups received so far. */
    qint64 lineCount() const;

signals:
    void progress(qint64 lines);
    void written(qint64 lines);
    void refused(const Quorvane::Reply &reply);
    void interrupted();
    void failed(const QString &error);

private:
    NntpSession *m_session;
    ListDownload *m_download = nullptr;
    QString m_cachePath;
    QString m_descriptionsPath;
};

} // namespace Quorvane
