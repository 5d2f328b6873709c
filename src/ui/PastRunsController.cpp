/*
 * Carries out Withdraw and Check for the Past Runs dialog over the window's own NNTP session. A
 * withdrawal is prepared from the journal, confirmed with a question, prepared again once
 * answered, and run as a PostingJob. A check runs a RunCheck over a SessionArticleSender, and its
 * summary is noted in the run history. m_busy covers the controller's own work, m_postingBusy the
 * posting run handed in; either one blocks new actions and disables the dialog's buttons. Status
 * lines go to the dialog while it is open.
 */
#include "PastRunsController.h"

#include "MessageBoxes.h"
#include "PastRunsDialog.h"
#include "nntp/NntpSession.h"
#include "posting/CancelLocks.h"
#include "posting/Crosspost.h"
#include "posting/RunCheck.h"
#include "posting/RunHistory.h"
#include "posting/SessionArticleSender.h"
#include "posting/TakeBackPlan.h"
#include "program/PostingJob.h"
#include "program/TakeBackSetup.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

PastRunsController::PastRunsController(NntpSession *session, CancelLocks &locks, const QString &dataFolder,
                                       const QString &reportPath, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_locks(locks)
    , m_dataFolder(dataFolder)
    , m_reportPath(reportPath)
    , m_window(window)
{
}

PastRunsController::~PastRunsController() = default;

// m_dialog is a QPointer, so once WA_DeleteOnClose has deleted a closed dialog it reads null, and
// the next call builds a fresh dialog and connects it again.
PastRunsDialog *PastRunsController::open()
{
    if (!m_dialog) {
        m_dialog = new PastRunsDialog(m_dataFolder, m_window);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialog, &PastRunsDialog::withdrawRequested, this, &PastRunsController::withdraw);
        connect(m_dialog, &PastRunsDialog::checkRequested, this, &PastRunsController::check);
        connect(m_dialog, &PastRunsDialog::correctRequested, this, [this](const QString &) {
            tell(tr("Correcting a run is done from the command line for now: quorvane supersede RUN --body FILE."));
        });
    }
    // A freshly built dialog starts with its buttons enabled, so the current busy state is handed
    // to it each time it is opened.
    m_dialog->setBusy(m_busy || m_postingBusy);
    m_dialog->open();
    return m_dialog;
}

bool PastRunsController::isBusy() const
{
    return m_busy;
}

void PastRunsController::setPostingBusy(bool busy)
{
    m_postingBusy = busy;
    if (m_dialog)
        m_dialog->setBusy(m_busy || m_postingBusy);
}

QString PastRunsController::connectionProblem(const RunServer *server) const
{
    // Only a session in the Ready state can carry cancels or checks; a null session counts as no
    // connection.
    if (!m_session || m_session->state() != NntpSession::State::Ready)
        return tr("There is no connection: connect to the server on the News Server page first.");
    const ConnectionSettings &settings = m_session->settings();
    // A null server accepts any host, as Check does; otherwise host and port must both match the
    // run's server.
    if (server && (settings.host != server->host || settings.port != server->port))
        return tr("The run went to %1 (port %2), but the window is connected to %3 (port %4): connect to %1 on the "
                  "News Server page first.")
            .arg(server->host, QString::number(server->port), settings.host, QString::number(settings.port));
    return {};
}

std::optional<TakeBackStart> PastRunsController::preparedWithdrawal(const QString &id)
{
    Result<TakeBackStart> start = TakeBackPlan::prepare(m_dataFolder, id, TakeBack::Kind::Withdraw);
    if (!start) {
        tell(start.errorString());
        return std::nullopt;
    }
    if (const QString problem = connectionProblem(&start->original.server); !problem.isEmpty()) {
        tell(problem);
        return std::nullopt;
    }
    return std::move(*start);
}

void PastRunsController::withdraw(const QString &id)
{
    if (m_busy || m_postingBusy)
        return; // the dialog disables the button; a click queued before that changes nothing
    const std::optional<TakeBackStart> start = preparedWithdrawal(id);
    if (!start)
        return;
    QString question = TakeBackPlan::withdrawQuestion(start->takeBack);
    // For a resumed withdrawal the count is the articles left plus the batches whose outcome is
    // unknown: 3 left and 2 unknown asks about 5.
    if (start->resumed)
        question = tr("A withdrawal of this run was interrupted. Finish it (%1 article(s) left)?")
                       .arg(start->left.size() + start->resumed->unknownBatches().size());
    else if (!start->original.cancelLock)
        question = TakeBackPlan::noLockWarning() + u"\n\n"_s + question;
    showMessage(m_window, QMessageBox::Question, {}, question, QMessageBox::Yes | QMessageBox::No,
                [this, id](QMessageBox::StandardButton answer) {
                    if (answer == QMessageBox::Yes)
                        startWithdrawal(id);
                });
}

void PastRunsController::startWithdrawal(const QString &id)
{
    // Asked again now: the answer may come after something else began.
    if (m_busy || m_postingBusy)
        return;
    const std::optional<TakeBackStart> start = preparedWithdrawal(id);
    if (!start)
        return;
    // A failing secret does not stop the withdrawal: the job gets an empty key and the status says
    // the cancels carry no Cancel-Key.
    const Result<QByteArray> secret = m_locks.secret();
    // This is only reached when nothing is busy, so the job deleted here has already finished.
    delete m_job;
    m_job = new PostingJob(m_session, TakeBackSetup::queue(*start), m_reportPath, this);
    m_job->setJournalFolder(m_dataFolder);
    // The lambdas keep their own copies of the inputs and the interval, so they stay usable after
    // start goes out of scope.
    const RunArticle original = start->original;
    m_job->setInputsSource([original] { return original.inputs; });
    m_job->setIntervalSource([seconds = original.intervalSeconds] { return seconds; });
    TakeBackSetup::configure(*m_job, *start, original.inputs, {}, secret.value_or(QByteArray()), false);
    connect(m_job, &PostingJob::verdict, this,
            [this](const QStringList &groups, VerdictKind kind, int, const QByteArray &replyLine) {
                // VerdictKind picks the wording: Posted gives "cancel sent", Failed gives "cancel
                // refused", and any other kind gives "cancel without an answer".
                const QString what = kind == VerdictKind::Posted   ? tr("cancel sent")
                                     : kind == VerdictKind::Failed ? tr("cancel refused")
                                                                   : tr("cancel without an answer");
                setStatus(u"%1: %2 %3"_s.arg(what, batchName(groups), QString::fromUtf8(replyLine)));
            });
    connect(m_job, &PostingJob::finished, this, [this, id](PostingJob::Outcome outcome) {
        // Busy is cleared before the summary, so the dialog's buttons come back as the outcome is
        // shown.
        m_busy = false;
        updateBusy();
        const QString summary =
            tr("Withdrawal of %1: %2 cancel(s) sent, %3 refused.")
                .arg(id, QString::number(m_job->postedGroups()), QString::number(m_job->failedGroups()));
        if (outcome == PostingJob::Outcome::Completed)
            setStatus(summary + tr(" A server's 240 is no proof: Check tells whether the articles are gone."));
        else
            setStatus(summary + tr(" It did not finish; Withdraw again finishes it."));
        if (m_dialog)
            m_dialog->reload();
    });
    m_busy = true;
    updateBusy();
    // This is set after updateBusy() and before start(), so it shows until the first verdict
    // replaces it.
    if (!secret)
        setStatus(secret.errorString() + tr(" The cancels carry no Cancel-Key."));
    m_job->start();
}

void PastRunsController::check(const QString &id)
{
    if (m_busy || m_postingBusy)
        return;
    // Check needs only the run's record, not a prepared withdrawal, because it sends no articles.
    const Result<PastRun> run = RunHistory(m_dataFolder).run(id);
    if (!run) {
        tell(run.errorString());
        return;
    }
    // On the server the window is connected to: the run's own, or another to see how far it spread.
    if (const QString problem = connectionProblem(nullptr); !problem.isEmpty()) {
        tell(problem);
        return;
    }
    // The sender and the check are made once and reused; the finished handler reads m_checkedRun,
    // which is set before each start.
    if (!m_checkSender) {
        m_checkSender = new SessionArticleSender(m_session, this);
        m_check = new RunCheck(m_checkSender, this);
        connect(m_check, &RunCheck::checked, this, [this](const CheckOutcome &outcome) { setStatus(outcome.text()); });
        connect(m_check, &RunCheck::finished, this, [this] {
            const QString host = m_session->settings().host;
            const QString summary = m_check->summary();
            (void)RunHistory(m_dataFolder).addNote(m_checkedRun, u"checked on %1: %2"_s.arg(host, summary));
            QStringList lines{tr("Checked on %1: %2.").arg(host, summary)};
            for (const CheckOutcome &outcome : m_check->outcomes())
                lines.append(outcome.text());
            m_busy = false;
            updateBusy();
            setStatus(lines.join(u'\n'));
            if (m_dialog)
                m_dialog->reload();
        });
    }
    m_checkedRun = run->id;
    m_busy = true;
    updateBusy();
    m_check->start(run->postedArticles());
}

void PastRunsController::connectionReset()
{
    // A job that is reconnecting is left alone; only a running job with no reconnection under way
    // is stopped.
    if (m_job && m_job->isRunning() && !m_job->isReconnecting())
        m_job->stop();
}

void PastRunsController::setStatus(const QString &text)
{
    if (m_dialog)
        m_dialog->setStatus(text);
}

void PastRunsController::updateBusy()
{
    if (m_dialog)
        m_dialog->setBusy(m_busy || m_postingBusy);
    // busyChanged carries only the controller's own work, not the posting run's, which the window
    // already knows.
    emit busyChanged(m_busy);
}

void PastRunsController::tell(const QString &text)
{
    // Messages go over the dialog while it is open, otherwise over the window.
    showMessage(m_dialog ? static_cast<QWidget *>(m_dialog) : m_window, QMessageBox::Information, {}, text);
}

} // namespace Quorvane
