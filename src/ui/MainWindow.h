#pragma once

#include "InputMemory.h"
#include "app/DataFolder.h"
#include "platform/PasswordProtector.h"

#include <QMainWindow>

class QTabWidget;

namespace Quorvane {

class ConnectionController;
class ControlStateKeeper;
class DownloadController;
class FormatInForce;
class GroupListController;
class GroupsPage;
class LogonStore;
class MessagePage;
class NntpSocket;
class PageNavigator;
class PostPage;
class PostingController;
class SavedPostingController;
class ProgramCore;
class ServerPage;
class ServerPageController;
class SettingsStore;
class StatusStrip;
class UserPage;
class WindowChrome;
class WindowComposition;

/**
 * @short The main window: header band, the six wizard pages, the status area, the navigation
 * buttons and the menus.
 *
 * The program's own start-up and shutdown (settings, server list, format in force) belong to the
 * ProgramCore it shows; the window puts the stored values into its pages when constructed and stores
 * its own layout (the group list's column) and what the user chose and typed (server, port, subject,
 * body: InputMemory) when closed, however it is closed, and the inputs also a moment after each
 * change, so a crash does not lose them; the next window shows them again. The parts behind the
 * pages are made and joined by its WindowComposition, the frame by its WindowChrome, the moves
 * between pages by its PageNavigator and the questions after the start by StartUpQuestions; it
 * places the pages and runs the start and the end.
 */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /** How long after the last change the server, port, subject and body are stored. */
    static constexpr int StoreInputsDelayMs = InputMemory::StoreInputsDelayMs;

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
    ConnectionController &connection() const;
    ServerPageController &serverPage() const;
    GroupListController &groups() const;
    DownloadController &download() const;
    LogonStore &logons() const;
    PostingController &posting() const;
    SavedPostingController &savedPostings() const;
    ControlStateKeeper &controlStates() const;

    /**
     * The password key is still being fetched: the actions that read or store a password wait for
     * setPasswordKey(), under the busy pointer and the words "Waiting for the keyring…".
     */
    void awaitPasswordKey();
    void setPasswordKey(PasswordProtector protector);

    /**
     * Closes the window without the question a posting run brings (a termination signal): the run
     * stops as at an Exit the user confirmed.
     */
    void closeWithoutAsking();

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
    void build(PasswordProtector passwords, NntpSocket *socket);
    void startUp();
    void shutDown();

    ProgramCore &m_program;
    WindowComposition *m_parts = nullptr;
    WindowChrome *m_chrome = nullptr;
    PageNavigator *m_pages = nullptr;
    InputMemory *m_inputs = nullptr;
    QTabWidget *m_tabs = nullptr;
    ServerPage *m_serverView = nullptr;
    GroupsPage *m_groupsPage = nullptr;
    UserPage *m_userPage = nullptr;
    MessagePage *m_messagePage = nullptr;
    PostPage *m_postPage = nullptr;
    StatusStrip *m_status = nullptr;
    bool m_shutDown = false;
    bool m_closing = false;       ///< Exit waits for the verdict of the article in flight
    bool m_exitAsked = false;     ///< the question before an Exit during a run is open
    bool m_exitConfirmed = false; ///< Exit during a run was confirmed (or asked for by a signal)
};

} // namespace Quorvane
