#include "MainWindow.h"

#include "AboutDialog.h"
#include "AppIcon.h"
#include "ConnectionController.h"
#include "ControlState.h"
#include "DownloadController.h"
#include "GroupColumnLayout.h"
#include "GroupListController.h"
#include "GroupListView.h"
#include "GroupsPage.h"
#include "MessageBoxes.h"
#include "MessagePage.h"
#include "PasswordKeyGate.h"
#include "PostPage.h"
#include "PostingController.h"
#include "PreferencesDialog.h"
#include "SaveProblemBanner.h"
#include "ServerPage.h"
#include "ServerPageController.h"
#include "StatusStrip.h"
#include "TextContrast.h"
#include "UserPage.h"
#include "WelcomePage.h"
#include "app/ProductInfo.h"
#include "app/RememberedInputs.h"
#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupListModel.h"
#include "nntp/NntpSession.h"
#include "platform/OpenAction.h"
#include "posting/PostingRun.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "program/ProgramCore.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** How long Exit waits for the verdict on an article in flight. */
constexpr int kExitVerdictWaitMs = 3000;

constexpr int kPageCount = 6;
/** The client area at the classic font size. */
constexpr QSize kClassicClientArea(533, 413);
/** The header band's height at the classic font size. */
constexpr int kClassicBandHeight = 49;

} // namespace

namespace {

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
    m_keyGate->expectKey();
}

void MainWindow::setPasswordKey(PasswordProtector protector)
{
    m_keyGate->setKey(std::move(protector));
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

void MainWindow::build(PasswordProtector passwords, NntpSocket *socket)
{
    m_logons = std::make_unique<LogonStore>(settings(), std::move(passwords));
    m_states = new ControlStateKeeper(this);
    m_keyGate = new PasswordKeyGate(*m_logons, this);
    setObjectName(u"Form1"_s);
    setWindowIcon(appIcon());
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(buildHeaderBand());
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
    m_tabs->addTab(new WelcomePage, u"Welcome"_s);
    m_tabs->addTab(m_serverView, u"News Server"_s);
    m_tabs->addTab(m_groupsPage, u"News Groups"_s);
    m_tabs->addTab(m_userPage, u"User Information"_s);
    m_tabs->addTab(m_messagePage, u"Message"_s);
    m_tabs->addTab(m_postPage, u"Post Message"_s);
    auto *tabHolder = new QHBoxLayout;
    tabHolder->setContentsMargins(4, 0, 4, 0);
    tabHolder->addWidget(m_tabs);
    layout->addLayout(tabHolder, 1);
    m_status = new StatusStrip(central);
    layout->addWidget(m_status);
    setCentralWidget(central);
    buildMenus();

    // The classic client area below the menu bar, or as much more as the font needs; the layouts
    // keep the window from getting smaller than its pages need.
    const QSize clientArea = kClassicClientArea.expandedTo(central->minimumSizeHint());
    resize(clientArea.width(), clientArea.height() + menuBar()->sizeHint().height());

    m_groups = new GroupListController(*m_groupsPage, this);

    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connect(m_status, &StatusStrip::nextRequested, this, [this] {
        if (currentPage() < kPageCount - 1)
            showPage(currentPage() + 1);
    });
    connect(m_status, &StatusStrip::previousRequested, this, [this] {
        if (currentPage() > 0)
            showPage(currentPage() - 1);
    });
    connect(m_status, &StatusStrip::exitRequested, this, &QWidget::close);
    Preferences &preferences = m_program.preferences();
    connect(m_postPage, &PostPage::intervalSettled, &m_program,
            [&preferences](int seconds) { preferences.setPostInterval(seconds); });
    connect(m_userPage, &UserPage::senderNameEdited, &m_program,
            [&preferences](const QString &name) { preferences.setSenderName(name); });
    connect(m_userPage, &UserPage::senderEmailEdited, &m_program,
            [&preferences](const QString &email) { preferences.setSenderEmail(email); });

    m_serverPage = new ServerPageController(*m_serverView, *m_logons, m_program.servers(), this);
    startUp();

    m_session = m_program.newSession(socket, this);
    m_connection =
        new ConnectionController(*m_serverView, *m_status, *m_logons, m_program.preferences(), m_session, this);
    m_posting = new PostingController({*m_userPage, *m_messagePage, *m_postPage, *m_groupsPage}, *m_connection,
                                      m_groups->model(), dataFolder().reportFile(), this);
    m_download = new DownloadController(*m_groupsPage, *m_connection, *m_groups, formatInForce(), dataFolder(),
                                        m_program.preferences(), this);
    connect(m_posting, &PostingController::pageWanted, this, &MainWindow::showPage);
    m_posting->setJournalFolder(dataFolder().path());
    restorePostingOptions();
    m_serverPage->setKeyGate(m_keyGate);
    m_connection->setKeyGate(m_keyGate);
    connect(m_posting, &PostingController::runningChanged, m_groups, &GroupListController::setRunGoing);
    restoreInputs();
    m_storeInputs = new QTimer(this);
    m_storeInputs->setSingleShot(true);
    m_storeInputs->setInterval(StoreInputsDelayMs);
    connect(m_storeInputs, &QTimer::timeout, this, &MainWindow::storeInputs);
    const auto storeSoon = [this] { m_storeInputs->start(); };
    connect(m_messagePage, &MessagePage::messageEdited, this, storeSoon);
    connect(m_serverView, &ServerPage::serverPicked, this, storeSoon);
    connect(m_serverView, &ServerPage::connectRequested, this, storeSoon);
    connect(m_keyGate, &PasswordKeyGate::waitingChanged, this, [this](bool waiting) {
        m_status->setWaitingText(waiting ? u"Waiting for the keyring\u2026"_s : QString());
        if (waiting)
            setCursor(Qt::BusyCursor);
        else
            unsetCursor();
    });
    wireControlStates();
    // Once the window is up: a data folder others can write is said, then runs that a crash or a
    // kill cut short are offered.
    QTimer::singleShot(0, this, [this] {
        if (dataFolder().isWritableByOthers())
            warnAboutOpenDataFolder();
        else
            offerUnfinishedRuns();
    });
}

MainWindow::~MainWindow()
{
    // The controllers and the session go first, while every page still stands; then no page's
    // last signals (a field losing the focus as it goes) reach this half-destroyed window.
    delete m_download;
    delete m_posting;
    delete m_connection;
    delete m_serverPage;
    delete m_groups;
    delete m_session;
    m_userPage->disconnect(&m_program);
    m_postPage->disconnect(&m_program);
}

void MainWindow::restorePostingOptions()
{
    Preferences &preferences = m_program.preferences();
    m_postPage->setPostingMode(preferences.postingMode(), preferences.groupsPerArticle());
    m_posting->showRunOptions();
    m_posting->setAskBeforeRun(preferences.askBeforeRun());
    connect(m_postPage, &PostPage::postingModeChanged, this, [this] {
        Preferences &preferences = m_program.preferences();
        preferences.setPostingMode(m_postPage->postingMode());
        preferences.setGroupsPerArticle(m_postPage->groupsPerArticle());
    });
}

void MainWindow::wireControlStates()
{
    // Every part reports its own piece of the state; the keeper applies the one rule to the pages.
    ControlStateKeeper *keeper = m_states;
    connect(m_connection->session(), &NntpSession::stateChanged, keeper, &ControlStateKeeper::setSessionState);
    connect(m_connection, &ConnectionController::linkObserved, keeper, &ControlStateKeeper::setObservedLink);
    connect(m_connection, &ConnectionController::loginAcceptedChanged, keeper, &ControlStateKeeper::setLoginAccepted);
    connect(m_download, &DownloadController::runningChanged, keeper, &ControlStateKeeper::setDownloadRunning);
    connect(m_posting, &PostingController::runningChanged, keeper, &ControlStateKeeper::setRunRunning);
    GroupListModel *model = m_groups->model();
    const auto listChanged = [keeper, model] { keeper->setListLoaded(model->count() > 0); };
    connect(model, &QAbstractItemModel::modelReset, keeper, listChanged);
    connect(model, &QAbstractItemModel::rowsInserted, keeper, listChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, keeper, listChanged);
    connect(keeper, &ControlStateKeeper::statesChanged, m_serverView, &ServerPage::applyControlStates);
    connect(keeper, &ControlStateKeeper::statesChanged, m_groupsPage, &GroupsPage::applyControlStates);
    connect(keeper, &ControlStateKeeper::statesChanged, m_postPage, &PostPage::applyControlStates);
    connect(keeper, &ControlStateKeeper::statesChanged, m_status, &StatusStrip::applyControlStates);
    keeper->refresh();
}

QWidget *MainWindow::buildHeaderBand()
{
    auto *band = new QWidget(this);
    band->setObjectName(u"picheader"_s);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Base));
    band->setPalette(p);
    band->setMinimumHeight(kClassicBandHeight);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(10, 4, 10, 4);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(band);
    m_title->setObjectName(u"lbltabmessage1"_s);
    m_instruction = new QLabel(band);
    m_instruction->setObjectName(u"lbltabmessage2"_s);
    for (QLabel *l : {m_title, m_instruction}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setTextFormat(Qt::PlainText);
        texts->addWidget(l);
    }
    keepTextReadable(m_instruction);
    layout->addLayout(texts, 1);
    auto *icon = new QLabel(band);
    icon->setObjectName(u"imgheader"_s);
    icon->setPixmap(appIconPixmap(40));
    layout->addWidget(icon);
    return band;
}

void MainWindow::buildMenus()
{
    auto action = [this](QMenu *menu, const QString &name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenu *file = menuBar()->addMenu(u"&File"_s);
    file->setObjectName(u"mnufile"_s);
    connect(action(file, u"mnuexit"_s, u"Exit"_s), &QAction::triggered, this, &QWidget::close);

    QMenu *report = menuBar()->addMenu(u"&Report"_s);
    report->setObjectName(u"mnureport"_s);
    connect(action(report, u"mnuopenreport"_s, u"Open Report"_s), &QAction::triggered, this, &MainWindow::openReport);

    QMenu *options = menuBar()->addMenu(u"&Options"_s);
    options->setObjectName(u"mnuoptions"_s);
    QAction *preferences = action(options, u"mnupreferences"_s, u"Preferences"_s);
    preferences->setShortcut(QKeySequence(Qt::Key_F6));
    preferences->setShortcutContext(Qt::WindowShortcut);
    connect(preferences, &QAction::triggered, this, &MainWindow::openPreferences);

    QMenu *help = menuBar()->addMenu(u"&Help"_s);
    help->setObjectName(u"mnuhelp"_s);
    QAction *manual = action(help, u"mnumanual"_s, u"Manual"_s);
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    manual->setShortcutContext(Qt::WindowShortcut);
    connect(manual, &QAction::triggered, this, &MainWindow::openManual);
    connect(action(help, u"mnuabout"_s, u"About"_s), &QAction::triggered, this, &MainWindow::openAbout);
}

void MainWindow::startUp()
{
    setWindowTitle(Product::applicationTitle());
    if (const std::optional<QString> label = m_program.formatLabel())
        m_groupsPage->setFormatText(*label);
    const Preferences &preferences = m_program.preferences();
    m_postPage->setIntervalSeconds(preferences.postInterval());
    m_userPage->setSender(preferences.senderName(), preferences.senderEmail());
    m_serverPage->disableLoginFields(); // the log-on box starts unticked
    showPage(0);
    onPageChanged(0);
    GroupColumnLayout(*m_groupsPage->list()->header(), settings()).restore();
}

void MainWindow::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    GroupColumnLayout(*m_groupsPage->list()->header(), settings()).store();
    storeInputs();
    if (const Result<void> written = m_program.shutDown(); !written)
        qWarning("Could not write the server list: %s", qPrintable(written.problem().message));
    emit shutdownFinished();
}

void MainWindow::restoreInputs()
{
    const RememberedInputs inputs = RememberedInputs::read(settings());
    if (!inputs.subject.isEmpty() || !inputs.body.isEmpty())
        m_messagePage->setMessage(inputs.subject, inputs.body);
    const int server = m_program.servers().names().indexOf(inputs.server);
    if (server < 0)
        return;
    m_pendingServer = inputs.server;
    const auto choose = [this, server, port = inputs.port] {
        m_pendingServer.clear();
        m_serverPage->chooseServer(server);
        if (!port.isEmpty())
            m_serverView->setPort(port);
    };
    // A server with a stored password is chosen once the password key is there; one without is
    // chosen at once, so a user who never stored a password never waits for the keyring.
    if (settings().get(settingAddress(Setting::ServerPassword, inputs.server)).isEmpty()) {
        choose();
        return;
    }
    QTimer::singleShot(0, this, [this, choose] { m_keyGate->whenReady(this, choose); });
}

void MainWindow::storeInputs()
{
    RememberedInputs inputs{m_serverView->chosenServer(), m_serverView->port(), m_messagePage->subject(),
                            m_messagePage->body()};
    if (!m_pendingServer.isEmpty())
        inputs = {m_pendingServer, RememberedInputs::read(settings()).port, inputs.subject, inputs.body};
    inputs.write(settings());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing is never refused: by the Exit button, File > Exit, the window's close control or a
    // termination signal. An article waiting for its verdict gets a few seconds for it first, so
    // the report (or the journal, for the next start) knows what became of it.
    if (m_posting && m_posting->run()->isRunning() && !m_shutDown) {
        event->ignore();
        if (!m_closing) {
            m_closing = true;
            connect(m_posting, &PostingController::finishedForExit, this, &QWidget::close, Qt::QueuedConnection);
            m_posting->finishForExit(kExitVerdictWaitMs);
        }
        return;
    }
    shutDown();
    event->accept();
}

void MainWindow::warnAboutOpenDataFolder()
{
    if (!dataFolder().isWritableByOthers())
        return;
    showInformation(
        this,
        u"The data folder %1 can be changed by other users of this computer: they could replace "
        u"your server list, group lists and report. Make it yours alone (chmod 700 on the "
        u"folder), or start the program with --data-dir and a folder of your own."_s.arg(dataFolder().path()),
        [this] { offerUnfinishedRuns(); });
}

void MainWindow::offerUnfinishedRuns()
{
    QList<RunState> runs;
    for (const Result<RunState> &found : RunRecovery::unfinishedRuns(dataFolder().path())) {
        if (found)
            runs.append(*found);
        else
            showInformation(this, found.errorString());
    }
    offerRun(runs, 0);
}

void MainWindow::offerRun(const QList<RunState> &runs, qsizetype index)
{
    if (index >= runs.size())
        return;
    const RunState state = runs.at(index);
    showMessage(this, QMessageBox::Question, {}, RunRecovery::resumeQuestion(state), QMessageBox::Yes | QMessageBox::No,
                [this, runs, index, state](QMessageBox::StandardButton answer) {
                    if (answer != QMessageBox::Yes) {
                        m_posting->abandon(state);
                        offerRun(runs, index + 1);
                        return;
                    }
                    // The run's article and groups come back on their pages; the user connects
                    // (its server is chosen when the list has it) and presses Post.
                    if (!m_posting->resume(state))
                        return;
                    const int server = m_program.servers().names().indexOf(state.article.server.host);
                    if (server >= 0)
                        m_serverPage->chooseServer(server);
                    showPage(1);
                });
}

int MainWindow::currentPage() const
{
    return m_tabs->currentIndex();
}

void MainWindow::showPage(int index)
{
    if (index >= 0 && index < kPageCount)
        m_tabs->setCurrentIndex(index);
}

QString MainWindow::pageTitle(int page)
{
    static const QString titles[kPageCount] = {u"Welcome"_s,          u"News Server:"_s, u"News Groups"_s,
                                               u"User Information"_s, u"Message"_s,      u"Post message"_s};
    return page >= 0 && page < kPageCount ? titles[page] : QString();
}

QString MainWindow::pageInstruction(int page)
{
    switch (page) {
    case 0:
        return Product::webAddress();
    case 1:
        return u"Select a News Server or add a new server"_s;
    case 2:
        return u"List Of News Groups "_s;
    case 3:
        return u"Enter Your User Information"_s;
    case 4:
        return u"Type The Subject and Body Of Your Message"_s;
    case 5:
        return u"Post Your Message"_s;
    }
    return {};
}

void MainWindow::onPageChanged(int index)
{
    m_title->setText(pageTitle(index));
    m_instruction->setText(pageInstruction(index));
    if (index == 3)
        m_userPage->focusFirstField();
    else if (index == 4)
        m_messagePage->focusFirstField();
}

void MainWindow::openManual()
{
    // A missing manual, or nothing to open it with, brings no message.
    const QString manual = DataFolder::manualFile();
    if (QFileInfo::exists(manual))
        OpenAction().openFile(manual);
}

void MainWindow::openReport()
{
    // No report yet, or nothing to show it with, is said in a message box.
    m_posting->openReport();
}

void MainWindow::openPreferences()
{
    auto *dialog = new PreferencesDialog(formatInForce(), m_groupsPage->formatLabel(), this);
    Preferences &preferences = m_program.preferences();
    dialog->addSwitchCheckBox(preferences, Preferences::Switch::CompressConnection, u"chkcompress"_s,
                              u"Compress the connection when the server offers it"_s);
    dialog->addSwitchCheckBox(preferences, Preferences::Switch::DownloadDescriptions, u"chkdescriptions"_s,
                              u"Download group descriptions"_s);
    QCheckBox *ask = dialog->addSwitchCheckBox(preferences, Preferences::Switch::AskBeforeRun, u"chkaskbeforerun"_s,
                                               u"Ask before a run starts"_s);
    connect(ask, &QCheckBox::toggled, m_posting, &PostingController::setAskBeforeRun);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::openAbout()
{
    auto *dialog = new AboutDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace Quorvane
