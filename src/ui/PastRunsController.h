#pragma once

#include "posting/RunArticle.h"
#include "posting/TakeBackPlan.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Quorvane {

class CancelLocks;
class NntpSession;
class PastRunsDialog;
class PostingJob;
class RunCheck;
class SessionArticleSender;

/**
 * @short What "Past Runs…" does to a run from the window: Withdraw and Check over the window's
 * connection, and Correct, which hands the run's correction to the pages (correctionChosen()).
 *
 * Both go over the connection the window has made (the News Server page), so the account, the
 * security and the trusted certificate are the ones the user chose. Withdraw needs that connection
 * to stand to the run's own server; it warns first when the run carries no Cancel-Lock, asks
 * "Withdraw the article from N groups?", and runs the withdrawal as a journaled run of its own at
 * the run's interval (an interrupted one is resumed, never begun again). Check asks the server the
 * window is connected to (the run's, or another for a propagation check) for each article and
 * shows present, gone or the server's answer. While either goes on, busyChanged(true): the window
 * refuses Post, and the dialog disables its actions; the posting run's busy state is handed in
 * with setPostingBusy() so that nothing starts beside it either.
 */
class PastRunsController : public QObject
{
    Q_OBJECT

public:
    PastRunsController(NntpSession *session, CancelLocks &locks, const QString &dataFolder, const QString &reportPath,
                       QWidget *window, QObject *parent = nullptr);
    ~PastRunsController() override;

    /** Opens "Past Runs…" (one at a time). */
    PastRunsDialog *open();
    bool isBusy() const;

public slots:
    void setPostingBusy(bool busy);
    void withdraw(const QString &id);
    void check(const QString &id);
    /**
     * Correct…: refused while anything runs; otherwise the correction of run @p id (or the rest of
     * an interrupted one) is prepared and handed on with correctionChosen(), and the dialog closes.
     */
    void correct(const QString &id);
    /** The user ended the connection: a withdrawal under way stops (Withdraw again finishes it). */
    void connectionReset();

signals:
    void busyChanged(bool busy);
    /** The user chose to correct a run: @p start is its correction as it would begin now. */
    void correctionChosen(const Quorvane::TakeBackStart &start);

private:
    /** Why the window's connection cannot carry a withdrawal of a run to @p server; empty when it can. */
    QString connectionProblem(const RunServer *server) const;
    /** The withdrawal of run @p id as it would start now; nothing (and the reason told) when it cannot. */
    std::optional<TakeBackStart> preparedWithdrawal(const QString &id);
    void startWithdrawal(const QString &id);
    void setStatus(const QString &text);
    void updateBusy();
    void tell(const QString &text);

    NntpSession *m_session;
    CancelLocks &m_locks;
    QString m_dataFolder;
    QString m_reportPath;
    QWidget *m_window;
    QPointer<PastRunsDialog> m_dialog;
    PostingJob *m_job = nullptr;
    SessionArticleSender *m_checkSender = nullptr;
    RunCheck *m_check = nullptr;
    QString m_checkedRun;
    bool m_postingBusy = false;
    bool m_busy = false;
};

} // namespace Quorvane
