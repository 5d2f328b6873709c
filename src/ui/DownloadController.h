#pragma once

#include "DownloadNotice.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace Quorvane {

class ConnectionController;
class DataFolder;
class GroupsPage;
class FormatInForce;
class GroupListController;
class DownloadJob;
class Preferences;
struct Reply;

/**
 * @short "Download News Groups": the server's group list into its cache file and onto the screen.
 *
 * On the page's downloadRequested() it empties the group list, shows the download notice window-modal
 * over the main window (so the window takes no input while Cancel still works) and runs a
 * ListDownload into "NAME.dat" in the data folder, NAME being the server of the connection. A
 * complete list is loaded by the format in force, then "quit" is sent; the server's close resets
 * the connection. A 480 answer to LIST closes the notice, sends "quit" and shows the server's answer
 * to it, with the 480 line and what to do; any other refusal is shown and the connection reset. A
 * download the server cuts off puts the earlier list back on screen and says so. While a large earlier list
 * is being packed for Undo the notice shows and LIST waits for the packing to end. Cancel resets the connection. Owns
 * the notice and the running download; emits downloadFinished() with 1 when the cache file was written and 0 otherwise.
 *
 * While the preferences want group descriptions ("Download group descriptions") the
 * download (a DownloadJob, as "quorvane download" runs it) also fetches them into "NAME.dsc" beside the cache, and the
 * list is loaded with whatever that file holds; a server without descriptions just gives a list without them.
 */
class DownloadController : public QObject
{
    Q_OBJECT

public:
    /** The page's window is the notice's parent; everything given is used, not owned. */
    DownloadController(GroupsPage &page, ConnectionController &connection, GroupListController &groups,
                       const FormatInForce &format, const DataFolder &dataFolder, const Preferences &preferences,
                       QObject *parent = nullptr);

    /** What the button does: empties the list and starts the download (or says why it cannot). */
    void getNewsgroupListing();
    bool isRunning() const { return m_download != nullptr; }
    /** The notice while it is open, otherwise null. */
    DownloadNotice *notice() const { return m_notice; }

signals:
    /** The download ended: 1 when the cache file was written, 0 when not. */
    void downloadFinished(int result);
    /** A download started (true) or ended (false). */
    void runningChanged(bool running);

private:
    void openNotice(const QString &serverName);
    /** Follows the signals of m_download (started or still to start). */
    void followDownload();
    void closeNotice();
    void onWritten();
    void onRefused(const Reply &reply);
    void onQuitAnswered(const QString &serverLine);
    void onConnectionReset();
    /** Forgets the download (it has ended or is dropped) and reports @p result. */
    void finish(int result);
    void sendQuit();
    void resetConnection();

    QWidget *dialogParent() const;

    GroupsPage &m_page;
    ConnectionController &m_connection;
    GroupListController &m_groups;
    const FormatInForce &m_format;
    const DataFolder &m_dataFolder;
    QPointer<DownloadNotice> m_notice;
    const Preferences &m_preferences;
    DownloadJob *m_download = nullptr;
    QMetaObject::Connection m_waitingStart; ///< a download waiting for the earlier list to be packed
    bool m_awaitingQuitAnswer = false;
    QString m_listRefusal; // the server's 480 line, said with the answer to "quit"
};

} // namespace Quorvane
