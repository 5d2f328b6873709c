// Runs over a real session against servers that refuse what some real servers refuse: leafnode's
// check of the Message-ID's domain, jamnntpd's list of charsets.
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "posting/MessageId.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/ReportFile.h"
#include "posting/RunRecovery.h"
#include "posting/RunState.h"
#include "posting/SessionArticleSender.h"

#include "ManualPostingTimer.h"
#include "RuleServer.h"
#include "TestFolder.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::RuleServer;

namespace {

const QStringList ThreeGroups{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s};

/** A run over a session connected to @p server, paced by a timer the test fires. */
struct Rig
{
    Rig(RuleServer &server, const PostInputs &inputs, const QStringList &groups)
        : sender(&session)
        , queue(groups)
        , report(dir.file(u"log.txt"_s))
        , run(&sender, &queue, &timer, &report)
    {
        run.setInputsSource([inputs] { return inputs; });
        run.setJournalFolder(dir.path());
        ConnectionSettings settings;
        settings.host = u"127.0.0.1"_s;
        settings.port = server.port();
        connected = session.connectToServer(settings).ok();
    }

    /** Starts the run and fires the timer after each verdict until the run ends. */
    bool runToTheEnd()
    {
        QSignalSpy completed(&run, &PostingRun::completed);
        QSignalSpy stopped(&run, &PostingRun::stopped);
        if (!connected || !QTest::qWaitFor([this] { return session.state() == NntpSession::State::Ready; }))
            return false;
        run.start();
        return QTest::qWaitFor(
            [&] {
                if (run.isRunning() && !run.isAwaitingVerdict())
                    timer.fire();
                return completed.size() + stopped.size() > 0;
            },
            10000);
    }

    QuorvaneTest::TestFolder dir;
    NntpSession session{new SslSocketAdapter};
    SessionArticleSender sender;
    NameListQueue queue;
    QuorvaneTest::ManualPostingTimer timer;
    ReportFile report;
    PostingRun run;
    bool connected = false;
};

} // namespace

class TestServerRules : public QObject
{
    Q_OBJECT

private slots:
    void refusedMessageIdStopsTheRun();
    void leafnodeTakesOurIds_data();
    void leafnodeTakesOurIds();
    void jamnntpdCharsets_data();
    void jamnntpdCharsets();
    void unknownVerdictGoesWithItsOwnArticle_data();
    void unknownVerdictGoesWithItsOwnArticle();
};

void TestServerRules::refusedMessageIdStopsTheRun()
{
    // A sender at a reserved name, no domain set and none for the machine: the fallback, which
    // leafnode refuses. The first refusal stops the run; the other groups are not tried.
    RuleServer server(RuleServer::leafnodeMessageIds());
    Rig rig(server, PostInputs{u"Alice"_s, u"alice@example.invalid"_s, u"Hello"_s, u"Body"_s}, ThreeGroups);
    rig.run.setMessageIdSource(
        [](const QString &address) { return MessageId::create(MessageId::rightPart(address, {}, {})); });
    QSignalSpy refused(&rig.run, &PostingRun::messageIdRefused);
    QSignalSpy stopped(&rig.run, &PostingRun::stopped);
    QSignalSpy completed(&rig.run, &PostingRun::completed);

    QVERIFY(rig.runToTheEnd());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(completed.size(), 0);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.at(0).at(0).toStringList(), QStringList{u"alt.one"_s});
    QVERIFY(refused.at(0).at(1).toByteArray().contains("Message-ID: header contains invalid domain name part"));
    QCOMPARE(server.articles().size(), 1);
    QVERIFY(RuleServer::headerField(server.articles().at(0), "Message-ID").endsWith("@quorvane.invalid>"));
    QCOMPARE(rig.queue.groups(), (QStringList{u"alt.two"_s, u"alt.three"_s}));
    const QByteArray log = rig.dir.read(u"log.txt"_s);
    QCOMPARE(log.count(" alt.one   441 Post rejected"), 1);
    QVERIFY(!log.contains("alt.two"));

    // Nothing more goes out, whatever the timer does.
    rig.timer.fire();
    QTest::qWait(100);
    QCOMPARE(server.articles().size(), 1);
}

void TestServerRules::leafnodeTakesOurIds_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("domain"); // the domain set for Message-IDs
    QTest::addColumn<QByteArray>("idEnd");

    QTest::newRow("reserved sender, a domain set")
        << u"alice@example.invalid"_s << u" News.My-Isp.net "_s << QByteArray("@news.my-isp.net>");
    QTest::newRow("reserved sender at example.com, a domain set")
        << u"alice@example.com"_s << u"my-isp.net"_s << QByteArray("@my-isp.net>");
    QTest::newRow("ordinary sender, no domain set") << u"alice@posting.de"_s << QString() << QByteArray("@posting.de>");
    QTest::newRow("ordinary sender wins over the domain set")
        << u"alice@posting.de"_s << u"my-isp.net"_s << QByteArray("@posting.de>");
}

void TestServerRules::leafnodeTakesOurIds()
{
    QFETCH(QString, address);
    QFETCH(QString, domain);
    QFETCH(QByteArray, idEnd);

    // The run's own Message-IDs (the default source), with the domain source the surfaces give it.
    RuleServer server(RuleServer::leafnodeMessageIds());
    Rig rig(server, PostInputs{u"Alice"_s, address, u"Hello"_s, u"Body"_s}, ThreeGroups);
    rig.run.setMessageIdDomainSource([domain] { return domain; });
    QSignalSpy completed(&rig.run, &PostingRun::completed);
    QSignalSpy refused(&rig.run, &PostingRun::messageIdRefused);

    QVERIFY(rig.runToTheEnd());
    QCOMPARE(completed.size(), 1);
    QCOMPARE(refused.size(), 0);
    QCOMPARE(server.articles().size(), 3);
    for (const QByteArray &article : server.articles()) {
        const QByteArray id = RuleServer::headerField(article, "Message-ID");
        QVERIFY2(id.endsWith(idEnd) && MessageId::isWellFormed(id), id.constData());
    }
    QCOMPARE(rig.dir.read(u"log.txt"_s).count("Article Posted OK"), 3);
}

void TestServerRules::jamnntpdCharsets_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("contentType"); // empty: no such field
    QTest::addColumn<bool>("posted");

    QTest::newRow("ASCII") << u"Hello"_s << QByteArray() << true;
    QTest::newRow("ASCII with a 1000-byte line, quoted-printable")
        << u"Hello\n"_s + QString(1000, u'x') << QByteArray("text/plain; charset=us-ascii") << true;
    QTest::newRow("ASCII body, UTF-8 subject") << u"Hello"_s << QByteArray("text/plain; charset=us-ascii") << true;
    QTest::newRow("UTF-8 body") << u"Gr\u00FC\u00DFe"_s << QByteArray("text/plain; charset=UTF-8") << false;
}

void TestServerRules::jamnntpdCharsets()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, posted);

    RuleServer server(RuleServer::jamnntpdCharsets());
    const QString subject =
        QTest::currentDataTag() == "ASCII body, UTF-8 subject"_ba ? u"Gr\u00FC\u00DFe"_s : u"Hello"_s;
    Rig rig(server, PostInputs{u"Alice"_s, u"alice@posting.de"_s, subject, body}, {u"alt.one"_s, u"alt.two"_s});
    QSignalSpy completed(&rig.run, &PostingRun::completed);

    QVERIFY(rig.runToTheEnd());
    // A refused charset is an ordinary refusal: the run goes on to the end.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(server.articles().size(), 2);
    QCOMPARE(RuleServer::headerField(server.articles().at(0), "Content-Type"), contentType);
    const QByteArray log = rig.dir.read(u"log.txt"_s);
    if (posted)
        QCOMPARE(log.count("Article Posted OK"), 2);
    else
        QCOMPARE(log.count("441 Posting failed (Unsupported charset \"UTF-8\")"), 2);
}

void TestServerRules::unknownVerdictGoesWithItsOwnArticle_data()
{
    QTest::addColumn<QByteArray>("lookup"); // the server's answer to STAT
    QTest::addColumn<bool>("sentAgain");
    QTest::addColumn<bool>("leftToTheUser"); // the answer settles nothing

    QTest::newRow("not there: the same article again") << QByteArray("430 No such article") << true << false;
    QTest::newRow("there: not again") << QByteArray("223 0 <id>") << false << false;
    QTest::newRow("no clear answer: recorded as not resolved, the new article goes")
        << QByteArray("503 Server busy") << false << true;
}

void TestServerRules::unknownVerdictGoesWithItsOwnArticle()
{
    QFETCH(QByteArray, lookup);
    QFETCH(bool, sentAgain);
    QFETCH(bool, leftToTheUser);

    // The first article is taken and the connection ends before its verdict; the run stops with
    // its verdict unknown. Then the user types a new message and posts again.
    RuleServer server(RuleServer::takesAll());
    server.setDropAfterArticle(1);
    server.setLookupRule([lookup](const QByteArray &) { return lookup; });
    PostInputs inputs{u"Alice"_s, u"alice@posting.de"_s, u"First subject"_s, u"First text"_s};
    Rig rig(server, inputs, ThreeGroups);
    rig.run.setInputsSource([&inputs] { return inputs; });
    QSignalSpy stopped(&rig.run, &PostingRun::stopped);
    QVERIFY(rig.runToTheEnd());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(rig.run.unresolvedGroups(), QStringList{u"alt.one"_s});
    QCOMPARE(server.articles().size(), 1);
    const QByteArray first = server.articles().at(0);
    const QByteArray firstId = RuleServer::headerField(first, "Message-ID");

    inputs = PostInputs{u"Alice"_s, u"alice@posting.de"_s, u"Second subject"_s, u"Second text"_s};
    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = server.port();
    QTRY_COMPARE(rig.session.state(), NntpSession::State::Closed);
    QVERIFY(rig.session.connectToServer(settings).ok());
    QSignalSpy completed(&rig.run, &PostingRun::completed);
    QVERIFY(rig.runToTheEnd());
    QCOMPARE(completed.size(), 1);

    QCOMPARE(server.lookups(), QList<QByteArray>{firstId});
    const QList<QByteArray> articles = server.articles().mid(1);
    QCOMPARE(articles.size(), sentAgain ? 3 : 2);
    if (sentAgain)
        QCOMPARE(articles.at(0), first); // its own bytes and Message-ID, not the fields of now
    for (const QByteArray &article : articles.mid(sentAgain ? 1 : 0)) {
        QVERIFY2(article.contains("\r\nSubject: Second subject\r\n") && article.contains("\r\n\r\nSecond text\r\n"),
                 article.constData());
        QVERIFY(RuleServer::headerField(article, "Message-ID") != firstId);
        QVERIFY(!article.contains("alt.one"));
    }
    QCOMPARE(rig.dir.read(u"log.txt"_s).count(" alt.one   Article Posted OK"), leftToTheUser ? 0 : 1);

    // The earlier article's group gets a record either way: posted, or not resolved with the
    // server's answer, left to the user (Check can ask again later). No journal is left behind.
    QCOMPARE(rig.dir.read(u"log.txt"_s).count(" alt.one   not resolved"), leftToTheUser ? 1 : 0);
    QCOMPARE(RunRecovery::unfinishedRuns(rig.dir.path()).size(), 0);
}

QTEST_GUILESS_MAIN(TestServerRules)
#include "tst_ServerRules.moc"
