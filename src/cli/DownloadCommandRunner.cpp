/*
 * Runs the download command without a window. The constructor ties the connector's ready signal to
 * startList(), so nothing is asked of the server until the connection is made. setServer() must
 * come before start(), because startList() connects to the job that setServer() creates and then
 * starts it. Each outcome of the job writes its line and ends in finish(), which lets only the
 * first exit status through.
 */
#include "cli/DownloadCommandRunner.h"

#include "cli/ServerConnector.h"
#include "groups/GroupCacheReader.h"
#include "nntp/NntpSession.h"
#include "program/DownloadJob.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

DownloadCommandRunner::DownloadCommandRunner(NntpSession *session, ServerConnector *connector, Console &console,
                                             QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_connector(connector)
    , m_console(console)
{
    connect(m_connector, &ServerConnector::ready, this, &DownloadCommandRunner::startList);
    // A connection or logon failure is always shown, whatever the verbosity, and its status is
    // passed on as it is.
    connect(m_connector, &ServerConnector::failed, this, [this](const QString &message, int status) {
        m_console.notice(message);
        finish(status);
    });
}

Result<void> DownloadCommandRunner::setServer(const DataFolder &folder, const QString &server, bool descriptions)
{
    // m_download is set only here; startList() and the written handler rely on it.
    m_download = new DownloadJob(m_session, this);
    return m_download->setServer(folder, server, descriptions);
}

void DownloadCommandRunner::start(const ConnectionSettings &settings, GroupListFormat format)
{
    // The format is kept for the written handler, which reads the new cache back to count the
    // groups it takes.
    m_format = format;
    m_connector->open(settings);
}

void DownloadCommandRunner::startList()
{
    connect(m_download, &DownloadJob::progress, this,
            [this](qint64 lines) { m_console.progress(tr("Downloading: %1 groups").arg(lines)); });
    connect(m_download, &DownloadJob::written, this, [this](qint64 lines) {
        const QString cachePath = m_download->cachePath();
        QString text = u"Downloaded %1 groups into %2"_s.arg(lines).arg(cachePath);
        // If the cache cannot be read back in that format, the count is left out, but the download
        // still counts as written.
        if (m_format != GroupListFormat::None) {
            const Result<GroupNames> taken = GroupCacheReader::readAll(cachePath, m_format);
            if (taken)
                text += u"; %1 of them in the format %2"_s.arg(taken->count()).arg(storedFormatValue(m_format));
        }
        m_console.result(text);
        m_session->quit();
        finish(ExitAllPosted);
    });
    connect(m_download, &DownloadJob::refused, this, [this](const Reply &reply) {
        // A 480 means an account is missing, not that the list was refused, so it ends with the
        // connection-failure status instead of the refused one.
        if (reply.code == 480) {
            m_console.notice(tr("The server wants an account for its group list: %1 (store the account for this "
                                "server in the window: tick \"This server requires me to log on\", type it and "
                                "press Apply).")
                                 .arg(reply.text()));
            m_session->quit();
            finish(ExitConnectionFailed);
            return;
        }
        m_console.notice(tr("The server refused the group list: %1").arg(reply.text()));
        m_session->quit();
        finish(ExitSomeRefused);
    });
    // No quit here: the server has already closed the connection.
    connect(m_download, &DownloadJob::interrupted, this, [this] {
        m_console.notice(tr("The server closed the connection during the download; the earlier list was kept."));
        finish(ExitConnectionFailed);
    });
    connect(m_download, &DownloadJob::failed, this, [this](const QString &error) {
        m_console.notice(tr("The group list could not be written: %1").arg(error));
        m_session->quit();
        finish(ExitSomeRefused);
    });
    // A job that cannot start gives its own error text and ends as refused.
    if (Result<void> started = m_download->start(); !started) {
        m_console.notice(started.errorString());
        finish(ExitSomeRefused);
    }
}

void DownloadCommandRunner::finish(int exitStatus)
{
    // The connector and several job signals can each reach finish(); only the first call emits.
    if (m_done)
        return;
    m_done = true;
    m_console.endProgress();
    emit finished(exitStatus);
}

} // namespace Quorvane::Cli
