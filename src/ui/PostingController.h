#pragma once

#include "platform/OpenAction.h"
#include "posting/PostInputs.h"
#include "posting/ReportFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace Quorvane {

class ConnectionController;
class GroupListModel;
class GroupsPage;
class MessagePage;
class PostPage;
class UserPage;
class GroupListQueue;
class PostingRun;
class PostingTimer;
class SessionArticleSender;

/**
 * @short The posting run on screen: the Post button, the progress label, the busy pointer, the
 * completion question and the report.
 *
 * Reads the sender from the user page, subject and body from the message page and the interval from
 * the post page. Post checks the inputs (a notice and the page "Post Message" when something is
 * missing), asks for the page "News Groups" and starts a PostingRun over the group list and the
 * connection's session; the run reads the slider at every step. The count label follows the run's progress,
 * the window shows the wait pointer while the run is busy, an end of the connection stops the run,
 * and the last verdict brings the question whether to open the report. Owns the run, its sender,
 * queue, timer and report file.
 */
class PostingController : public QObject
{
    Q_OBJECT

public:
    /** @p reportPath: the posting report ("log.txt" in the data folder). */
    /** The pages: where the inputs come from and where the progress shows. */
    struct Pages
    {
        UserPage &user;
        MessagePage &message;
        PostPage &post;
        GroupsPage &groups;
    };

    PostingController(Pages pages, ConnectionController &connection, GroupListModel *groups, const QString &reportPath,
                      QObject *parent = nullptr);
    ~PostingController() override;

    PostingRun *run() const { return m_run; }
    QString reportPath() const { return m_report.path(); }

    /** The Post button: checks the inputs, then starts the run (or runs one extra step). */
    void post();
    /** Hands the report file to the desktop's "open" action; the outcome is not looked at. */
    void openReport();

    /** Replaces the desktop's "open" action (tests). */
    void setOpener(OpenAction::Opener opener);
    /**
     * Paces runs with @p timer instead of the event loop's timer (tests); not owned. Takes effect
     * only while no run goes on; returns whether it did.
     */
    bool setPostingTimer(PostingTimer *timer);

signals:
    /** The run wants page @p index of the wizard shown. */
    void pageWanted(int index);
    /** A run started (true) or ended (false). */
    void runningChanged(bool running);

private:
    void buildRun(PostingTimer *timer);
    PostInputs inputs() const;
    void onBusyChanged(bool busy);
    void onCompleted();
    void onRecordWriteFailed(const QString &error);
    void onConnectionLost();

    QWidget *window() const;

    Pages m_pages;
    ConnectionController &m_connection;

    ReportFile m_report;
    OpenAction m_open;
    SessionArticleSender *m_sender;
    std::unique_ptr<GroupListQueue> m_queue;
    PostingTimer *m_ownTimer;
    PostingRun *m_run = nullptr;
    qsizetype m_groupsAtStart = 0; // the size of the list when the run started
    bool m_runActive = false;      // a run started and neither completed nor ended by the user
};

} // namespace Quorvane
