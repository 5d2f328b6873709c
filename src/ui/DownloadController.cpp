#include "DownloadController.h"

#include "ConnectionController.h"
#include "DownloadNotice.h"
#include "GroupListController.h"
#include "GroupsPage.h"
#include "MessageBoxes.h"
#include "app/DataFolder.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupListHistory.h"
#include "nntp/NntpSession.h"
#include "program/DownloadJob.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

DownloadController::DownloadController(GroupsPage &page, ConnectionController &connection, GroupListController &groups,
                                       const FormatInForce &format, const DataFolder &dataFolder,
                                       const Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_connection(connection)
    , m_groups(groups)
    , m_format(format)
    , m_dataFolder(dataFolder)
    , m_preferences(preferences)
{
    connect(&m_page, &GroupsPage::downloadRequested, this, &DownloadController::getNewsgroupListing);
    connect(&m_connection, &ConnectionController::connectionReset, this, &DownloadController::onConnectionReset);
    connect(&m_groups, &GroupListController::noticeCanClose, this, &DownloadController::closeNotice);
    connect(&m_groups, &GroupListController::cacheLoaded, this, &DownloadController::closeNotice);
    if (NntpSession *session = m_connection.session()) {
        connect(session, &NntpSession::quitAnswered, this,
                [this](const Reply &reply) { onQuitAnswered(reply.text()); });
    }
}

QWidget *DownloadController::dialogParent() const
{
    return m_page.window();
}

void DownloadController::getNewsgroupListing()
{
    if (m_download)
        return;
    // The cache belongs to the server the connection was made to, whatever the server box shows.
    const QString server = m_connection.connectedServer();
    auto *download = new DownloadJob(m_connection.session(), this);
    const DownloadJob::Options options = DownloadJob::options(m_preferences);
    if (const Result<void> named = download->setServer(m_dataFolder, server, options.descriptions); !named) {
        delete download;
        showInformation(dialogParent(), named.problem().message);
        emit downloadFinished(0);
        return;
    }
    m_groups.clearList();
    m_awaitingQuitAnswer = false;

    // A large earlier list kept for Undo is packed first: the list coming in (and the names of the
    // download) are never held together with the earlier list whole.
    const GroupListHistory &history = m_groups.history();
    if (history.isPacking()) {
        m_download = download;
        emit runningChanged(true);
        openNotice(server);
        followDownload();
        m_waitingStart = connect(&history, &GroupListHistory::packingDone, this, [this] {
            disconnect(std::exchange(m_waitingStart, {}));
            if (const Result<void> started = m_download->start(); !started) {
                closeNotice();
                finish(0);
                showInformation(dialogParent(), started.errorString());
            }
        });
        return;
    }
    if (const Result<void> started = download->start(); !started) {
        delete download;
        showInformation(dialogParent(), started.errorString());
        emit downloadFinished(0);
        return;
    }
    m_download = download;
    emit runningChanged(true);
    openNotice(server);
    followDownload();
}

void DownloadController::followDownload()
{
    DownloadJob *download = m_download;
    connect(download, &DownloadJob::progress, this, [this](qint64 lines) {
        if (m_notice)
            m_notice->setCount(lines);
    });
    connect(download, &DownloadJob::written, this, &DownloadController::onWritten);
    connect(download, &DownloadJob::refused, this, &DownloadController::onRefused);
    connect(download, &DownloadJob::interrupted, this, [this] {
        closeNotice();
        finish(0);
        m_groups.restoreEarlierList();
        showInformation(dialogParent(),
                        tr("The server closed the connection during the download; the earlier list was kept."));
    });
    connect(download, &DownloadJob::failed, this, [this](const QString &error) {
        closeNotice();
        finish(0);
        showInformation(dialogParent(), error);
        sendQuit();
    });
}

void DownloadController::openNotice(const QString &serverName)
{
    auto *notice = new DownloadNotice(serverName, dialogParent());
    // Window-modal: the main window takes no input, while the notice's own Cancel works and the
    // event loop (and with it the download) runs on; nothing waits in a nested loop.
    notice->setWindowModality(Qt::WindowModal);
    connect(notice, &DownloadNotice::cancelRequested, this, [this] {
        resetConnection();
        closeNotice();
    });
    m_notice = notice;
    notice->show();
}

void DownloadController::closeNotice()
{
    // Hidden, not closed: a close would ask the notice to cancel. Hiding ends its modality at once.
    if (m_notice) {
        m_notice->hide();
        m_notice->deleteLater();
    }
    m_notice = nullptr;
}

void DownloadController::onWritten()
{
    const QString path = m_download->cachePath();
    const QString descriptions = m_download->descriptionsPath();
    if (m_notice)
        m_notice->setCount(m_download->lineCount());
    finish(1);
    // The loader closes the notice once it has gone far enough (or at its end); with no format in
    // force no list is loaded and the notice stays until the server's close resets the connection.
    const GroupListFormat format = m_format.format();
    if (format != GroupListFormat::None)
        m_groups.loadCache(path, format, descriptions);
    // The list is in: the connection ends as the download's work is done, and Post may make it again.
    m_connection.endAsDone();
}

void DownloadController::onRefused(const Reply &reply)
{
    closeNotice();
    finish(0);
    if (reply.code == 480) {
        // The server wants a logon first: end the conversation and show what it answers to "quit".
        m_awaitingQuitAnswer = true;
        m_listRefusal = reply.text();
        sendQuit();
        return;
    }
    showInformation(dialogParent(), reply.text(), [this] { resetConnection(); });
}

void DownloadController::onQuitAnswered(const QString &serverLine)
{
    if (!m_awaitingQuitAnswer)
        return;
    m_awaitingQuitAnswer = false;
    QMessageBox *box = openMessage(dialogParent(), QMessageBox::NoIcon, QString(), serverLine);
    if (!m_listRefusal.isEmpty()) {
        box->setInformativeText(tr("The server answered the request for its group list with:\n%1\n\n"
                                   "This server needs an account: tick 'This server requires me to log on' on the "
                                   "News Server page, type the account name and password, press Apply and connect "
                                   "again.")
                                    .arg(m_listRefusal));
        m_listRefusal.clear();
    }
    connect(box, &QMessageBox::finished, this, &DownloadController::resetConnection);
}

void DownloadController::onConnectionReset()
{
    m_awaitingQuitAnswer = false;
    m_listRefusal.clear();
    closeNotice();
    if (m_download) {
        m_download->cancel();
        finish(0);
    }
}

void DownloadController::finish(int result)
{
    if (!m_download)
        return;
    disconnect(std::exchange(m_waitingStart, {})); // a start still waiting never comes
    DownloadJob *download = m_download;
    m_download = nullptr;
    download->cancel(); // a no-op once it has ended; it must never write after this
    download->deleteLater();
    emit runningChanged(false);
    emit downloadFinished(result);
}

void DownloadController::sendQuit()
{
    NntpSession *session = m_connection.session();
    if (!session || !session->quit())
        resetConnection();
}

void DownloadController::resetConnection()
{
    m_connection.resetConnection();
}

} // namespace Quorvane
