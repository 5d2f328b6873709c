/*
 * Runs raw NNTP conversations and a full NntpSession against a live INN server to check COMPRESS
 * DEFLATE end to end. The Client class drives a DeflateSocket directly: readyRead fills one
 * buffer, and reply() cuts one status line, plus a body for multi-line codes, off its front. The
 * tests check the compression handshake, the server's refusals once compression is on, and listing
 * and posting through the session for each kind of security. Each posted article is read back over
 * a separate plain anonymous connection with Inn::rawConversation, using a message id made unique
 * by time and port.
 */
#include "InnTestServer.h"

#include "nntp/DeflateSocket.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
namespace Inn = QuorvaneTest::Inn;

namespace {

// The one timeout for every wait on the server, in milliseconds.
constexpr int waitMs = 10000;

/**
 * A bare NNTP client over the compressing socket: one command, then its whole reply. Enough to
 * check the compressed stream against a real server without the session above it.
 */
class Client
{
public:
    Client()
        : m_socket(new SslSocketAdapter)
    {
        // Everything received is appended to m_in, and reply() only consumes from its front, so
        // bytes that arrive early are kept for the next reply.
        QObject::connect(&m_socket, &NntpSocket::readyRead, &m_socket, [this] { m_in += m_socket.readAll(); });
        // The TLS error is ignored only for the test server's own certificate; any other peer
        // stays unaccepted and the connection does not proceed.
        QObject::connect(&m_socket, &NntpSocket::tlsPeerUntrusted, &m_socket, [this](const TlsPeerInfo &peer) {
            if (peer.fingerprint == Inn::certificateFingerprint())
                m_socket.ignoreSslErrors();
        });
    }

    /** Connects and returns the greeting line. */
    QByteArray open(quint16 port, NntpSocket::Transport transport)
    {
        // The server speaks first, so reply() here just waits for the greeting.
        m_socket.connectToHost(QString::fromLatin1(Inn::host), port, transport);
        return reply();
    }

    /** Sends @p command and returns the status line of its reply (multi-line bodies in body()). */
    QByteArray command(const QByteArray &command)
    {
        // CRLF is always appended, so callers pass commands and articles without their final line
        // end.
        m_socket.write(command + "\r\n");
        return reply();
    }

    /** Asks for compression; on 206 the socket compresses from the next byte on. */
    QByteArray compress()
    {
        const QByteArray status = command("COMPRESS DEFLATE");
        // Bytes already buffered after the 206 line are handed to the socket and m_in is emptied,
        // so they go through decompression instead of being read as plain text.
        if (status.startsWith("206"))
            m_socket.startCompression(std::exchange(m_in, QByteArray()));
        return status;
    }

    QByteArray body() const { return m_body; }
    bool isCompressing() const { return m_socket.isCompressing(); }

private:
    // On a timeout a placeholder text is returned instead of failing, so the caller's comparison
    // shows what went wrong.
    QByteArray reply()
    {
        m_body.clear();
        if (!QTest::qWaitFor([this] { return m_in.contains("\r\n"); }, waitMs))
            return "(no reply)";
        const qsizetype end = m_in.indexOf("\r\n");
        const QByteArray status = m_in.first(end);
        m_in.remove(0, end + 2);
        static const QByteArrayList multiLine = {"101", "215", "220", "221", "222", "224", "225", "230", "231"};
        // The prefix is capped at three bytes so a status line shorter than three does not overrun
        // first().
        if (multiLine.contains(status.first(qMin<qsizetype>(3, status.size())))) {
            if (!QTest::qWaitFor([this] { return m_in.startsWith(".\r\n") || m_in.contains("\r\n.\r\n"); }, waitMs))
                return "(reply cut short)";
            // Example: with m_in "a\r\nb\r\n.\r\nX", indexOf finds 4, stop is 6, the body is
            // "a\r\nb\r\n", and removing 9 bytes leaves "X". An empty body gives stop 0, and only
            // ".\r\n" is removed. The body keeps its dot-stuffing.
            const qsizetype stop = m_in.startsWith(".\r\n") ? 0 : m_in.indexOf("\r\n.\r\n") + 2;
            m_body = m_in.first(stop);
            m_in.remove(0, stop + 3);
        }
        return status;
    }

    DeflateSocket m_socket;
    QByteArray m_in;
    QByteArray m_body;
};

// The body already holds a dot-stuffed line and ends with the ".\r\n" terminator, so readers can
// check that stuffing survives the round trip.
QByteArray article(const QByteArray &messageId)
{
    return "From: \"Quorvane Test\" <test@example.invalid>\r\nNewsgroups: alt.test\r\nSubject: compressed\r\n"
           "Message-ID: " +
           messageId + "\r\n\r\nsent through a deflate stream\r\n..a stuffed line\r\n.\r\n";
}

/** A message id of our own for one test article. */
QByteArray uniqueMessageId(const QByteArray &what, quint16 port)
{
    // Milliseconds and port keep ids apart across runs and across rows on different ports; the
    // prefix keeps the two tests apart.
    return "<" + what + "." + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "." + QByteArray::number(port) +
           "@test.invalid>";
}

} // namespace

// Needed so Security can be used as a QTest data column.
Q_DECLARE_METATYPE(Quorvane::Security)

/** The compressing socket and the session that uses it against a real INN news server (the CTest fixture "inn"). */
class TestInnDeflate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listAndPostCompressed_data();
    void listAndPostCompressed();
    void secondCompressIsRefused();
    void logonAfterCompressIsRefused();
    void sessionListsAndPosts_data();
    void sessionListsAndPosts();
};

void TestInnDeflate::init()
{
    QUORVANE_REQUIRE_INN();
}

void TestInnDeflate::listAndPostCompressed_data()
{
    QTest::addColumn<quint16>("port");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("logon");
    QTest::newRow("plain, anonymous") << Inn::anonymousPort << false << false;
    QTest::newRow("plain, after logon") << Inn::passwordPort << false << true;
    // We would not ask for it over TLS, but INN offers and accepts it there too.
    QTest::newRow("tls, after logon") << Inn::tlsPort << true << true;
}

void TestInnDeflate::listAndPostCompressed()
{
    QFETCH(quint16, port);
    QFETCH(bool, tls);
    QFETCH(bool, logon);

    Client client;
    QVERIFY(client.open(port, tls ? NntpSocket::Transport::Tls : NntpSocket::Transport::Plain).startsWith("200"));
    if (logon) {
        // 381 asks for the password; 281 means the logon was accepted.
        QCOMPARE(client.command("AUTHINFO USER "_ba + Inn::account).left(3), QByteArray("381"));
        QCOMPARE(client.command("AUTHINFO PASS "_ba + Inn::password).left(3), QByteArray("281"));
    }
    QCOMPARE(client.command("CAPABILITIES").left(3), QByteArray("101"));
    // Surrounding CRLFs make this match a whole capability line, not part of another one.
    QVERIFY2(client.body().contains("\r\nCOMPRESS DEFLATE\r\n"), client.body().constData());
    QCOMPARE(client.compress().left(3), QByteArray("206"));
    QVERIFY(client.isCompressing());

    QCOMPARE(client.command("LIST").left(3), QByteArray("215"));
    // The group must start a line of the list, either the first line or one after a CRLF.
    QVERIFY2(client.body().startsWith("alt.test ") || client.body().contains("\r\nalt.test "),
             client.body().left(200).constData());

    const QByteArray messageId = uniqueMessageId("deflate", port);
    QCOMPARE(client.command("POST").left(3), QByteArray("340"));
    // The final CRLF is chopped because command() appends one again.
    QCOMPARE(client.command(article(messageId).chopped(2)).left(3), QByteArray("240"));
    QCOMPARE(client.command("QUIT").left(3), QByteArray("205"));

    // Read back over a plain connection: the article arrived whole (ARTICLE dot-stuffs it again).
    const QByteArray stored = Inn::rawConversation(Inn::anonymousPort, {"ARTICLE " + messageId});
    // Matching after a CRLF finds the ARTICLE status line after the greeting, not text at the
    // start.
    QVERIFY2(stored.contains("\r\n220 "), stored.constData());
    QVERIFY(stored.contains("\r\nsent through a deflate stream\r\n..a stuffed line\r\n.\r\n"));
}

void TestInnDeflate::secondCompressIsRefused()
{
    Client client;
    QVERIFY(client.open(Inn::anonymousPort, NntpSocket::Transport::Plain).startsWith("200"));
    QCOMPARE(client.compress().left(3), QByteArray("206"));
    // A second COMPRESS is refused with 502 rather than breaking the stream.
    QCOMPARE(client.compress().left(3), QByteArray("502"));
    // The stream is still good after the refusal.
    QCOMPARE(client.command("DATE").left(3), QByteArray("111"));
    QCOMPARE(client.command("QUIT").left(3), QByteArray("205"));
}

void TestInnDeflate::logonAfterCompressIsRefused()
{
    // Why the session asks for compression only after the logon: INN takes no AUTHINFO once it is on.
    Client client;
    QVERIFY(client.open(Inn::passwordPort, NntpSocket::Transport::Plain).startsWith("200"));
    QCOMPARE(client.compress().left(3), QByteArray("206"));
    // Once compression is on, INN answers AUTHINFO with 502.
    QCOMPARE(client.command("AUTHINFO USER "_ba + Inn::account).left(3), QByteArray("502"));
}

void TestInnDeflate::sessionListsAndPosts_data()
{
    QTest::addColumn<quint16>("port");
    QTest::addColumn<Security>("security");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("compressed");

    // The last column is the isCompressed() value expected after logon: true only for the plain
    // rows, although compress is requested in every row.
    QTest::newRow("plain, anonymous") << Inn::anonymousPort << Security::None << QString() << true;
    QTest::newRow("plain, after logon") << Inn::passwordPort << Security::None << u"tester"_s << true;
    // INN offers COMPRESS DEFLATE over TLS as well (the raw client above takes it); we never ask there.
    QTest::newRow("TLS") << Inn::tlsPort << Security::Tls << u"tester"_s << false;
    QTest::newRow("STARTTLS") << Inn::passwordPort << Security::StartTls << u"tester"_s << false;
}

void TestInnDeflate::sessionListsAndPosts()
{
    QFETCH(quint16, port);
    QFETCH(Security, security);
    QFETCH(QString, user);
    QFETCH(bool, compressed);

    NntpSession session(new SslSocketAdapter);
    // Without this, capabilities() would not be filled for the check below.
    session.setReadsCapabilities(true);
    QSignalSpy ready(&session, &NntpSession::ready);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy verdicts(&session, &NntpSession::postVerdict);
    QSignalSpy closed(&session, &NntpSession::disconnected);
    QSignalSpy failures(&session, &NntpSession::protocolError);
    QByteArrayList lines;
    QObject::connect(&session, &NntpSession::listLines, &session,
                     [&lines](const QByteArrayList &batch) { lines += batch; });

    ConnectionSettings settings;
    settings.host = QString::fromLatin1(Inn::host);
    settings.port = port;
    settings.security = security;
    settings.user = user;
    settings.password = user.isEmpty() ? QString() : QString::fromLatin1(Inn::password);
    // The fingerprint is preset, so the TLS rows connect without a question being asked.
    settings.trustedFingerprint = Inn::certificateFingerprint();
    settings.compress = true;
    // An empty error string means the connection attempt was started.
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, waitMs);
    QCOMPARE(session.isCompressed(), compressed);
    QVERIFY2(session.capabilities().contains("COMPRESS DEFLATE"), session.capabilities().join('|').constData());

    QVERIFY(session.list());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, waitMs);
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray &l) { return l.startsWith("alt.test "); }));

    const QByteArray messageId = uniqueMessageId("session", port);
    QVERIFY(session.post(article(messageId)) != 0);
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, waitMs);
    // The second argument of the postVerdict signal carries the server's Reply; 240 means the
    // article was accepted.
    QCOMPARE(verdicts.at(0).at(1).value<Reply>().code, 240);
    QVERIFY(session.quit());
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, waitMs);
    // Checked after the disconnect, so it covers the whole run.
    QCOMPARE(failures.size(), 0);

    // The article is read back over an independent plain connection, so any fault in the
    // compressed path shows up as a damaged or missing body.
    const QByteArray stored = Inn::rawConversation(Inn::anonymousPort, {"ARTICLE " + messageId});
    QVERIFY2(stored.contains("\r\nsent through a deflate stream\r\n..a stuffed line\r\n.\r\n"), stored.constData());
}

QTEST_GUILESS_MAIN(TestInnDeflate)
#include "tst_InnDeflate.moc"
