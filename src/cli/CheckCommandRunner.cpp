/*
 * Checks a run's earlier articles on one server. start() stores the run id, host and articles and
 * asks the connector to open the connection. When the connector reports ready, RunCheck goes
 * through the articles over a SessionArticleSender on the same session and prints each outcome as
 * a result line. When the check finishes, onChecked writes a summary to the console and the run
 * history, and finish() emits finished() with an exit status chosen from the counts; m_done keeps
 * that emission to one.
 */
#include "cli/CheckCommandRunner.h"

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ServerConnector.h"
#include "nntp/NntpSession.h"
#include "posting/RunCheck.h"
#include "posting/RunHistory.h"
#include "posting/SessionArticleSender.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Cli {

CheckCommandRunner::CheckCommandRunner(NntpSession *session, ServerConnector *connector, Console &console,
                                       const DataFolder &dataFolder, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_connector(connector)
    , m_console(console)
    , m_dataFolder(dataFolder)
    , m_sender(new SessionArticleSender(session, this))
    , m_check(new RunCheck(m_sender, this))
{
    connect(m_connector, &ServerConnector::failed, this, [this](const QString &message, int status) {
        m_console.notice(message);
        // While a check runs, the failure only prints its message; the status is then set by
        // onChecked once RunCheck emits finished.
        if (!m_check->isRunning())
            finish(status);
    });
    connect(m_connector, &ServerConnector::ready, this, [this] { m_check->start(m_articles); });
    connect(m_check, &RunCheck::checked, this,
            [this](const CheckOutcome &outcome) { m_console.result(outcome.text()); });
    connect(m_check, &RunCheck::finished, this, &CheckCommandRunner::onChecked);
}

void CheckCommandRunner::start(const ConnectionSettings &settings, const QString &runId,
                               const QList<EarlierArticle> &articles)
{
    m_runId = runId;
    m_host = settings.host;
    m_articles = articles;
    m_connector->open(settings);
}

void CheckCommandRunner::onChecked()
{
    using State = CheckOutcome::State;
    const QString summary = m_check->summary();
    m_console.notice(tr("Checked on %1: %2.").arg(m_host, summary));
    // The history keeps what was found; a note that cannot be written changes no answer.
    (void)RunHistory(m_dataFolder.path()).addNote(m_runId, u"checked on %1: %2"_s.arg(m_host, summary));
    // Any article left without an answer gives the connection-failure status, and in that case the
    // session is not told to quit.
    if (m_check->count(State::NoAnswer) > 0) {
        finish(ExitConnectionFailed);
        return;
    }
    m_session->quit();
    // For example, 5 articles with 5 present give ExitAllPosted, while 4 present and 1 gone give
    // ExitSomeRefused.
    finish(m_check->count(State::Present) == m_articles.size() ? ExitAllPosted : ExitSomeRefused);
}

void CheckCommandRunner::finish(int exitStatus)
{
    if (m_done)
        return;
    m_done = true;
    emit finished(exitStatus);
}

} // namespace Quorvane::Cli
