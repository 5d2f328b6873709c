#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "groups/GroupListFormat.h"
#include "nntp/ConnectionSettings.h"

#include <QObject>

namespace Quorvane {
class ListDownload;
class NntpSession;
} // namespace Quorvane

namespace Quorvane::Cli {

class ServerConnector;

/**
 * @short "quorvane download": the server's group list into its cache file, without a window.
 *
 * Connects, sends LIST into the same cache file the window writes (an earlier cache stays whole
 * until the new one is complete), says how many groups were written, and ends the conversation with
 * "quit". Progress goes to standard error. Emits finished() once with the exit status: 0 written, 1 refused or not
 * writable, 3 no connection, logon refused, or the connection lost during the list.
 */
class DownloadCommandRunner : public QObject
{
    Q_OBJECT

public:
    DownloadCommandRunner(NntpSession *session, ServerConnector *connector, Console &console,
                          QObject *parent = nullptr);

    /**
     * Downloads into @p cachePath; once written, says how many of the groups @p format takes
     * (the groups "quorvane post --groups NAME.dat" posts to with that format in force).
     */
    void start(const ConnectionSettings &settings, const QString &cachePath, GroupListFormat format);

signals:
    void finished(int exitStatus);

private:
    void startList();
    void finish(int exitStatus);

    NntpSession *m_session;
    ServerConnector *m_connector;
    Console &m_console;
    QString m_cachePath;
    GroupListFormat m_format = GroupListFormat::None;
    ListDownload *m_download = nullptr;
    bool m_done = false;
};

} // namespace Quorvane::Cli
