#pragma once

#include "app/DataFolder.h"
#include "platform/PasswordProtector.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QTabWidget;
class QTimer;

namespace Quorvane {

class PastRunsController;
class CancelLocks;
struct RunState;

class ConnectionController;
class ControlStateKeeper;
class DownloadController;
class FormatInForce;
class GroupListController;
class GroupsPage;
class LogonStore;
class MessagePage;
class NntpSession;
class NntpSocket;
class PasswordKeyGate;
class PostPage;
class PostingController;
class ProgramCore;
class ServerPage;
class ServerPageController;
class SettingsStore;
class StatusStrip;
class UserPage;

/**
 * @short The main window: header band, the six wizard pages, the status area, the navigation
 * buttons and the menus.
 *
 * The program's own start-up and shutdown (settings, server list, format in force) belong to the
 * ProgramCore it shows; the window puts the stored values into its pages when constructed and stores
 * its own layout (the group list's column) and what the user chose and typed (server, port, subject,
 * body: RememberedInputs) when closed, however it is closed, and the inputs also a moment after each
 * change, so a crash does not lose them; the next window shows them again. The behaviour behind
 * the pages' buttons lives in the controllers it wires up; it only places the controls and routes
 * the commands.
 */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /** How long after the last change the server, port, subject and body are stored. */
    static constexpr int StoreInputsDelayMs = 2000;

    /**
     * @p passwords protects the stored logon passwords (without a key none can be stored);
     * @p socket carries the news server connection (a real TCP/TLS socket when none is given).
     */
    MainWindow(ProgramCore &program, PasswordProtector passwords = {}, NntpSocket *socket = nullptr,
               QWidget *parent = nullptr);
    /** A window with a ProgramCore of its own on @p store and @p dataFolder, started up at once. */
    MainWindow(SettingsStore &store, const DataFolder &dataFolder, PasswordProtector passwords = {},
               NntpSocket *socket = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    ProgramCore &program() const { return m_program; }
    SettingsStore &settings() const;
    const DataFolder &dataFolder() const;
    FormatInForce &formatInForce() const;
    ConnectionController &connection() const { return *m_connection; }
    ServerPageController &serverPage() const { return *m_serverPage; }
    GroupListController &groups() const { return *m_groups; }
    DownloadController &download() const { return *m_download; }
    LogonStore &logons() const { return *m_logons; }
    PostingController &posting() const { return *m_posting; }
    ControlStateKeeper &controlStates() const { return *m_states; }

    /**
     * The password key is still being fetched: the actions that read or store a password wait for
     * setPasswordKey(), under the busy pointer and the words "Waiting for the keyring…".
     */
    void awaitPasswordKey();
    void setPasswordKey(PasswordProtector protector);

    /** Shows the page @p index (0..5); the header band and the focus follow. */
    void showPage(int index);
    int currentPage() const;

    /** The text of the instruction line for @p page, and its title; the page-change table. */
    static QString pageTitle(int page);
    static QString pageInstruction(int page);

signals:
    /** The shutdown sequence has run: the program may end. */
    void shutdownFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    /** Says that others can write the data folder, then goes on to offerUnfinishedRuns(). */
    void warnAboutOpenDataFolder();
    /** Asks, one after another, whether to resume each run its journal says did not finish. */
    void offerUnfinishedRuns();
    void offerRun(const QList<RunState> &runs, qsizetype index);
    void buildMenus();
    QWidget *buildHeaderBand();
    void wireControlStates();
    /** Puts the stored posting mode and question on the pages and keeps what the user changes. */
    void restorePostingOptions();

    void build(PasswordProtector passwords, NntpSocket *socket);
    void startUp();
    void shutDown();
    /** Puts back the server, port, subject and body the program had when it last ended. */
    void restoreInputs();
    void storeInputs();

    void onPageChanged(int index);
    void openManual();
    void openReport();
    void openPreferences();
    void openPastRuns();
    void openAbout();

    ProgramCore &m_program;
    std::unique_ptr<LogonStore> m_logons;
    std::unique_ptr<CancelLocks> m_cancelLocks;
    NntpSession *m_session = nullptr;
    ControlStateKeeper *m_states = nullptr;
    PasswordKeyGate *m_keyGate = nullptr;
    ConnectionController *m_connection = nullptr;
    ServerPageController *m_serverPage = nullptr;
    GroupListController *m_groups = nullptr;
    PostingController *m_posting = nullptr;
    PastRunsController *m_pastRuns = nullptr;
    DownloadController *m_download = nullptr;
    QTabWidget *m_tabs = nullptr;
    ServerPage *m_serverView = nullptr;
    GroupsPage *m_groupsPage = nullptr;
    UserPage *m_userPage = nullptr;
    MessagePage *m_messagePage = nullptr;
    PostPage *m_postPage = nullptr;
    StatusStrip *m_status = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_instruction = nullptr;
    /** The remembered server while it waits for the password key to be chosen again. */
    QString m_pendingServer;
    /** Stores the remembered inputs a moment after they change, so a crash loses at most that moment. */
    QTimer *m_storeInputs = nullptr;
    bool m_shutDown = false;
    bool m_closing = false; ///< Exit waits for the verdict of the article in flight
};

} // namespace Quorvane
