/*
 * Builds the window's header band and menu bar, and opens what the menu items point to. The caller
 * first constructs it with the window and calls buildHeaderBand and buildMenus. It then hands over
 * the controllers with setPosting, setSavedPostings, setGroupList and setPastRunsOpener. Until
 * those arrive, the actions that need them do nothing. The object keeps plain pointers to the
 * program, the groups page and the controllers without owning them. It tracks the manual window
 * through a QPointer, so the pointer reads null once that window deletes itself on close.
 */
#include "WindowChrome.h"

#include "AboutDialog.h"
#include "AppIcon.h"
#include "GroupListController.h"
#include "GroupsPage.h"
#include "ManualWindow.h"
#include "PostingController.h"
#include "PreferencesDialog.h"
#include "SavedPostingController.h"
#include "TextContrast.h"
#include "app/DataFolder.h"
#include "platform/OpenAction.h"
#include "posting/CancelLocks.h"
#include "posting/MessageId.h"
#include "program/ProgramCore.h"
#include "program/RunTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The header band's height at the classic font size. */
constexpr int kClassicBandHeight = 49;

} // namespace

// The manual path starts as the data folder's manual file; setManualFile may replace it before F1
// is pressed.
WindowChrome::WindowChrome(QMainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_manualFile(DataFolder::manualFile())
{
}

QWidget *WindowChrome::buildHeaderBand()
{
    auto *band = new QWidget(&m_window);
    band->setObjectName(u"picheader"_s);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    // The band is filled with the window palette's Base colour rather than Window. Because the
    // instruction label inherits this palette, its readable text colour is chosen against this
    // colour.
    p.setColor(QPalette::Window, m_window.palette().color(QPalette::Base));
    band->setPalette(p);
    // The Fixed vertical policy holds the band at its size hint, and the minimum keeps it at least
    // 49 pixels tall even when its texts need less.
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
        // Plain text format shows titles containing characters such as < or & exactly as given,
        // not as rich text.
        l->setTextFormat(Qt::PlainText);
        texts->addWidget(l);
    }
    // Only the instruction line gets the readable blue; the title keeps the palette's text colour.
    keepTextReadable(m_instruction);
    layout->addLayout(texts, 1);
    auto *icon = new QLabel(band);
    icon->setObjectName(u"imgheader"_s);
    icon->setPixmap(appIconPixmap(40));
    layout->addWidget(icon);
    return band;
}

// The greying of Open Posting is wired only when setPosting and buildMenus have already run. Each
// call adds one more connection.
void WindowChrome::setSavedPostings(SavedPostingController &postings)
{
    m_savedPostings = &postings;
    // A run's article and list are its own until it ends: nothing is opened over them.
    if (m_posting && m_openPosting)
        connect(m_posting, &PostingController::runningChanged, m_openPosting,
                [this](bool running) { m_openPosting->setEnabled(!running); });
}

void WindowChrome::buildMenus(ProgramCore &program, GroupsPage &groups)
{
    m_program = &program;
    m_groups = &groups;
    // Adds an item with an object name to menu and returns it, so the caller can connect or adjust
    // it.
    auto action = [](QMenu *menu, const QString &name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    QMenuBar *bar = m_window.menuBar();
    QMenu *file = bar->addMenu(tr("&File"));
    file->setObjectName(u"mnufile"_s);
    for (QAction *list : groups.listActions())
        file->addAction(list);
    file->addSeparator();
    // Save Posting and Open Posting do nothing until setSavedPostings has supplied a controller.
    connect(action(file, u"mnusaveposting"_s, tr("Save Posting\u2026")), &QAction::triggered, this, [this] {
        if (m_savedPostings)
            m_savedPostings->askToSave();
    });
    m_openPosting = action(file, u"mnuopenposting"_s, tr("Open Posting\u2026"));
    connect(m_openPosting, &QAction::triggered, this, [this] {
        if (m_savedPostings)
            m_savedPostings->askToOpen();
    });
    file->addSeparator();
    QAction *exit = action(file, u"mnuexit"_s, tr("Exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // A window shortcut works whenever this window is active, including while the focus is in a
    // page field.
    exit->setShortcutContext(Qt::WindowShortcut);
    connect(exit, &QAction::triggered, &m_window, &QWidget::close);

    m_edit = bar->addMenu(tr("E&dit"));
    m_edit->setObjectName(u"mnuedit"_s);
    m_edit->setToolTipsVisible(true);
    m_edit->addAction(groups.deleteAction());
    m_edit->addAction(groups.filterAction());

    QMenu *options = bar->addMenu(tr("&Options"));
    options->setObjectName(u"mnuoptions"_s);
    QAction *preferences = action(options, u"mnupreferences"_s, tr("Preferences"));
    preferences->setShortcut(QKeySequence(Qt::Key_F6));
    preferences->setShortcutContext(Qt::WindowShortcut);
    connect(preferences, &QAction::triggered, this, &WindowChrome::openPreferences);
    options->addSeparator();
    // The switch most often changed, at hand without the dialog; the same stored value.
    m_askBeforeRun = action(options, u"mnuaskbeforerun"_s, tr("&Ask Before a Run Starts"));
    m_askBeforeRun->setCheckable(true);
    // The stored value is checked before the connection is made, so setting the initial state
    // writes nothing back.
    m_askBeforeRun->setChecked(program.preferences().askBeforeRun());
    // A toggle writes the stored preference and, once setPosting has run, the posting controller.
    // The Preferences dialog keeps this item in step with its own check box.
    connect(m_askBeforeRun, &QAction::toggled, this, [this](bool on) {
        m_program->preferences().setAskBeforeRun(on);
        if (m_posting)
            m_posting->setAskBeforeRun(on);
    });

    QMenu *report = bar->addMenu(tr("&Report"));
    report->setObjectName(u"mnureport"_s);
    connect(action(report, u"mnuopenreport"_s, tr("Open Report")), &QAction::triggered, this,
            &WindowChrome::openReport);
    // Past Runs does nothing until setPastRunsOpener has given it a function.
    connect(action(report, u"mnupastruns"_s, tr("Past Runs…")), &QAction::triggered, this, [this] {
        if (m_openPastRuns)
            m_openPastRuns();
    });

    QMenu *help = bar->addMenu(tr("&Help"));
    help->setObjectName(u"mnuhelp"_s);
    QAction *manual = action(help, u"mnumanual"_s, tr("Manual"));
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    manual->setShortcutContext(Qt::WindowShortcut);
    connect(manual, &QAction::triggered, this, &WindowChrome::openManual);
    connect(action(help, u"mnuabout"_s, tr("About")), &QAction::triggered, this, &WindowChrome::openAbout);
}

void WindowChrome::setGroupList(GroupListController &groups)
{
    // The Edit menu needs buildMenus first, so it already holds Delete and Filter and Undo goes in
    // before Delete. On an empty menu, value(0) is null and insertAction appends.
    QAction *first = m_edit->actions().value(0);
    m_edit->insertAction(first, groups.undoAction());
}

void WindowChrome::openManual()
{
    // A missing manual brings no message; one that is there always shows, in a window of our own.
    const QString &manual = m_manualFile;
    if (!QFileInfo::exists(manual))
        return;
    // One manual window is reused. Because it deletes itself on close, the QPointer then reads
    // null and the next F1 builds a new one.
    if (!m_manual) {
        m_manual = new ManualWindow(manual, m_open, &m_window);
        m_manual->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A window that is already open is shown again, raised and activated, so F1 brings it to the
    // front.
    m_manual->show();
    m_manual->raise();
    m_manual->activateWindow();
}

void WindowChrome::openReport()
{
    // No report yet, or nothing to show it with, is said in a message box.
    if (m_posting)
        m_posting->openReport();
}

void WindowChrome::openPreferences()
{
    // A new dialog is built on each call and deleted on close; open() returns at once. The dialog
    // reads m_program and m_groups, so buildMenus must have run.
    auto *dialog = new PreferencesDialog(m_program->formatInForce(), m_groups->formatLabel(), &m_window);
    Preferences &preferences = m_program->preferences();
    dialog->addSwitchCheckBox(preferences, Preferences::Switch::CompressConnection, u"chkcompress"_s,
                              tr("Compress the connection when the server offers it"));
    dialog->addSwitchCheckBox(preferences, Preferences::Switch::DownloadDescriptions, u"chkdescriptions"_s,
                              tr("Download group descriptions"));
    QCheckBox *ask = dialog->addSwitchCheckBox(preferences, Preferences::Switch::AskBeforeRun, u"chkaskbeforerun"_s,
                                               tr("Ask before a run starts"));
    // While the dialog is open, the posting controller follows its check box, as does the menu
    // item below.
    if (m_posting)
        connect(ask, &QCheckBox::toggled, m_posting, &PostingController::setAskBeforeRun);
    connect(ask, &QCheckBox::toggled, m_askBeforeRun, [this](bool on) {
        // Blocking the menu item's signals stops its toggled handler from writing the preference
        // and the posting controller a second time.
        const QSignalBlocker quiet(m_askBeforeRun);
        m_askBeforeRun->setChecked(on);
    });
    dialog->addSwitchCheckBox(preferences, Preferences::Switch::CancelLock, u"chkcancellock"_s,
                              CancelLocks::preferenceText());
    // The Message-ID domain field is given the current domain, an explanatory note, the check
    // MessageId::domainProblem, and a setter that stores a new domain in the preferences.
    dialog->addTextField(u"txtmessageiddomain"_s, tr("&Domain for Message-IDs"), preferences.messageIdDomain(),
                         RunTexts::messageIdDomainNote(), &MessageId::domainProblem,
                         [&preferences](const QString &domain) { preferences.setMessageIdDomain(domain); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void WindowChrome::openAbout()
{
    // About is built anew each time and deletes itself when closed.
    auto *dialog = new AboutDialog(&m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace Quorvane
