#pragma once

#include "posting/PostInputs.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace Quorvane {

class ArticleSender;
class GroupQueue;
class PostingTimer;
class ReportFile;

/**
 * @short One posting run: the same article to every group of the queue, one group per interval.
 *
 * start() runs a step at once, then one step per timer interval (the interval source is read at
 * every step). A step posts the article to the queue's first group and removes that group. The
 * next article waits for the verdict on the previous one: a tick that comes while a verdict is
 * pending runs its step as soon as that verdict arrives. Every verdict is recorded in the report
 * under the group of the article it answers ("240" a success, any other reply a failure carrying
 * the server's text); a group whose name cannot be posted gets a failure record with the reason.
 *
 * Emits progressText() for the count label, busyChanged() for the busy pointer, completed() once
 * when the last verdict is in and the queue is empty, stopped() when the run ends otherwise (stop(),
 * the sender's failure, or a step that finds the queue emptied by the user), and
 * recordWriteFailed() for the first report record of a run that could not be written.
 * Does not own the sender, queue, timer or report.
 */
class PostingRun : public QObject
{
    Q_OBJECT

public:
    PostingRun(ArticleSender *sender, GroupQueue *queue, PostingTimer *timer, ReportFile *report,
               QObject *parent = nullptr);

    /** Where each step reads the sender, subject and body (read when the article is composed). */
    void setInputsSource(std::function<PostInputs()> source);
    /** Where each step reads the interval in seconds (read at every step). */
    void setIntervalSource(std::function<int()> source);

    bool isRunning() const { return m_running; }
    bool isAwaitingVerdict() const { return m_awaiting; }
    /** The group of the article sent last; emptied when a run completes. */
    QString currentGroup() const { return m_currentGroup; }

public slots:
    /** Starts a run, or runs one extra step of a running one (after the pending verdict). */
    void start();
    /**
     * Ends the run: no further article; the groups not posted stay in the queue; no completion.
     * An article still waiting for its verdict gets a failure record.
     */
    void stop();

signals:
    void progressText(const QString &text);
    void busyChanged(bool busy);
    void recordWriteFailed(const QString &error);
    void completed();
    void stopped();

private:
    void onTimeout();
    void onVerdict(int code, const QByteArray &replyLine);
    void onSenderFailed(const QString &reason);

    void runStep();
    void record(bool success, const QString &group, const QByteArray &text);
    void checkComplete();
    void end();
    void setBusy(bool busy);
    int intervalMs() const;

    ArticleSender *m_sender;
    GroupQueue *m_queue;
    PostingTimer *m_timer;
    ReportFile *m_report;
    std::function<PostInputs()> m_inputs;
    std::function<int()> m_intervalSeconds;

    bool m_running = false;
    bool m_awaiting = false;
    bool m_stepDue = false;
    bool m_busy = false;
    bool m_writeFailureShown = false;
    QString m_currentGroup;
};

} // namespace Quorvane
