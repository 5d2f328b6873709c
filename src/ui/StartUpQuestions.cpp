/*
 * Runs the questions shown at start-up: a warning when the data folder is writable by others, then
 * one question per unfinished run found in the data folder. Each box is non-blocking and the next
 * step runs from its answer, so the questions come strictly one after another. Answering No
 * abandons a run and moves to the next. Answering Yes checks the journal's server against the
 * stored one and, if it matches, brings the run back and offers no further runs.
 */
#include "StartUpQuestions.h"

#include "MessageBoxes.h"
#include "PageNavigator.h"
#include "PostingController.h"
#include "ServerPageController.h"
#include "app/DataFolder.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/ResumedServer.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

StartUpQuestions::StartUpQuestions(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
}

void StartUpQuestions::askSoon()
{
    // A zero timer runs the questions once control is back in the event loop, not inside the
    // caller.
    QTimer::singleShot(0, this, [this] {
        if (m_parts.dataFolder.isWritableByOthers())
            warnAboutOpenDataFolder();
        else
            offerUnfinishedRuns();
    });
}

void StartUpQuestions::warnAboutOpenDataFolder()
{
    // The unfinished runs are offered only after this warning is closed.
    showInformation(&m_parts.window,
                    tr("The data folder %1 can be changed by other users of this computer: they could replace "
                       "your server list, group lists and report. Make it yours alone (chmod 700 on the "
                       "folder), or start the program with --data-dir and a folder of your own.")
                        .arg(m_parts.dataFolder.path()),
                    [this] { offerUnfinishedRuns(); });
}

void StartUpQuestions::offerUnfinishedRuns()
{
    QList<RunState> runs;
    for (const Result<RunState> &found : RunRecovery::unfinishedRuns(m_parts.dataFolder.path())) {
        // Each journal that cannot be read is reported and left out; the others are still offered.
        if (found)
            runs.append(*found);
        else
            showInformation(&m_parts.window, found.errorString());
    }
    offerRun(runs, 0);
}

void StartUpQuestions::offerRun(const QList<RunState> &runs, qsizetype index)
{
    // Past the last run the chain ends.
    if (index >= runs.size())
        return;
    const RunState state = runs.at(index);
    // runs and state are captured by copy, so the chain does not depend on the caller's list
    // outliving this call.
    showMessage(&m_parts.window, QMessageBox::Question, {}, RunRecovery::resumeQuestion(state),
                QMessageBox::Yes | QMessageBox::No, [this, runs, index, state](QMessageBox::StandardButton answer) {
                    if (answer != QMessageBox::Yes) {
                        m_parts.posting.abandon(state);
                        offerRun(runs, index + 1);
                        return;
                    }
                    // The journal only names the server: a run goes on with the stored server's
                    // port and security, and a journal that says otherwise is not resumed.
                    const QString &host = state.article.server.host;
                    const Result<void> sameServer = checkResumedServer(
                        state.article.server, m_parts.servers.names().contains(host), m_parts.logons.profile(host));
                    if (!sameServer) {
                        showInformation(&m_parts.window, sameServer.errorString(),
                                        [this, runs, index] { offerRun(runs, index + 1); });
                        return;
                    }
                    // The run's article and groups come back on their pages; the user connects
                    // (its server is chosen when the list has it) and presses Post.
                    if (!m_parts.posting.resume(state))
                        return;
                    const int server = m_parts.servers.names().indexOf(host);
                    // A host missing from the list leaves no server chosen.
                    if (server >= 0)
                        m_parts.serverPage.chooseServer(server);
                    m_parts.pages.showPage(1);
                });
}

} // namespace Quorvane
