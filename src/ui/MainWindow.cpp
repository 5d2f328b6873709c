#include "MainWindow.h"

#include "AppIcon.h"
#include "GroupColumnLayout.h"
#include "GroupListController.h"
#include "GroupListView.h"
#include "GroupsPage.h"
#include "InputMemory.h"
#include "MessageBoxes.h"
#include "MessagePage.h"
#include "PageNavigator.h"
#include "PasswordKeyGate.h"
#include "PostPage.h"
#include "PostingController.h"
#include "SaveProblemBanner.h"
#include "ServerPage.h"
#include "ServerPageController.h"
#include "StartUpQuestions.h"
#include "StatusStrip.h"
#include "UserPage.h"
#include "WelcomePage.h"
#include "WindowChrome.h"
#include "WindowComposition.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "program/ProgramCore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** How long Exit waits for the verdict on an article in flight. */
constexpr int kExitVerdictWaitMs = 3000;

/** The index of the "News Groups" page. */
constexpr int kNewsGroupsPage = 2;

/** The client area at the classic font size. */
constexpr QSize kClassicClientArea(533, 413);

constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

ProgramCore &startedProgram(SettingsStore &store, const DataFolder &dataFolder)
{
    auto *program = new ProgramCore(store, dataFolder);
    program->startUp();
    return *program;
}

} // namespace

MainWindow::MainWindow(ProgramCore &program, PasswordProtector passwords, NntpSocket *socket, QWidget *parent)
    : QMainWindow(parent, kWindowFlags)
    , m_program(program)
{
    build(std::move(passwords), socket);
}

MainWindow::MainWindow(SettingsStore &store, const DataFolder &dataFolder, PasswordProtector passwords,
                       NntpSocket *socket, QWidget *parent)
    : QMainWindow(parent, kWindowFlags)
    , m_program(startedProgram(store, dataFolder))
{
    m_program.setParent(this);
    build(std::move(passwords), socket);
}

void MainWindow::awaitPasswordKey()
{
    m_parts->keyGate().expectKey();
}

void MainWindow::setPasswordKey(PasswordProtector protector)
{
    m_parts->setPasswordKey(std::move(protector));
}

SettingsStore &MainWindow::settings() const
{
    return m_program.settings();
}

const DataFolder &MainWindow::dataFolder() const
{
    return m_program.dataFolder();
}

FormatInForce &MainWindow::formatInForce() const
{
    return m_program.formatInForce();
}

ConnectionController &MainWindow::connection() const
{
    return m_parts->connection();
}

ServerPageController &MainWindow::serverPage() const
{
    return m_parts->serverPage();
}

GroupListController &MainWindow::groups() const
{
    return m_parts->groups();
}

DownloadController &MainWindow::download() const
{
    return m_parts->download();
}

LogonStore &MainWindow::logons() const
{
    return m_parts->logons();
}

PostingController &MainWindow::posting() const
{
    return m_parts->posting();
}

SavedPostingController &MainWindow::savedPostings() const
{
    return m_parts->savedPostings();
}

ControlStateKeeper &MainWindow::controlStates() const
{
    return m_parts->controlStates();
}

void MainWindow::build(PasswordProtector passwords, NntpSocket *socket)
{
    setObjectName(u"Form1"_s);
    setWindowIcon(appIcon());
    m_chrome = new WindowChrome(*this);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(m_chrome->buildHeaderBand());
    // A setting that could not be written is said at once, with the file, the reason and the free
    // space, in a line of its own: never a dialog per keystroke while a disk is full.
    auto *saveProblem = new SaveProblemBanner(central);
    saveProblem->watch(settings());
    layout->addWidget(saveProblem);

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(u"tabwizard"_s);
    // Six tabs in one row across the window: keep their padding small. All of them stay in sight:
    // the window is never narrower than the row of tabs.
    QFont tabFont = m_tabs->tabBar()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.85);
    m_tabs->tabBar()->setFont(tabFont);
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_serverView = new ServerPage;
    m_groupsPage = new GroupsPage;
    m_userPage = new UserPage;
    m_messagePage = new MessagePage;
    m_postPage = new PostPage;
    m_tabs->addTab(new WelcomePage, tr("Welcome"));
    m_tabs->addTab(m_serverView, tr("News Server"));
    m_tabs->addTab(m_groupsPage, tr("News Groups"));
    m_tabs->addTab(m_userPage, tr("User Information"));
    m_tabs->addTab(m_messagePage, tr("Message"));
    m_tabs->addTab(m_postPage, tr("Post Message"));
    auto *tabHolder = new QHBoxLayout;
    tabHolder->setContentsMargins(4, 0, 4, 0);
    tabHolder->addWidget(m_tabs);
    layout->addLayout(tabHolder, 1);
    m_status = new StatusStrip(central);
    layout->addWidget(m_status);
    setCentralWidget(central);
    m_chrome->buildMenus(m_program, *m_groupsPage);

    // The classic client area below the menu bar, or as much more as the font needs; the layouts
    // keep the window from getting smaller than its pages need.
    QSize clientArea = kClassicClientArea.expandedTo(central->minimumSizeHint());
    // On a large screen a larger share of it, so the list and the body show more than a few lines.
    if (const QScreen *shownOn = screen()) {
        const QSize available = shownOn->availableGeometry().size();
        clientArea = clientArea.expandedTo(QSize(available.width() * 11 / 20, available.height() * 13 / 20));
    }
    resize(clientArea.width(), clientArea.height() + menuBar()->sizeHint().height());

    m_parts = new WindowComposition(m_program,
                                    {*m_serverView, *m_groupsPage, *m_userPage, *m_messagePage, *m_postPage, *m_status},
                                    std::move(passwords), *this);
    m_pages = new PageNavigator(*m_tabs, {m_chrome->title(), m_chrome->instruction()}, *m_status, *m_userPage,
                                *m_messagePage, this);
    connect(m_status, &StatusStrip::exitRequested, this, &QWidget::close);
    startUp();

    m_parts->assemble(socket);
    m_chrome->setPosting(m_parts->posting());
    m_chrome->setSavedPostings(m_parts->savedPostings());
    m_chrome->setGroupList(m_parts->groups());
    // Ctrl+Z undoes a change of the group list while its page is shown.
    const auto undoKeyFollowsPage = [this](int index) { m_parts->groups().setUndoKeyActive(index == kNewsGroupsPage); };
    connect(m_tabs, &QTabWidget::currentChanged, this, undoKeyFollowsPage);
    undoKeyFollowsPage(m_tabs->currentIndex());
    m_chrome->setPastRunsOpener([this] { m_parts->openPastRuns(); });
    connect(m_parts, &WindowComposition::pageWanted, m_pages, &PageNavigator::showPage);
    m_inputs = new InputMemory(
        {settings(), m_program.servers(), *m_serverView, m_parts->serverPage(), *m_messagePage, m_parts->keyGate()},
        this);
    m_inputs->restore();
    // Once the window is up: a data folder others can write is said, then runs that a crash or a
    // kill cut short are offered.
    auto *questions = new StartUpQuestions(
        {*this, dataFolder(), m_program.servers(), logons(), m_parts->posting(), m_parts->serverPage(), *m_pages},
        this);
    questions->askSoon();
}

MainWindow::~MainWindow()
{
    // The controllers and the session go first, while every page still stands; then no page's
    // last signals (a field losing the focus as it goes) reach a part that is gone.
    delete m_parts;
    delete m_inputs;
    delete m_pages;
}

void MainWindow::startUp()
{
    setWindowTitle(Product::applicationTitle());
    if (const std::optional<QString> label = m_program.formatLabel())
        m_groupsPage->setFormatText(*label);
    const Preferences &preferences = m_program.preferences();
    m_postPage->setIntervalSeconds(preferences.postInterval());
    m_userPage->setSender(preferences.senderName(), preferences.senderEmail());
    m_parts->serverPage().disableLoginFields(); // the log-on box starts unticked
    showPage(0);
    m_pages->showHeader(0);
    GroupColumnLayout(*m_groupsPage->list()->header(), settings()).restore();
}

void MainWindow::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    GroupColumnLayout(*m_groupsPage->list()->header(), settings()).store();
    m_inputs->store();
    if (const Result<void> written = m_program.shutDown(); !written)
        qWarning("Could not write the server list: %s", qPrintable(written.problem().message));
    emit shutdownFinished();
}

void MainWindow::closeWithoutAsking()
{
    m_exitConfirmed = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The Exit button, File > Exit and the window's close control ask first while a run goes on;
    // No keeps it going. Once confirmed (or for a termination signal), an article waiting for its
    // verdict gets a few seconds for it, so the report (or the journal, for the next start) knows
    // what became of it.
    PostingController &posting = m_parts->posting();
    if (posting.run()->isRunning() && !m_shutDown) {
        event->ignore();
        if (!m_exitConfirmed) {
            if (!std::exchange(m_exitAsked, true))
                showMessage(this, QMessageBox::Question, {}, posting.exitQuestion(), QMessageBox::Yes | QMessageBox::No,
                            [this](QMessageBox::StandardButton answer) {
                                m_exitAsked = false;
                                if (answer == QMessageBox::Yes)
                                    closeWithoutAsking();
                            });
            return;
        }
        if (!m_closing) {
            m_closing = true;
            connect(&posting, &PostingController::finishedForExit, this, &QWidget::close, Qt::QueuedConnection);
            posting.finishForExit(kExitVerdictWaitMs);
        }
        return;
    }
    shutDown();
    event->accept();
}

int MainWindow::currentPage() const
{
    return m_pages->currentPage();
}

void MainWindow::showPage(int index)
{
    m_pages->showPage(index);
}

QString MainWindow::pageTitle(int page)
{
    return PageNavigator::pageTitle(page);
}

QString MainWindow::pageInstruction(int page)
{
    return PageNavigator::pageInstruction(page);
}

} // namespace Quorvane
