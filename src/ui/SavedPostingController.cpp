/*
 * Saves the pages under a name, reopens them, and links each named posting to its last run so that
 * a later run of it can supersede that run's articles. prepareRun() notes which saved posting a
 * run belongs to and sets the job up, plainly or as a replacement. The run's first verdict
 * supplies the run id from its journal path. When the run ends, the id is written to the saved
 * posting if any group was posted, and both notes are cleared after every run and again by
 * prepareRun().
 */
#include "ui/SavedPostingController.h"

#include "groups/GroupListModel.h"
#include "nntp/NntpSession.h"
#include "posting/ArticleComposer.h"
#include "posting/Crosspost.h"
#include "posting/RunHistory.h"
#include "posting/TakeBackPlan.h"
#include "program/PostingJob.h"
#include "program/TakeBackSetup.h"
#include "ui/ConnectionController.h"
#include "ui/MessageBoxes.h"
#include "ui/MessagePage.h"
#include "ui/PostPage.h"
#include "ui/PostingController.h"
#include "ui/ServerPageController.h"
#include "ui/UserPage.h"

#include <QInputDialog>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

SavedPostingController::SavedPostingController(Parts parts, const QString &dataFolder, QWidget &window, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
    , m_postings(dataFolder)
    , m_window(window)
    , m_dataFolder(dataFolder)
{
    PostingJob &job = m_parts.posting.job();
    // Only the first verdict sets the id; later verdicts of the same run leave it as it is.
    connect(&job, &PostingJob::verdict, this, [this, &job] {
        if (m_runId.isEmpty())
            m_runId = RunHistory::idOfJournal(job.run()->journalPath());
    });
    connect(&m_parts.posting, &PostingController::runningChanged, this, [this, &job](bool running) {
        if (running)
            return;
        // A run that posted to no group, one not started from a saved posting, or one whose id
        // never came leaves the saved posting's last run unchanged.
        if (!m_recordIn.isEmpty() && !m_runId.isEmpty() && job.postedGroups() > 0) {
            if (const Result<void> recorded = m_postings.setLastRun(m_recordIn, m_runId); !recorded)
                say(recorded.errorString());
        }
        m_recordIn.clear();
        m_runId.clear();
    });
}

void SavedPostingController::setSecretSource(std::function<Result<QByteArray>()> secret,
                                             std::function<bool()> lockWanted)
{
    m_secret = std::move(secret);
    m_lockWanted = std::move(lockWanted);
}

Result<void> SavedPostingController::prepareRun(PostingJob &job, const RunState *resumed)
{
    m_recordIn.clear();
    m_runId.clear();
    // Gives an empty secret when no source is set or the source fails.
    const auto secret = [this] { return m_secret ? m_secret().value_or(QByteArray()) : QByteArray(); };
    // A resumed replacement is set up again from its own journal, not from the pages, and is
    // recorded in no saved posting.
    if (resumed && resumed->article.takeBack.kind == TakeBack::Kind::Replace) {
        TakeBackSetup::configureReplacement(job, resumed->article.takeBack, resumed->article.inputs,
                                            resumed->article.followupTo, secret(), resumed->article.cancelLock);
        return {};
    }
    job.run()->setTakeBack(TakeBack(), {}); // a plain run, whatever the last one was
    // Resumed plain runs, and pages not saved under a name, run plainly and record nothing.
    if (resumed || m_name.isEmpty())
        return {};
    m_recordIn = m_name;
    const Result<SavedPosting> saved = m_postings.read(m_name);
    // From here the run is recorded under the saved name even when it replaces nothing: the
    // replace choice is off, the file cannot be read, or no run of it is known yet.
    if (!m_parts.post.replacePrevious() || !saved || saved->lastRun.isEmpty())
        return {};
    const SavedPosting now = current();
    // A groups-per-article value of 0 (one article per group) is passed as 1.
    const QList<QStringList> batches = crosspostBatches(now.groups, std::max(1, now.groupsPerArticle));
    const Result<std::optional<TakeBack>> found =
        TakeBackPlan::prepareReplacement(m_dataFolder, saved->lastRun, batches);
    if (!found) {
        // The run does not start, so nothing is recorded for it.
        m_recordIn.clear();
        return found.problem();
    }
    if (!*found)
        return {}; // that run is no longer in the history: nothing to replace
    // When the Followup-To field is not a valid group list, the comma-split list from current() is
    // used instead.
    const Result<QStringList> followupTo = ArticleComposer::groupList(m_parts.message.followupTo());
    TakeBackSetup::configureReplacement(job, **found, now.inputs, followupTo.value_or(now.followupTo), secret(),
                                        m_lockWanted && m_lockWanted());
    return {};
}

SavedPosting SavedPostingController::current() const
{
    SavedPosting posting;
    posting.server = m_parts.servers.chosenServer();
    for (qsizetype row = 1; row <= m_parts.groups->count(); ++row)
        posting.groups.append(m_parts.groups->text(row));
    posting.groupsPerArticle =
        m_parts.post.postingMode() == PostingMode::Crosspost ? m_parts.post.groupsPerArticle() : 0;
    posting.intervalSeconds = m_parts.post.intervalSeconds();
    posting.inputs = PostInputs{m_parts.user.senderName(), m_parts.user.senderEmail(), m_parts.message.subject(),
                                m_parts.message.body(), m_parts.message.headers()};
    // Example: " a.b , ,c.d" gives a.b and c.d, because empty pieces are dropped and the rest are
    // trimmed.
    posting.followupTo = m_parts.message.followupTo().split(u',', Qt::SkipEmptyParts);
    for (QString &group : posting.followupTo)
        group = group.trimmed();
    return posting;
}

Result<void> SavedPostingController::save(const QString &name)
{
    SavedPosting posting = current();
    posting.replacePrevious = m_parts.post.replacePreviousTicked();
    // The last run of an earlier save under the same name is kept, so saving again does not lose
    // what the next run replaces.
    if (const Result<SavedPosting> earlier = m_postings.read(name); earlier)
        posting.lastRun = earlier->lastRun;
    // On a failed write the current name, the Post page and the signal all stay as before.
    if (Result<void> written = m_postings.write(name, posting); !written)
        return written;
    m_name = name;
    m_parts.post.showReplacePrevious(true, posting.replacePrevious);
    emit currentNameChanged(name);
    return {};
}

Result<void> SavedPostingController::open(const QString &name)
{
    if (m_parts.posting.job().isRunning())
        return Problem{tr("A posting run is going on; a saved posting can be opened once it has ended.")};
    const Result<SavedPosting> posting = m_postings.read(name);
    if (!posting)
        return posting.problem();
    m_parts.posting.showArticle(posting->inputs, posting->intervalSeconds, posting->groupsPerArticle,
                                posting->followupTo, posting->groups);
    m_name = name;
    m_parts.post.showReplacePrevious(true, posting->replacePrevious);
    emit currentNameChanged(name);
    const int index = int(m_parts.servers.serverNames().indexOf(posting->server));
    // With no server stored, or the stored one already chosen, opening is done.
    if (posting->server.isEmpty() || m_parts.servers.chosenServer() == posting->server)
        return {};
    // The pages are already filled here; a server that is missing, or that cannot be chosen while
    // connected, is only reported, and the open still succeeds.
    if (index < 0)
        say(tr("The posting was saved for the server \"%1\", which is not in the server list.").arg(posting->server));
    else if (m_parts.connection.session()->state() != NntpSession::State::Closed)
        say(tr("The posting was saved for the server \"%1\": disconnect, then connect to it to post there.")
                .arg(posting->server));
    else
        m_parts.servers.chooseServer(index);
    return {};
}

void SavedPostingController::askToSave()
{
    auto *dialog = new QInputDialog(&m_window);
    dialog->setObjectName(u"dlgsaveposting"_s);
    // Opened without blocking and deleted once closed; the name is saved only when the dialog is
    // accepted.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Save Posting"));
    dialog->setLabelText(tr("Save the posting as:"));
    // Editable so a new name can be typed; the existing names are offered and the current name is
    // filled in.
    dialog->setComboBoxEditable(true);
    dialog->setComboBoxItems(m_postings.names());
    dialog->setTextValue(m_name);
    connect(dialog, &QInputDialog::textValueSelected, this, [this](const QString &name) {
        if (const Result<void> saved = save(name); !saved)
            say(saved.errorString());
    });
    dialog->open();
}

void SavedPostingController::askToOpen()
{
    if (m_parts.posting.job().isRunning()) {
        say(tr("A posting run is going on; a saved posting can be opened once it has ended."));
        return;
    }
    const QStringList names = m_postings.names();
    if (names.isEmpty()) {
        say(tr("There is no saved posting yet; \"Save Posting…\" saves the pages under a name."));
        return;
    }
    auto *dialog = new QInputDialog(&m_window);
    dialog->setObjectName(u"dlgopenposting"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Open Posting"));
    dialog->setLabelText(tr("Open the saved posting:"));
    // Not editable, so only an existing saved posting can be chosen.
    dialog->setComboBoxEditable(false);
    dialog->setComboBoxItems(names);
    connect(dialog, &QInputDialog::textValueSelected, this, [this](const QString &name) {
        if (const Result<void> opened = open(name); !opened)
            say(opened.errorString());
    });
    dialog->open();
}

void SavedPostingController::say(const QString &text)
{
    showMessage(&m_window, QMessageBox::Information, {}, text);
}

} // namespace Quorvane
