/*
 * Creates the window's controllers and connects them to the pages and to each other. The
 * constructor builds the parts that need no server session: cancel locks, logon store, control
 * state keeper, key gate, group list and server page controllers. It also links the settled post
 * interval and the sender fields to the preferences. assemble(socket) must then run once to create
 * the session and the connection, posting, download and saved-posting controllers that
 * openPastRuns relies on. Each part reports its share of the control state to one
 * ControlStateKeeper, which pushes the combined states to the pages. The destructor deletes the
 * controllers in a fixed order while the pages still exist.
 */
#include "WindowComposition.h"

#include "ConnectionController.h"
#include "ControlState.h"
#include "DownloadController.h"
#include "GroupListController.h"
#include "GroupsPage.h"
#include "MessagePage.h"
#include "PasswordKeyGate.h"
#include "PastRunsController.h"
#include "PostPage.h"
#include "PostingController.h"
#include "SavedPostingController.h"
#include "ServerPage.h"
#include "ServerPageController.h"
#include "StatusStrip.h"
#include "UserPage.h"
#include "groups/GroupListModel.h"
#include "nntp/NntpSession.h"
#include "posting/CancelLocks.h"
#include "program/ProgramCore.h"
#include "servers/LogonStore.h"

#include <QCoreApplication>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The wizard page a correction's article comes back on. */
constexpr int MessagePageIndex = 4;

} // namespace

// The same password protector goes to CancelLocks and then, moved, to LogonStore. The
// session-bound controllers stay null until assemble.
WindowComposition::WindowComposition(ProgramCore &program, Pages pages, PasswordProtector passwords, QWidget &window)
    : QObject(&window)
    , m_program(program)
    , m_pages(pages)
    , m_window(window)
    , m_cancelLocks(std::make_unique<CancelLocks>(program.settings(), passwords))
    , m_logons(std::make_unique<LogonStore>(program.settings(), std::move(passwords)))
    , m_states(new ControlStateKeeper(this))
    , m_keyGate(new PasswordKeyGate(*m_logons, this))
    , m_groups(new GroupListController(pages.groups, this))
    , m_serverPage(nullptr)
{
    // These connections take the program as their context, so they are not tied to this object.
    // The destructor cuts them explicitly.
    Preferences &preferences = m_program.preferences();
    QObject::connect(&m_pages.post, &PostPage::intervalSettled, &m_program,
                     [&preferences](int seconds) { preferences.setPostInterval(seconds); });
    QObject::connect(&m_pages.user, &UserPage::senderNameEdited, &m_program,
                     [&preferences](const QString &name) { preferences.setSenderName(name); });
    QObject::connect(&m_pages.user, &UserPage::senderEmailEdited, &m_program,
                     [&preferences](const QString &email) { preferences.setSenderEmail(email); });
    // The server page controller is created last, because it takes the logon store built above.
    m_serverPage = new ServerPageController(m_pages.server, *m_logons, m_program.servers(), this);
}

WindowComposition::~WindowComposition()
{
    // The controllers and the session go first, while every page still stands; then no page's
    // last signals (a field losing the focus as it goes) reach a half-destroyed window.
    delete m_pastRuns;
    delete m_download;
    delete m_posting;
    delete m_connection;
    delete m_serverPage;
    delete m_groups;
    delete m_session;
    // Without these disconnects, a page field losing focus during teardown would still write the
    // preferences through the lambdas above.
    m_pages.user.disconnect(&m_program);
    m_pages.post.disconnect(&m_program);
}

void WindowComposition::assemble(NntpSocket *socket)
{
    const DataFolder &dataFolder = m_program.dataFolder();
    // The session has this object as its parent, but the destructor deletes it explicitly after
    // the controllers that use it.
    m_session = m_program.newSession(socket, this);
    m_connection =
        new ConnectionController(m_pages.server, m_pages.status, *m_logons, m_program.preferences(), m_session, this);
    m_posting = new PostingController({m_pages.user, m_pages.message, m_pages.post, m_pages.groups}, *m_connection,
                                      m_groups->model(), dataFolder.reportFile(), this);
    m_download = new DownloadController(m_pages.groups, *m_connection, *m_groups, m_program.formatInForce(), dataFolder,
                                        m_program.preferences(), this);
    QObject::connect(m_posting, &PostingController::pageWanted, this, &WindowComposition::pageWanted);
    m_savedPostings = new SavedPostingController(
        {*m_serverPage, m_pages.user, m_pages.message, m_pages.post, *m_posting, *m_connection, m_groups->model()},
        dataFolder.path(), m_window, this);
    // Both functions read their values at call time: the cancel-lock secret, and whether cancel
    // locks are switched on.
    m_savedPostings->setSecretSource([this] { return m_cancelLocks->secret(); },
                                     [this] { return m_program.preferences().cancelLock(); });
    // Each run's setup is handed to the saved-posting controller, with the resumed run state
    // passed through as given.
    m_posting->setRunSetup(
        [this](PostingJob &job, const RunState *resumed) { return m_savedPostings->prepareRun(job, resumed); });
    // The run can be followed and stopped from every page.
    QObject::connect(m_posting, &PostingController::runProgressChanged, &m_pages.status, &StatusStrip::setRunProgress);
    QObject::connect(m_posting, &PostingController::runningChanged, &m_pages.status, &StatusStrip::setRunning);
    QObject::connect(m_posting, &PostingController::stopping, &m_pages.status, &StatusStrip::setStopping);
    QObject::connect(&m_pages.status, &StatusStrip::stopRequested, m_posting, &PostingController::stop);
    m_posting->setJournalFolder(dataFolder.path());
    m_posting->setMessageIdDomainSource([this] { return m_program.preferences().messageIdDomain(); });
    // restorePostingOptions uses m_posting, so it can run only after the posting controller above
    // exists.
    restorePostingOptions();
    m_serverPage->setKeyGate(m_keyGate);
    m_connection->setKeyGate(m_keyGate);
    // The list is remembered before the run's first article takes its group.
    QObject::connect(m_posting, &PostingController::runStarting, m_groups, [this] { m_groups->setRunGoing(true); });
    // runStarting marks the list as busy before the first article. runningChanged sets the mark
    // again on true and clears it when the run ends.
    QObject::connect(m_posting, &PostingController::runningChanged, m_groups, &GroupListController::setRunGoing);
    // While the key gate waits, the readiness line shows a waiting text and the window shows a
    // busy cursor. Both go back when it stops waiting.
    QObject::connect(m_keyGate, &PasswordKeyGate::waitingChanged, this, [this](bool waiting) {
        m_pages.status.setWaitingText(waiting ? tr("Waiting for the keyring…") : QString());
        if (waiting)
            m_window.setCursor(Qt::BusyCursor);
        else
            m_window.unsetCursor();
    });
    // The control states are wired last, because they need the session and the connection,
    // download and posting controllers created above.
    wireControlStates();
}

// The cancel locks and the key gate use the same protector.
void WindowComposition::setPasswordKey(PasswordProtector protector)
{
    m_cancelLocks->setProtector(protector);
    m_keyGate->setKey(std::move(protector));
}

void WindowComposition::openPastRuns()
{
    // The past-runs controller is built on first use and reused afterwards; it needs assemble to
    // have created the session and the posting controller.
    if (!m_pastRuns) {
        m_pastRuns = new PastRunsController(m_session, *m_cancelLocks, m_program.dataFolder().path(),
                                            m_posting->reportPath(), &m_window, this);
        // It starts from the current running state, because the connection below reports only
        // later changes.
        m_pastRuns->setPostingBusy(m_posting->isRunning());
        // Nothing may be taken back or checked while a run goes on, and nothing posted while they do.
        QObject::connect(m_posting, &PostingController::runningChanged, m_pastRuns,
                         &PastRunsController::setPostingBusy);
        QObject::connect(m_pastRuns, &PastRunsController::busyChanged, m_posting, &PostingController::setHeld);
        QObject::connect(m_connection, &ConnectionController::connectionReset, m_pastRuns,
                         &PastRunsController::connectionReset);
        // Correct… brings the run's article onto the pages; the next Post corrects it.
        QObject::connect(m_pastRuns, &PastRunsController::correctionChosen, this, [this](const TakeBackStart &start) {
            // Page 4 is shown only when the posting controller accepts the correction.
            if (m_posting->correct(start))
                emit pageWanted(MessagePageIndex);
        });
    }
    m_pastRuns->open();
}

void WindowComposition::restorePostingOptions()
{
    Preferences &preferences = m_program.preferences();
    // The post page starts from the stored mode and its groups-per-article count.
    m_pages.post.setPostingMode(preferences.postingMode(), preferences.groupsPerArticle());
    m_posting->showRunOptions();
    m_posting->setAskBeforeRun(preferences.askBeforeRun());
    // The answer is decided at call time. Wanting cancel locks before the key gate is ready gives
    // a problem; otherwise the source comes from CancelLocks, even when cancel locks are off.
    m_posting->setCancelLockProvider([this]() -> Result<PostingRun::CancelLockSource> {
        const bool wanted = m_program.preferences().cancelLock();
        if (wanted && !m_keyGate->isReady())
            return Problem{tr("the password key has not arrived yet.")};
        return m_cancelLocks->source(wanted);
    });
    // Unlike the cancel-lock provider, correction keys always need a ready key gate, whatever the
    // cancel-lock switch says.
    m_posting->setCorrectionKeysProvider([this]() -> Result<PostingController::CorrectionKeys> {
        if (!m_keyGate->isReady())
            return Problem{QCoreApplication::translate("WindowComposition", "the password key has not arrived yet.")};
        Result<QByteArray> secret = m_cancelLocks->secret();
        // A secret that cannot be read passes its problem on unchanged.
        if (!secret)
            return secret.problem();
        return PostingController::CorrectionKeys{*secret, m_program.preferences().cancelLock()};
    });
    // Every mode change stores both the mode and the groups-per-article count.
    QObject::connect(&m_pages.post, &PostPage::postingModeChanged, this, [this] {
        Preferences &preferences = m_program.preferences();
        preferences.setPostingMode(m_pages.post.postingMode());
        preferences.setGroupsPerArticle(m_pages.post.groupsPerArticle());
    });
}

void WindowComposition::wireControlStates()
{
    // Every part reports its own piece of the state; the keeper applies the one rule to the pages.
    ControlStateKeeper *keeper = m_states;
    QObject::connect(m_session, &NntpSession::stateChanged, keeper, &ControlStateKeeper::setSessionState);
    QObject::connect(m_connection, &ConnectionController::linkObserved, keeper, &ControlStateKeeper::setObservedLink);
    QObject::connect(m_connection, &ConnectionController::loginAcceptedChanged, keeper,
                     &ControlStateKeeper::setLoginAccepted);
    QObject::connect(m_download, &DownloadController::runningChanged, keeper, &ControlStateKeeper::setDownloadRunning);
    QObject::connect(m_connection, &ConnectionController::reconnectableChanged, keeper,
                     &ControlStateKeeper::setReconnectable);
    QObject::connect(m_posting, &PostingController::runningChanged, keeper, &ControlStateKeeper::setRunRunning);
    GroupListModel *model = m_groups->model();
    // The list counts as loaded while the model has at least one row: removing the last row
    // reports false, and inserting one reports true.
    const auto listChanged = [keeper, model] { keeper->setListLoaded(model->count() > 0); };
    QObject::connect(model, &QAbstractItemModel::modelReset, keeper, listChanged);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, keeper, listChanged);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, keeper, listChanged);
    // Each change of state reaches five receivers: the server page, the groups page and its
    // controller, the post page and the status strip.
    QObject::connect(keeper, &ControlStateKeeper::statesChanged, &m_pages.server, &ServerPage::applyControlStates);
    QObject::connect(keeper, &ControlStateKeeper::statesChanged, &m_pages.groups, &GroupsPage::applyControlStates);
    QObject::connect(keeper, &ControlStateKeeper::statesChanged, m_groups, &GroupListController::applyControlStates);
    QObject::connect(keeper, &ControlStateKeeper::statesChanged, &m_pages.post, &PostPage::applyControlStates);
    QObject::connect(keeper, &ControlStateKeeper::statesChanged, &m_pages.status, &StatusStrip::applyControlStates);
    // An initial refresh gives the pages a state before any part has reported a change.
    keeper->refresh();
}

} // namespace Quorvane
