/*
 * Tests that an NNTP session negotiates DEFLATE compression only when it should, and that requests
 * and replies still work once the stream is compressed. Each test builds a Harness: the session
 * writes to a FakeSocket, and the test feeds server bytes back through fakeReading(). The
 * harness's own DeflateCodec plays the server's end, compressing replies and inflating what the
 * session wrote. Signals are collected into plain fields for checking. Inflated data reaches the
 * session through posted events, so tests that read compressed replies call settle() before they
 * check anything.
 */
#include "FakeSocket.h"

#include "nntp/DeflateCodec.h"
#include "nntp/NntpSession.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

const QByteArray capabilitiesWithDeflate = "101 Capability list:\r\nVERSION 2\r\nREADER\r\nCOMPRESS DEFLATE\r\n.\r\n";
// The "..dotted" line is dot-stuffed, and the first 23 bytes are exactly the "215 Newsgroups
// follow\r\n" status line, which lets a test split the reply between status and body.
const QByteArray listReply = "215 Newsgroups follow\r\nalt.test 0000000004 0000000001 y\r\n"
                             "..dotted 1 1 m\r\ncomp.lang.c 0000000010 0000000002 n\r\n.\r\n";
// The lines the session should report: the dot-stuffing is removed and the "." terminator is left
// out.
const QByteArrayList listedGroups{"alt.test 0000000004 0000000001 y", ".dotted 1 1 m",
                                  "comp.lang.c 0000000010 0000000002 n"};

/**
 * A session on a fake socket that wants compression, and the server's end of the deflate streams:
 * serverSends() compresses like a server after "206", clientSent() inflates what the session wrote.
 */
class Harness
{
public:
    Harness()
        : socket(new FakeSocket)
        , session(socket)
    {
        // The listing may arrive in several batches, so the batches are appended and the test sees
        // the whole listing.
        QObject::connect(&session, &NntpSession::listLines, &session,
                         [this](const QByteArrayList &lines, qint64) { listed += lines; });
        QObject::connect(&session, &NntpSession::listFinished, &session, [this](qint64) { listDone = true; });
        QObject::connect(&session, &NntpSession::protocolError, &session,
                         [this](const QString &text) { protocolErrors << text; });
        QObject::connect(&session, &NntpSession::networkError, &session,
                         [this](const QString &text) { networkErrors << text; });
    }

    // By default the connection is anonymous, plain and asks for compression. A password is set
    // only when a user is given.
    void open(const QString &user = {}, Security security = Security::None, bool compress = true)
    {
        ConnectionSettings settings;
        settings.host = u"news.example"_s;
        settings.port = defaultPort(security);
        settings.security = security;
        settings.user = user;
        settings.password = user.isEmpty() ? QString() : u"secret"_s;
        settings.compress = compress;
        // An empty error string means connectToServer accepted the settings.
        QCOMPARE(session.connectToServer(settings).errorString(), QString());
        socket->fakeConnect();
        // Implicit TLS is encrypted straight after the connect. STARTTLS encryption is faked
        // later, in tlsNeverAsks.
        if (security == Security::Tls)
            socket->fakeEncrypted();
    }

    /** Greeting, capability list and logon (when a user is set); checks each of the session's lines. */
    void greetAndLogOn(const QString &user, const QByteArray &capabilities)
    {
        socket->fakeReading("200 news.example ready\r\n");
        // Each check compares one command, so these checks rely on writtenStuff() returning only
        // what the session wrote since the previous call.
        QCOMPARE(socket->writtenStuff(), QByteArray("capabilities\r\n"));
        socket->fakeReading(capabilities);
        // For an anonymous session the caller checks the next command itself, which is either
        // "COMPRESS DEFLATE" or the queued request.
        if (user.isEmpty())
            return;
        QCOMPARE(socket->writtenStuff(), "authinfo user " + user.toUtf8() + "\r\n");
        socket->fakeReading("381 Enter password\r\n");
        QCOMPARE(socket->writtenStuff(), QByteArray("authinfo pass secret\r\n"));
        socket->fakeReading("281 Authentication succeeded\r\n");
    }

    // The codec is reused across calls, so successive calls continue one deflate stream. Two calls
    // give two flushed blocks of that stream.
    QByteArray serverSends(const QByteArray &plain) { return *server.compress(plain); }

    QByteArray clientSent()
    {
        const Result<QByteArray> plain = server.decompress(socket->writtenStuff());
        // A failed inflate yields "<corrupt>", so it shows up as a QCOMPARE mismatch rather than a
        // dereferenced error.
        return plain ? *plain : "<corrupt>"_ba;
    }

    FakeSocket *socket;
    NntpSession session;
    DeflateCodec server;
    QByteArrayList listed;
    bool listDone = false;
    QStringList protocolErrors;
    QStringList networkErrors;
};

/**
 * Runs what the compression layer queued: it hands inflated bytes over from the event loop, in
 * bounded pieces, each of which may queue the next.
 */
void settle()
{
    // Each round delivers only the events posted so far, and an inflated piece may post the next
    // one. Twenty rounds bound the loop for the short streams these tests use.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::sendPostedEvents();
}

} // namespace

// Registers Security so that it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Quorvane::Security)

class TestSessionCompression : public QObject
{
    Q_OBJECT

private slots:
    void compressedListAtEverySplitPoint_data();
    void compressedListAtEverySplitPoint();
    void postAndQuitGoCompressed();
    void staysPlain_data();
    void staysPlain();
    void tlsNeverAsks_data();
    void tlsNeverAsks();
    void corruptStreamIsAProtocolError();
    void endlessCapabilityListStillEndsTheConnection();
    void nextConnectionStartsPlain();
    void offeredOnlyAfterTheLogon_data();
    void offeredOnlyAfterTheLogon();
};

void TestSessionCompression::compressedListAtEverySplitPoint_data()
{
    QTest::addColumn<QString>("user");
    // Compression must start the same way whether it follows the capability list directly or
    // follows a logon.
    QTest::newRow("anonymous") << QString();
    QTest::newRow("after logon") << u"tester"_s;
}

void TestSessionCompression::compressedListAtEverySplitPoint()
{
    QFETCH(QString, user);

    // What the server sends from its "206" on, with the LIST reply in two deflate blocks (two flushes),
    // cut once at every offset: the first part always carries the reply line, the rest whatever follows.
    QByteArray stream;
    {
        // This harness only supplies a codec to build the stream. Each loop harness has its own
        // server codec, which it uses to inflate the session's writes.
        Harness reference;
        stream = "206 Compression active\r\n" + reference.serverSends(listReply.first(23)) +
                 reference.serverSends(listReply.sliced(23));
    }
    // This is the offset just past "206 Compression active\r\n", which is 24.
    const qsizetype replyLine = stream.indexOf('\n') + 1;
    // A cut equal to the stream size delivers everything in one read.
    for (qsizetype cut = 1; cut <= stream.size(); ++cut) {
        Harness h;
        h.open(user);
        QVERIFY(h.session.list());
        h.greetAndLogOn(user, capabilitiesWithDeflate);
        QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
        // "list" was queued before the greeting, yet it is held back while the COMPRESS answer is
        // pending.
        QCOMPARE(h.session.state(), NntpSession::State::Compressing);

        h.socket->fakeReading(stream.first(cut));
        // With a partial 206 line, compression is not confirmed yet, so the queued "list" must not
        // be written, plain or compressed.
        if (cut < replyLine) {
            QCOMPARE(h.socket->writtenStuff(), QByteArray()); // no 206 yet, nothing goes out
            h.socket->fakeReading(stream.sliced(cut));
        } else if (cut < stream.size()) {
            h.socket->fakeReading(stream.sliced(cut));
        }
        settle();
        QVERIFY2(h.listDone, qPrintable(u"cut at %1"_s.arg(cut)));
        QCOMPARE(h.listed, listedGroups);
        QVERIFY(h.session.isCompressed());
        // The request goes out only after 206, so it must inflate to plain "list\r\n".
        QCOMPARE(h.clientSent(), QByteArray("list\r\n"));
        QVERIFY(h.protocolErrors.isEmpty());
    }
}

void TestSessionCompression::postAndQuitGoCompressed()
{
    Harness h;
    QSignalSpy verdicts(&h.session, &NntpSession::postVerdict);
    QSignalSpy quits(&h.session, &NntpSession::quitAnswered);
    h.open();
    h.greetAndLogOn({}, capabilitiesWithDeflate);
    QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
    h.socket->fakeReading("206 Compression active\r\n");
    // No request is queued, so after 206 the session goes to Ready instead of sending anything.
    QCOMPARE(h.session.state(), NntpSession::State::Ready);

    // The article is already dot-stuffed and terminated. The comparison below shows the session
    // sends these bytes unchanged after 340.
    const QByteArray article = "From: a@b.example\r\nNewsgroups: alt.test\r\nSubject: hi\r\n\r\n..body\r\n.\r\n";
    // The first post on this session gets the id 1.
    QCOMPARE(h.session.post(article), quint64(1));
    QCOMPARE(h.clientSent(), QByteArray("post\r\n"));
    h.socket->fakeReading(h.serverSends("340 send it\r\n"));
    settle();
    QCOMPARE(h.clientSent(), article);
    h.socket->fakeReading(h.serverSends("240 Article received\r\n"));
    settle();
    QCOMPARE(verdicts.size(), 1);
    // The second signal argument carries the Reply holding the server's 240.
    QCOMPARE(verdicts.at(0).at(1).value<Reply>().code, 240);

    QVERIFY(h.session.quit());
    QCOMPARE(h.clientSent(), QByteArray("quit\r\n"));
    h.socket->fakeReading(h.serverSends("205 Bye!\r\n"));
    settle();
    QCOMPARE(quits.size(), 1);
}

// Seven rows: three refusals of COMPRESS, three servers that do not offer DEFLATE, and one client
// that does not want compression.
void TestSessionCompression::staysPlain_data()
{
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<QByteArray>("capabilities");
    QTest::addColumn<QByteArray>("compressReply"); // empty: "COMPRESS DEFLATE" must not be sent

    QTest::newRow("refused: 403") << true << capabilitiesWithDeflate << "403 Unable to activate compression\r\n"_ba;
    QTest::newRow("refused: 502") << true << capabilitiesWithDeflate << "502 Command unavailable\r\n"_ba;
    QTest::newRow("unknown: 500") << true << capabilitiesWithDeflate << "500 What?\r\n"_ba;
    QTest::newRow("not offered") << true << "101 list\r\nVERSION 2\r\nREADER\r\n.\r\n"_ba << QByteArray();
    QTest::newRow("other algorithm only") << true << "101 list\r\nCOMPRESS GZIP\r\n.\r\n"_ba << QByteArray();
    // The CAPABILITIES command itself is refused, so the session has no offer to act on.
    QTest::newRow("no capability list") << true << "500 Unknown command\r\n"_ba << QByteArray();
    QTest::newRow("not wanted") << false << capabilitiesWithDeflate << QByteArray();
}

void TestSessionCompression::staysPlain()
{
    QFETCH(bool, wanted);
    QFETCH(QByteArray, capabilities);
    QFETCH(QByteArray, compressReply);

    // Every row runs both anonymous and with a logon, because COMPRESS may follow either path.
    for (const QString &user : {QString(), u"tester"_s}) {
        Harness h;
        // When compression is wanted, false is passed here, yet greetAndLogOn still expects
        // "capabilities", so wanting compression alone makes the session ask for the list.
        h.session.setReadsCapabilities(!wanted); // so the offer is seen even when not wanted
        h.open(user, Security::None, wanted);
        QVERIFY(h.session.list());
        h.greetAndLogOn(user, capabilities);
        if (!compressReply.isEmpty()) {
            QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
            h.socket->fakeReading(compressReply);
        }
        // After a refusal or a missing offer, the queued request goes out plain and the listing is
        // read as usual.
        QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
        h.socket->fakeReading(listReply);
        QVERIFY(h.listDone);
        QCOMPARE(h.listed, listedGroups);
        QVERIFY(!h.session.isCompressed());
        QCOMPARE(h.session.state(), NntpSession::State::Ready);
    }
}

void TestSessionCompression::tlsNeverAsks_data()
{
    QTest::addColumn<Security>("security");
    QTest::addColumn<bool>("readsCapabilities");
    // Each security mode is tried both with and without the capability list, so an offer seen
    // under TLS must also be ignored.
    QTest::newRow("TLS") << Security::Tls << false;
    QTest::newRow("TLS, capabilities read") << Security::Tls << true;
    QTest::newRow("STARTTLS") << Security::StartTls << false;
    QTest::newRow("STARTTLS, capabilities read") << Security::StartTls << true;
}

void TestSessionCompression::tlsNeverAsks()
{
    QFETCH(Security, security);
    QFETCH(bool, readsCapabilities);

    Harness h;
    h.session.setReadsCapabilities(readsCapabilities);
    h.open(u"tester"_s, security);
    QVERIFY(h.session.list());
    h.socket->fakeReading("200 news.example ready\r\n");
    // STARTTLS comes right after the greeting, before any capability list, and the session is
    // encrypted once 382 arrives.
    if (security == Security::StartTls) {
        QCOMPARE(h.socket->writtenStuff(), QByteArray("starttls\r\n"));
        h.socket->fakeReading("382 Begin TLS negotiation now\r\n");
        h.socket->fakeEncrypted();
    }
    if (readsCapabilities) {
        QCOMPARE(h.socket->writtenStuff(), QByteArray("capabilities\r\n"));
        h.socket->fakeReading(capabilitiesWithDeflate);
    }
    // Without the option set, no capability list is requested, even though compression is wanted.
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
    h.socket->fakeReading("381 Enter password\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo pass secret\r\n"));
    h.socket->fakeReading("281 Authentication succeeded\r\n");
    // The request follows 281 directly, with no COMPRESS in between.
    QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
    QVERIFY(!h.session.isCompressed());
}

void TestSessionCompression::corruptStreamIsAProtocolError()
{
    Harness h;
    h.open();
    QVERIFY(h.session.list());
    h.greetAndLogOn({}, capabilitiesWithDeflate);
    QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
    // A stored block whose length and its complement do not match: never valid deflate.
    h.socket->fakeReading("206 Compression active\r\n\x00\x05\x00\x05\x00hello"_ba);
    // The bad block is inflated through posted events, so the error surfaces only after settle().
    settle();
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QCOMPARE(h.protocolErrors.size(), 1);
    // Only the prefix is checked, because the text in brackets comes from the codec.
    QVERIFY2(h.protocolErrors.at(0).startsWith(
                 u"The server's compressed data could not be read: The compressed data stream is corrupt ("_s),
             qPrintable(h.protocolErrors.at(0)));
    QVERIFY(h.networkErrors.isEmpty());
    QVERIFY(h.listed.isEmpty());
    // The session closes on its own, with exactly one protocol error and no network error or
    // listing.
    QCOMPARE(h.socket->state(), QAbstractSocket::UnconnectedState);
}

void TestSessionCompression::endlessCapabilityListStillEndsTheConnection()
{
    Harness h;
    h.open();
    // The capability list offers DEFLATE but never ends, so the offer must not be acted on.
    h.socket->fakeReading("200 ready\r\n101 list\r\nCOMPRESS DEFLATE\r\n");
    // The loop stops as soon as the session closes. If it never does within 1000 lines, the state
    // check below fails.
    for (int i = 0; i < 1000 && h.session.state() != NntpSession::State::Closed; ++i)
        h.socket->fakeReading("X-CAPABILITY " + QByteArray::number(i) + "\r\n");
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QCOMPARE(h.protocolErrors.size(), 1);
    // Only a complete capability list may lead to COMPRESS.
    QVERIFY(!h.socket->writtenStuff().contains("COMPRESS DEFLATE"));
}

void TestSessionCompression::nextConnectionStartsPlain()
{
    Harness h;
    h.open();
    h.greetAndLogOn({}, capabilitiesWithDeflate);
    QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
    h.socket->fakeReading("206 Compression active\r\n");
    QVERIFY(h.session.isCompressed());

    // The same session is reopened without compression, and it reports plain at once, before any
    // server bytes arrive.
    h.open({}, Security::None, false);
    QVERIFY(!h.session.isCompressed());
    QVERIFY(h.session.list());
    // With no user and no compression wanted, the greeting is followed directly by the queued
    // "list".
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
    h.socket->fakeReading(listReply);
    QCOMPARE(h.listed, listedGroups);
}

void TestSessionCompression::offeredOnlyAfterTheLogon_data()
{
    // The first capability list never offers DEFLATE, so any COMPRESS has to come from this second
    // list.
    QTest::addColumn<QByteArray>("secondList"); // the answer to CAPABILITIES after the logon
    QTest::addColumn<bool>("compressed");

    QTest::newRow("offered then") << "101 Capability list:\r\nVERSION 2\r\nREADER\r\nCOMPRESS DEFLATE\r\n.\r\n"_ba
                                  << true;
    QTest::newRow("not offered then either") << "101 Capability list:\r\nVERSION 2\r\nREADER\r\n.\r\n"_ba << false;
    QTest::newRow("second list refused") << "502 Not now\r\n"_ba << false;
}

void TestSessionCompression::offeredOnlyAfterTheLogon()
{
    // A server may offer compression only once the logon is done (RFC 3977 section 5.2, RFC 4643):
    // the list is read again after 281, and its offer is taken.
    QFETCH(QByteArray, secondList);
    QFETCH(bool, compressed);

    Harness h;
    QSignalSpy states(&h.session, &NntpSession::stateChanged);
    h.open(u"tester"_s);
    QVERIFY(h.session.list());
    // The first list advertises AUTHINFO USER and no COMPRESS, so the logon goes ahead without
    // compression.
    h.greetAndLogOn(u"tester"_s, "101 Capability list:\r\nVERSION 2\r\nAUTHINFO USER\r\nREADER\r\n.\r\n"_ba);
    // After 281 the session asks for the list again before sending the queued request.
    QCOMPARE(h.socket->writtenStuff(), QByteArray("capabilities\r\n"));
    QCOMPARE(h.session.state(), NntpSession::State::Authenticating); // the logon is not done yet
    h.socket->fakeReading(secondList);
    if (compressed) {
        QCOMPARE(h.socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
        // The capabilities the session reports are those of the second list.
        QVERIFY(h.session.capabilities().contains("COMPRESS DEFLATE"));
        h.socket->fakeReading("206 Compression active\r\n");
        // The request waits for 206 and then goes out compressed.
        QCOMPARE(h.clientSent(), QByteArray("list\r\n"));
        h.socket->fakeReading(h.serverSends(listReply));
        settle();
    } else {
        QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
        h.socket->fakeReading(listReply);
    }
    QVERIFY(h.listDone);
    QCOMPARE(h.listed, listedGroups);
    QCOMPARE(h.session.isCompressed(), compressed);
    QVERIFY(h.protocolErrors.isEmpty());
    QList<NntpSession::State> seen;
    for (const QList<QVariant> &args : states)
        seen << args.at(0).value<NntpSession::State>();
    // Reading the second list happens inside the logon, so ReadingCapabilities is entered only
    // once.
    QCOMPARE(seen.count(NntpSession::State::ReadingCapabilities), 1); // the second list is part of the logon
    QCOMPARE(seen.count(NntpSession::State::Compressing), compressed ? 1 : 0);
}

// This creates a QCoreApplication without a GUI, which settle() needs for sendPostedEvents().
QTEST_GUILESS_MAIN(TestSessionCompression)
#include "tst_SessionCompression.moc"
