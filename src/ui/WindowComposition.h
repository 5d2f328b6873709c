#pragma once

#include "platform/PasswordProtector.h"

#include <QObject>

#include <memory>

class QWidget;

namespace Quorvane {

class CancelLocks;
class ConnectionController;
class ControlStateKeeper;
class DownloadController;
class GroupListController;
class GroupsPage;
class LogonStore;
class MessagePage;
class NntpSession;
class NntpSocket;
class PastRunsController;
class PasswordKeyGate;
class PostPage;
class PostingController;
class ProgramCore;
class ServerPage;
class SavedPostingController;
class ServerPageController;
class StatusStrip;
class UserPage;

/**
 * @short The parts behind the window's pages, made and joined in one place: the logons and the
 * password key gate, the session, the controllers of the server page, the connection, the group
 * list, the download and the posting run, and the keeper of the controls' states.
 *
 * Made in two steps around the window's start-up (the stored values go on the pages in between):
 * the constructor makes what the start-up needs (the group list and the server page), assemble()
 * the session and everything that works over it. Deleting it ends the controllers and the session
 * before the pages they use.
 */
class WindowComposition : public QObject
{
    Q_OBJECT

public:
    /** The window's pages and status strip; used, not owned. */
    struct Pages
    {
        ServerPage &server;
        GroupsPage &groups;
        UserPage &user;
        MessagePage &message;
        PostPage &post;
        StatusStrip &status;
    };

    WindowComposition(ProgramCore &program, Pages pages, PasswordProtector passwords, QWidget &window);
    ~WindowComposition() override;

    /** Makes the session over @p socket (taken over; null: a real one) and the controllers that use it. */
    void assemble(NntpSocket *socket);

    LogonStore &logons() const { return *m_logons; }
    PasswordKeyGate &keyGate() const { return *m_keyGate; }
    ControlStateKeeper &controlStates() const { return *m_states; }
    ServerPageController &serverPage() const { return *m_serverPage; }
    GroupListController &groups() const { return *m_groups; }
    ConnectionController &connection() const { return *m_connection; }
    PostingController &posting() const { return *m_posting; }
    DownloadController &download() const { return *m_download; }
    CancelLocks &cancelLocks() const { return *m_cancelLocks; }
    SavedPostingController &savedPostings() const { return *m_savedPostings; }

    /** The password key has come: it opens the stored passwords and the Cancel-Lock secret. */
    void setPasswordKey(PasswordProtector protector);
    /** Opens "Past Runs…", made at its first use over the window's connection. */
    void openPastRuns();

signals:
    /** The posting run wants the page @p index shown. */
    void pageWanted(int index);

private:
    /** Puts the stored posting mode and question on the pages and keeps what the user changes. */
    void restorePostingOptions();
    void wireControlStates();

    ProgramCore &m_program;
    Pages m_pages;
    QWidget &m_window;
    std::unique_ptr<CancelLocks> m_cancelLocks;
    std::unique_ptr<LogonStore> m_logons;
    ControlStateKeeper *m_states;
    PasswordKeyGate *m_keyGate;
    GroupListController *m_groups;
    ServerPageController *m_serverPage;
    NntpSession *m_session = nullptr;
    ConnectionController *m_connection = nullptr;
    SavedPostingController *m_savedPostings = nullptr;
    PostingController *m_posting = nullptr;
    DownloadController *m_download = nullptr;
    PastRunsController *m_pastRuns = nullptr;
};

} // namespace Quorvane
