#pragma once

#include "app/DataFolder.h"
#include "platform/PasswordProtector.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;
class QTabWidget;
class QHeaderView;
class QListView;

namespace Quorvane {

class ConnectionController;
class DownloadController;
class FormatInForce;
class GroupListController;
class LogonStore;
class NntpSocket;
class PostingController;
class ServerPageController;
class SettingsStore;

/**
 * @short The main window: header band, the six wizard pages, the status area, the navigation
 * buttons and the menus.
 *
 * It runs the start-up sequence (settings defaults applied, server list read, every control in its
 * initial state) when constructed, and the shutdown sequence (group list column layout stored,
 * server list written) however it is closed. The behaviour behind the pages' buttons lives in the
 * controllers it wires up; it only places the controls and routes the commands.
 */
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    /**
     * @p passwords protects the stored logon passwords (without a key none can be stored);
     * @p socket carries the news server connection (a real TCP/TLS socket when none is given).
     */
    MainWindow(SettingsStore &store, const DataFolder &dataFolder, PasswordProtector passwords = {},
               NntpSocket *socket = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    SettingsStore &settings() const { return m_store; }
    const DataFolder &dataFolder() const { return m_dataFolder; }
    FormatInForce &formatInForce() const { return *m_format; }
    ConnectionController &connection() const { return *m_connection; }
    ServerPageController &serverPage() const { return *m_serverPage; }
    GroupListController &groups() const { return *m_groups; }
    DownloadController &download() const { return *m_download; }
    LogonStore &logons() const { return *m_logons; }
    PostingController &posting() const { return *m_posting; }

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
    void buildMenus();
    QWidget *buildHeaderBand();
    QWidget *buildBottomStrip();

    void startUp();
    void checkRegistry();
    void shutDown();
    void restoreColumnLayout();
    void storeColumnLayout();
    void loadServerList();
    void writeServerList();

    void onPageChanged(int index);
    void updateIntervalText(int seconds);
    void openManual();
    void openReport();
    void openPreferences();
    void openAbout();

    double twipsPerPixel() const;

    SettingsStore &m_store;
    DataFolder m_dataFolder;
    FormatInForce *m_format = nullptr;
    std::unique_ptr<LogonStore> m_logons;
    ConnectionController *m_connection = nullptr;
    ServerPageController *m_serverPage = nullptr;
    GroupListController *m_groups = nullptr;
    PostingController *m_posting = nullptr;
    DownloadController *m_download = nullptr;
    QTabWidget *m_tabs = nullptr;
    QListView *m_groupView = nullptr;
    QHeaderView *m_groupHeader = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_instruction = nullptr;
    bool m_shutDown = false;
};

} // namespace Quorvane
