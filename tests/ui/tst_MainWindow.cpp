/*
 * Checks the main window's state and behaviour, mostly without key input. Each test builds a Start
 * on a fresh test folder: a settings store and a MainWindow on that folder, not shown unless the
 * test shows it. Tests prepare files or settings before the start, read widgets by object name
 * through child, text and enabled, and read the store or files after a close to see what was
 * written. Some tests build a second or third Start on the same folder to check what survives into
 * the next session. ModalAnswer is used around actions that may raise a modal box, to see whether
 * one appeared and what it said.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/RememberedInputs.h"
#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "platform/OpenAction.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"
#include "ui/MessagePage.h"
#include "ui/ServerPageController.h"
#include "ui/WindowChrome.h"

#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimeZone>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** One program start on a private data folder and settings file. */
struct Start
{
    // Unlike the keyboard tests' Start, this one does not show the window; tests that need focus
    // or geometry call show themselves.
    explicit Start(const QuorvaneTest::TestFolder &dir)
        : store(dir.settingsFile())
        , window(std::make_unique<MainWindow>(store, DataFolder(dir.path())))
    {
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    // Valid only for names that are QLabels.
    QString text(const QString &name) const { return child<QLabel>(name)->text(); }
    bool enabled(const QString &name) const { return child<QWidget>(name)->isEnabled(); }

    SettingsStore store;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startUpStateOnEmptyStore();
    void storedFormat_data();
    void storedFormat();
    void storedInterval_data();
    void storedInterval();
    void senderFieldsFromStore();
    void pageChangeTable_data();
    void pageChangeTable();
    void nextAndPrevious();
    void everyControlIsThere();
    void textFieldsHaveAccessibleNames();
    void shutdownByEachRoute_data();
    void shutdownByEachRoute();
    void emptyServerListWrittenEmpty();
    void columnLayoutRestored();
    void rememberedInputsSurviveANewWindow();
    void rememberedHeadersSurviveANewWindow();
    void rememberedInputsAreStoredWithoutClosing();
    void greyedButtonsSayWhy();
    void sliderAndSenderFieldsStore();
    void manualMissingShowsNothing();
    void bodyWrapsAndOffersToWrapLongLines();
    void windowTakesAShareOfTheScreen();
    void manualOpensInTheProgram_data();
    void manualOpensInTheProgram();
    void dataFolderOpenToOthersIsSaid();
    void keysAndMenusOpenDialogs();
};

// Starts with three servers in server.txt and an empty store, then checks the first page, the
// server combo with no server chosen and port 119, and that the login and connection-dependent
// controls are disabled. It also checks the texts, colours and hidden images, the default format
// and interval, and that start-up writes only Format and Post-Seconds to the store.
void TestMainWindow::startUpStateOnEmptyStore()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.one.example\r\nnews.two.example\r\nnews.three.example\r\n");
    Start s(dir);
    QCOMPARE(s.window->windowTitle(), u"Quorvane"_s);
    QCOMPARE(s.window->currentPage(), 0);
    QCOMPARE(s.text(u"lbltabmessage1"_s), u"Welcome"_s);
    QCOMPARE(s.text(u"lbltabmessage2"_s), MainWindow::pageInstruction(0));
    auto *servers = s.child<QComboBox>(u"cboserver"_s);
    QCOMPARE(servers->count(), 3);
    QCOMPARE(servers->itemText(2), u"news.three.example"_s);
    // Three names are loaded but none is selected until the user picks one.
    QCOMPARE(servers->currentIndex(), -1);
    QCOMPARE(s.child<QLineEdit>(u"txtport"_s)->text(), u"119"_s);
    QVERIFY(s.enabled(u"cmdconnect"_s));
    for (const QString &name : {u"cmddisconnect"_s, u"cmdgetgroups"_s, u"cmdpost"_s, u"cmdsave"_s, u"txtuser"_s,
                                u"txtpass"_s, u"lbluser"_s, u"lblpass"_s})
        QVERIFY2(!s.enabled(name), qPrintable(name));
    QVERIFY(!s.child<QWidget>(u"chklogin"_s)->property("checked").toBool());
    const QColor grey = s.window->palette().color(QPalette::Button);
    // The disabled user field is expected to be painted in the window's button colour rather than
    // the usual field colour.
    QCOMPARE(s.child<QLineEdit>(u"txtuser"_s)->palette().color(QPalette::Base), grey);
    QCOMPARE(s.text(u"Label5"_s), u"Each  post will go every 3 seconds."_s);
    QCOMPARE(s.text(u"Label6"_s), u"Quorvane allows you to post a single message to multiple News Groups"_s);
    QCOMPARE(s.child<QLabel>(u"Label6"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(s.child<QLabel>(u"lbltabmessage2"_s)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(s.child<QLabel>(u"img_ready"_s)->isHidden());
    QVERIFY(s.child<QLabel>(u"img_notready"_s)->isHidden());
    QCOMPARE(s.text(u"lbloptions"_s), u"AllGroups"_s);
    QCOMPARE(s.window->formatInForce().format(), GroupListFormat::AllGroups);
    QCOMPARE(s.child<QSlider>(u"sliderpost"_s)->value(), 3);
    QVERIFY(s.child<QLineEdit>(u"txtfrom"_s)->text().isEmpty());
    QVERIFY(s.child<QLineEdit>(u"txtemail"_s)->text().isEmpty());
    QCOMPARE(s.text(u"Label2"_s), QString());
    QCOMPARE(s.child<QListView>(u"lvgroup"_s)->model()->rowCount(), 0);
    QCOMPARE(s.child<QHeaderView>(u"lvgroupheader"_s)->model()->headerData(0, Qt::Horizontal).toString(), u"Groups"_s);
    // Start-up writes the two defaults and nothing else.
    QCOMPARE(s.store.get(u"options"_s, u"Format"_s), u"AllGroups"_s);
    QCOMPARE(s.store.get(u"options"_s, u"Post-Seconds"_s), u"3"_s);
    QVERIFY(!s.store.contains(u"User-info"_s, u"From"_s));
    QVERIFY(!s.store.contains(u"Settings"_s, u"Col1"_s));
    // The user can make it larger, though it has no maximise or minimise control.
    QVERIFY(s.window->maximumWidth() > s.window->width() && s.window->maximumHeight() > s.window->height());
    QVERIFY(!(s.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(s.window->windowFlags() & Qt::WindowMinimizeButtonHint));
}

void TestMainWindow::storedFormat_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("label");
    QTest::newRow("ModeratedOnly") << u"ModeratedOnly"_s << int(GroupListFormat::ModeratedOnly) << u"ModeratedOnly"_s;
    QTest::newRow("ExcludeModerated") << u"ExcludeModerated"_s << int(GroupListFormat::ExcludeModerated)
                                      << u"ExcludeModerated"_s;
    QTest::newRow("wrong case") << u"allgroups"_s << int(GroupListFormat::None) << QString();
    QTest::newRow("extra blank") << u"AllGroups "_s << int(GroupListFormat::None) << QString();
}

// The stored Format must match a known name exactly: "allgroups" and "AllGroups " with a trailing
// blank both give None and an empty label. Whatever was stored is left untouched in the store.
void TestMainWindow::storedFormat()
{
    QFETCH(QString, stored);
    QFETCH(int, format);
    QFETCH(QString, label);
    QuorvaneTest::TestFolder dir;
    SettingsStore(dir.settingsFile()).save(u"options"_s, u"Format"_s, stored);
    Start s(dir);
    QCOMPARE(int(s.window->formatInForce().format()), format);
    QCOMPARE(s.text(u"lbloptions"_s), label);
    QCOMPARE(s.store.get(u"options"_s, u"Format"_s), stored); // never rewritten
}

void TestMainWindow::storedInterval_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("slider");
    QTest::newRow("10") << u"10"_s << 10;
    QTest::newRow("60") << u"60"_s << 60;
    QTest::newRow("above range") << u"600"_s << 60;
    QTest::newRow("below range") << u"1"_s << 3;
    QTest::newRow("negative") << u"-5"_s << 3;
    QTest::newRow("not a number") << u"soon"_s << 3;
    QTest::newRow("fraction") << u"7.5"_s << 3;
}

// The key is saved as "post-Seconds" but read as "Post-Seconds", so the test expects the store to
// match keys regardless of case. From the rows: 600 is clamped to the maximum of 60, while 1, -5,
// "soon" and "7.5" all leave the slider at 3; 10 and 60 are taken as they are.
void TestMainWindow::storedInterval()
{
    QFETCH(QString, stored);
    QFETCH(int, slider);
    QuorvaneTest::TestFolder dir;
    SettingsStore(dir.settingsFile()).save(u"options"_s, u"post-Seconds"_s, stored);
    Start s(dir);
    QCOMPARE(s.child<QSlider>(u"sliderpost"_s)->value(), slider);
    QCOMPARE(s.text(u"Label5"_s), u"Each  post will go every %1 seconds."_s.arg(slider));
    QCOMPARE(s.store.get(u"options"_s, u"Post-Seconds"_s), stored); // start-up leaves it as stored
}

// Writes both fields under differently cased section and key names ("user-info", "email") and
// expects them to be found, with the quotation marks in the name kept as typed.
void TestMainWindow::senderFieldsFromStore()
{
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        store.save(u"User-info"_s, u"From"_s, u"Ann \"the poster\""_s);
        store.save(u"user-info"_s, u"email"_s, u"ann@example.org"_s);
    }
    Start s(dir);
    QCOMPARE(s.child<QLineEdit>(u"txtfrom"_s)->text(), u"Ann \"the poster\""_s);
    QCOMPARE(s.child<QLineEdit>(u"txtemail"_s)->text(), u"ann@example.org"_s);
}

void TestMainWindow::pageChangeTable_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("focus");
    QTest::newRow("0") << 0 << u"Welcome"_s << u"https://quorvane.example.org"_s << QString();
    QTest::newRow("1") << 1 << u"News Server:"_s << u"Select a News Server or add a new server"_s << QString();
    QTest::newRow("2") << 2 << u"News Groups"_s << u"List Of News Groups "_s << QString();
    QTest::newRow("3") << 3 << u"User Information"_s << u"Enter Your User Information"_s << u"txtfrom"_s;
    QTest::newRow("4") << 4 << u"Message"_s << u"Type The Subject and Body Of Your Message"_s << u"txtsubject"_s;
    QTest::newRow("5") << 5 << u"Post message"_s << u"Post Your Message"_s << QString();
}

// Selects the page through its tab and checks the title and instruction labels for that page. For
// pages 3 and 4 it also checks which field receives the focus.
void TestMainWindow::pageChangeTable()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(QString, instruction);
    QFETCH(QString, focus);
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    // Clicking the page's tab, as a user would.
    auto *tabs = s.child<QTabWidget>(u"tabwizard"_s);
    if (page != 0) {
        // A click on the tab that is already current would change nothing, so first a different
        // page is made current: page 2 before clicking tab 1, and page 1 before any other tab.
        tabs->setCurrentIndex(page == 1 ? 2 : 1); // make sure the page really changes
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    } else {
        // Page 0 is reached by setting the index, leaving page 3 first so the change really
        // happens.
        tabs->setCurrentIndex(3);
        tabs->setCurrentIndex(0);
    }
    QCOMPARE(s.window->currentPage(), page);
    QCOMPARE(s.text(u"lbltabmessage1"_s), title);
    QCOMPARE(s.text(u"lbltabmessage2"_s), instruction);
    if (!focus.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget(), s.child<QWidget>(focus));
}

// Previous on page 0 stays at 0, Next walks 1 to 5 and stays at 5, and both buttons remain enabled
// at either end.
void TestMainWindow::nextAndPrevious()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    auto *next = s.child<QPushButton>(u"cmdnext"_s);
    auto *prev = s.child<QPushButton>(u"cmdprev"_s);
    prev->click();
    QCOMPARE(s.window->currentPage(), 0);
    for (int i = 1; i <= 5; ++i) {
        next->click();
        QCOMPARE(s.window->currentPage(), i);
    }
    next->click();
    QCOMPARE(s.window->currentPage(), 5);
    QCOMPARE(s.text(u"lbltabmessage1"_s), u"Post message"_s);
    prev->click();
    QCOMPARE(s.window->currentPage(), 4);
    QVERIFY(next->isEnabled() && prev->isEnabled());
}

// Compares each button's and label's caption with its access key marks removed, along with the six
// tab titles, the password echo mode, menu shortcuts and texts, and the slider range 3 to 60.
void TestMainWindow::everyControlIsThere()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    const QList<std::pair<QString, QString>> buttons = {{u"cmdconnect"_s, u"Connect"_s},
                                                        {u"cmddisconnect"_s, u"Disconnect"_s},
                                                        {u"cmdserveradd"_s, u"Add Server"_s},
                                                        {u"cmdServerDelete"_s, u"Delete Server"_s},
                                                        {u"cmdsave"_s, u"Apply"_s},
                                                        {u"cmdgetgroups"_s, u"Download News Groups"_s},
                                                        {u"cmdopenlist"_s, u"Open List"_s},
                                                        {u"cmdsavelist"_s, u"Save List"_s},
                                                        {u"cmdfilter"_s, u"Filter Groups"_s},
                                                        {u"cmdpost"_s, u"Post To Selected Groups."_s},
                                                        {u"cmdprev"_s, u"<<  Previous"_s},
                                                        {u"cmdnext"_s, u"Next  >>"_s},
                                                        {u"cmdclose"_s, u"Exit"_s}};
    // Captions are compared without their access key marks.
    const auto shown = [](QString caption) { return caption.remove(u'&'); };
    for (const auto &[name, text] : buttons)
        QCOMPARE(shown(s.child<QPushButton>(name)->text()), text);
    const QList<std::pair<QString, QString>> labels = {{u"lblserver"_s, u"Choose a Server from the list"_s},
                                                       {u"lblport"_s, u"Port"_s},
                                                       {u"lbluser"_s, u"Account Name:"_s},
                                                       {u"lblpass"_s, u"Password:"_s},
                                                       {u"lblfrom"_s, u"Sender Name:"_s},
                                                       {u"lblemail"_s, u"Sender Email Address:"_s},
                                                       {u"Label3"_s, u"Subject:"_s},
                                                       {u"Label4"_s, u"Message:"_s},
                                                       {u"Label1"_s, u"Press The Button To Post Your Articles."_s}};
    for (const auto &[name, text] : labels)
        QCOMPARE(shown(s.text(name)), text);
    auto *tabs = s.child<QTabWidget>(u"tabwizard"_s);
    const QStringList tabTexts = {u"Welcome"_s,          u"News Server"_s, u"News Groups"_s,
                                  u"User Information"_s, u"Message"_s,     u"Post Message"_s};
    QCOMPARE(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(tabs->tabText(i), tabTexts.at(i));
    QCOMPARE(s.child<QLineEdit>(u"txtpass"_s)->echoMode(), QLineEdit::Password);
    QCOMPARE(s.child<QAction>(u"mnupreferences"_s)->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(s.child<QAction>(u"mnumanual"_s)->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(s.child<QAction>(u"mnuexit"_s)->text(), u"Exit"_s);
    QCOMPARE(s.child<QAction>(u"mnuopenreport"_s)->text(), u"Open Report"_s);
    QCOMPARE(s.child<QAction>(u"mnuabout"_s)->text(), u"About"_s);
    QCOMPARE(s.child<QMenu>(u"mnupopup"_s)->title(), u"Delete Selected Group"_s);
    QCOMPARE(s.child<QAction>(u"mnudelete"_s)->text(), u"Delete"_s);
    auto *slider = s.child<QSlider>(u"sliderpost"_s);
    QCOMPARE(slider->minimum(), 3);
    QCOMPARE(slider->maximum(), 60);
}

// Screen readers get these names; the combo box takes its label's wording.
void TestMainWindow::textFieldsHaveAccessibleNames()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    const QList<std::pair<QString, QString>> fields = {{u"txtport"_s, u"Port"_s},
                                                       {u"txtuser"_s, u"Account Name"_s},
                                                       {u"txtpass"_s, u"Password"_s},
                                                       {u"txtfrom"_s, u"Sender Name"_s},
                                                       {u"txtemail"_s, u"Sender Email Address"_s},
                                                       {u"txtsubject"_s, u"Subject"_s},
                                                       {u"txtbody"_s, u"Message"_s},
                                                       {u"cboserver"_s, u"Choose a Server from the list"_s}};
    for (const auto &[name, accessible] : fields)
        QCOMPARE(s.child<QWidget>(name)->accessibleName(), accessible);
}

void TestMainWindow::shutdownByEachRoute_data()
{
    QTest::addColumn<int>("route");
    QTest::newRow("Exit button") << 0;
    QTest::newRow("File > Exit") << 1;
    QTest::newRow("close control") << 2;
}

// The three routes (Exit button, File > Exit, closing the window) must each emit shutdownFinished
// once, hide the window, and write the server list and column settings. The input file mixes CRLF,
// bare CR, bare LF, an empty line and no final line end, and yields five entries.
void TestMainWindow::shutdownByEachRoute()
{
    QFETCH(int, route);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "alpha\r\n\r\nbeta\rgamma\ndelta");
    Start s(dir);
    QCOMPARE(s.child<QComboBox>(u"cboserver"_s)->count(), 5);
    s.window->serverPage().addServerToList(u"added.example"_s);
    s.window->show();
    QSignalSpy finished(s.window.get(), &MainWindow::shutdownFinished);
    if (route == 0)
        s.child<QPushButton>(u"cmdclose"_s)->click();
    else if (route == 1)
        s.child<QAction>(u"mnuexit"_s)->trigger();
    else
        s.window->close();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!s.window->isVisible());
    // The list is rewritten with CRLF after every entry, the empty entry is kept, and the server
    // added during the session comes last.
    QCOMPARE(dir.read(u"server.txt"_s), QByteArray("alpha\r\n\r\nbeta\r\ngamma\r\ndelta\r\nadded.example\r\n"));
    QCOMPARE(s.store.get(u"Settings"_s, u"Col1"_s), u"1"_s);
    QVERIFY(s.store.get(u"Settings"_s, u"ColWidth1"_s).toDouble() > 0);
}

void TestMainWindow::emptyServerListWrittenEmpty()
{
    QuorvaneTest::TestFolder dir;
    // The existing comment covers start-up; on close, the test expects an empty server.txt to be
    // created.
    Start s(dir); // no server.txt at all: an empty list, no message
    QCOMPARE(s.child<QComboBox>(u"cboserver"_s)->count(), 0);
    s.window->close();
    QVERIFY(QFile::exists(dir.file(u"server.txt"_s)));
    QCOMPARE(dir.read(u"server.txt"_s), QByteArray());
}

// Resizes the single column to 123 pixels and closes. The next start must restore 123 in both the
// header and the list's grid width, and keep it when the list is filled and cleared. A third start
// with a non-numeric width and an order value of 7 for the one column falls back to the column's
// own width above 100 and leaves it at position 0.
void TestMainWindow::columnLayoutRestored()
{
    QuorvaneTest::TestFolder dir;
    {
        Start s(dir);
        s.child<QHeaderView>(u"lvgroupheader"_s)->resizeSection(0, 123);
        s.window->close();
    }
    QuorvaneTest::TestFolder unused;
    // The stored width is read back from the file only to check that a positive number was saved;
    // the restore check itself is in pixels.
    const double twips = SettingsStore(dir.settingsFile()).get(u"Settings"_s, u"ColWidth1"_s).toDouble();
    QVERIFY(twips > 0);
    Start again(dir);
    QCOMPARE(again.child<QHeaderView>(u"lvgroupheader"_s)->sectionSize(0), 123);
    QCOMPARE(again.child<QListView>(u"lvgroup"_s)->gridSize().width(), 123);
    // The width stays when the list is filled anew.
    GroupNames names;
    names.append(QByteArrayView("comp.lang.c"));
    again.window->groups().model()->replaceAll(names);
    again.window->groups().model()->clear();
    QCOMPARE(again.child<QHeaderView>(u"lvgroupheader"_s)->sectionSize(0), 123);
    QCOMPARE(again.child<QListView>(u"lvgroup"_s)->gridSize().width(), 123);
    // A width the list cannot take keeps the column's own width.
    again.store.save(u"Settings"_s, u"ColWidth1"_s, u"wide"_s);
    again.store.save(u"Settings"_s, u"Col1"_s, u"7"_s);
    Start third(dir);
    QVERIFY(third.child<QHeaderView>(u"lvgroupheader"_s)->sectionSize(0) > 100);
    QCOMPARE(third.child<QHeaderView>(u"lvgroupheader"_s)->visualIndex(0), 0);
}

void TestMainWindow::rememberedInputsSurviveANewWindow()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.one.example\r\nnews.two.example\r\n");
    // The body mixes accented letters, a currency sign, CJK characters, an empty line, leading
    // spaces, a percent sign and brackets, to check that it comes back unchanged through the
    // settings file.
    const QString body = u"Line one\nZeile zwei: \u00e4\u00f6\u00fc \u20ac\n\n  indented = %41; [x]\n\u65e5\u672c"_s;
    {
        Start s(dir);
        // Index 1 in the combo is the second server, "news.two.example".
        s.window->serverPage().chooseServer(1);
        s.child<QLineEdit>(u"txtport"_s)->setText(u"8119"_s);
        s.child<QLineEdit>(u"txtsubject"_s)->setText(u"Grüße, all"_s);
        s.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(body);
        s.window->close();
    }
    Start again(dir);
    QCOMPARE(again.child<QComboBox>(u"cboserver"_s)->currentText(), u"news.two.example"_s);
    QCOMPARE(again.child<QLineEdit>(u"txtport"_s)->text(), u"8119"_s);
    QCOMPARE(again.child<QLineEdit>(u"txtsubject"_s)->text(), u"Grüße, all"_s);
    QCOMPARE(again.child<QPlainTextEdit>(u"txtbody"_s)->toPlainText(), body);

    // A server that has left the list is not chosen; the message still comes back.
    again.window->close();
    // Written after the close, so the file the next start reads holds only the first server.
    dir.write(u"server.txt"_s, "news.one.example\r\n");
    Start third(dir);
    QCOMPARE(third.child<QComboBox>(u"cboserver"_s)->currentIndex(), -1);
    QCOMPARE(third.child<QPlainTextEdit>(u"txtbody"_s)->toPlainText(), body);
}

// Sets every kind of extra header on the message page, closes, and expects a new window to return
// an equal ArticleHeaders. The summary label counts the two free-form headers and lists the named
// ones first.
void TestMainWindow::rememberedHeadersSurviveANewWindow()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.one.example\r\n");
    ArticleHeaders headers;
    headers.signature = u"Jane\nexample.org\n"_s;
    headers.organization = u"Caf\u00e9 Club"_s;
    headers.replyTo = u"Bob <bob@example.org>"_s;
    // A fixed UTC time keeps the comparison independent of the local time zone.
    headers.expires = QDateTime(QDate(2050, 1, 1), QTime(12, 0), QTimeZone::utc());
    headers.extra = {{u"X-Topic"_s, u"faq"_s}, {u"Keywords"_s, u"a, b"_s}};
    headers.noArchive = true;
    {
        Start s(dir);
        s.window->findChild<MessagePage *>()->setHeaders(headers);
        QVERIFY(s.text(u"lblheaderssummary"_s).contains(u"2 further header(s)"_s));
        s.window->close();
    }
    Start again(dir);
    QCOMPARE(again.window->findChild<MessagePage *>()->headers(), headers);
    QVERIFY(again.text(u"lblheaderssummary"_s).startsWith(u"Signature, Organization"_s));
}

// Inputs must reach the settings file while the window stays open. The test builds a new
// SettingsStore on each read so it sees only what is on disk.
void TestMainWindow::rememberedInputsAreStoredWithoutClosing()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.one.example\r\nnews.two.example\r\n");
    Start s(dir);
    s.window->serverPage().chooseServer(1);
    s.child<QLineEdit>(u"txtsubject"_s)->setText(u"Monthly FAQ"_s);
    s.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"First line\nSecond line"_s);
    // Read from the file, as the next start after a crash would: the window is still open.
    const auto stored = [&dir] { return RememberedInputs::read(SettingsStore(dir.settingsFile())); };
    // Polls for up to the window's store delay plus three seconds; subject and server are checked
    // once the body has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(stored().body, u"First line\nSecond line"_s, MainWindow::StoreInputsDelayMs + 3000);
    QCOMPARE(stored().subject, u"Monthly FAQ"_s);
    QCOMPARE(stored().server, u"news.two.example"_s);
}

// Without a connection, both buttons are disabled and their tool tips begin with "Not connected".
void TestMainWindow::greyedButtonsSayWhy()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    for (const QString &name : {u"cmdgetgroups"_s, u"cmdpost"_s}) {
        QVERIFY(!s.enabled(name));
        QVERIFY2(s.child<QPushButton>(name)->toolTip().startsWith(u"Not connected"_s), qPrintable(name));
    }
}

// The slider writes Post-Seconds and updates its label as soon as its value changes. The sender
// fields are polled after the focus moves to the other field, and an emptied From field must still
// be present in the store with empty text.
void TestMainWindow::sliderAndSenderFieldsStore()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    auto *slider = s.child<QSlider>(u"sliderpost"_s);
    slider->setValue(10);
    QCOMPARE(s.text(u"Label5"_s), u"Each  post will go every 10 seconds."_s);
    QCOMPARE(s.store.get(u"options"_s, u"Post-Seconds"_s), u"10"_s);

    s.window->showPage(3);
    auto *from = s.child<QLineEdit>(u"txtfrom"_s);
    // Showing page 3 puts the focus in the sender name field, which the typing below relies on.
    QTRY_VERIFY(from->hasFocus());
    QTest::keyClicks(from, u"Ann"_s);
    s.child<QLineEdit>(u"txtemail"_s)->setFocus();
    QTRY_COMPARE(s.store.get(u"User-info"_s, u"From"_s), u"Ann"_s);
    s.child<QLineEdit>(u"txtemail"_s)->setText(u"ann@example.org"_s);
    from->setFocus();
    QTRY_COMPARE(s.store.get(u"User-info"_s, u"Email"_s), u"ann@example.org"_s);
    // An emptied field stores the empty text.
    from->clear();
    s.child<QLineEdit>(u"txtemail"_s)->setFocus();
    QTRY_VERIFY(s.store.contains(u"User-info"_s, u"From"_s) && s.store.get(u"User-info"_s, u"From"_s).isEmpty());
}

// The body wraps at the widget's width on screen without changing its text. A line over 78
// characters shows a hint and a wrap button; pressing the button breaks lines at 72 characters or
// fewer, then hides both again.
void TestMainWindow::bodyWrapsAndOffersToWrapLongLines()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    s.window->showPage(4);
    auto *body = s.child<QPlainTextEdit>(u"txtbody"_s);
    auto *hint = s.child<QLabel>(u"lblbodyhint"_s);
    auto *wrap = s.child<QPushButton>(u"cmdwrapbody"_s);
    QCOMPARE(body->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(hint->isHidden());
    QVERIFY(wrap->isHidden());

    // A 170-character line: said, but left as typed until the button is pressed.
    const QString longLine = QString(u"lorem ipsum "_s).repeated(14).trimmed() + u" dolor"_s;
    QVERIFY(longLine.size() > 78);
    const QString typed = u"Hello,\n\n"_s + longLine + u"\n-- \nAnn"_s;
    body->setPlainText(typed);
    QTRY_VERIFY(!hint->isHidden());
    QVERIFY(!wrap->isHidden());
    QCOMPARE(hint->text(), u"1 line(s) longer than 78 characters: many newsreaders show such lines cut off or "
                           u"broken badly."_s);
    // Until the button is pressed, the stored body is exactly what was typed.
    QCOMPARE(s.window->findChild<MessagePage *>()->body(), typed);

    wrap->click();
    const QString wrapped = s.window->findChild<MessagePage *>()->body();
    for (const QString &line : wrapped.split(u'\n'))
        QVERIFY2(line.size() <= 72, qPrintable(line));
    // Turning every newline back into a space must give the typed text, so wrapping only replaces
    // spaces with line breaks and never adds or drops a character.
    QCOMPARE(QString(wrapped).replace(u'\n', u' '), QString(typed).replace(u'\n', u' '));
    QVERIFY(hint->isHidden());
    QVERIFY(wrap->isHidden());
    // One step of the field's Undo brings the body back as typed.
    body->undo();
    QCOMPARE(s.window->findChild<MessagePage *>()->body(), typed);
}

// Logs the sizes for diagnosis, then checks a floor and a share of the available area. For an
// available 1920x1080 the client area must be at least 1056 wide (1920 × 11 / 20) and 702 high
// (1080 × 13 / 20).
void TestMainWindow::windowTakesAShareOfTheScreen()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    const QSize available = s.window->screen()->availableGeometry().size();
    const QSize client = s.window->centralWidget()->size();
    qInfo("screen %dx%d available, client area %dx%d", available.width(), available.height(), client.width(),
          client.height());
    // Never less than the classic client area, and more than half of a large screen.
    QVERIFY(client.width() >= 533 && client.height() >= 413);
    QVERIFY(client.width() >= available.width() * 11 / 20);
    QVERIFY(client.height() >= available.height() * 13 / 20);
}

void TestMainWindow::manualOpensInTheProgram_data()
{
    QTest::addColumn<bool>("browserStarts");
    QTest::newRow("a browser is there") << true;
    QTest::newRow("no browser") << false;
}

// Points the window's chrome at a manual file in the test folder and replaces the desktop opener
// with a lambda that records each URL and returns the row's value. The manual must open in the
// program's own window without the opener. Only the browser button calls the opener, and when that
// reports failure a warning box follows while the manual stays open.
void TestMainWindow::manualOpensInTheProgram()
{
    QFETCH(bool, browserStarts);

    QuorvaneTest::TestFolder dir;
    QVERIFY(QDir(dir.path()).mkpath(u"help"_s));
    dir.write(u"help/Quorvane.html"_s, "<html><body><h1>Manual heading</h1><p>The manual's text.</p></body></html>");
    Start s(dir);
    s.window->show();
    auto *chrome = s.window->findChild<WindowChrome *>();
    QVERIFY(chrome);
    chrome->setManualFile(dir.file(u"help/Quorvane.html"_s));
    QList<QUrl> opened;
    chrome->setOpener(OpenAction([&](const QUrl &url) {
        opened.append(url);
        return browserStarts;
    }));
    ManualWindow *manual = nullptr;
    {
        // Within this scope no modal box is expected; the check at the end waits 200 ms for one
        // that should not come.
        QuorvaneTest::ModalAnswer none;
        s.child<QAction>(u"mnumanual"_s)->trigger();
        s.child<QAction>(u"mnumanual"_s)->trigger(); // a second F1 raises the same window
        QCOMPARE(s.window->findChildren<ManualWindow *>().size(), 1);
        manual = chrome->manualWindow();
        QVERIFY(manual);
        QTRY_VERIFY(manual->isVisible());
        QCOMPARE(manual->objectName(), u"frmmanual"_s);
        QVERIFY(manual->findChild<QTextBrowser *>(u"txtmanual"_s)->toPlainText().contains(u"The manual's text."_s));
        QVERIFY(opened.isEmpty()); // nothing depends on the desktop to show it
        QVERIFY(!none.wait(200));
    }

    QuorvaneTest::ModalAnswer problem;
    manual->findChild<QPushButton *>(u"cmdmanualbrowser"_s)->click();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.file(u"help/Quorvane.html"_s))});
    // A failed start is given up to 5 seconds to raise its warning; a successful one should raise
    // nothing within 200 ms.
    QCOMPARE(problem.wait(browserStarts ? 200 : 5000), !browserStarts);
    if (!browserStarts) {
        QCOMPARE(problem.seen().icon, QMessageBox::Warning);
        QVERIFY(problem.seen().text.startsWith(u"No web browser could be started"_s));
    }
    QTRY_VERIFY(manual->isVisible()); // the manual stays open either way
}

// With no help file in the data folder, F1's action must raise no box within 100 ms and leave the
// main window open.
void TestMainWindow::manualMissingShowsNothing()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    QuorvaneTest::ModalAnswer answer;
    s.child<QAction>(u"mnumanual"_s)->trigger();
    QTest::qWait(100);
    QVERIFY(!answer.seen().seen);
    QVERIFY(s.window->isVisible());
}

// Makes the data folder writable by others before the start and expects a box on show naming the
// folder and saying other users can change it.
void TestMainWindow::dataFolderOpenToOthersIsSaid()
{
    QuorvaneTest::TestFolder dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    QuorvaneTest::ModalAnswer answer;
    Start s(dir);
    s.window->show();
    QVERIFY(answer.wait());
    QVERIFY2(answer.seen().text.startsWith(u"The data folder "_s + dir.path() + u" can be changed by other users"_s),
             qPrintable(answer.seen().text));
    // Owner-only permissions are set again before the test folder goes out of scope.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// F6 on the active window and the About action each raise a modal box, told apart by its title.
// Each ModalAnswer lives in its own scope so the two answers are recorded separately.
void TestMainWindow::keysAndMenusOpenDialogs()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->show();
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    {
        QuorvaneTest::ModalAnswer answer;
        QTest::keyClick(s.window.get(), Qt::Key_F6);
        QVERIFY(answer.wait());
        QCOMPARE(answer.seen().title, u"Preferences."_s);
    }
    {
        QuorvaneTest::ModalAnswer answer;
        s.child<QAction>(u"mnuabout"_s)->trigger();
        QVERIFY(answer.wait());
        QCOMPARE(answer.seen().title, u"About Quorvane"_s);
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
