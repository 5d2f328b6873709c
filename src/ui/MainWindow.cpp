#include "MainWindow.h"

#include "AboutDialog.h"
#include "AppIcon.h"
#include "ConnectionController.h"
#include "DownloadController.h"
#include "GroupListController.h"
#include "IndicatorLight.h"
#include "MessageBoxes.h"
#include "PostingController.h"
#include "PreferencesDialog.h"
#include "ServerPageController.h"
#include "WizardPages.h"
#include "app/ProductInfo.h"
#include "app/SettingsStore.h"
#include "app/TextLines.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "platform/OpenAction.h"
#include "servers/LogonStore.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr int kPageCount = 6;
constexpr int kGroupColumn = 1;          // the group list's one column, "Groups", by its 1-based index
constexpr int kDefaultColumnWidth = 330; // the list's own width
const QColor kBlue(0, 0, 255);

void colourText(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

/** Calls a function when the watched widget loses the keyboard focus. */
class FocusLossWatcher : public QObject
{
public:
    FocusLossWatcher(QWidget *watched, std::function<void()> onFocusLost)
        : QObject(watched)
        , m_onFocusLost(std::move(onFocusLost))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onFocusLost();
        return false;
    }

private:
    std::function<void()> m_onFocusLost;
};

} // namespace

MainWindow::MainWindow(SettingsStore &store, const DataFolder &dataFolder, PasswordProtector passwords,
                       NntpSocket *socket, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_store(store)
    , m_dataFolder(dataFolder)
    , m_format(new FormatInForce(store, this))
    , m_logons(std::make_unique<LogonStore>(store, std::move(passwords)))
{
    setObjectName(u"Form1"_s);
    setWindowIcon(appIcon());
    // A setting that could not be written is said at once, with the file and the reason.
    connect(&store, &SettingsStore::saveFailed, this,
            [this](const QString &message) { showInformation(this, message); });

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(buildHeaderBand());

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(u"tabwizard"_s);
    // Six tabs in one row across the fixed-width window: keep their padding small.
    QFont tabFont = m_tabs->tabBar()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.85);
    m_tabs->tabBar()->setFont(tabFont);
    m_tabs->tabBar()->setUsesScrollButtons(false);
    buildWizardPages(m_tabs);
    auto *tabHolder = new QHBoxLayout;
    tabHolder->setContentsMargins(4, 0, 4, 0);
    tabHolder->addWidget(m_tabs);
    layout->addLayout(tabHolder, 1);
    layout->addWidget(buildBottomStrip());
    setCentralWidget(central);
    buildMenus();

    // Client area 7995 x 6195 twips below the menu bar: 533 x 413 pixels at 96 dots per inch.
    central->setFixedSize(533, 413);
    setFixedSize(sizeHint());

    m_groupView = findChild<QListView *>(u"lvgroup"_s);
    m_groupHeader = findChild<QHeaderView *>(u"lvgroupheader"_s);
    m_groups = new GroupListController(this, this);

    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connect(findChild<QPushButton *>(u"cmdnext"_s), &QPushButton::clicked, this, [this] {
        if (currentPage() < kPageCount - 1)
            showPage(currentPage() + 1);
    });
    connect(findChild<QPushButton *>(u"cmdprev"_s), &QPushButton::clicked, this, [this] {
        if (currentPage() > 0)
            showPage(currentPage() - 1);
    });
    connect(findChild<QPushButton *>(u"cmdclose"_s), &QPushButton::clicked, this, &QWidget::close);

    auto *slider = findChild<QSlider *>(u"sliderpost"_s);
    connect(slider, &QSlider::valueChanged, this, [this, slider](int value) {
        updateIntervalText(value);
        if (!slider->isSliderDown())
            m_store.save(settingAddress(Setting::PostSeconds), QString::number(value));
    });
    connect(slider, &QSlider::sliderReleased, this,
            [this, slider] { m_store.save(settingAddress(Setting::PostSeconds), QString::number(slider->value())); });
    auto *from = findChild<QLineEdit *>(u"txtfrom"_s);
    new FocusLossWatcher(from, [this, from] { m_store.save(settingAddress(Setting::SenderName), from->text()); });
    auto *email = findChild<QLineEdit *>(u"txtemail"_s);
    new FocusLossWatcher(email, [this, email] { m_store.save(settingAddress(Setting::SenderEmail), email->text()); });

    m_serverPage = new ServerPageController(this, *m_logons, this);
    startUp();

    auto *session = new NntpSession(socket ? socket : new SslSocketAdapter, this);
    m_connection = new ConnectionController(this, m_store, session, this);
    m_posting = new PostingController(this, *m_connection, m_groups->model(), m_dataFolder.reportFile(), this);
    m_download = new DownloadController(this, *m_connection, *m_groups, *m_format, m_dataFolder, this);
}

MainWindow::~MainWindow() = default;

QWidget *MainWindow::buildHeaderBand()
{
    auto *band = new QWidget(this);
    band->setObjectName(u"picheader"_s);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Base));
    band->setPalette(p);
    band->setFixedHeight(49); // 735 twips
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
        texts->addWidget(l);
    }
    layout->addLayout(texts, 1);
    auto *icon = new QLabel(band);
    icon->setObjectName(u"imgheader"_s);
    icon->setPixmap(appIconPixmap(40));
    layout->addWidget(icon);
    return band;
}

QWidget *MainWindow::buildBottomStrip()
{
    auto *strip = new QWidget(this);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(6, 0, 6, 0);

    auto *status = new QGridLayout;
    status->setHorizontalSpacing(4);
    status->setVerticalSpacing(1);
    auto indicator = [strip](const QString &name, const QColor &colour) {
        auto *l = new QLabel(strip);
        l->setObjectName(name);
        l->setPixmap(indicatorPixmap(colour));
        l->setFixedSize(13, 13);
        return l;
    };
    auto *connected = indicator(u"img_connected"_s, QColor(0, 170, 0));
    auto *notConnected = indicator(u"img_notconnected"_s, QColor(200, 0, 0));
    auto *ready = indicator(u"img_ready"_s, QColor(0, 170, 0));
    auto *notReady = indicator(u"img_notready"_s, QColor(230, 160, 0));
    connected->hide();
    auto *state = new QLabel(strip);
    state->setObjectName(u"lblstate"_s);
    auto *readyText = new QLabel(strip);
    readyText->setObjectName(u"lblready"_s);
    for (QLabel *l : {state, readyText}) {
        QFont f = l->font();
        f.setFamilies({u"Verdana"_s, u"DejaVu Sans"_s});
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
    }
    QFont bold = readyText->font();
    bold.setBold(true);
    readyText->setFont(bold);
    auto *connectedSlot = new QHBoxLayout;
    connectedSlot->setSpacing(0);
    connectedSlot->addWidget(connected);
    connectedSlot->addWidget(notConnected);
    auto *readySlot = new QHBoxLayout;
    readySlot->setSpacing(0);
    readySlot->addWidget(ready);
    readySlot->addWidget(notReady);
    status->addLayout(connectedSlot, 0, 0);
    status->addWidget(state, 0, 1);
    status->addLayout(readySlot, 1, 0);
    status->addWidget(readyText, 1, 1);
    status->setColumnStretch(1, 1);
    layout->addLayout(status, 1);

    for (auto [name, text] : {std::pair{u"cmdprev"_s, u"<<  Previous"_s}, std::pair{u"cmdnext"_s, u"Next  >>"_s},
                              std::pair{u"cmdclose"_s, u"Exit"_s}}) {
        auto *b = new QPushButton(text, strip);
        b->setObjectName(name);
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    return strip;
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

    // The group list's pop-up menu; not on the menu bar.
    auto *popup = new QMenu(u"Delete Selected Group"_s, this);
    popup->setObjectName(u"mnupopup"_s);
    action(popup, u"mnudelete"_s, u"Delete"_s);
}

// The start-up sequence, in order. The window and its controls exist (step 1).
void MainWindow::startUp()
{
    checkRegistry();                             // 2
    setWindowTitle(Product::applicationTitle()); // 3
    findChild<QLabel *>(u"img_ready"_s)->hide(); // 4
    findChild<QLabel *>(u"img_notready"_s)->hide();
    updateIntervalText(findChild<QSlider *>(u"sliderpost"_s)->value()); // 5
    auto *welcome = findChild<QLabel *>(u"Label6"_s);                   // 6
    colourText(welcome, kBlue);
    welcome->setText(u"Quorvane allows you to post a single message to multiple News Groups"_s);
    findChild<QPushButton *>(u"cmdgetgroups"_s)->setEnabled(false); // 7
    loadServerList();                                               // 8
    findChild<QPushButton *>(u"cmdconnect"_s)->setEnabled(true);    // 9
    for (const QString &name : {u"cmddisconnect"_s, u"cmdgetgroups"_s, u"cmdpost"_s})
        findChild<QPushButton *>(name)->setEnabled(false);
    m_serverPage->disableLoginFields(); // 10: the log-on box starts unticked
    colourText(m_instruction, kBlue);   // 11
    showPage(0);                        // 12
    onPageChanged(0);
    restoreColumnLayout(); // 13
    // 14: Qt needs no common-controls initialisation. 15: the caller shows the window.
}

void MainWindow::checkRegistry()
{
    const SettingAddress format = settingAddress(Setting::Format);
    if (m_store.get(format).isEmpty())
        m_store.save(format, storedFormatValue(GroupListFormat::AllGroups));
    if (const std::optional<QString> label = m_format->checkFormat())
        findChild<QLabel *>(u"lbloptions"_s)->setText(*label);

    auto *slider = findChild<QSlider *>(u"sliderpost"_s);
    const SettingAddress seconds = settingAddress(Setting::PostSeconds);
    if (m_store.get(seconds).isEmpty())
        m_store.save(seconds, QString::number(slider->value()));
    // A stored value that is not a whole number, or lies outside 3..60, is held to the slider's range
    // (a value that is no number at all counts as 0 and so becomes the smallest interval).
    const QSignalBlocker blockStore(slider);
    slider->setValue(std::clamp(m_store.get(seconds).trimmed().toInt(), slider->minimum(), slider->maximum()));

    findChild<QLineEdit *>(u"txtfrom"_s)->setText(m_store.get(settingAddress(Setting::SenderName)));
    findChild<QLineEdit *>(u"txtemail"_s)->setText(m_store.get(settingAddress(Setting::SenderEmail)));
}

void MainWindow::loadServerList()
{
    // A missing or unreadable server list gives an empty list, without a message.
    auto *servers = findChild<QComboBox *>(u"cboserver"_s);
    servers->addItems(readTextLines(m_dataFolder.serverListFile()).value_or(QStringList()));
    servers->setCurrentIndex(-1);
}

void MainWindow::writeServerList()
{
    auto *servers = findChild<QComboBox *>(u"cboserver"_s);
    QStringList names;
    names.reserve(servers->count());
    for (int i = 0; i < servers->count(); ++i)
        names.append(servers->itemText(i));
    if (const Result<void> written = writeTextLines(m_dataFolder.serverListFile(), names); !written)
        qWarning("Could not write the server list: %s", qPrintable(written.problem().message));
}

double MainWindow::twipsPerPixel() const
{
    return 1440.0 / logicalDpiX();
}

void MainWindow::restoreColumnLayout()
{
    QHeaderView *header = m_groupHeader;
    const QString index = QString::number(kGroupColumn);
    const int logical = kGroupColumn - 1;
    // Position: a whole number, 1-based; one the list cannot take keeps the column where it is.
    bool ok = false;
    const int position = m_store.get(settingAddress(Setting::ColumnPosition, index)).toInt(&ok);
    if (ok && position >= 1 && position <= header->count())
        header->moveSection(header->visualIndex(logical), position - 1);
    // Width in twips, may carry a fraction; a missing, unreadable or unusable width keeps the
    // column's own width: the list's.
    const double twips = m_store.get(settingAddress(Setting::ColumnWidth, index)).toDouble(&ok);
    const int pixels = ok ? qRound(twips / twipsPerPixel()) : 0;
    header->resizeSection(logical, ok && pixels > 0 && pixels <= 10000 ? pixels : kDefaultColumnWidth);
}

void MainWindow::storeColumnLayout()
{
    const QString index = QString::number(kGroupColumn);
    const int logical = kGroupColumn - 1;
    m_store.save(settingAddress(Setting::ColumnPosition, index),
                 QString::number(m_groupHeader->visualIndex(logical) + 1));
    m_store.save(settingAddress(Setting::ColumnWidth, index),
                 QString::number(m_groupHeader->sectionSize(logical) * twipsPerPixel(), 'g', 10));
}

void MainWindow::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    storeColumnLayout();
    writeServerList();
    emit shutdownFinished();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing is never refused: by the Exit button, File > Exit or the window's close control.
    shutDown();
    event->accept();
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
        findChild<QLineEdit *>(u"txtfrom"_s)->setFocus();
    else if (index == 4)
        findChild<QLineEdit *>(u"txtsubject"_s)->setFocus();
}

void MainWindow::updateIntervalText(int seconds)
{
    findChild<QLabel *>(u"Label5"_s)
        ->setText(u"Each  post will go every "_s + QString::number(seconds) + u" seconds."_s);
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
    // Whether anything opened is not looked at: no report yet is no error.
    m_posting->openReport();
}

void MainWindow::openPreferences()
{
    PreferencesDialog dialog(*m_format, findChild<QLabel *>(u"lbloptions"_s), this);
    dialog.exec();
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace Quorvane
