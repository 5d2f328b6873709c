#include "StartUpQuestions.h"

#include "MessageBoxes.h"
#include "PageNavigator.h"
#include "PostingController.h"
#include "ServerPageController.h"
#include "app/DataFolder.h"
#include "posting/JournalReader.h"
#include "posting/RunJournal.h"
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
    QTimer::singleShot(0, this, [this] {
        if (m_parts.dataFolder.isWritableByOthers())
            warnAboutOpenDataFolder();
        else
            offerUnfinishedRuns();
    });
}

void StartUpQuestions::warnAboutOpenDataFolder()
{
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
        if (found)
            runs.append(*found);
        else
            showInformation(&m_parts.window, found.errorString());
    }
    offerRun(runs, 0);
}

void StartUpQuestions::offerRun(const QList<RunState> &runs, qsizetype index)
{
    if (index >= runs.size())
        return;
    const RunState state = runs.at(index);
    showMessage(&m_parts.window, QMessageBox::Question, {}, RunRecovery::resumeQuestion(state),
                QMessageBox::Yes | QMessageBox::No, [this, runs, index, state](QMessageBox::StandardButton answer) {
                    // One program at a time resumes or gives up the folder's runs, this window or
                    // "quorvane resume": the lock is taken first and the journal read again under
                    // it (another process may have finished it meanwhile). A resumed run keeps it
                    // until it has completed.
                    Result<std::unique_ptr<ResumeLock>> lock = ResumeLock::take(m_parts.dataFolder.path());
                    if (!lock) {
                        showInformation(&m_parts.window,
                                        tr("The run is neither resumed nor given up here: %1").arg(lock.errorString()));
                        return;
                    }
                    const Result<RunState> now = JournalReader::read(state.path);
                    if (!now || !now->unfinished()) {
                        showInformation(&m_parts.window,
                                        tr("The run was finished or taken over elsewhere meanwhile: "
                                           "there is nothing left to resume."),
                                        [this, runs, index] { offerRun(runs, index + 1); });
                        return;
                    }
                    if (answer != QMessageBox::Yes) {
                        m_parts.posting.abandon(*now);
                        offerRun(runs, index + 1);
                        return;
                    }
                    // The journal only names the server: a run goes on with the stored server's
                    // port and security, and a journal that says otherwise is not resumed.
                    const QString &host = now->article.server.host;
                    const Result<void> sameServer = checkResumedServer(
                        now->article.server, m_parts.servers.names().contains(host), m_parts.logons.profile(host));
                    if (!sameServer) {
                        showInformation(&m_parts.window, sameServer.errorString(),
                                        [this, runs, index] { offerRun(runs, index + 1); });
                        return;
                    }
                    // The run's article and groups come back on their pages; the user connects
                    // (its server is chosen when the list has it) and presses Post.
                    if (!m_parts.posting.resume(*now, std::move(lock).value()))
                        return;
                    const int server = m_parts.servers.names().indexOf(host);
                    if (server >= 0)
                        m_parts.serverPage.chooseServer(server);
                    m_parts.pages.showPage(1);
                });
}

} // namespace Quorvane
