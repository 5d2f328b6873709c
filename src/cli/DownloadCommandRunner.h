#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "groups/GroupListFormat.h"
#include "nntp/ConnectionSettings.h"

#include <QObject>

namespace Quorvane {
class DataFolder;
class DownloadJob;
class NntpSession;
} // namespace Quorvane

namespace Quorvane::Cli {

class ServerConnector;

/**
 * @short "quorvane download": the server's group list into its cache file, without a window.
 *
 * Connects, runs the same DownloadJob as the window's Download button into the same cache file
 * (an earlier cache stays whole until the new one is complete) and, when wanted, the same
 * descriptions file, says how many groups were written, and ends the conversation with
 * "quit". Progress goes to standard error. Emits finished() once with the exit status: 0 written, 1 refused or not
 * writable, 3 no connection, logon refused, or the connection lost during the list.
 */
class DownloadCommandRunner : public QObject
{
    Q_OBJECT

public:
    DownloadCommandRunner(NntpSession *session, ServerConnector *connector, Console &console,
                          QObject *parent = nullptr);

    /** Names the files of @p server in @p folder (see DownloadJob::setServer()); before start(). */
    Result<void> setServer(const DataFolder &folder, const QString &server, bool descriptions);
    /**
     * Connects and downloads; once written, says how many of the groups @p format takes (the
     * groups "quorvane post --groups NAME.dat" posts to with that format in force).
     */
    void start(const ConnectionSettings &settings, GroupListFormat format);

signals:
    void finished(int exitStatus);

private:
    void startList();
    void finish(int exitStatus);

    NntpSession *m_session;
    ServerConnector *m_connector;
    Console &m_console;
    GroupListFormat m_format = GroupListFormat::None;
    QString m_server;
    DownloadJob *m_download = nullptr;
    bool m_done = false;
};

} // namespace Quorvane::Cli
