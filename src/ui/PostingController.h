#pragma once

#include "platform/OpenAction.h"
#include "posting/PostInputs.h"
#include "posting/ReportFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

namespace Quorvane {

class ConnectionController;
class GroupListModel;
class GroupListQueue;
class PostingRun;
class PostingTimer;
class SessionArticleSender;

/**
 * @short The posting run on screen: the Post button, the progress label, the busy pointer, the
 * completion question and the report.
 *
 * Finds cmdpost, txtfrom, txtemail, txtsubject, txtbody, sliderpost, Label2 and tabwizard among the
 * window's children. Post checks the inputs (a notice and the page "Post Message" when something is
 * missing), shows the page "News Groups" and starts a PostingRun over the group list and the
 * connection's session; the run reads the slider at every step. Label2 follows the run's progress,
 * the window shows the wait pointer while the run is busy, an end of the connection stops the run,
 * and the last verdict brings the question whether to open the report. Owns the run, its sender,
 * queue, timer and report file.
 */
class PostingController : public QObject
{
    Q_OBJECT

public:
    /** @p reportPath: the posting report ("log.txt" in the data folder). */
    PostingController(QWidget *window, ConnectionController &connection, GroupListModel *groups,
                      const QString &reportPath, QObject *parent = nullptr);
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

private:
    void buildRun(PostingTimer *timer);
    PostInputs inputs() const;
    void onBusyChanged(bool busy);
    void onCompleted();
    void onRecordWriteFailed(const QString &error);

    QPointer<QWidget> m_window;
    ConnectionController &m_connection;
    QPushButton *m_post;
    QLineEdit *m_from;
    QLineEdit *m_email;
    QLineEdit *m_subject;
    QPlainTextEdit *m_body;
    QSlider *m_slider;
    QLabel *m_progress;
    QTabWidget *m_pages;

    ReportFile m_report;
    OpenAction m_open;
    SessionArticleSender *m_sender;
    std::unique_ptr<GroupListQueue> m_queue;
    PostingTimer *m_ownTimer;
    PostingRun *m_run = nullptr;
};

} // namespace Quorvane
