/*
 * Checks the two adapters that link a posting run to the NNTP layer. SessionArticleSender issues
 * post and stat commands on an NntpSession and reports each outcome as a verdict, checked, failed
 * or ready signal. GroupListQueue lets a run take groups from a GroupListModel. Each sender check
 * builds a Rig: a fake socket under a session, with a sender on that session. It feeds server
 * bytes with fakeReading, ends the connection in one of several ways, then compares the bytes
 * written and a text log of the sender's signals. One check wires a whole PostingRun to these
 * adapters to follow a server line into the report file.
 */
#include "FakeSocket.h"

#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "nntp/NntpSession.h"
#include "posting/GroupListQueue.h"
#include "posting/PostingRun.h"
#include "posting/ReportFile.h"
#include "posting/SessionArticleSender.h"

#include "ManualPostingTimer.h"
#include "TestFolder.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

// The article exactly as the sender is handed it, ending in its closing dot line. A successful
// post must put "post\r\n" and then exactly these bytes on the socket, so any change here changes
// every expected written value below.
const QByteArray Article =
    "From: \"A\" <a@b.example>\r\nNewsgroups: alt.test\r\nSubject: hi\r\n\r\n..\r\nquit\r\n.\r\n";

/** What happens to the connection after the server's bytes were read. */
enum class Then { Nothing, ServerCloses, NetworkError, Abort };

/** A session on a fake socket that has been greeted, and a sender on it logging its signals. */
struct Rig
{
    // Members are built in declaration order (socket, session, sender), which lets the session
    // take the socket and the sender take the session here. Every handler uses the sender as its
    // context object, so the connections end with the sender. Each handler appends one line to
    // log, whose first word names the signal.
    Rig()
        : socket(new FakeSocket)
        , session(socket)
        , sender(&session)
    {
        // Verdict entries carry the code and then the whole server line, which starts with the
        // same code again, so a 240 reply logs as "verdict 240 240 ...". The line passes through
        // serverText, while checked lines below are read as UTF-8, so the two can differ for bytes
        // that are not UTF-8.
        QObject::connect(&sender, &ArticleSender::verdict, &sender, [this](int code, const QByteArray &line) {
            log << u"verdict %1 %2"_s.arg(code).arg(serverText(line));
        });
        QObject::connect(&sender, &ArticleSender::failed, &sender,
                         [this](const QString &reason) { log << u"failed "_s + reason; });
        QObject::connect(&sender, &ArticleSender::checked, &sender, [this](int code, const QByteArray &line) {
            log << u"checked %1 %2"_s.arg(code).arg(QString::fromUtf8(line));
        });
        QObject::connect(&sender, &ArticleSender::ready, &sender, [this] { log << u"ready"_s; });
    }

    // Brings the session to Ready: the settings are accepted with an empty error string, the fake
    // socket reports the connection, and the greeting line arrives. A QCOMPARE that fails here
    // returns only from this helper, so the calling test keeps running after the failure is
    // recorded.
    void connectAndGreet()
    {
        ConnectionSettings settings;
        settings.host = u"news.example"_s;
        settings.port = 119;
        QCOMPARE(session.connectToServer(settings).errorString(), QString());
        socket->fakeConnect();
        socket->fakeReading("200 news.example ready\r\n");
        QCOMPARE(session.state(), NntpSession::State::Ready);
        // The greeting must draw no command from the client; later checks compare writtenStuff
        // against one command at a time.
        QCOMPARE(socket->writtenStuff(), QByteArray());
        // Clearing here leaves only the signals caused by the test itself in the log.
        log.clear();
    }

    // A raw pointer kept so the test can drive the fake after handing it to the session.
    FakeSocket *socket;
    NntpSession session;
    SessionArticleSender sender;
    // One entry per sender signal, in the order the signals were emitted.
    QStringList log;
};

// Builds a GroupNames from raw names in list order; an empty list gives an empty GroupNames.
GroupNames names(const QByteArrayList &list)
{
    GroupNames result;
    for (const QByteArray &name : list)
        result.append(name);
    return result;
}

} // namespace

// Registers Then so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Then)

class TestPostingAdapters : public QObject
{
    Q_OBJECT

private slots:
    void senderOutcome_data();
    void senderOutcome();
    void senderWithoutConnection();
    void senderTakesNoVerdictForAnotherPost();
    void senderNextArticleAfterVerdict();
    void serverLineReachesTheReportAsSent();
    void senderChecksAnArticle_data();
    void senderChecksAnArticle();
    void sessionRefusesABadMessageId_data();
    void sessionRefusesABadMessageId();
    void senderReconnects();
    void queueOverGroupList_data();
    void queueOverGroupList();
    void queueOutlivedByNothing();
};

// Each row gives the server's bytes, what then happens to the connection, the bytes the client
// must have written and the expected log. An empty log means no outcome yet, and the test then
// expects the sender to be still waiting.
void TestPostingAdapters::senderOutcome_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<Then>("then");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("log");

    const QByteArray withArticle = "post\r\n" + Article;
    QTest::newRow("posted") << QByteArray("340 send it\r\n240 Article received <x@y>\r\n") << Then::Nothing
                            << withArticle << QStringList{u"verdict 240 240 Article received <x@y>"_s};
    // With only the 340 read, the article goes out but no verdict arrives, so nothing is logged
    // and the sender keeps waiting.
    QTest::newRow("340 and 240 in separate reads")
        << QByteArray("340 send it\r\n") << Then::Nothing << withArticle << QStringList{};
    QTest::newRow("refused after the article")
        << QByteArray("340 send it\r\n441 No valid newsgroups in \"no.such\"\r\n") << Then::Nothing << withArticle
        << QStringList{u"verdict 441 441 No valid newsgroups in \"no.such\""_s};
    // A refusal of the command itself comes before any 340, so the article is never written and
    // only "post\r\n" appears.
    QTest::newRow("post itself refused: no article sent")
        << QByteArray("440 Posting not permitted\r\n") << Then::Nothing << QByteArray("post\r\n")
        << QStringList{u"verdict 440 440 Posting not permitted"_s};
    QTest::newRow("server closes before the verdict")
        << QByteArray("340 send it\r\n") << Then::ServerCloses << withArticle
        << QStringList{u"failed No reply from the server: the connection ended before it came."_s};
    // No bytes are read here: the error ends the connection while the sender still waits for the
    // 340, so only the command was written.
    QTest::newRow("network error before the verdict")
        << QByteArray() << Then::NetworkError << QByteArray("post\r\n")
        << QStringList{u"failed No reply from the server: the connection ended before it came."_s};
    QTest::newRow("connection dropped by the program")
        << QByteArray("340 send it\r\n") << Then::Abort << withArticle
        << QStringList{u"failed No reply from the server: the connection ended before it came."_s};
    // Once the verdict is logged the wait is over, and the disconnect that follows adds no failed
    // entry.
    QTest::newRow("closing after the verdict is no failure")
        << QByteArray("340 send it\r\n240 ok\r\n") << Then::ServerCloses << withArticle
        << QStringList{u"verdict 240 240 ok"_s};
}

void TestPostingAdapters::senderOutcome()
{
    QFETCH(QByteArray, server);
    QFETCH(Then, then);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, log);

    Rig rig;
    rig.connectAndGreet();
    rig.sender.postArticle(Article);
    QVERIFY(rig.sender.isAwaitingVerdict());
    // An empty server column means nothing is read before the connection event.
    if (!server.isEmpty())
        rig.socket->fakeReading(server);
    switch (then) {
    case Then::Nothing:
        break;
    case Then::ServerCloses:
        rig.socket->fakeDisconnect();
        break;
    case Then::NetworkError:
        rig.socket->fakeError(QAbstractSocket::RemoteHostClosedError, u"The remote host closed the connection"_s);
        break;
    case Then::Abort:
        rig.session.abort();
        break;
    }
    QCOMPARE(rig.socket->writtenStuff(), written);
    QCOMPARE(rig.log, log);
    // Every row that logs a verdict or a failure ends the wait; only the row with no entries
    // leaves the sender waiting.
    QCOMPARE(rig.sender.isAwaitingVerdict(), log.isEmpty());
}

// Without connectAndGreet, the sender fails at once with a failed signal, is not left waiting and
// writes nothing.
void TestPostingAdapters::senderWithoutConnection()
{
    Rig rig;
    rig.sender.postArticle(Article);
    QCOMPARE(rig.log, QStringList{u"failed Not posted: there is no connection to the news server."_s});
    QVERIFY(!rig.sender.isAwaitingVerdict());
    QCOMPARE(rig.socket->writtenStuff(), QByteArray());
}

void TestPostingAdapters::senderTakesNoVerdictForAnotherPost()
{
    // Someone else posting on the same session: its verdict is not this sender's.
    Rig rig;
    rig.connectAndGreet();
    // A nonzero return means the session accepted the direct post. Replies are matched in the
    // order the posts were issued, so the first 340/441 pair belongs to that post and must not
    // reach the sender's log.
    QVERIFY(rig.session.post(Article) != 0);
    rig.sender.postArticle(Article);
    rig.socket->fakeReading("340 go\r\n441 first one refused\r\n");
    QCOMPARE(rig.log, QStringList());
    rig.socket->fakeReading("340 go\r\n240 second one posted\r\n");
    QCOMPARE(rig.log, QStringList{u"verdict 240 240 second one posted"_s});
}

void TestPostingAdapters::senderNextArticleAfterVerdict()
{
    // One sender carries a whole run: each article after the verdict on the one before.
    Rig rig;
    rig.connectAndGreet();
    for (int i = 1; i <= 3; ++i) {
        rig.sender.postArticle(Article);
        rig.socket->fakeReading("340 go\r\n240 number " + QByteArray::number(i) + "\r\n");
        // Each round expects only one post and its article, so writtenStuff must return just what
        // was written since it was last read.
        QCOMPARE(rig.socket->writtenStuff(), "post\r\n" + Article);
    }
    QCOMPARE(rig.log, (QStringList{u"verdict 240 240 number 1"_s, u"verdict 240 240 number 2"_s,
                                   u"verdict 240 240 number 3"_s}));
}

void TestPostingAdapters::serverLineReachesTheReportAsSent()
{
    // A server that answers in Latin-1: its line is written to the report byte for byte, next to
    // a group name of our own in UTF-8, and is never re-encoded on the way.
    Rig rig;
    rig.connectAndGreet();
    GroupListModel model;
    // The group name holds multi-byte UTF-8, and the report must show it in those same bytes.
    model.replaceAll(names({"de.test.gr\xc3\xbc\xc3\x9f"}));
    GroupListQueue queue(&model);
    QuorvaneTest::ManualPostingTimer timer;
    QuorvaneTest::TestFolder folder;
    // The report's clock always returns this moment, and the UK English locale fixes the day-first
    // form of its stamp.
    const QDateTime when(QDate(2024, 3, 7), QTime(14, 5, 9), QTimeZone::utc());
    ReportFile report(
        folder.file(u"log.txt"_s), [when] { return when; }, QLocale(QLocale::English, QLocale::UnitedKingdom));
    PostingRun run(&rig.sender, &queue, &timer, &report);
    run.setInputsSource([] { return PostInputs{u"A"_s, u"a@b.example"_s, u"hi"_s, u"body"_s}; });

    // Starting takes the only group and sends the post command at once; the article follows only
    // after the 340.
    run.start();
    QCOMPARE(rig.socket->writtenStuff(), QByteArray("post\r\n"));
    rig.socket->fakeReading("340 go\r\n");
    QVERIFY(rig.socket->writtenStuff().endsWith("\r\n.\r\n"));
    // A server line in Latin-1, which is not valid UTF-8.
    rig.socket->fakeReading("441 Ung\xfcltige Gruppe\r\n");

    QCOMPARE(rig.log, QStringList{u"verdict 441 441 Ung\u00fcltige Gruppe"_s});
    // A failure record: a leading CRLF, the stamp, the group's UTF-8 name, three spaces, the
    // server's raw bytes, then "\r\r\n\r\n".
    QCOMPARE(folder.read(u"log.txt"_s), QByteArray("\r\n07/03/2024 14:05:09 UTC de.test.gr\xc3\xbc\xc3\x9f   "
                                                   "441 Ung\xfcltige Gruppe\r\r\n\r\n"));
}

// Every STAT answer (found, missing, or refused for lack of a logon) arrives as a checked signal
// with its code and line. Only an ended connection becomes failed.
void TestPostingAdapters::senderChecksAnArticle_data()
{
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<Then>("then");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("there") << QByteArray("223 0 <a.1@b.example>\r\n") << Then::Nothing
                           << QStringList{u"checked 223 223 0 <a.1@b.example>"_s};
    QTest::newRow("not there") << QByteArray("430 No such article\r\n") << Then::Nothing
                               << QStringList{u"checked 430 430 No such article"_s};
    QTest::newRow("needs a logon") << QByteArray("480 Authentication required\r\n") << Then::Nothing
                                   << QStringList{u"checked 480 480 Authentication required"_s};
    QTest::newRow("connection ends first")
        << QByteArray() << Then::ServerCloses
        << QStringList{u"failed No reply from the server: the connection ended before it came."_s};
}

void TestPostingAdapters::senderChecksAnArticle()
{
    QFETCH(QByteArray, server);
    QFETCH(Then, then);
    QFETCH(QStringList, log);

    Rig rig;
    rig.connectAndGreet();
    rig.sender.checkArticle("<a.1@b.example>");
    // checkArticle writes the stat command with the id exactly as given.
    QCOMPARE(rig.socket->writtenStuff(), QByteArray("stat <a.1@b.example>\r\n"));
    QVERIFY(rig.sender.isAwaitingVerdict());
    if (!server.isEmpty())
        rig.socket->fakeReading(server);
    if (then == Then::ServerCloses)
        rig.socket->fakeDisconnect();
    QCOMPARE(rig.log, log);
    // Whatever the row, the sender is no longer waiting afterwards.
    QVERIFY(!rig.sender.isAwaitingVerdict());
}

// Ids the session must turn down before anything reaches the socket: missing angle brackets, a
// blank, a line break followed by more text, an embedded NUL, and an empty id.
void TestPostingAdapters::sessionRefusesABadMessageId_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("no brackets") << QByteArray("a@b.example");
    QTest::newRow("blank") << QByteArray("<a b@c.example>");
    QTest::newRow("line break") << QByteArray("<a@c.example>\r\nquit");
    // A length of 7 covers the whole literal, including its embedded and its final NUL. Built from
    // the pointer alone, the array would end at the first NUL, after "<a".
    QTest::newRow("NUL") << QByteArray("<a\0@c>", 7);
    QTest::newRow("empty") << QByteArray();
}

void TestPostingAdapters::sessionRefusesABadMessageId()
{
    QFETCH(QByteArray, id);
    Rig rig;
    rig.connectAndGreet();
    // A refused id makes stat return 0, and no command is queued or written.
    QCOMPARE(rig.session.stat(id), quint64(0));
    QCOMPARE(rig.session.pendingCommands(), 0);
    QCOMPARE(rig.socket->writtenStuff(), QByteArray());
}

// server() keeps the host and port of the last connection, and reconnect uses them; before any
// connection, reconnect returns false.
void TestPostingAdapters::senderReconnects()
{
    Rig rig;
    QVERIFY(!rig.sender.isConnected());
    QVERIFY(!rig.sender.reconnect()); // never connected: nothing to connect again
    rig.connectAndGreet();
    QVERIFY(rig.sender.isConnected());
    QCOMPARE(rig.sender.server().host, u"news.example"_s);
    QCOMPARE(rig.sender.server().port, quint16(119));
    // A disconnect with no post or check under way logs nothing.
    rig.socket->fakeDisconnect();
    QVERIFY(!rig.sender.isConnected());
    QCOMPARE(rig.log, QStringList()); // nothing was under way

    QVERIFY(rig.sender.reconnect());
    // The socket's second connect attempt, made to the remembered host.
    QCOMPARE(rig.socket->connectCount(), 2);
    QCOMPARE(rig.socket->host(), u"news.example"_s);
    rig.socket->fakeConnect();
    rig.socket->fakeReading("200 news.example ready\r\n");
    // A greeting after reconnecting emits ready.
    QCOMPARE(rig.log, QStringList{u"ready"_s});

    // A reconnection that fails says so, even with nothing under way.
    rig.socket->fakeDisconnect();
    QVERIFY(rig.sender.reconnect());
    // A failed reconnection emits failed even though no post or check is waiting.
    rig.socket->fakeError(QAbstractSocket::ConnectionRefusedError, u"Connection refused"_s);
    QCOMPARE(rig.log,
             (QStringList{u"ready"_s, u"failed The connection to the news server could not be made again."_s}));
}

// Each row lists the model's raw names and the QStrings the queue must yield, in order. The UTF-8
// row shows that first() decodes the name as UTF-8.
void TestPostingAdapters::queueOverGroupList_data()
{
    QTest::addColumn<QByteArrayList>("groups");
    QTest::addColumn<QStringList>("taken");

    QTest::newRow("empty") << QByteArrayList{} << QStringList{};
    QTest::newRow("one") << QByteArrayList{"alt.test"} << QStringList{u"alt.test"_s};
    QTest::newRow("in order") << QByteArrayList{"alt.test", "misc.test", "comp.lang.c"}
                              << QStringList{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s};
    QTest::newRow("UTF-8 name") << QByteArrayList{"de.test.gr\xc3\xbc\xc3\x9f", "alt.test"}
                                << QStringList{u"de.test.grüß"_s, u"alt.test"_s};
}

void TestPostingAdapters::queueOverGroupList()
{
    QFETCH(QByteArrayList, groups);
    QFETCH(QStringList, taken);

    GroupListModel model;
    model.replaceAll(names(groups));
    GroupListQueue queue(&model);
    QStringList seen;
    // The queue reads and changes the model itself: its count follows the model's at every step,
    // and removeFirst shrinks the model to zero by the end.
    while (queue.count() > 0) {
        QCOMPARE(queue.count(), int(model.count()));
        seen.append(queue.first());
        queue.removeFirst();
    }
    QCOMPARE(seen, taken);
    QCOMPARE(model.count(), 0);
    // removeFirst on an empty list is a no-op.
    queue.removeFirst(); // on an empty list: nothing happens
    QCOMPARE(queue.count(), 0);
}

// Once the model is deleted, the queue acts as empty: count 0, first() empty, and removeFirst does
// nothing.
void TestPostingAdapters::queueOutlivedByNothing()
{
    auto *model = new GroupListModel;
    model->replaceAll(names({"alt.test"}));
    GroupListQueue queue(model);
    QCOMPARE(queue.count(), 1);
    delete model;
    QCOMPARE(queue.count(), 0);
    QCOMPARE(queue.first(), QString());
    queue.removeFirst();
}

// Runs the test class under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestPostingAdapters)
#include "tst_PostingAdapters.moc"
