#include "FakeSocket.h"
#include "WidgetChild.h"

#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/StringResources.h"
#include "groups/GroupListFormat.h"
#include "groups/GroupListHistory.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "posting/PostingRun.h"
#include "ui/ConnectionController.h"
#include "ui/ControlState.h"
#include "ui/DownloadController.h"
#include "ui/DownloadNotice.h"
#include "ui/GroupListController.h"
#include "ui/GroupListView.h"
#include "ui/GroupsPage.h"
#include "ui/MainWindow.h"
#include "ui/PostingController.h"

#include "ModalAnswer.h"
#include "ScriptedServer.h"
#include "TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;
using QuorvaneTest::ScriptedServer;

namespace {

// The scripted server sends this first on every connection, including the second one opened for
// posting.
const QByteArray greeting = "200 news.test ready (posting ok)\r\n";
// This status line comes before the group lines and is neither counted nor written to the cache.
const QByteArray statusLine = "215 Newsgroups in form \"group high low status\"\r\n";
// The three lines carry different status letters, so each format keeps a different subset;
// completeDownload_data lists which rows each format keeps.
const QByteArray threeGroups = "alt.test 10 1 y\r\nmisc.test 5 1 m\r\nalt.closed 3 1 n\r\n";
// Tests that fail a download compare the cache with this afterwards to show it was left untouched.
const QByteArray earlierCache = "old.group 7 1 y\r\n";
// The cache is named after the connected server's address, not after whatever the server box
// shows.
const QString cacheName = u"127.0.0.1.dat"_s;
// The third field marks an exchange after which the server closes, as listEnds uses it; this close
// is what resets the connection.
const ScriptedServer::Exchange quitExchange{"quit\r\n", "205 Bye!\r\n", true};

/** The stored text that puts @p format in force ("none" is no format). */
QString storedFormat(GroupListFormat format)
{
    // None is stored as the word "Nothing"; every other format uses its stored value.
    return format == GroupListFormat::None ? u"Nothing"_s : storedFormatValue(format);
}

/**
 * The program started on a private folder whose server list names 127.0.0.1 (the scripted server)
 * and a second server, with a group list and count label left over from earlier work.
 */
struct Program
{
    /** @p descriptions: the stored "Download group descriptions" (nothing stored: its default). */
    Program(const QList<ScriptedServer::Exchange> &script, GroupListFormat format = GroupListFormat::AllGroups,
            std::optional<bool> descriptions = false)
        : server(greeting, script)
    {
        // Index 0 is the scripted server; other.example lets tests pick a different server after
        // connecting.
        dir.write(u"server.txt"_s, "127.0.0.1\r\nother.example\r\n");
        dir.write(cacheName, earlierCache);
        store = std::make_unique<SettingsStore>(dir.settingsFile());
        // Settings are saved before the window is built, so the window starts with them.
        store->save(settingAddress(Setting::Format), storedFormat(format));
        // The scripted server plays the conversation of a connection without compression.
        store->save(settingAddress(Setting::CompressConnection), u"0"_s);
        // When descriptions is nullopt nothing is saved, so the program's default applies.
        if (descriptions)
            store->save(settingAddress(Setting::DownloadDescriptions), *descriptions ? u"1"_s : u"0"_s);
        window = std::make_unique<MainWindow>(*store, DataFolder(dir.path()));
        window->show();
        // Stale rows and a stale label let tests see the download clear them or bring them back.
        GroupNames stale;
        stale.append("stale.group");
        window->groups().model()->replaceAll(std::move(stale));
        child<QLabel>(u"Label2"_s)->setText(u"1 Groups:"_s);
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    /** Connects to the scripted server; true once the download button can be pressed. */
    bool connect()
    {
        // The port comes from the scripted server. The wait lasts until Download enables, which
        // the control rule allows only once the connection stands.
        child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
        child<QLineEdit>(u"txtport"_s)->setText(QString::number(server.port()));
        child<QPushButton>(u"cmdconnect"_s)->click();
        return QTest::qWaitFor([this] { return child<QPushButton>(u"cmdgetgroups"_s)->isEnabled(); }, 5000);
    }
    // This is null whenever no download notice is open.
    DownloadNotice *notice() const { return window->download().notice(); }
    QStringList rows() const
    {
        QStringList names;
        // Model text is read by 1-based row, so the loop runs from 1 to count inclusive.
        for (qsizetype i = 1; i <= window->groups().model()->count(); ++i)
            names << window->groups().model()->text(i);
        return names;
    }
    // A reset means the session is Closed, Connect is offered again and Download is greyed.
    bool connectionReset() const
    {
        return window->connection().session()->state() == NntpSession::State::Closed &&
               child<QPushButton>(u"cmdconnect"_s)->isEnabled() && !child<QPushButton>(u"cmdgetgroups"_s)->isEnabled();
    }
    QStringList dataFiles() const
    {
        // Temporary or hidden files beside the cache are listed too, so a leftover partial file
        // would show up in the comparisons.
        return QDir(dir.path()).entryList({u"*.dat"_s, u"*.dat.*"_s}, QDir::Files | QDir::Hidden);
    }

    // Members are destroyed in reverse order, so the window goes before the store it reads and the
    // folder goes last.
    QuorvaneTest::TestFolder dir;
    ScriptedServer server;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestDownloadController : public QObject
{
    Q_OBJECT

private slots:
    void completeDownload_data();
    void completeDownload();
    void noticeWhileListing();
    void largeEarlierListIsPackedFirst();
    void listEnds_data();
    void listEnds();
    void refusedList_data();
    void refusedList();
    void unusableServerName_data();
    void unusableServerName();
    void serverMarkupShowsAsPlainText_data();
    void serverMarkupShowsAsPlainText();
    void descriptions_data();
    void descriptions();
    void postAfterDownloadConnectsAgain_data();
    void postAfterDownloadConnectsAgain();
    void statusNeverContradictsItself();
};

void TestDownloadController::completeDownload_data()
{
    // The format travels as an int and is cast back when the Program is built.
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("groupLines");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("label");

    QTest::newRow("all groups") << int(GroupListFormat::AllGroups) << threeGroups
                                << QStringList{u"alt.test"_s, u"misc.test"_s, u"alt.closed"_s} << u"3 News Groups:"_s;
    QTest::newRow("excluding moderated") << int(GroupListFormat::ExcludeModerated) << threeGroups
                                         << QStringList{u"alt.test"_s} << u"1 Groups:"_s;
    QTest::newRow("moderated only") << int(GroupListFormat::ModeratedOnly) << threeGroups << QStringList{u"misc.test"_s}
                                    << u"1 Groups:"_s;
    // With no format in force nothing is shown and the label is empty, though the cache is still
    // written.
    QTest::newRow("no format in force") << int(GroupListFormat::None) << threeGroups << QStringList() << QString();
    // An empty list still completes, writes an empty cache and counts zero.
    QTest::newRow("empty list") << int(GroupListFormat::AllGroups) << QByteArray() << QStringList()
                                << u"0 News Groups:"_s;
}

void TestDownloadController::completeDownload()
{
    QFETCH(int, format);
    QFETCH(QByteArray, groupLines);
    QFETCH(QStringList, rows);
    QFETCH(QString, label);

    // LIST is answered with the status line, the groups and the closing dot; then quit is answered
    // and the server closes.
    Program p({{"list\r\n", statusLine + groupLines + ".\r\n"}, quitExchange}, GroupListFormat(format));
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect());
    // The server box may show another server by now; the cache is still the connection's.
    p.child<QComboBox>(u"cboserver"_s)->setCurrentIndex(1);

    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_COMPARE(finished.size(), 1);
    // The argument is 1 for a completed download; the failing cases below expect 0.
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // The cache holds only the group lines: the status line and the closing dot are left out.
    QCOMPARE(p.dir.read(cacheName), groupLines);
    // Only the cache remains, with no temporary file beside it.
    QCOMPARE(p.dataFiles(), QStringList{cacheName});

    // "quit" went out after the list, and the server's close reset the connection.
    QTRY_VERIFY(p.server.finished());
    // Only LIST and quit went out, in that order.
    QCOMPARE(p.server.received(), QByteArray("list\r\nquit\r\n"));
    QTRY_VERIFY(p.connectionReset());
    QTRY_VERIFY(!p.notice());
    QTRY_COMPARE(p.child<QLabel>(u"Label2"_s)->text(), label);
    QCOMPARE(p.rows(), rows);
    QVERIFY(!p.child<QWidget>(u"lvgroup"_s)->isHidden());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestDownloadController::noticeWhileListing()
{
    // The list comes in part by part and never ends: the notice stays up.
    Program p({{"list\r\n", statusLine + "alt.test 10 1 y\r\nmisc.test 5 1 m\r\n"}});
    // The reply has no closing dot, so the download can never finish in this test.
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();

    DownloadNotice *notice = p.notice();
    QVERIFY(notice);
    QCOMPARE(notice->objectName(), u"Form2"_s);
    QCOMPARE(notice->windowTitle(), u"Downloading Groups from 127.0.0.1"_s);
    QCOMPARE(notice->findChild<QLabel *>(u"lblinfo"_s)->text(), stringResource(StringResource::DownloadNotice));
    QCOMPARE(notice->findChild<QPushButton *>(u"cmdcancel"_s)->text(), u"&Cancel"_s);
    // The count text counts only group lines as they arrive: the two sent give 2.
    QVERIFY(notice->findChild<QProgressBar *>(u"prgdownload"_s)->isVisible());
    // The download started from an empty list and count label.
    QCOMPARE(p.child<QLabel>(u"Label2"_s)->text(), QString());
    QCOMPARE(p.window->groups().model()->count(), 0);
    // Only the group lines are counted, not the status line.
    QTRY_COMPARE(notice->findChild<QLabel *>(u"Label1"_s)->text(), u" Found... 2 Newsgroups"_s);

    // The main window takes no input while the notice is up; the notice does.
    QVERIFY(notice->isVisible());
    // Window modality blocks the main window while the notice itself takes input.
    QCOMPARE(notice->windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::activeModalWidget(), notice);
    QVERIFY(QApplication::activeModalWidget() != p.window.get());
}

void TestDownloadController::largeEarlierListIsPackedFirst()
{
    // A large earlier list is packed for Undo before LIST goes out, so it is never held whole together
    // with the list coming in; the download then goes as usual, and Undo brings the earlier list back.
    Program p({{"list\r\n", statusLine + threeGroups + ".\r\n"}, quitExchange});
    // A hundred thousand names push the memory use past PackMinimum, which the next check
    // confirms.
    GroupNames earlier;
    for (int i = 0; i < 100000; ++i)
        earlier.append(QByteArray("alt.earlier.group." + QByteArray::number(i)));
    QVERIFY(earlier.memoryUsed() >= GroupListHistory::PackMinimum);
    p.window->groups().model()->replaceAll(std::move(earlier));
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect());
    // The download's file is opened when LIST goes out: not before the packing is done.
    const GroupListHistory &history = p.window->groups().history();
    QStringList filesWhenPacked;
    // Records the folder at the moment packing ends, to show the download's file is not yet open
    // then.
    connect(&history, &GroupListHistory::packingDone, this, [&] { filesWhenPacked = p.dataFiles(); });
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QVERIFY(p.notice());
    // Packing is already under way right after the click, before LIST goes out.
    QVERIFY(history.isPacking());
    QCOMPARE(p.dataFiles(), QStringList{cacheName});
    QTRY_VERIFY(!history.isPacking());
    QCOMPARE(filesWhenPacked, QStringList{cacheName});
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    QTRY_VERIFY(p.server.finished());
    QCOMPARE(p.server.received(), QByteArray("list\r\nquit\r\n"));
    QTRY_COMPARE(p.rows(), (QStringList{u"alt.test"_s, u"misc.test"_s, u"alt.closed"_s}));
    // One packed entry holds the earlier list, and undo unpacks it.
    QCOMPARE(p.window->groups().history().packedCount(), 1);
    p.window->groups().undo();
    QCOMPARE(p.window->groups().model()->count(), 100000);
    // Row 100000 is the last of the 1-based rows.
    QCOMPARE(p.window->groups().model()->text(100000), u"alt.earlier.group.99999"_s);
}

void TestDownloadController::listEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel pressed") << u"cancel"_s;
    QTest::newRow("Escape pressed") << u"escape"_s;
    QTest::newRow("server closes") << u"server"_s;
}

void TestDownloadController::listEnds()
{
    QFETCH(QString, how);
    const bool serverCloses = how == u"server";
    // The reply breaks off inside a group line. In the server case the script closes right after
    // it; otherwise the list just waits.
    Program p({{"list\r\n", statusLine + "alt.test 10 1 y\r\nmisc.te", serverCloses}});
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QVERIFY(p.notice());
    // Waiting until the server has sent everything means the cut line has arrived before the
    // download is ended.
    QTRY_VERIFY(p.server.finished());

    if (how == u"cancel")
        p.notice()->findChild<QPushButton *>(u"cmdcancel"_s)->click();
    else if (how == u"escape")
        QTest::keyClick(p.notice(), Qt::Key_Escape);

    QTRY_COMPARE(finished.size(), 1);
    // 0 reports the download as not completed.
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QTRY_VERIFY(p.connectionReset());
    QVERIFY(!p.notice());
    if (serverCloses) {
        // A list the server cut off is said, and the list shown before comes back.
        QuorvaneTest::ModalAnswer told;
        QVERIFY(told.wait());
        QCOMPARE(told.seen().text,
                 u"The server closed the connection during the download; the earlier list was kept."_s);
        // A cut-off list restores the stale row and the label from before the download.
        QCOMPARE(p.window->groups().model()->count(), 1);
        QCOMPARE(p.window->groups().model()->text(1), u"stale.group"_s);
        QCOMPARE(p.child<QLabel>(u"Label2"_s)->text(), u"1 Groups:"_s);
    } else {
        // A cancelled list leaves the view as empty as the download started it.
        QCOMPARE(p.window->groups().model()->count(), 0);
    }
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    // Nothing was written: the earlier cache is whole and no partial file is left.
    QCOMPARE(p.dir.read(cacheName), earlierCache);
    QCOMPARE(p.dataFiles(), QStringList{cacheName});
    // No quit goes out after a cancelled or cut-off list.
    QCOMPARE(p.server.received(), QByteArray("list\r\n")); // no "quit"
}

void TestDownloadController::refusedList_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("icon");

    // For 480 the program sends quit and shows the answer to quit as the text, with no icon; the
    // 480 line and advice go into the informative text.
    QTest::newRow("480: quit, then its answer") << QByteArray("480 Authentication required for command\r\n") << true
                                                << u"205 Bye!"_s << int(QMessageBox::NoIcon);
    // Any other refusal shows its own line with the Information icon, and no quit is sent.
    QTest::newRow("other refusal: its own line") << QByteArray("502 Permission denied\r\n") << false
                                                 << u"502 Permission denied"_s << int(QMessageBox::Information);
}

void TestDownloadController::refusedList()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, quits);
    QFETCH(QString, shown);
    QFETCH(int, icon);

    QList<ScriptedServer::Exchange> script{{"list\r\n", answer}};
    // Quit appears in the script only for the 480 case; in the other case the server would get no
    // quit.
    if (quits)
        script << quitExchange;
    Program p(script);
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QTRY_VERIFY(!p.notice());

    // The notice is gone before the message opens, so the answer goes to the message box.
    QuorvaneTest::ModalAnswer ok;
    QVERIFY(ok.wait());
    QCOMPARE(ok.seen().text, shown);
    QCOMPARE(int(ok.seen().icon), icon);
    QCOMPARE(ok.seen().title, u"Quorvane"_s);
    if (quits) {
        // With the answer to "quit" come the server's 480 line and what to do about it.
        QVERIFY(ok.seen().informativeText.contains(u"480 Authentication required for command"_s));
        QVERIFY(ok.seen().informativeText.contains(
            u"This server needs an account: tick 'This server requires me to log on'"_s));
    }
    QTRY_VERIFY(p.connectionReset());
    // Whatever the refusal, the cache is unchanged and no other file is left.
    QCOMPARE(p.server.received(), QByteArray(quits ? "list\r\nquit\r\n" : "list\r\n"));
    QCOMPARE(p.dir.read(cacheName), earlierCache);
    QCOMPARE(p.dataFiles(), QStringList{cacheName});
}

void TestDownloadController::unusableServerName_data()
{
    QTest::addColumn<QString>("server");
    // Each name holds a path part; connecting still works, but no cache file may be made from the
    // name.
    QTest::newRow("parent folder") << u"../evil"_s;
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("slash") << u"news/sub"_s;
}

void TestDownloadController::unusableServerName()
{
    QFETCH(QString, server);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, server.toUtf8() + "\r\n");
    SettingsStore store(dir.settingsFile());
    // The fake server plays the conversation of a connection without compression.
    store.save(settingAddress(Setting::CompressConnection), u"0"_s);
    auto *socket = new FakeSocket;
    MainWindow window(store, DataFolder(dir.path()), {}, socket);
    window.show();
    window.findChild<QComboBox *>(u"cboserver"_s)->setCurrentIndex(0);
    window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
    // Connecting and then feeding the greeting by hand makes Download available without a real
    // server.
    socket->fakeConnect();
    socket->fakeReading(greeting);
    QCOMPARE(window.connection().connectedServer(), server);
    QVERIFY(window.findChild<QPushButton *>(u"cmdgetgroups"_s)->isEnabled());
    // The result is thrown away so that the later check sees only what pressing Download wrote.
    socket->writtenStuff();

    QSignalSpy finished(&window.download(), &DownloadController::downloadFinished);
    // The answerer is set up before the click because the message box opens in response to it.
    QuorvaneTest::ModalAnswer ok;
    window.findChild<QPushButton *>(u"cmdgetgroups"_s)->click();
    QVERIFY(ok.wait());
    QCOMPARE(ok.seen().text,
             u"The server name \"%1\" cannot be used as a file name; the list was not downloaded."_s.arg(server));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(socket->writtenStuff(), QByteArray()); // no "list"
    QVERIFY(!window.download().notice());
    // No file was written anywhere near the data folder.
    QCOMPARE(QDir(dir.path()).entryList({u"*.dat"_s}, QDir::Files), QStringList());
    // Checks the paths just outside the folder that the unusable names would have formed.
    QVERIFY(!QFileInfo::exists(dir.path() + u"/../evil.dat"_s));
    QVERIFY(!QFileInfo::exists(dir.path() + u"/..dat"_s));
}

void TestDownloadController::serverMarkupShowsAsPlainText_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<QString>("markup");
    // The markup must reach the user as literal text in either message.
    const QByteArray link = "<a href='file:///etc/passwd'>open me</a>";
    const QByteArray image = "<img src='/dev/zero'>";
    // Here the markup is in the refusal line of LIST.
    QTest::newRow("LIST refused") << "502 " + link + "\r\n" << false << QString::fromUtf8(link);
    // Here the markup is in the answer to the quit that follows a 480.
    QTest::newRow("answer to quit") << QByteArray("480 log on first\r\n") << true << QString::fromUtf8(image);
}

void TestDownloadController::serverMarkupShowsAsPlainText()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, quits);
    QFETCH(QString, markup);
    QList<ScriptedServer::Exchange> script{{"list\r\n", answer}};
    if (quits)
        script.append({"quit\r\n", "205 " + markup.toUtf8() + "\r\n", true});
    Program p(script);
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_VERIFY(!p.notice()); // the answer goes to the message box, not to the notice
    QuorvaneTest::ModalAnswer ok;
    QVERIFY(ok.wait());
    // Plain text format keeps the server's tags from being read as rich text.
    QCOMPARE(ok.seen().textFormat, Qt::PlainText);
    QVERIFY2(ok.seen().text.contains(markup), qPrintable(ok.seen().text));
}

void TestDownloadController::descriptions_data()
{
    QTest::addColumn<QByteArray>("answer"); ///< to "list newsgroups"
    QTest::addColumn<QByteArray>("file");   ///< the descriptions file afterwards; null: none
    QTest::addColumn<QString>("tooltip");   ///< of alt.test

    // The lines are split by tabs and include a group missing from the list and a control byte.
    // The file keeps the lines as received, while the tooltip keeps the markup as text and shows
    // the control byte as its visible Unicode symbol.
    QTest::newRow("descriptions") << QByteArray("215 Descriptions follow\r\nalt.test\tFor <i>tests</i>\x07\r\n"
                                                "no.such.group\tNot in the list\r\n.\r\n")
                                  << QByteArray("alt.test\tFor <i>tests</i>\x07\r\nno.such.group\tNot in the list\r\n")
                                  << u"For <i>tests</i>\u2407"_s;
    // A 503 leaves no descriptions file and no tooltip.
    QTest::newRow("503: the server keeps none")
        << QByteArray("503 Data item not stored\r\n") << QByteArray() << QString();
}

void TestDownloadController::descriptions()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, file);
    QFETCH(QString, tooltip);

    // Nothing stored: descriptions are fetched by default.
    Program p({{"list\r\n", statusLine + threeGroups + ".\r\n"}, {"list newsgroups\r\n", answer}, quitExchange},
              GroupListFormat::AllGroups, std::nullopt);
    QSignalSpy finished(&p.window->download(), &DownloadController::downloadFinished);
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1); // a refusal of the descriptions fails nothing
    QTRY_VERIFY(p.server.finished());
    // LIST NEWSGROUPS goes after LIST and before quit.
    QCOMPARE(p.server.received(), QByteArray("list\r\nlist newsgroups\r\nquit\r\n"));
    QCOMPARE(p.dir.read(cacheName), threeGroups);
    // The .dsc file exists only when descriptions came back.
    QCOMPARE(QFile::exists(p.dir.file(u"127.0.0.1.dsc"_s)), !file.isNull());
    QCOMPARE(p.dir.read(u"127.0.0.1.dsc"_s), file);
    QTRY_COMPARE(p.child<QLabel>(u"Label2"_s)->text(), u"3 News Groups:"_s);

    GroupListModel *model = p.window->groups().model();
    // Model indexes are 0-based: index 0 is alt.test, and index 1 (misc.test) has no description,
    // so its tooltip is a null variant.
    QCOMPARE(model->data(model->index(0), Qt::ToolTipRole).toString(), tooltip);
    QCOMPARE(model->data(model->index(1), Qt::ToolTipRole), QVariant());
    // Selecting a group shows its description under the list, as plain text.
    auto *list = p.child<GroupListView>(u"lvgroup"_s);
    auto *line = p.child<QLabel>(u"lbldescription"_s);
    QCOMPARE(line->textFormat(), Qt::PlainText);
    list->setCurrentIndex(model->index(0));
    QCOMPARE(line->text(), tooltip);
    list->setCurrentIndex(model->index(1));
    QCOMPARE(line->text(), QString());
    list->setCurrentIndex(model->index(0));
    // Clearing the model also clears the description line, even with a row selected.
    model->clear();
    QCOMPARE(line->text(), QString());
    // The tooltip shows the description literally, whatever markup it holds.
    QCOMPARE(GroupListView::plainTooltip(u"For <i>tests</i>"_s), u"<p>For &lt;i&gt;tests&lt;/i&gt;</p>"_s);
}

void TestDownloadController::postAfterDownloadConnectsAgain_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("connectsAgain");
    // The pick case returns before any post, so its connectsAgain value is never checked.
    QTest::newRow("Post right after the download") << QString() << true;
    QTest::newRow("another server picked since") << u"pick"_s << false;
}

void TestDownloadController::postAfterDownloadConnectsAgain()
{
    QFETCH(QString, between);
    QFETCH(bool, connectsAgain);

    // The second connection is greeted again and gets the run's "post".
    Program p({{"list\r\n", statusLine + threeGroups + ".\r\n"},
               quitExchange,
               {"post\r\n", "440 posting not allowed here\r\n"}});
    // With no confirmation question, the run starts as soon as Post is pressed.
    p.window->posting().setAskBeforeRun(false);
    // A fixed message ID makes the run independent of generated IDs.
    p.window->posting().run()->setMessageIdSource([](const QString &) { return QByteArray("<1@example.org>"); });
    // A sender, address, subject and body are filled in so that Post is allowed.
    p.child<QLineEdit>(u"txtfrom"_s)->setText(u"Alice"_s);
    p.child<QLineEdit>(u"txtemail"_s)->setText(u"alice@example.org"_s);
    p.child<QLineEdit>(u"txtsubject"_s)->setText(u"Hello"_s);
    p.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Body"_s);
    QVERIFY(p.connect());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_VERIFY(p.connectionReset());
    QTRY_COMPARE(p.rows().size(), 3);
    // The list is cut to a single group for the run.
    GroupNames one;
    one.append("alt.test");
    p.window->groups().model()->replaceAll(std::move(one));

    auto *post = p.child<QPushButton>(u"cmdpost"_s);
    // After the download's close, Post is still offered with no reason tooltip while the server
    // box shows the server just used.
    QVERIFY(post->isEnabled());
    QCOMPARE(post->toolTip(), QString());
    // The status tells one story: closed, with no readiness line or light left from before.
    QCOMPARE(p.child<QLabel>(u"lblstate"_s)->text(), u"Connection: Closed"_s);
    QVERIFY(p.child<QLabel>(u"lblready"_s)->isHidden());
    QVERIFY(p.child<QLabel>(u"img_ready"_s)->isHidden());

    if (between == u"pick") {
        auto *servers = p.child<QComboBox>(u"cboserver"_s);
        servers->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
        // emitted here by hand.
        emit servers->activated(1);
        QVERIFY(!post->isEnabled());
        QCOMPARE(post->toolTip(), notConnectedReason());
        return;
    }
    // Cancel answers the report question at the end of the run.
    QuorvaneTest::ModalAnswer done(QMessageBox::Cancel);
    post->click();
    QVERIFY(connectsAgain);
    QTRY_VERIFY(p.server.finished());
    // Post went out on a new connection after the download's quit.
    QCOMPARE(p.server.received(), QByteArray("list\r\nquit\r\npost\r\n"));
    QVERIFY(done.wait());
    QCOMPARE(done.seen().text, u"(Operation Complete, Review Report ? )"_s);
    // The run's log records the server's refusal.
    QVERIFY(p.dir.read(u"log.txt"_s).contains("440 posting not allowed here"));
}

void TestDownloadController::statusNeverContradictsItself()
{
    // Every change of the strip, through connecting, a download and the server's close, is checked.
    Program p({{"list\r\n", statusLine + threeGroups + ".\r\n"}, quitExchange});
    auto *state = p.child<QLabel>(u"lblstate"_s);
    auto *ready = p.child<QLabel>(u"lblready"_s);
    QStringList problems;
    // The rules: a readiness light needs its words beside it and Connected status, the ready text
    // needs Connected, and the connected light shows exactly when the status reads Connected.
    const auto check = [&] {
        const QString words = state->text();
        const bool connected = words == u"Connection: Connected"_s;
        for (const QString &light : {u"img_ready"_s, u"img_notready"_s}) {
            if (!p.child<QLabel>(light)->isHidden() && (ready->isHidden() || ready->text().isEmpty()))
                problems << light + u" without its words beside \""_s + words + u'"';
            if (!p.child<QLabel>(light)->isHidden() && !connected)
                problems << light + u" beside \""_s + words + u'"';
        }
        if (!ready->isHidden() && !connected)
            problems << u"\""_s + ready->text() + u"\" beside \""_s + words + u'"';
        if (!p.child<QLabel>(u"img_connected"_s)->isHidden() != connected)
            problems << u"the connected light beside \""_s + words + u'"';
    };
    QSignalSpy states(&p.window->controlStates(), &ControlStateKeeper::statesChanged);
    // Queued checks run from the event loop after every slot of the change has updated the strip,
    // so passing states between updates are not flagged.
    connect(&p.window->controlStates(), &ControlStateKeeper::statesChanged, state, check, Qt::QueuedConnection);
    connect(p.window->connection().session(), &NntpSession::stateChanged, state, check, Qt::QueuedConnection);
    QVERIFY(p.connect());
    check();
    QTRY_COMPARE(ready->text(), u"You may now proceed"_s);
    QTRY_VERIFY(!ready->isHidden());
    p.child<QPushButton>(u"cmdgetgroups"_s)->click();
    QTRY_VERIFY(p.connectionReset());
    // The pause lets the queued checks from the close run before the result is read.
    QTest::qWait(50);
    check();
    // More than three changes show that the checks covered the states along the whole way.
    QVERIFY(states.size() > 3);
    QCOMPARE(problems, QStringList());
}

// Widgets are built, so a full QApplication is needed.
QTEST_MAIN(TestDownloadController)
#include "tst_DownloadController.moc"
