/*
 * Drives the main window's posting work end to end against local scripted news servers. The Window
 * fixture builds a MainWindow on a private folder with a manual posting timer, a Message-ID per
 * group, a recording opener and a filled-in message; each test then clicks controls and checks the
 * bytes the server received, the report in log.txt, the groups left, labels, buttons and modal
 * boxes answered through ModalAnswer. Helpers build the exact article and script each server
 * expects, and a regular expression for the report.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "nntp/NntpSession.h"
#include "platform/PasswordProtector.h"
#include "posting/CancelLock.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/RunArticle.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "ui/ConnectionController.h"
#include "ui/GroupListController.h"
#include "ui/HeadersDialog.h"
#include "ui/MainWindow.h"
#include "ui/PastRunsDialog.h"
#include "ui/PostingController.h"
#include "ui/PreviewDialog.h"
#include "ui/SavedPostingController.h"

#include "ArticleServer.h"
#include "ModalAnswer.h"
#include "ScriptedServer.h"
#include "TestFolder.h"

#include "ManualPostingTimer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ModalAnswer;
using QuorvaneTest::ScriptedServer;

namespace {

using ManualTimer = QuorvaneTest::ManualPostingTimer;

// An NNTP 200 greeting, the reply a server gives when it allows posting; the scripted server sends
// it on connect.
const QByteArray Greeting = "200 scripted news server ready (posting ok)\r\n";
// The exact text of the box at the end of a complete run, compared verbatim by several tests.
const QString Question = u"(Operation Complete, Review Report ? )"_s;

/** The Message-ID Window's run gives the article for @p group. */
QByteArray messageIdFor(const QByteArray &group)
{
    return "<" + group + "@example.org>";
}

/**
 * The article for @p group (or a crossposted batch "a,b,c", whose id is its first group's) with the
 * inputs that Window fills in, as it must go over the wire; @p followupTo: the Followup-To value.
 */
QByteArray articleFor(const QByteArray &group, const QByteArray &followupTo = {})
{
    // The typed name holds backslashes and quotes: both are escaped inside the quoted name.
    return "From: \"Alice \\\\\\\"Al\\\\\\\"\" <alice@example.org>\r\nNewsgroups: " + group +
           "\r\nSubject: Hello all\r\nMessage-ID: " + messageIdFor(group.split(',').first()) + "\r\n" +
           (followupTo.isEmpty() ? QByteArray() : "Followup-To: " + followupTo + "\r\n") +
           "\r\nFirst line\r\n..\r\n...sig\r\nquit\r\n.\r\n";
}

/** @p wire as a reader sees it: one dot taken from each dot-stuffed line, the closing "." line gone. */
QByteArray unstuffed(const QByteArray &wire)
{
    QByteArray text;
    // Splitting on '\n' leaves the '\r' on each line, so the closing line is ".\r"; it is skipped
    // along with the empty piece after the final newline.
    for (QByteArray line : wire.split('\n')) {
        if (line == ".\r" || line.isEmpty())
            continue;
        // A stuffed line loses exactly one dot: ".." becomes "." and "...sig" becomes "..sig".
        if (line.startsWith('.'))
            line.remove(0, 1);
        // The kept '\r' plus this '\n' rebuilds the CRLF ending of each line.
        text += line + '\n';
    }
    return text;
}

/** Groups alt.test.g01 to alt.test.gNN. */
QByteArrayList numberedGroups(int count)
{
    QByteArrayList groups;
    // Pads to two digits: 1 gives alt.test.g01 and 12 gives alt.test.g12; rightJustified does not
    // cut longer numbers.
    for (int i = 1; i <= count; ++i)
        groups.append("alt.test.g" + QByteArray::number(i).rightJustified(2, '0'));
    return groups;
}

/** The script for one article: "post" answered by @p postReply; the article by @p verdict. */
QList<ScriptedServer::Exchange> postExchanges(const QByteArray &group, const QByteArray &postReply,
                                              const QByteArray &verdict = {}, bool closeAfter = false)
{
    // Without a verdict only the "post" line is scripted, for a refused POST or a server that
    // closes at it; closeAfter then applies to that line.
    if (verdict.isEmpty())
        return {{"post\r\n", postReply, closeAfter}};
    // With a verdict the article bytes from articleFor are the second exchange, and closeAfter
    // moves to it so the server closes only after answering the article.
    return {{"post\r\n", postReply, false}, {articleFor(group), verdict, closeAfter}};
}

/** One record the report must hold: the group, and the reply text for a failure (empty: success). */
struct Record
{
    // The group as the report writes it: one name, or a comma-joined batch for a crosspost.
    QByteArray group;
    // The reply text without its line ending; empty means the article was posted.
    QByteArray failure;
};

/** The whole report as a pattern: records in order, any timestamp. */
QRegularExpression reportPattern(const QList<Record> &records)
{
    // Anchored at both ends, so the report must hold these records in this order and nothing more.
    QString pattern = u"^"_s;
    for (const Record &r : records) {
        // Each record ends with a space, the group, three spaces and then "Article Posted OK" with
        // CRLF, or the failure text followed by "\r\r\n\r\n"; escape makes these literal.
        const QString tail = QRegularExpression::escape(QString::fromUtf8(
            " " + r.group + "   " +
            (r.failure.isEmpty() ? QByteArray("Article Posted OK\r\n") : QByteArray(r.failure + "\r\r\n\r\n"))));
        // A failure record also starts on a fresh line, and "[^\r\n]+" stands for the timestamp.
        // For example {alt.test, ok} and {misc.test, "441 x"} give ^[^\r\n]+ alt.test   Article
        // Posted OK\r\n\r\n[^\r\n]+ misc.test   441 x\r\r\n\r\n$.
        pattern += (r.failure.isEmpty() ? QString() : u"\\r\\n"_s) + u"[^\\r\\n]+"_s + tail;
    }
    return QRegularExpression(pattern + u"$"_s);
}

/** The main window on a private folder, with the message filled in and a manual posting timer. */
struct Window
{
    explicit Window(const QByteArrayList &groups)
        : store(dir.settingsFile())
    {
        dir.write(u"server.txt"_s, "127.0.0.1\r\n");
        // Three seconds between articles: the first timer interval is then 3000 ms, and the run
        // questions say "every 3 seconds".
        store.save(u"options"_s, u"post-Seconds"_s, u"3"_s);
        // The scripted server plays the conversation of a connection without compression.
        store.save(settingAddress(Setting::CompressConnection), u"0"_s);
        // The question before a run has tests of its own; here Post starts the run.
        store.save(u"options"_s, u"Ask-Before-Run"_s, u"0"_s);
        // Built only after the settings are saved, so the window reads them when it starts.
        window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
        // The manual timer takes the place of the real one, so a test decides when the next
        // article goes by calling fire.
        QVERIFY(window->posting().setPostingTimer(&timer));
        // A lost connection ends the run at once here, as without reconnecting (tests of the
        // reconnecting run live with the run itself).
        window->posting().setReconnectWaits({});
        // Ids named after the group of each article, so the scripted server knows the bytes.
        run()->setMessageIdSource([this](const QString &) { return messageIdFor(model()->text(1).toUtf8()); });
        // Records each URL instead of launching a viewer and answers with viewerFound, so tests
        // see which report would open and can act out a missing viewer.
        window->posting().setOpener([this](const QUrl &url) {
            opened.append(url);
            return viewerFound;
        });
        // These four fields match articleFor byte for byte; the body's "." and "..sig" lines go
        // out dot-stuffed as ".." and "...sig".
        child<QLineEdit>(u"txtfrom"_s)->setText(u"Alice \\\"Al\\\""_s);
        child<QLineEdit>(u"txtemail"_s)->setText(u"alice@example.org"_s);
        child<QLineEdit>(u"txtsubject"_s)->setText(u"Hello all"_s);
        child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"First line\n.\n..sig\nquit"_s);
        GroupNames names;
        for (const QByteArray &g : groups)
            names.append(g);
        // Fills the group list; row 1 of the model is the first group.
        model()->replaceAll(std::move(names));
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    GroupListModel *model() const { return window->groups().model(); }
    PostingRun *run() const { return window->posting().run(); }
    NntpSession *session() const { return window->connection().session(); }
    // Label2 holds the run's count line, such as "2 Remaining ...".
    QString label() const { return child<QLabel>(u"Label2"_s)->text(); }
    bool busyPointer() const
    {
        // True only while a wait cursor is set on the window itself, not merely reported by a
        // window with no cursor of its own.
        return window->testAttribute(Qt::WA_SetCursor) && window->cursor().shape() == Qt::WaitCursor;
    }
    QStringList left() const
    {
        QStringList names;
        // Model rows are counted from 1, as text(1) is the first group.
        for (qsizetype i = 1; i <= model()->count(); ++i)
            names.append(model()->text(i));
        return names;
    }
    QByteArray report() const { return dir.read(u"log.txt"_s); }

    /** Connects to @p server and waits until the session takes commands and Post is enabled. */
    template <class Server> bool connectTo(const Server &server)
    {
        // Index 0 picks the server from server.txt and the first security choice; only the port
        // comes from the test server.
        child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
        child<QLineEdit>(u"txtport"_s)->setText(QString::number(server.port()));
        child<QComboBox>(u"cbosecurity"_s)->setCurrentIndex(0);
        child<QPushButton>(u"cmdconnect"_s)->click();
        // Waits up to five seconds for the session to be ready, then calls updateStatus before
        // Post's enabled state is read.
        if (!QTest::qWaitFor([this] { return session()->state() == NntpSession::State::Ready; }, 5000))
            return false;
        window->connection().updateStatus();
        return child<QPushButton>(u"cmdpost"_s)->isEnabled();
    }
    void clickPost() { child<QPushButton>(u"cmdpost"_s)->click(); }
    bool waitForVerdict() const
    {
        // A run awaits a verdict between sending an article and handling the server's reply; this
        // waits until that reply is handled, or five seconds.
        return QTest::qWaitFor([this] { return !run()->isAwaitingVerdict(); }, 5000);
    }

    QuorvaneTest::TestFolder dir;
    SettingsStore store;
    ManualTimer timer;
    std::unique_ptr<MainWindow> window;
    // The URLs handed to the opener, in order.
    QList<QUrl> opened;
    bool viewerFound = true; // what the "open" action answers
};

} // namespace

// Registered so Record and ScriptedServer::Exchange lists can be used as data-driven test columns.
Q_DECLARE_METATYPE(Record)
Q_DECLARE_METATYPE(QuorvaneTest::ScriptedServer::Exchange)

class TestPostingController : public QObject
{
    Q_OBJECT

private slots:
    void interruptedRunIsOffered_data();
    void interruptedRunIsOffered();
    void resumeTakesTheFolderLock_data();
    void resumeTakesTheFolderLock();
    void lostConnectionIsSaidWithTheCounts();
    void runOverThreeGroups_data();
    void runOverThreeGroups();
    void connectionEndsRun_data();
    void connectionEndsRun();
    void missingInformation_data();
    void missingInformation();
    void reportNotWritable();
    void openReportMenu_data();
    void openReportMenu();

    void postingModeIsKept();
    void spamScoreFollowsModeAndList_data();
    void spamScoreFollowsModeAndList();
    void questionBeforeRun_data();
    void questionBeforeRun();
    void askBeforeRunInPreferences();
    void followupToIsChecked();
    void followupHint_data();
    void followupHint();
    void previewIsWhatTheServerGets();
    void headersReachPreviewAndWire();
    void previewCarriesTheCancelLock_data();
    void previewCarriesTheCancelLock();
    void pastRunsChecksAndHoldsPost();
    void stopLetsTheVerdictIn();
    void runIsShownAndStoppedFromEveryPage_data();
    void runIsShownAndStoppedFromEveryPage();
    void endOfRunIsNotifiedBehindOtherWindows_data();
    void endOfRunIsNotifiedBehindOtherWindows();
    void otherControlsWaitForTheRun();
    void savedPostingOpensOnlyBetweenRuns();
    void savedPostingReplacesItsLastRun();
    void refusedMessageIdStopsTheRun();
    void exitDuringARunAsks_data();
    void exitDuringARunAsks();
};

void TestPostingController::runOverThreeGroups_data()
{
    QTest::addColumn<QList<QByteArray>>("postReplies");
    QTest::addColumn<QList<QByteArray>>("verdicts");
    // True: the timer is fired as soon as a step has sent "post", before the server's verdict is
    // in.
    QTest::addColumn<bool>("tickBeforeVerdict");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QList<Record>>("records");

    // 340 is the NNTP reply inviting the article after POST.
    const QByteArray go = "340 send article\r\n";
    QTest::newRow("all posted, report opened")
        << QList<QByteArray>{go, go, go} << QList<QByteArray>{"240 a\r\n", "240 b\r\n", "240 c\r\n"} << false
        << QMessageBox::Ok << QList<Record>{{"alt.test", {}}, {"misc.test", {}}, {"comp.lang.c", {}}};
    // Ticks come early and misc.test is refused, yet each verdict is still recorded under its own
    // group.
    QTest::newRow("verdicts late: each still under its own group")
        << QList<QByteArray>{go, go, go} << QList<QByteArray>{"240 a\r\n", "441 refused b\r\n", "240 c\r\n"} << true
        << QMessageBox::Cancel << QList<Record>{{"alt.test", {}}, {"misc.test", "441 refused b"}, {"comp.lang.c", {}}};
    QTest::newRow("441 carries the server's text")
        << QList<QByteArray>{go, go, go}
        << QList<QByteArray>{"240 a\r\n", "441 No valid newsgroups in \"misc.test\"\r\n", "240 c\r\n"} << false
        << QMessageBox::Ok
        << QList<Record>{
               {"alt.test", {}}, {"misc.test", "441 No valid newsgroups in \"misc.test\""}, {"comp.lang.c", {}}};
    // A 440 to POST means no article is sent, so its verdict is empty and articleFor is not
    // scripted for that group.
    QTest::newRow("440 to post: failure record, no article")
        << QList<QByteArray>{go, "440 Posting not permitted\r\n", go} << QList<QByteArray>{"240 a\r\n", {}, "240 c\r\n"}
        << true << QMessageBox::Cancel
        << QList<Record>{{"alt.test", {}}, {"misc.test", "440 Posting not permitted"}, {"comp.lang.c", {}}};
}

void TestPostingController::runOverThreeGroups()
{
    QFETCH(QList<QByteArray>, postReplies);
    QFETCH(QList<QByteArray>, verdicts);
    QFETCH(bool, tickBeforeVerdict);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QList<Record>, records);

    const QByteArrayList groups{"alt.test", "misc.test", "comp.lang.c"};
    QList<ScriptedServer::Exchange> script;
    QByteArray expected;
    for (int i = 0; i < 3; ++i) {
        // The script and the expected bytes are built together; a group refused at POST adds only
        // "post\r\n" to both.
        script += postExchanges(groups[i], postReplies[i], verdicts[i]);
        expected += "post\r\n" + (verdicts[i].isEmpty() ? QByteArray() : articleFor(groups[i]));
    }
    ScriptedServer server(Greeting, script);
    Window w(groups);
    QVERIFY(w.connectTo(server));
    QSignalSpy progress(w.run(), &PostingRun::progressText);
    // Post is clicked while another tab is shown; the run is then expected on page 2.
    w.child<QTabWidget>(u"tabwizard"_s)->setCurrentIndex(5);

    QList<bool> lateTicks;
    if (tickBeforeVerdict) {
        // Each tick comes right after its step has sent "post", long before the server's verdict.
        connect(w.run(), &PostingRun::progressText, &w.timer, [&](const QString &text) {
            if (text.endsWith(u" Remaining ..."_s) && !text.startsWith(u'0')) {
                // A zero-delay single shot fires the timer on the next turn of the event loop,
                // after the progress signal has returned.
                QTimer::singleShot(0, &w.timer, [&] {
                    // Notes whether the verdict is still out at each tick; both entries must be
                    // true.
                    lateTicks.append(w.run()->isAwaitingVerdict());
                    w.timer.fire();
                });
            }
        });
    }
    w.clickPost();
    QCOMPARE(w.window->currentPage(), 2);
    // After Post the first article is out, and the label counts the two groups still left.
    QCOMPARE(w.label(), u"2 Remaining ..."_s);
    QVERIFY(w.busyPointer());
    // The slider moves the interval to 7 s; the intervals later read 3000, 7000, 7000, so the
    // change applies from the next step on.
    w.child<QSlider>(u"sliderpost"_s)->setValue(7); // read again at the next step
    if (!tickBeforeVerdict) {
        // Without early ticks, each later article waits for the previous verdict and a manual
        // tick, and the label drops to 1 and then 0.
        for (int left = 1; left >= 0; --left) {
            QVERIFY(w.waitForVerdict());
            w.timer.fire();
            QCOMPARE(w.label(), QString::number(left) + u" Remaining ..."_s);
        }
    }
    // Answers the end-of-run box with Ok, which opens the report, or Cancel, which opens nothing.
    ModalAnswer first(answer);
    QVERIFY(first.wait());
    QCOMPARE(first.seen().text, Question);
    QCOMPARE(first.seen().title, u"Quorvane"_s);
    QCOMPARE(first.seen().icon, QMessageBox::Information);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QTRY_VERIFY(server.finished());
    // The server got exactly the built bytes: every POST and every article it invited.
    QCOMPARE(server.received(), expected);
    QCOMPARE(w.label(), u"0 Remaining ..."_s);
    QCOMPARE(w.left(), QStringList());
    QVERIFY(!w.busyPointer());
    QVERIFY(!w.timer.active);
    QVERIFY(!w.run()->isRunning());
    QCOMPARE(w.run()->currentGroup(), QString());
    QStringList labels;
    for (const QList<QVariant> &args : progress)
        labels.append(args.first().toString());
    // Each step emits the count of groups left before it and then "N Remaining ..." after it: "3",
    // "2 Remaining ..." for the first of three.
    QCOMPARE(labels,
             (QStringList{u"3"_s, u"2 Remaining ..."_s, u"2"_s, u"1 Remaining ..."_s, u"1"_s, u"0 Remaining ..."_s}));
    QCOMPARE(w.timer.intervals, (QList<int>{3000, 7000, 7000}));
    if (tickBeforeVerdict)
        QCOMPARE(lateTicks, (QList<bool>{true, true}));

    const QByteArray report = w.report();
    QVERIFY2(reportPattern(records).match(QString::fromUtf8(report)).hasMatch(), report.constData());
    // Ok hands the report to the opener as a local file URL; Cancel hands nothing.
    QCOMPARE(w.opened,
             answer == QMessageBox::Ok ? QList<QUrl>{QUrl::fromLocalFile(w.dir.file(u"log.txt"_s))} : QList<QUrl>{});
    // Exactly one question: nothing else opens.
    ModalAnswer second(QMessageBox::Cancel);
    // A second box within 300 ms would fail the test.
    QVERIFY(!second.wait(300));
    // No commands are left pending on the session after the run.
    QCOMPARE(w.session()->pendingCommands(), 0);
}

void TestPostingController::connectionEndsRun_data()
{
    QTest::addColumn<QList<ScriptedServer::Exchange>>("script");
    QTest::addColumn<bool>("disconnectWhileWaiting");
    QTest::addColumn<QList<Record>>("records");
    QTest::addColumn<QString>("told"); // the message about the lost connection; empty: none

    // Disconnect pressed after the first verdict: the run ends with no message.
    QTest::newRow("Disconnect after the first verdict") << postExchanges("alt.test", "340 go\r\n", "240 ok\r\n")
                                                        << false << QList<Record>{{"alt.test", {}}} << QString();
    // The server closes right after answering the first article, and the window tells the counts.
    QTest::newRow("server closes after the first verdict")
        << postExchanges("alt.test", "340 go\r\n", "240 ok\r\n", true) << false << QList<Record>{{"alt.test", {}}}
        << u"The connection was lost after 1 of 3 groups; 2 were not posted."_s;
    // An empty script: POST is never answered, and the record says the run was stopped before a
    // reply came.
    QTest::newRow("Disconnect while the verdict is out")
        << QList<ScriptedServer::Exchange>{} << true
        << QList<Record>{{"alt.test", "No reply from the server: the run was stopped before it came."}} << QString();
}

void TestPostingController::connectionEndsRun()
{
    QFETCH(QList<ScriptedServer::Exchange>, script);
    QFETCH(bool, disconnectWhileWaiting);
    QFETCH(QList<Record>, records);
    QFETCH(QString, told);

    ScriptedServer server(Greeting, script);
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    QVERIFY(w.connectTo(server));
    QSignalSpy completed(w.run(), &PostingRun::completed);
    w.clickPost();
    QVERIFY(w.busyPointer());
    if (disconnectWhileWaiting) {
        // Disconnect comes only once POST has reached the server, so the verdict is out.
        QTRY_COMPARE(server.received(), QByteArray("post\r\n"));
    } else {
        QVERIFY(w.waitForVerdict());
        QTest::qWait(50); // a server that closes has done so by now
    }
    // After the server closed, Disconnect may already be disabled, so it is clicked only if
    // enabled.
    if (w.child<QPushButton>(u"cmddisconnect"_s)->isEnabled())
        w.child<QPushButton>(u"cmddisconnect"_s)->click();
    QCOMPARE(w.session()->state(), NntpSession::State::Closed);
    w.timer.fire(); // a tick that was already on its way changes nothing
    w.timer.fire();
    QTest::qWait(100);

    QVERIFY(!w.run()->isRunning());
    QVERIFY(!w.timer.active);
    QVERIFY(!w.busyPointer());
    // The posted group leaves the list; the other two stay for a later run.
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
    // The label keeps the count shown after the first step.
    QCOMPARE(w.label(), u"2 Remaining ..."_s);
    QCOMPARE(server.received().count("post\r\n"), 1);
    // completed is never emitted for a run that the connection ended.
    QCOMPARE(completed.count(), 0);
    // With no answer given, it waits for any box.
    ModalAnswer after;
    if (told.isEmpty()) {
        QVERIFY(!after.wait(300));
    } else {
        QVERIFY(after.wait());
        QCOMPARE(after.seen().text, told);
    }
    const QByteArray report = w.report();
    QVERIFY2(reportPattern(records).match(QString::fromUtf8(report)).hasMatch(), report.constData());
}

void TestPostingController::missingInformation_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("named"); // how the notice names what is empty

    QTest::newRow("subject") << u"txtsubject"_s << false << u"Subject"_s;
    QTest::newRow("sender name") << u"txtfrom"_s << false << u"Sender Name"_s;
    QTest::newRow("sender address") << u"txtemail"_s << false << u"Sender Email Address"_s;
    QTest::newRow("body") << u"txtbody"_s << false << u"Message"_s;
    QTest::newRow("no groups") << QString() << true << u"News Groups"_s;
}

void TestPostingController::missingInformation()
{
    QFETCH(QString, field);
    QFETCH(bool, emptyList);
    QFETCH(QString, named);

    ScriptedServer server(Greeting, {});
    Window w(emptyList ? QByteArrayList{} : QByteArrayList{"alt.test", "misc.test"});
    QVERIFY(w.connectTo(server));
    // The body is a QPlainTextEdit, the other fields are QLineEdits; an empty field name leaves
    // every field filled and only the group list empty.
    if (field == u"txtbody")
        w.child<QPlainTextEdit>(field)->clear();
    else if (!field.isEmpty())
        w.child<QLineEdit>(field)->clear();
    // Starts on page 1, so the move to page 5 after the notice is seen.
    w.window->showPage(1);

    ModalAnswer answer;
    w.clickPost();
    QVERIFY(answer.wait());
    // The notice's lines are separated by "\r", and the last one names the empty item.
    QCOMPARE(answer.seen().text, u"Missing Information\rPlease Check Your Settings\rStill empty: "_s + named);
    QCOMPARE(answer.seen().title, u"Quorvane"_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    QTRY_COMPARE(w.window->currentPage(), 5);
    QTest::qWait(50);
    QVERIFY(!w.run()->isRunning());
    QCOMPARE(server.received(), QByteArray());
    QCOMPARE(w.left().size(), emptyList ? 0 : 2);
    QCOMPARE(w.label(), QString());
    QVERIFY(!w.busyPointer());
    // No timer interval was ever started, so no run began.
    QVERIFY(w.timer.intervals.isEmpty());
}

void TestPostingController::reportNotWritable()
{
    // A folder where the report should be: no record can be written, the run goes on, one notice.
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 a\r\n") +
                                        postExchanges("misc.test", "340 go\r\n", "240 b\r\n"));
    Window w({"alt.test", "misc.test"});
    // A folder named log.txt takes the place of the report, so no record can be written to that
    // path.
    QVERIFY(QDir(w.dir.path()).mkdir(u"log.txt"_s));
    QVERIFY(w.connectTo(server));

    ModalAnswer notice;
    w.clickPost();
    // The notice comes at the first record, while the run goes on.
    QVERIFY(notice.wait());
    QVERIFY2(notice.seen().text.startsWith(u"The report file could not be written: "_s),
             qPrintable(notice.seen().text));
    QCOMPARE(notice.seen().title, u"Quorvane"_s);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    ModalAnswer question(QMessageBox::Cancel);
    // Fired after the notice has closed, to post the second group.
    w.timer.fire();
    QVERIFY(question.wait());
    QCOMPARE(question.seen().text, Question);
    QTRY_VERIFY(server.finished());
    QCOMPARE(w.left(), QStringList());
    // No second notice for the second record, and no other box.
    ModalAnswer none;
    QVERIFY(!none.wait(300));
}

void TestPostingController::openReportMenu_data()
{
    QTest::addColumn<bool>("reportThere");
    QTest::addColumn<bool>("viewerFound");
    QTest::addColumn<QString>("message"); // its beginning; empty: no message
    QTest::newRow("report opens") << true << true << QString();
    QTest::newRow("no report yet") << false << true << u"There is no report yet."_s;
    QTest::newRow("no viewer") << true << false << u"No program was found to show the report."_s;
}

void TestPostingController::openReportMenu()
{
    QFETCH(bool, reportThere);
    QFETCH(bool, viewerFound);
    QFETCH(QString, message);
    // The menu works without any groups.
    Window w({});
    w.viewerFound = viewerFound;
    const QString report = w.dir.file(u"log.txt"_s);
    if (reportThere)
        w.dir.write(u"log.txt"_s, "a record\r\n");
    ModalAnswer answer;
    w.window->findChild<QAction *>(u"mnuopenreport"_s)->trigger();
    // The opener is called only when the report file exists.
    QCOMPARE(w.opened, reportThere ? QList<QUrl>{QUrl::fromLocalFile(report)} : QList<QUrl>{});
    if (message.isEmpty()) {
        QVERIFY(!answer.wait(300));
    } else {
        QVERIFY(answer.wait());
        QVERIFY2(answer.seen().text.startsWith(message), qPrintable(answer.seen().text));
        // The message names the report's path with native separators.
        QVERIFY(answer.seen().text.contains(QDir::toNativeSeparators(report)));
    }
    // Opening the report neither creates nor removes the file.
    QCOMPARE(QFile::exists(report), reportThere);
}

void TestPostingController::lostConnectionIsSaidWithTheCounts()
{
    QList<ScriptedServer::Exchange> script = postExchanges("g1", "340 send it\r\n", "240 article posted ok\r\n");
    // An empty reply with closeAfter: the server closes when the second POST arrives.
    script += postExchanges("g2", "", {}, true); // the server dies when the second article is offered
    ScriptedServer server(Greeting, script);
    Window w({"g1", "g2", "g3"});
    QVERIFY(w.connectTo(server));
    w.clickPost();
    QVERIFY(w.waitForVerdict());
    ModalAnswer answer;
    w.timer.fire();
    QVERIFY(answer.wait());
    // A group counts as reached once its POST was sent, so g2 is among the 2 and leaves the list;
    // only g3 stays.
    QCOMPARE(answer.seen().text, u"The connection was lost after 2 of 3 groups; 1 were not posted."_s);
    QCOMPARE(w.left(), QStringList{u"g3"_s});
}

void TestPostingController::interruptedRunIsOffered_data()
{
    QTest::addColumn<bool>("resume");
    QTest::newRow("Yes: the run comes back on its pages") << true;
    QTest::newRow("No: what is left goes into the report") << false;
}

// A run cut short after its first group (the program was killed): the next start offers it.
void TestPostingController::interruptedRunIsOffered()
{
    QFETCH(bool, resume);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "127.0.0.1\r\n");
    {
        // Interval 7 s, which the slider shows after a resume.
        const RunArticle article{
            PostInputs{u"Ann"_s, u"ann@example.org"_s, u"Monthly notes"_s, u"Line one\nLine two"_s}, 7,
            RunServer{u"127.0.0.1"_s, 119, Security::None}};
        // The journal records g1 as sent and answered 240, and nothing for g2 and g3.
        auto journal = RunJournal::create(dir.path(), article, {u"g1"_s, u"g2"_s, u"g3"_s});
        QVERIFY2(journal.ok(), qPrintable(journal.errorString()));
        QVERIFY((*journal)->sending("<a1@example.org>", u"g1"_s).ok());
        QVERIFY((*journal)->verdict(u"g1"_s, 240, u"240 article posted ok"_s).ok());
    } // closed without "finished", as a kill leaves it

    SettingsStore store(dir.settingsFile());
    // Armed before the window is built, since the question comes while it is constructed.
    ModalAnswer answer(resume ? QMessageBox::Yes : QMessageBox::No);
    MainWindow window(store, DataFolder(dir.path()));
    QVERIFY(answer.wait());
    // The counts come from the journal: 1 posted, none failed, 2 left.
    QCOMPARE(answer.seen().text,
             u"A posting run to 3 groups did not finish (1 posted, 0 failed, 2 left). Resume it?"_s);

    auto text = [&window](const QString &name) { return window.findChild<QLineEdit *>(name)->text(); };
    // Yes restores the inputs, the interval and only the unposted groups; no report is written
    // yet.
    if (resume) {
        QCOMPARE(text(u"txtfrom"_s), u"Ann"_s);
        QCOMPARE(text(u"txtemail"_s), u"ann@example.org"_s);
        QCOMPARE(text(u"txtsubject"_s), u"Monthly notes"_s);
        QCOMPARE(window.findChild<QPlainTextEdit *>(u"txtbody"_s)->toPlainText(), u"Line one\nLine two"_s);
        QCOMPARE(window.findChild<QSlider *>(u"sliderpost"_s)->value(), 7);
        const GroupListModel *groups = window.groups().model();
        QCOMPARE(groups->count(), 2);
        QCOMPARE(groups->text(1), u"g2"_s);
        QCOMPARE(groups->text(2), u"g3"_s);
        QVERIFY(!QFile::exists(dir.file(u"log.txt"_s)));
    } else {
        // No writes "not posted: run abandoned" for each unposted group, nothing for g1, and
        // empties the list.
        const QByteArray report = dir.read(u"log.txt"_s);
        QVERIFY2(report.contains(" g2   not posted: run abandoned"), report.constData());
        QVERIFY2(report.contains(" g3   not posted: run abandoned"), report.constData());
        QVERIFY(!report.contains(" g1 "));
        QCOMPARE(window.groups().model()->count(), 0);
        // Polled, as the journal may be removed after the box has closed.
        QTRY_COMPARE(QDir(dir.path()).entryList({u"*.journal"_s}, QDir::Files), QStringList());
    }
    // Nothing else is asked.
    ModalAnswer second(QMessageBox::No);
    QVERIFY(!second.wait(300));
}

void TestPostingController::resumeTakesTheFolderLock_data()
{
    QTest::addColumn<bool>("heldElsewhere");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("another process resumes: not resumed here") << true << QMessageBox::Yes;
    QTest::newRow("another process resumes: not given up here") << true << QMessageBox::No;
    QTest::newRow("the window resumes: no other may") << false << QMessageBox::Yes;
}

void TestPostingController::resumeTakesTheFolderLock()
{
    QFETCH(bool, heldElsewhere);
    QFETCH(QMessageBox::StandardButton, answer);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "127.0.0.1\r\n");
    {
        const RunArticle article{PostInputs{u"Ann"_s, u"ann@example.org"_s, u"Notes"_s, u"Text"_s}, 7,
                                 RunServer{u"127.0.0.1"_s, 119, Security::None}};
        auto journal = RunJournal::create(dir.path(), article, {u"g1"_s, u"g2"_s});
        QVERIFY(journal.ok());
        // Only the sending step is recorded, with no verdict.
        QVERIFY((*journal)->sending("<a1@example.org>", u"g1"_s).ok());
    }
    // The lock a "quorvane resume" holds (taken here on a descriptor of its own, as another process would).
    std::unique_ptr<ResumeLock> elsewhere;
    if (heldElsewhere) {
        // The folder's lock is free, so this take succeeds; elsewhere holds it for the rest of the
        // test.
        Result<std::unique_ptr<ResumeLock>> taken = ResumeLock::take(dir.path());
        QVERIFY(taken);
        elsewhere = std::move(taken).value();
    }
    SettingsStore store(dir.settingsFile());
    ModalAnswer asked(answer);
    MainWindow window(store, DataFolder(dir.path()));
    // The resume question comes first, whatever the lock's state.
    QVERIFY(asked.wait());
    // When the lock is held, a second box names the holder's process id, which is this test's own
    // because it took the lock.
    if (heldElsewhere) {
        ModalAnswer told(QMessageBox::Ok);
        QVERIFY(told.wait());
        QVERIFY2(told.seen().text.contains(
                     u"being resumed already, by process %1"_s.arg(QCoreApplication::applicationPid())),
                 qPrintable(told.seen().text));
        // Neither resumed here nor given up: the journal is the other process's.
        QCOMPARE(window.groups().model()->count(), 0);
        QVERIFY(!QFile::exists(dir.file(u"log.txt"_s)));
        // The journal is left in place for whoever holds the lock.
        QCOMPARE(QDir(dir.path()).entryList({u"*.journal"_s}, QDir::Files).size(), 1);
        return;
    }
    // Resumed here: one group comes back into the list.
    QCOMPARE(window.groups().model()->count(), 1);
    // The window now holds the lock, so another take fails with the same message.
    const Result<std::unique_ptr<ResumeLock>> second = ResumeLock::take(dir.path());
    QVERIFY(!second);
    QVERIFY2(second.errorString().contains(u"being resumed already"_s), qPrintable(second.errorString()));
}

void TestPostingController::postingModeIsKept()
{
    Window w({"alt.test"});
    QVERIFY(w.child<QRadioButton>(u"optseparately"_s)->isChecked());
    // The defaults: separate articles, 5 groups per article, and the spin box disabled.
    QCOMPARE(w.child<QSpinBox>(u"spingroupsperarticle"_s)->value(), 5);
    QVERIFY(!w.child<QSpinBox>(u"spingroupsperarticle"_s)->isEnabled());
    QVERIFY(!w.store.contains(u"options"_s, u"Posting-Mode"_s)); // nothing stored before a change

    // Crossposting enables the spin box and stores the mode; the size is stored as "12".
    w.child<QRadioButton>(u"optcrosspost"_s)->click();
    QVERIFY(w.child<QSpinBox>(u"spingroupsperarticle"_s)->isEnabled());
    w.child<QSpinBox>(u"spingroupsperarticle"_s)->setValue(12);
    QCOMPARE(w.store.get(u"options"_s, u"Posting-Mode"_s), u"Crosspost"_s);
    QCOMPARE(w.store.get(u"options"_s, u"Groups-Per-Article"_s), u"12"_s);

    // The next start shows them again.
    w.window.reset();
    w.window = std::make_unique<MainWindow>(w.store, DataFolder(w.dir.path()));
    QVERIFY(w.child<QRadioButton>(u"optcrosspost"_s)->isChecked());
    QCOMPARE(w.child<QSpinBox>(u"spingroupsperarticle"_s)->value(), 12);
    QVERIFY(w.child<QSpinBox>(u"spingroupsperarticle"_s)->isEnabled());
    QVERIFY(!w.child<QLabel>(u"lblfollowuphint"_s)->text().isEmpty()); // 12 per article, no Followup-To
}

void TestPostingController::spamScoreFollowsModeAndList_data()
{
    QTest::addColumn<bool>("crosspost");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("score");
    // Rounded to one decimal.
    QTest::newRow("separately, 12 groups") << false << 12 << 12 << u"12.0"_s;
    // The rows fit a sum of square roots of each article's group count: 12 groups in fives make 5,
    // 5 and 2, and 2×√5 + √2 ≈ 5.886 shows as 5.9.
    QTest::newRow("crosspost 5 of 12: 2 sqrt 5 + sqrt 2") << true << 5 << 12 << u"5.9"_s;
    // One article holds all 12 groups: √12 ≈ 3.464 shows as 3.5.
    QTest::newRow("crosspost 20 of 12: sqrt 12") << true << 20 << 12 << u"3.5"_s;
    QTest::newRow("crosspost 1 of 12") << true << 1 << 12 << u"12.0"_s;
    // Sent separately the score is the group count whatever the size, so 25 groups give 25.0.
    QTest::newRow("separately, 25 groups") << false << 5 << 25 << u"25.0"_s;
    QTest::newRow("empty list") << true << 5 << 0 << u"0.0"_s;
}

void TestPostingController::spamScoreFollowsModeAndList()
{
    QFETCH(bool, crosspost);
    QFETCH(int, size);
    QFETCH(int, groups);
    QFETCH(QString, score);

    // One group more than the row wants, so the check after removeFirst sees the line follow a
    // change.
    Window w(numberedGroups(groups + 1));
    w.child<QRadioButton>(crosspost ? u"optcrosspost"_s : u"optseparately"_s)->click();
    w.child<QSpinBox>(u"spingroupsperarticle"_s)->setValue(size);
    QLabel *line = w.child<QLabel>(u"lblspamscore"_s);
    // One group more at first: the line follows the list as it shrinks.
    QVERIFY(line->text() != u"Spam score of this run: %1 (\u2264 20 recommended)"_s.arg(score));
    // Shrinks the list to the row's count; the score line must update on that change alone.
    w.model()->removeFirst();
    QCOMPARE(line->text(), u"Spam score of this run: %1 (\u2264 20 recommended)"_s.arg(score));
    // The line is set as plain text.
    QCOMPARE(line->textFormat(), Qt::PlainText);
}

void TestPostingController::questionBeforeRun_data()
{
    QTest::addColumn<bool>("crosspost");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question"); // empty: none
    QTest::addColumn<int>("bodyBytes");    // 0: the fixture's body

    // Formats the over-limit question with the score already rounded, such as "21.0".
    const auto overLimit = [](const char *score) {
        return u"This run scores %1 on the usual spam measure (over 20 is commonly cancelled). Post anyway?"_s.arg(
            QLatin1StringView(score));
    };
    QTest::newRow("separately, asked, yes")
        << false << 3 << true << QMessageBox::Yes << u"Post to 3 groups every 3 seconds?"_s << 0;
    QTest::newRow("separately, asked, no")
        << false << 3 << true << QMessageBox::No << u"Post to 3 groups every 3 seconds?"_s << 0;
    // 12 groups in articles of 5 make 3 articles (5, 5, 2).
    QTest::newRow("crosspost, asked") << true << 12 << true << QMessageBox::Yes
                                      << u"Post to 12 groups in 3 articles every 3 seconds?"_s << 0;
    QTest::newRow("not asked") << false << 3 << false << QMessageBox::Yes << QString() << 0;
    // 20 groups sent separately score 20.0, not over 20, so with asking off no question comes.
    QTest::newRow("score 20 is not over") << false << 20 << false << QMessageBox::Yes << QString() << 0;
    QTest::newRow("over 20 replaces the question, yes")
        << false << 21 << true << QMessageBox::Yes << overLimit("21.0") << 0;
    QTest::newRow("over 20, no") << false << 21 << true << QMessageBox::No << overLimit("21.0") << 0;
    // A score over 20 is asked about even with asking off.
    QTest::newRow("over 20 asked even when questions are off")
        << false << 25 << false << QMessageBox::No << overLimit("25.0") << 0;
    // 40 groups in fives make 8 articles: 8×√5 ≈ 17.9, under 20, so nothing is asked.
    QTest::newRow("crosspost keeps 40 groups under 20") << true << 40 << false << QMessageBox::Yes << QString() << 0;
    // A body larger than servers commonly take is asked about, questions on or off, with the score.
    const QString large =
        u"The message is 1000001 bytes long, more than 1000000 bytes; news servers commonly refuse far "
        "less."_s;
    // One byte over 1000000 is asked about with asking off; with no other question the text ends
    // "Post it anyway?".
    QTest::newRow("large body, yes") << false << 3 << false << QMessageBox::Yes << large + u" Post it anyway?"_s
                                     << 1'000'001;
    // With asking on, the large-body text is followed by the usual question.
    QTest::newRow("large body, asked, no")
        << false << 3 << true << QMessageBox::No << large + u" Post to 3 groups every 3 seconds?"_s << 1'000'001;
    QTest::newRow("large body over 20") << false << 21 << false << QMessageBox::No << large + u' ' + overLimit("21.0")
                                        << 1'000'001;
    // Exactly 1000000 bytes asks nothing.
    QTest::newRow("1000000 bytes are not large") << false << 3 << false << QMessageBox::Yes << QString() << 1'000'000;
}

void TestPostingController::questionBeforeRun()
{
    QFETCH(bool, crosspost);
    QFETCH(int, groups);
    QFETCH(bool, ask);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(int, bodyBytes);

    // The first article's POST is refused: enough to see whether the run began.
    ScriptedServer server(Greeting, {{"post\r\n", "440 Posting not permitted\r\n"}});
    Window w(numberedGroups(groups));
    w.window->posting().setAskBeforeRun(ask);
    // Builds a body of exactly bodyBytes characters from ten-character pieces: 1000001 needs
    // 100001 pieces, 1000010 characters, cut to 1000001.
    if (bodyBytes > 0)
        w.child<QPlainTextEdit>(u"txtbody"_s)
            ->setPlainText(u"xxxxxxxxx\n"_s.repeated(bodyBytes / 10 + 1).left(bodyBytes));
    if (crosspost)
        w.child<QRadioButton>(u"optcrosspost"_s)->click();
    QVERIFY(w.connectTo(server));
    ModalAnswer reply(answer);
    w.clickPost();
    // The run starts when no question comes, or when it is answered Yes.
    const bool starts = question.isEmpty() || answer == QMessageBox::Yes;
    if (question.isEmpty()) {
        QVERIFY(!reply.wait(300));
    } else {
        QVERIFY(reply.wait());
        QCOMPARE(reply.seen().text, question);
        QCOMPARE(reply.seen().icon, QMessageBox::Question);
        // The question is set as plain text.
        QCOMPARE(reply.seen().textFormat, Qt::PlainText);
    }
    if (starts) {
        QTRY_COMPARE(server.received(), QByteArray("post\r\n"));
        QVERIFY(w.run()->isRunning());
    } else {
        QTest::qWait(100);
        QCOMPARE(server.received(), QByteArray());
        QVERIFY(!w.run()->isRunning());
        // A refused question leaves every group in the list.
        QCOMPARE(w.left().size(), groups);
    }
}

void TestPostingController::askBeforeRunInPreferences()
{
    Window w({"alt.test"});
    QVERIFY(!w.window->posting().askBeforeRun()); // the fixture stored "0"
    w.window->findChild<QAction *>(u"mnupreferences"_s)->trigger();
    auto *box = w.child<QCheckBox>(u"chkaskbeforerun"_s);
    QCOMPARE(box->text(), u"Ask before a run starts"_s);
    QVERIFY(!box->isChecked());
    // Each click flips the setting at once and saves "1" or "0".
    box->click();
    QVERIFY(w.window->posting().askBeforeRun());
    QCOMPARE(w.store.get(u"options"_s, u"Ask-Before-Run"_s), u"1"_s);
    box->click();
    QVERIFY(!w.window->posting().askBeforeRun());
    QCOMPARE(w.store.get(u"options"_s, u"Ask-Before-Run"_s), u"0"_s);

    // Nothing stored: the question is on.
    QuorvaneTest::TestFolder fresh;
    // A fresh folder with nothing stored.
    SettingsStore store(fresh.settingsFile());
    MainWindow window(store, DataFolder(fresh.path()));
    QVERIFY(window.posting().askBeforeRun());
}

void TestPostingController::followupToIsChecked()
{
    ScriptedServer server(Greeting, {});
    Window w({"alt.test", "misc.test"});
    QVERIFY(w.connectTo(server));
    // One valid name and one with a space in it.
    w.child<QLineEdit>(u"txtfollowupto"_s)->setText(u"alt.test, bad group"_s);
    ModalAnswer notice;
    w.clickPost();
    QVERIFY(notice.wait());
    QVERIFY2(notice.seen().text.startsWith(u"The Followup-To field cannot be used: "_s),
             qPrintable(notice.seen().text));
    // After the notice the window shows page 4, and nothing is sent.
    QTRY_COMPARE(w.window->currentPage(), 4);
    QTest::qWait(50);
    QCOMPARE(server.received(), QByteArray());
    QVERIFY(!w.run()->isRunning());
}

void TestPostingController::followupHint_data()
{
    QTest::addColumn<bool>("crosspost");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("followupTo");
    QTest::addColumn<bool>("hint");
    // The hint shows when crossposting 4 or more per article with no Followup-To; blanks count as
    // none.
    QTest::newRow("crosspost 4, no Followup-To") << true << 4 << QString() << true;
    QTest::newRow("crosspost 4, blanks only") << true << 4 << u"  "_s << true;
    // With 3 per article no hint shows.
    QTest::newRow("crosspost 3") << true << 3 << QString() << false;
    QTest::newRow("crosspost 4 with Followup-To") << true << 4 << u"misc.test"_s << false;
    QTest::newRow("separately") << false << 20 << QString() << false;
}

void TestPostingController::followupHint()
{
    QFETCH(bool, crosspost);
    QFETCH(int, size);
    QFETCH(QString, followupTo);
    QFETCH(bool, hint);

    Window w({"alt.test"});
    // The size is set before the mode, so the hint is worked out again when the mode changes.
    w.child<QSpinBox>(u"spingroupsperarticle"_s)->setValue(size);
    w.child<QRadioButton>(crosspost ? u"optcrosspost"_s : u"optseparately"_s)->click();
    w.child<QLineEdit>(u"txtfollowupto"_s)->setText(followupTo);
    QLabel *label = w.child<QLabel>(u"lblfollowuphint"_s);
    // When no hint is due, the label is both empty and hidden.
    QCOMPARE(label->text().isEmpty(), !hint);
    QCOMPARE(label->isHidden(), !hint);
    if (hint)
        QVERIFY(label->text().contains(u"Followup-To"_s));
}

void TestPostingController::previewIsWhatTheServerGets()
{
    const QByteArray batch = "alt.test,misc.test,comp.lang.c";
    // One crossposted article for all three groups, with Followup-To misc.test; its id comes from
    // alt.test.
    ScriptedServer server(Greeting, {{"post\r\n", "340 go\r\n"}, {articleFor(batch, "misc.test"), "240 ok\r\n"}});
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    w.child<QRadioButton>(u"optcrosspost"_s)->click();
    // Surrounding blanks are trimmed: the wire carries "misc.test".
    w.child<QLineEdit>(u"txtfollowupto"_s)->setText(u" misc.test "_s);

    // The preview is taken before any connection is made.
    w.child<QPushButton>(u"cmdpreview"_s)->click();
    auto *dialog = w.window->findChild<PreviewDialog *>();
    QVERIFY(dialog);
    const QByteArray preview = dialog->article();
    auto *text = dialog->findChild<QPlainTextEdit *>(u"txtpreview"_s);
    QVERIFY(text->isReadOnly());
    // The desktop's monospace font, whichever family that is (Qt reports some monospace families,
    // such as Noto Sans Mono, as not fixed pitch): every character takes the same width.
    QCOMPARE(text->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    const QFontMetrics metrics(text->font());
    // 'i' and 'W' of equal width show a fixed-pitch face.
    QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
    // The preview's bytes use CRLF, and the text box shows LF.
    QCOMPARE(text->toPlainText(), QString::fromUtf8(preview).replace(u"\r\n"_s, u"\n"_s));
    dialog->findChild<QPushButton *>(u"cmdcopy"_s)->click();
    // Copy puts the shown text on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), text->toPlainText());
    dialog->findChild<QPushButton *>(u"cmdclose"_s)->click();

    // The same article goes out: same bytes, dot-stuffing apart, and the same Message-ID.
    QVERIFY(w.connectTo(server));
    ModalAnswer done(QMessageBox::Cancel);
    w.clickPost();
    QVERIFY(done.wait());
    QVERIFY(server.finished());
    // sliced(6) skips "post\r\n", leaving the article exactly as articleFor built it.
    QCOMPARE(server.received().sliced(6), articleFor(batch, "misc.test"));
    // The preview carries no dot-stuffing and no closing "." line, so the unstuffed wire must
    // equal it.
    QCOMPARE(preview, unstuffed(server.received().sliced(6)));
    const QByteArray report = w.report();
    // A crosspost makes one record, named by the whole batch.
    QVERIFY2(reportPattern({{batch, {}}}).match(QString::fromUtf8(report)).hasMatch(), report.constData());
}

// What the headers dialog of the Message page is given shows in the preview and goes to the server.
void TestPostingController::headersReachPreviewAndWire()
{
    // The extra header lines in the order the wire must carry them.
    const QByteArray fields = "Organization: Example Club\r\nReply-To: \"Bob\" <bob@example.org>\r\n"
                              "Expires: Sat, 1 Jan 2050 12:00:00 +0000\r\nArchive: no\r\nX-Topic: faq\r\n";
    QByteArray expected = articleFor("alt.test");
    // Just after the last header's CRLF: the fields go after Message-ID and before the blank line.
    expected.insert(expected.indexOf("\r\n\r\n") + 2, fields);
    // size() - 3 is before the closing ".\r\n", so "-- " and the signature follow the body's last
    // line.
    expected.insert(expected.size() - 3, "-- \r\nAlice\r\n");
    ScriptedServer server(Greeting, {{"post\r\n", "340 go\r\n"}, {expected, "240 ok\r\n"}});
    Window w({"alt.test"});

    w.child<QPushButton>(u"cmdheaders"_s)->click();
    auto *dialog = w.window->findChild<HeadersDialog *>();
    QVERIFY(dialog);
    auto *signature = QuorvaneTest::child<QPlainTextEdit>(*dialog, u"txtsignature"_s);
    auto *hint = QuorvaneTest::child<QLabel>(*dialog, u"lblsignaturehint"_s);
    // Five lines of signature show the hint, and the one-line file loaded later hides it.
    signature->setPlainText(u"Alice\n1\n2\n3\n4\n"_s);
    QVERIFY(!hint->isHidden());
    // "From a file…" puts the file's text in the field; a file that is not text is refused.
    w.dir.write(u"sig.txt"_s, "Alice\n");
    // A file holding a NUL byte, which loadSignature refuses with a box.
    w.dir.write(u"sig.bin"_s, QByteArray("A\0", 2));
    {
        ModalAnswer refused(QMessageBox::Ok);
        QVERIFY(!dialog->loadSignature(w.dir.file(u"sig.bin"_s)));
        QVERIFY(refused.wait());
    }
    QVERIFY(dialog->loadSignature(w.dir.file(u"sig.txt"_s)));
    QCOMPARE(signature->toPlainText(), u"Alice\n"_s);
    QVERIFY(hint->isHidden());
    QuorvaneTest::child<QLineEdit>(*dialog, u"txtorganization"_s)->setText(u"Example Club"_s);
    auto *replyTo = QuorvaneTest::child<QLineEdit>(*dialog, u"txtreplyto"_s);
    auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // A name without an address shows the problem label and disables OK.
    replyTo->setText(u"Bob"_s);
    QVERIFY(!QuorvaneTest::child<QLabel>(*dialog, u"lblreplytoproblem"_s)->isHidden());
    QVERIFY(!ok->isEnabled());
    replyTo->setText(u"Bob <bob@example.org>"_s);
    QVERIFY(QuorvaneTest::child<QLabel>(*dialog, u"lblreplytoproblem"_s)->isHidden());
    QVERIFY(ok->isEnabled());
    auto *expires = QuorvaneTest::child<QDateTimeEdit>(*dialog, u"dtexpires"_s);
    // The expiry editor stays disabled until its box is ticked.
    QVERIFY(!expires->isEnabled());
    QuorvaneTest::child<QCheckBox>(*dialog, u"chkexpires"_s)->setChecked(true);
    QVERIFY(expires->isEnabled());
    // The UTC instant given in local time; the wire carries it as +0000.
    expires->setDateTime(QDateTime(QDate(2050, 1, 1), QTime(12, 0), QTimeZone::utc()).toLocalTime());
    QuorvaneTest::child<QCheckBox>(*dialog, u"chknoarchive"_s)->setChecked(true);
    auto *extra = QuorvaneTest::child<QPlainTextEdit>(*dialog, u"txtheaders"_s);
    auto *problem = QuorvaneTest::child<QLabel>(*dialog, u"lblheadersproblem"_s);
    // A Message-ID line among the extra headers is refused with a problem text and OK disabled.
    extra->setPlainText(u"X-Topic: faq\nMessage-ID: <x@y>"_s);
    QVERIFY(!problem->isHidden());
    QVERIFY2(problem->text().contains(u"Message-ID is written by the program"_s), qPrintable(problem->text()));
    QVERIFY(!ok->isEnabled());
    extra->setPlainText(u"X-Topic: faq\n"_s);
    QVERIFY(problem->isHidden());
    ok->click();
    // The Message page's summary lists what was set, in this order.
    QVERIFY(w.child<QLabel>(u"lblheaderssummary"_s)->text().startsWith(u"Signature, Organization, Reply-To"_s));

    w.child<QPushButton>(u"cmdpreview"_s)->click();
    auto *preview = w.window->findChild<PreviewDialog *>();
    QVERIFY(preview);
    // The preview equals the expected wire bytes unstuffed, so headers and signature appear in
    // both.
    QCOMPARE(preview->article(), unstuffed(expected));
    preview->findChild<QPushButton *>(u"cmdclose"_s)->click();

    QVERIFY(w.connectTo(server));
    ModalAnswer done(QMessageBox::Cancel);
    w.clickPost();
    QVERIFY(done.wait());
    QVERIFY(server.finished());
    QCOMPARE(server.received().sliced(6), expected);
}

void TestPostingController::previewCarriesTheCancelLock_data()
{
    QTest::addColumn<bool>("key");
    QTest::addColumn<QString>("preference"); // null: nothing stored
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("notice");

    // With a key and nothing stored, the lock is on by default.
    QTest::newRow("key, default on") << true << QString() << true << false;
    QTest::newRow("key, turned off") << true << u"0"_s << false << false;
    QTest::newRow("no key: none, and the page says so") << false << QString() << false << true;
    QTest::newRow("no key, turned off: nothing to say") << false << u"0"_s << false << false;
}

void TestPostingController::previewCarriesTheCancelLock()
{
    QFETCH(bool, key);
    QFETCH(QString, preference);
    QFETCH(bool, locked);
    QFETCH(bool, notice);

    Window w({"alt.test"});
    // A null preference leaves the setting unstored, so its default applies.
    if (!preference.isNull())
        w.store.save(settingAddress(Setting::CancelLock), preference);
    // Without this key no Cancel-Lock is added.
    if (key)
        w.window->setPasswordKey(PasswordProtector(QByteArray(PasswordProtector::keySize, 'k')));
    w.child<QPushButton>(u"cmdpreview"_s)->click();
    auto *dialog = w.window->findChild<PreviewDialog *>();
    QVERIFY(dialog);
    const QByteArray preview = dialog->article();
    const QByteArray id = messageIdFor("alt.test");
    // The header appears only with a key and the setting not turned off.
    QCOMPARE(preview.contains("\r\nCancel-Lock: sha256:"), locked);
    if (locked) {
        // The lock of this very Message-ID, from the secret now kept protected in the settings.
        const QString stored = w.store.get(settingAddress(Setting::CancelLockSecret));
        // The secret is stored in the protected form the key produces.
        QVERIFY(stored.startsWith(u"enc1:"_s));
        const QByteArray secret = QByteArray::fromBase64(
            PasswordProtector(QByteArray(PasswordProtector::keySize, 'k')).reveal(stored).password.toLatin1());
        QVERIFY(preview.contains(QByteArray("\r\nCancel-Lock: " + CancelLock::lock(secret, id) + "\r\n")));
    }
    const QString shown = w.child<QLabel>(u"lblrunnotice"_s)->text();
    // The notice shows only when no key is there and the lock is not turned off.
    QCOMPARE(shown.contains(u"without a Cancel-Lock"_s), notice);
}

void TestPostingController::pastRunsChecksAndHoldsPost()
{
    // The third exchange is STAT for the posted article, answered 223, the NNTP reply for an
    // article that exists.
    ScriptedServer server(Greeting, {{"post\r\n", "340 go\r\n"},
                                     {articleFor("alt.test"), "240 ok\r\n"},
                                     {"stat <alt.test@example.org>\r\n", "223 0 <alt.test@example.org>\r\n"}});
    Window w({"alt.test"});
    QVERIFY(w.connectTo(server));
    {
        // The run ends and its box is answered inside this scope.
        ModalAnswer done(QMessageBox::Cancel);
        w.clickPost();
        QVERIFY(done.wait());
    }

    // The finished run is in the history; Check asks the connected server about its article.
    QAction *pastRuns = w.window->findChild<QAction *>(u"mnupastruns"_s);
    QVERIFY(pastRuns);
    pastRuns->trigger();
    auto *dialog = w.window->findChild<PastRunsDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog->isReading()); // the history is read in the background
    QCOMPARE(dialog->runs().size(), 1);
    dialog->findChild<QPushButton *>(u"cmdcheck"_s)->click();
    auto *status = dialog->findChild<QLabel *>(u"lblstatus"_s);
    // The status line comes from the STAT reply: one present, none gone.
    QTRY_VERIFY(status->text().startsWith(u"Checked on 127.0.0.1: 1 present, 0 gone."_s));
    QVERIFY(status->text().contains(u"present  <alt.test@example.org>  alt.test"_s));
    QVERIFY(server.finished());
    QTRY_VERIFY(!dialog->isReading());
    // The check result is kept in the run's notes, visible after the history is read again.
    QCOMPARE(dialog->runs().constFirst().notesText(), u"checked on 127.0.0.1: 1 present, 0 gone"_s);

    // While a withdrawal or check goes on over the connection, Post starts nothing.
    w.window->posting().setHeld(true);
    // While held, Post shows a box saying posting waits, and no run starts.
    ModalAnswer held(QMessageBox::Ok);
    w.clickPost();
    QVERIFY(held.wait());
    QVERIFY(held.seen().text.contains(u"posting waits"_s));
    QVERIFY(!w.run()->isRunning());
}

void TestPostingController::stopLetsTheVerdictIn()
{
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    QVERIFY(w.connectTo(server));
    QPushButton *stop = w.child<QPushButton>(u"cmdstop"_s);
    // Stop is hidden until a run starts.
    QVERIFY(stop->isHidden());
    w.clickPost();
    QVERIFY(!stop->isHidden());
    // Right after Post, the first article is out awaiting its verdict.
    QVERIFY(w.run()->isAwaitingVerdict());
    stop->click();
    // Stop disables itself, but the run goes on until the verdict arrives.
    QVERIFY(!stop->isEnabled());
    // The article under way is answered and recorded; nothing more is posted.
    QTRY_VERIFY(!w.run()->isRunning());
    QVERIFY(stop->isHidden());
    // A tick after the stop posts nothing more.
    w.timer.fire();
    QTest::qWait(100);
    QVERIFY(server.finished());
    QCOMPARE(server.received().count("post\r\n"), 1);
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
    const QByteArray report = w.report();
    // The report holds only the answered article.
    QVERIFY2(reportPattern({{"alt.test", {}}}).match(QString::fromUtf8(report)).hasMatch(), report.constData());
    ModalAnswer none;
    QVERIFY(!none.wait(300)); // no completion question, no loss notice
}

void TestPostingController::savedPostingOpensOnlyBetweenRuns()
{
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test", "misc.test"});
    w.child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
    ArticleHeaders headers;
    headers.signature = u"Bob, FAQ keeper"_s;
    headers.organization = u"Example Org"_s;
    headers.noArchive = true;
    // Inputs with headers, interval 7, 2 per article, Followup-To alt.test and two groups, which
    // the saved fields read back below.
    w.window->posting().showArticle({u"Bob"_s, u"bob@example.org"_s, u"Monthly FAQ"_s, u"Answers\n-- \nBob"_s, headers},
                                    7, 2, {u"alt.test"_s}, {u"alt.test"_s, u"misc.test"_s});
    // Returns a handler that fills any QInputDialog with name and accepts it; other dialogs are
    // passed over.
    const auto answerWith = [](const QString &name) {
        return [name](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            if (!input)
                return;
            input->setTextValue(name);
            input->accept();
        };
    };
    {
        ModalAnswer named(QMessageBox::Ok, answerWith(u"monthly"_s));
        w.child<QAction>(u"mnusaveposting"_s)->trigger();
        QVERIFY(named.wait());
    }
    // Read back from disk, not from the controller.
    const Result<SavedPosting> saved = SavedPostings(w.dir.path()).read(u"monthly"_s);
    QVERIFY2(saved, qPrintable(saved.errorString()));
    QCOMPARE(saved->server, u"127.0.0.1"_s);
    QCOMPARE(saved->groups, (QStringList{u"alt.test"_s, u"misc.test"_s}));
    QCOMPARE(saved->groupsPerArticle, 2);
    QCOMPARE(saved->intervalSeconds, 7);
    QCOMPARE(saved->inputs.subject, u"Monthly FAQ"_s);
    QCOMPARE(saved->inputs.body, u"Answers\n-- \nBob"_s);
    QCOMPARE(saved->followupTo, QStringList{u"alt.test"_s});
    QCOMPARE(saved->inputs.headers, headers); // the Message page's headers and signature go with it
    // The saved posting becomes the current one.
    QCOMPARE(w.window->savedPostings().current(), *saved);

    // Other pages, then the saved posting opened from the menu brings everything back.
    w.window->posting().showArticle({u"Eve"_s, u"eve@example.org"_s, u"Other"_s, u"Other text"_s}, 3, 0, {},
                                    {u"alt.test"_s});
    {
        // Opening by name brings back exactly what was saved.
        ModalAnswer chosen(QMessageBox::Ok, answerWith(u"monthly"_s));
        w.child<QAction>(u"mnuopenposting"_s)->trigger();
        QVERIFY(chosen.wait());
    }
    QCOMPARE(w.window->savedPostings().current(), *saved);
    QCOMPARE(w.window->savedPostings().currentName(), u"monthly"_s);

    // While a run goes on, nothing is opened over its article and list.
    // (the article the scripted server expects)
    w.window->posting().showArticle(
        {u"Alice \\\"Al\\\""_s, u"alice@example.org"_s, u"Hello all"_s, u"First line\n.\n..sig\nquit"_s}, 3, 0, {},
        {u"alt.test"_s, u"misc.test"_s});
    // The fields now match what the scripted server expects for alt.test.
    QVERIFY(w.connectTo(server));
    w.clickPost();
    QVERIFY(w.run()->isRunning());
    QVERIFY(!w.child<QAction>(u"mnuopenposting"_s)->isEnabled());
    const SavedPosting during = w.window->savedPostings().current();
    // Opening during a run returns an error and changes nothing.
    const Result<void> refused = w.window->savedPostings().open(u"monthly"_s);
    QVERIFY(!refused);
    QVERIFY2(refused.errorString().contains(u"posting run is going on"_s), qPrintable(refused.errorString()));
    {
        ModalAnswer told(QMessageBox::Ok);
        // The menu path shows the same refusal in a box instead of asking for a name.
        w.window->savedPostings().askToOpen();
        QVERIFY(told.wait());
        QVERIFY(told.seen().text.contains(u"posting run is going on"_s));
    }
    // The article and list of the run stay as they were.
    QCOMPARE(w.window->savedPostings().current(), during);
    QVERIFY(w.waitForVerdict());
    // Stopped after the verdict, so the menu comes back once the run has ended.
    w.child<QPushButton>(u"cmdstop"_s)->click();
    QTRY_VERIFY(!w.run()->isRunning());
    QVERIFY(w.child<QAction>(u"mnuopenposting"_s)->isEnabled());
}

void TestPostingController::savedPostingReplacesItsLastRun()
{
    // Four replies, enough for two runs of two groups each.
    QuorvaneTest::ArticleServer server({"240 a", "240 b", "240 c", "240 d"});
    Window w({"alt.test", "misc.test"});
    QVERIFY(w.connectTo(server));
    SavedPostingController &postings = w.window->savedPostings();
    auto *replace = w.child<QCheckBox>(u"chkreplaceprevious"_s);
    QVERIFY(replace->isHidden()); // only a saved posting has a previous copy
    QVERIFY(postings.save(u"monthly"_s));
    QVERIFY(!replace->isHidden());
    // Ticked by default once the posting is saved.
    QVERIFY(replace->isChecked());
    // Posts both groups, firing the timer after each verdict, answers the end box with Cancel and
    // waits until the run stops; false on any timeout.
    const auto runToEnd = [&] {
        w.clickPost();
        for (int i = 0; i < 2; ++i) {
            if (!w.waitForVerdict())
                return false;
            w.timer.fire();
        }
        ModalAnswer done(QMessageBox::Cancel);
        return done.wait() && QTest::qWaitFor([&] { return !w.run()->isRunning(); }, 5000);
    };
    QVERIFY(runToEnd());
    // The first run has no previous run, so it supersedes nothing.
    QCOMPARE(server.received().count("\r\nSupersedes: "), 0);
    // The saved posting now names the first run as its last run.
    const QString first = SavedPostings(w.dir.path()).read(u"monthly"_s)->lastRun;
    QVERIFY(!first.isEmpty());

    // The next run of the posting supersedes, group by group, what the first one posted.
    QVERIFY(postings.open(u"monthly"_s));
    // Only bytes after this offset belong to the second run.
    const qsizetype before = server.received().size();
    QVERIFY(runToEnd());
    const QByteArray second = server.received().mid(before);
    // Each group's new article supersedes the one the first run posted there.
    QCOMPARE(second.count("\r\nSupersedes: <alt.test@example.org>\r\n"), 1);
    QCOMPARE(second.count("\r\nSupersedes: <misc.test@example.org>\r\n"), 1);
    const QString next = SavedPostings(w.dir.path()).read(u"monthly"_s)->lastRun;
    QVERIFY(!next.isEmpty() && next != first);
    // The new run's journal records a Replace take-back of the first run.
    const Result<PastRun> replacing = RunHistory(w.dir.path()).run(next);
    QVERIFY(replacing);
    QCOMPARE(replacing->state.article.takeBack.kind, TakeBack::Kind::Replace);
    QCOMPARE(replacing->state.article.takeBack.runId, first);
}

void TestPostingController::runIsShownAndStoppedFromEveryPage_data()
{
    QTest::addColumn<QString>("firstStop");
    QTest::addColumn<QString>("secondStop");
    QTest::newRow("Stop on the page, then in the strip") << u"cmdstop"_s << u"cmdstripstop"_s;
    QTest::newRow("Stop in the strip, then on the page") << u"cmdstripstop"_s << u"cmdstop"_s;
    QTest::newRow("Stop in the strip twice") << u"cmdstripstop"_s << u"cmdstripstop"_s;
}

void TestPostingController::runIsShownAndStoppedFromEveryPage()
{
    QFETCH(QString, firstStop);
    QFETCH(QString, secondStop);

    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    // The notifier reports success and shows nothing, so no notice gets in the way.
    w.window->posting().setNotifier([](const QString &, const QString &) { return true; });
    QVERIFY(w.connectTo(server));
    auto *strip = w.child<QLabel>(u"lblstriprun"_s);
    auto *page = w.child<QLabel>(u"lblrunprogress"_s);
    QVERIFY(strip->isHidden());
    QVERIFY(page->isHidden());
    QVERIFY(w.child<QPushButton>(u"cmdstripstop"_s)->isHidden());

    QSignalSpy stopping(&w.window->posting(), &PostingController::stopping);
    w.clickPost();
    // Shown on every page (the strip) and on the page the run was started from, the same words.
    const QString dot = u" \u00b7 "_s;
    // After the first article: 1 of 3 done, the next in 3 s, and two more articles at 3 s each
    // give about 0:06.
    const QString running =
        u"Posting: 1 of 3 groups done"_s + dot + u"next article in 3 s"_s + dot + u"about 0:06 left"_s;
    QCOMPARE(strip->text(), running);
    QCOMPARE(page->text(), running);
    QVERIFY(!strip->isHidden());
    QVERIFY(!page->isHidden());
    for (const QString &name : {u"cmdstop"_s, u"cmdstripstop"_s}) {
        QVERIFY2(!w.child<QPushButton>(name)->isHidden(), qPrintable(name));
        QVERIFY2(w.child<QPushButton>(name)->isEnabled(), qPrintable(name));
    }

    w.child<QPushButton>(firstStop)->click();
    // One click, one stopping signal.
    QCOMPARE(stopping.count(), 1);
    // Both Stop buttons are greyed and both lines say the run is stopping.
    for (const QString &name : {u"cmdstop"_s, u"cmdstripstop"_s})
        QVERIFY2(!w.child<QPushButton>(name)->isEnabled(), qPrintable(name));
    QVERIFY2(strip->text().endsWith(u"stopping once the article under way has its answer"_s),
             qPrintable(strip->text()));
    QCOMPARE(page->text(), strip->text());
    // A second Stop, and a Post before the run has ended, change nothing.
    w.child<QPushButton>(secondStop)->click();
    // Calling stop and post directly leaves the count at one and starts nothing.
    w.window->posting().stop();
    w.window->posting().post();
    QCOMPARE(stopping.count(), 1);
    // Post stays disabled while the run is stopping.
    QVERIFY(!w.child<QPushButton>(u"cmdpost"_s)->isEnabled());

    QTRY_VERIFY(!w.run()->isRunning());
    w.timer.fire();
    QTest::qWait(100);
    QCOMPARE(server.received().count("post\r\n"), 1);
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
    QVERIFY(strip->isHidden());
    QVERIFY(page->isHidden());
    for (const QString &name : {u"cmdstop"_s, u"cmdstripstop"_s})
        QVERIFY2(w.child<QPushButton>(name)->isHidden(), qPrintable(name));
    // The next run can be stopped again.
    QVERIFY(w.child<QPushButton>(u"cmdpost"_s)->isEnabled());
}

void TestPostingController::endOfRunIsNotifiedBehindOtherWindows_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::newRow("window active: no notice") << true;
    QTest::newRow("window behind others: a notice") << false;
}

void TestPostingController::endOfRunIsNotifiedBehindOtherWindows()
{
    QFETCH(bool, windowActive);

    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test"});
    QStringList notices;
    // Records each notice as "summary|body".
    w.window->posting().setNotifier([&notices](const QString &summary, const QString &body) {
        notices.append(summary + u'|' + body);
        return true;
    });
    QVERIFY(w.connectTo(server));
    // A second window made active puts the main window behind it.
    QWidget other;
    if (windowActive) {
        w.window->show();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    ModalAnswer question(QMessageBox::Cancel);
    w.clickPost();
    QVERIFY(question.wait());
    QCOMPARE(question.seen().text, Question);
    // A notice is sent only when the main window is not active.
    if (windowActive)
        QCOMPARE(notices, QStringList());
    else
        QCOMPARE(notices, QStringList{u"Posting run ended|The posting run is complete: 1 of 1 groups done."_s});
}

void TestPostingController::otherControlsWaitForTheRun()
{
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test", "misc.test", "comp.lang.c", "news.test"});
    QVERIFY(w.connectTo(server));
    // A deletion before the run, which Undo could take back until the run takes groups.
    auto *list = w.child<QListView>(u"lvgroup"_s);
    // Row 3 of the view, counted from 0, is news.test.
    list->setCurrentIndex(list->model()->index(3, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(w.left(), (QStringList{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s}));
    // Undo can bring the deleted group back, up to the run.
    QVERIFY(w.child<QAction>(u"mnuundo"_s)->isEnabled());
    w.clickPost();
    QVERIFY(w.run()->isRunning());
    QVERIFY(w.waitForVerdict());

    // The tooltip of each blocked button.
    const QString why = u"A posting run is using the connection and the group list: press Stop on the Post "
                        u"Message page first."_s;
    for (const QString &name : {u"cmdpost"_s, u"cmdgetgroups"_s, u"cmdopenlist"_s, u"cmdfilter"_s}) {
        auto *button = w.child<QPushButton>(name);
        QVERIFY2(!button->isEnabled(), qPrintable(name));
        QCOMPARE(button->toolTip(), why);
        // Clicking a disabled button does nothing.
        button->click();
    }
    QVERIFY(!w.child<QAction>(u"mnudelete"_s)->isEnabled());
    QVERIFY(!w.child<QAction>(u"mnuundo"_s)->isEnabled());
    // Every other way in changes nothing either: the Delete key, Undo, a Post from elsewhere.
    list->setCurrentIndex(list->model()->index(0, 0));
    // Row 0 is now misc.test, since alt.test left the list when it was posted; the key must not
    // delete it.
    QTest::keyClick(list, Qt::Key_Delete);
    w.window->groups().undo();
    w.window->posting().post();
    QTest::qWait(100);
    // Only alt.test has gone: neither the Delete key nor Undo changed the list.
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
    QCOMPARE(server.received().count("post\r\n"), 1);
    // No box came from any of the blocked ways in.
    QVERIFY(!QApplication::activeModalWidget());

    // Stopped: the list is the groups not yet done, and Undo brings none of the others back.
    w.child<QPushButton>(u"cmdstop"_s)->click();
    QTRY_VERIFY(!w.run()->isRunning());
    QVERIFY(w.child<QPushButton>(u"cmdpost"_s)->isEnabled());
    QVERIFY(w.child<QPushButton>(u"cmdopenlist"_s)->isEnabled());
    QCOMPARE(w.child<QPushButton>(u"cmdopenlist"_s)->toolTip(), QString());
    // After the stop Undo stays off, so news.test does not come back.
    QVERIFY(!w.child<QAction>(u"mnuundo"_s)->isEnabled());
    w.window->groups().undo();
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
}

void TestPostingController::refusedMessageIdStopsTheRun()
{
    // A 441 refusal that names the Message-ID header.
    const QByteArray refusal =
        "441 Post rejected, formatting error: Message-ID: header contains invalid domain name part.";
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", refusal + "\r\n"));
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    QVERIFY(w.connectTo(server));
    ModalAnswer box;
    w.clickPost();
    QVERIFY(box.wait());
    // A warning that quotes the server's text and points to the Message-ID domain preference.
    QCOMPARE(box.seen().icon, QMessageBox::Warning);
    QVERIFY2(box.seen().text.contains(u"refused the article to alt.test because of its Message-ID"_s) &&
                 box.seen().text.contains(QString::fromLatin1(refusal)) &&
                 box.seen().text.contains(u"Options > Preferences, \"Domain for Message-IDs\""_s),
             qPrintable(box.seen().text));
    QTRY_VERIFY(!w.run()->isRunning());
    // A tick after the stop posts nothing more.
    w.timer.fire();
    QTest::qWait(100);
    QVERIFY(server.finished());
    QCOMPARE(server.received().count("post\r\n"), 1);
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
    // Post is enabled again once the run has stopped.
    QVERIFY(w.child<QPushButton>(u"cmdpost"_s)->isEnabled());
}

void TestPostingController::exitDuringARunAsks_data()
{
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers"); // none: a termination signal
    QTest::newRow("No keeps it going, then Yes")
        << QList<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::Yes};
    QTest::newRow("Yes") << QList<QMessageBox::StandardButton>{QMessageBox::Yes};
    QTest::newRow("a termination signal does not ask") << QList<QMessageBox::StandardButton>{};
}

void TestPostingController::exitDuringARunAsks()
{
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    ScriptedServer server(Greeting, postExchanges("alt.test", "340 go\r\n", "240 ok\r\n"));
    Window w({"alt.test", "misc.test", "comp.lang.c"});
    w.window->show();
    QVERIFY(w.connectTo(server));
    // Emitted once the window has shut down.
    QSignalSpy shutdown(w.window.get(), &MainWindow::shutdownFinished);
    w.clickPost();
    QVERIFY(w.waitForVerdict());

    // Each answer closes one box from one close attempt; No keeps the run going and the window
    // open.
    for (const QMessageBox::StandardButton answer : answers) {
        ModalAnswer box(answer);
        w.window->close();
        QVERIFY(box.wait());
        QCOMPARE(box.seen().text, u"A posting run is going on (1 of 3 done). Stop it and exit?"_s);
        QCOMPARE(box.seen().icon, QMessageBox::Question);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (answer == QMessageBox::No) {
            QTest::qWait(100);
            QVERIFY(w.run()->isRunning());
            QVERIFY(w.window->isVisible());
            QCOMPARE(shutdown.size(), 0);
        }
    }
    if (answers.isEmpty()) {
        ModalAnswer none;
        // Takes the path of a termination signal, which asks nothing.
        w.window->closeWithoutAsking();
        QVERIFY(!none.wait(300));
    }
    // Every path ends with one shutdown, the run stopped, only the first group posted and the
    // others left in the list.
    QTRY_COMPARE(shutdown.size(), 1);
    QVERIFY(!w.run()->isRunning());
    QVERIFY(!w.window->isVisible());
    QCOMPARE(server.received().count("post\r\n"), 1);
    QCOMPARE(w.left(), (QStringList{u"misc.test"_s, u"comp.lang.c"_s}));
}

QTEST_MAIN(TestPostingController)
#include "tst_PostingController.moc"
