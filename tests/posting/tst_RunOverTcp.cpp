/*
 * Drives a PostingRun end to end over a real NntpSession against a ScriptedServer, in a case where
 * the connection is lost after alt.one's article is sent but before the server answers. Each data
 * row scripts what the server says after the reconnect: the article is found by its id, or it is
 * not found and is posted again. The run is wired with a real sender, a two-group queue, a report
 * file and a reconnect policy, then started on a session that is already Ready. The test then
 * checks how many times each article arrived, that each group has exactly one log record, and that
 * no journal file is left.
 */
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "posting/ArticleComposer.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/QtPostingTimer.h"
#include "posting/ReconnectPolicy.h"
#include "posting/ReportFile.h"
#include "posting/RunJournal.h"
#include "posting/SessionArticleSender.h"

#include "ManualPostingTimer.h"
#include "ScriptedServer.h"
#include "TestFolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ScriptedServer;

namespace {

// Opening line the scripted server sends; its 200 code is the greeting the session must get before
// it reports Ready.
const QByteArray Greeting = "200 scripted news server ready (posting ok)\r\n";
// The same inputs feed the run and articleFor, so the bytes the script expects match what the run
// composes, byte for byte.
const PostInputs Inputs{u"Alice"_s, u"alice@example.org"_s, u"Hello"_s, u"Body line"_s};

QByteArray idFor(const QString &group)
{
    return "<" + group.toUtf8() + "@example.org>";
}

// Composes the exact bytes the run should send for a group, used both as scripted client input and
// for counting copies.
QByteArray articleFor(const QString &group)
{
    return ArticleComposer::compose(Inputs, group, idFor(group)).bytes;
}

} // namespace

// Lets QList<Exchange> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<ScriptedServer::Exchange>)

/**
 * A run over a real session against a server that takes an article and closes the connection before
 * its verdict: the run connects again, looks the article up with STAT and neither loses nor
 * duplicates it.
 */
class TestRunOverTcp : public QObject
{
    Q_OBJECT

private slots:
    void verdictLostWithTheConnection_data();
    void verdictLostWithTheConnection();
};

void TestRunOverTcp::verdictLostWithTheConnection_data()
{
    QTest::addColumn<QList<ScriptedServer::Exchange>>("afterReconnect");
    QTest::addColumn<int>("copiesOfFirst");
    QTest::addColumn<QByteArray>("firstRecord");

    // STAT answers 223, so the article is already there: it must not be sent again, and its record
    // says it was confirmed after the interruption.
    QTest::newRow("it was posted: 223")
        << QList<ScriptedServer::Exchange>{{"stat <alt.one@example.org>\r\n", "223 0 <alt.one@example.org>\r\n"}} << 1
        << QByteArray(" alt.one   Article Posted OK (confirmed on the server after an interruption)\r\n");
    // STAT answers 430, so the run posts again under the same id; the server then sees identical
    // bytes twice.
    QTest::newRow("it was not: 430, sent again with its id")
        << QList<ScriptedServer::Exchange>{{"stat <alt.one@example.org>\r\n", "430 No such article\r\n"},
                                           {"post\r\n", "340 send it\r\n"},
                                           {articleFor(u"alt.one"_s), "240 Article received\r\n"}}
        << 2 << QByteArray(" alt.one   Article Posted OK\r\n");
}

void TestRunOverTcp::verdictLostWithTheConnection()
{
    QFETCH(QList<ScriptedServer::Exchange>, afterReconnect);
    QFETCH(int, copiesOfFirst);
    QFETCH(QByteArray, firstRecord);

    // The second exchange takes alt.one's article and sends no reply, which is where the verdict
    // is lost with the connection.
    QList<ScriptedServer::Exchange> script{{"post\r\n", "340 send it\r\n"}, {articleFor(u"alt.one"_s), {}, true}};
    script += afterReconnect;
    // Whatever the row scripts, alt.two is then posted normally on the new connection.
    script += {{"post\r\n", "340 send it\r\n"}, {articleFor(u"alt.two"_s), "240 Article received\r\n"}};
    ScriptedServer server(Greeting, script);

    QuorvaneTest::TestFolder dir;
    NntpSession session(new SslSocketAdapter);
    SessionArticleSender sender(&session);
    NameListQueue queue({u"alt.one"_s, u"alt.two"_s});
    QuorvaneTest::ManualPostingTimer timer;
    QtPostingTimer waits;
    // The policy waits on its own real Qt timer, separate from the manual timer that paces the
    // run.
    ReconnectPolicy policy(&waits, {0, 0, 0});
    ReportFile report(dir.file(u"log.txt"_s));
    PostingRun run(&sender, &queue, &timer, &report);
    run.setInputsSource([] { return Inputs; });
    run.setJournalFolder(dir.path());
    run.setReconnectPolicy(&policy);
    // The address is ignored and the id comes from the group at the head of the queue, so a resent
    // article carries the same id and bytes as its first copy.
    run.setMessageIdSource([&queue](const QString &) { return idFor(queue.first()); });
    QSignalSpy completed(&run, &PostingRun::completed);
    QSignalSpy stopped(&run, &PostingRun::stopped);
    QSignalSpy reconnecting(&policy, &ReconnectPolicy::reconnecting);

    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = server.port();
    QVERIFY(session.connectToServer(settings).ok());
    // connectToServer only starts the connection; Ready comes after the greeting, so the test
    // spins the event loop until then.
    QTRY_COMPARE(session.state(), NntpSession::State::Ready);
    run.start();
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
    QCOMPARE(stopped.size(), 0);
    // Exactly one reconnect: the loss of the verdict, and nothing else.
    QCOMPARE(reconnecting.size(), 1);
    // The whole script was played, so no scripted exchange was skipped.
    QVERIFY(server.finished());
    QCOMPARE(server.received().count(articleFor(u"alt.one"_s)), copiesOfFirst);
    QCOMPARE(server.received().count(articleFor(u"alt.two"_s)), 1);

    const QByteArray log = dir.read(u"log.txt"_s);
    // Each group gets one record despite the interruption, never one for the lost verdict plus one
    // for the outcome.
    QCOMPARE(log.count(" alt.one   "), 1);
    QCOMPARE(log.count(" alt.two   "), 1);
    QVERIFY2(log.contains(firstRecord), log.constData());
    QVERIFY2(log.contains(" alt.two   Article Posted OK\r\n"), log.constData());
    // A completed run leaves no journal file in its folder.
    QCOMPARE(QDir(dir.path()).entryList({RunJournal::fileNamePattern()}, QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestRunOverTcp)
#include "tst_RunOverTcp.moc"
