/*
 * Tests NntpSession end to end on a FakeSocket. A Harness owns the socket and the session and
 * writes every session signal into a log as one short string. play() feeds scripted server bytes
 * and, after each turn, compares what the client wrote with the script. The data-driven
 * conversation test replays each script in whole reads, one byte per read, and cut once at every
 * offset, so the expected log must not depend on how the bytes arrive. The other tests cover
 * batching of list lines, overlong lines, line breaks in credentials, malformed articles, network
 * errors, abort, implicit TLS, STARTTLS, untrusted certificates, reading capabilities and the
 * bounds of the reply timeout.
 */
#include "FakeSocket.h"

#include "nntp/NntpSession.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

/** One turn of a scripted conversation: what the server sends, then what the client must have sent. */
struct Step
{
    // Bytes delivered to the session in this turn; an empty array with close set means the server
    // hangs up without sending anything.
    QByteArray server;
    // Exactly the bytes that writtenStuff() must return once this turn's server bytes have been
    // read.
    QByteArray client;
    bool close = false; ///< the server closes the connection after sending
};
using Script = QList<Step>;

// A complete article as post() takes it: headers, a blank line, a dot-stuffed body line and the
// terminating ".\r\n". The scripts expect these very bytes on the wire after a 340.
const QByteArray article = "From: \"A\" <a@b.example>\r\nNewsgroups: alt.test\r\nSubject: hi\r\n\r\n..sig\r\n.\r\n";

/** A session on a fake socket, with every signal written to a log as one short text. */
class Harness
{
public:
    // socket is declared before session, so it is constructed first and the session receives a
    // live pointer. Every connection uses the session as context object, so the lambdas stop being
    // called once the session is gone.
    Harness()
        : socket(new FakeSocket)
        , session(socket)
    {
        QObject::connect(&session, &NntpSession::greeted, &session,
                         [this](const Reply &reply) { log << u"greeted %1"_s.arg(reply.code); });
        QObject::connect(&session, &NntpSession::greetingRefused, &session,
                         [this](const Reply &reply) { logReply(u"greetingRefused"_s, reply); });
        QObject::connect(&session, &NntpSession::authenticating, &session, [this] { log << u"authenticating"_s; });
        QObject::connect(&session, &NntpSession::ready, &session, [this] { log << u"ready"_s; });
        QObject::connect(&session, &NntpSession::logonRefused, &session,
                         [this](const Reply &reply) { logReply(u"logonRefused"_s, reply); });
        QObject::connect(&session, &NntpSession::startTlsRefused, &session,
                         [this](const Reply &reply) { logReply(u"startTlsRefused"_s, reply); });
        QObject::connect(&session, &NntpSession::tlsDecisionNeeded, &session,
                         [this](const TlsPeerInfo &peer) { log << u"tlsDecisionNeeded %1"_s.arg(peer.fingerprint); });
        QObject::connect(&session, &NntpSession::listLines, &session,
                         [this](const QByteArrayList &lines, qint64 total) {
                             listed += lines.size();
                             QCOMPARE(total, listed); // the running count matches what arrived
                             for (const QByteArray &line : lines)
                                 log << u"line "_s + QString::fromLatin1(line);
                         });
        QObject::connect(&session, &NntpSession::listFinished, &session,
                         [this](qint64 total) { log << u"listFinished %1"_s.arg(total); });
        QObject::connect(&session, &NntpSession::listRefused, &session,
                         [this](const Reply &reply) { logReply(u"listRefused"_s, reply); });
        QObject::connect(&session, &NntpSession::postVerdict, &session,
                         [this](quint64 id, const Reply &reply) { logReply(u"verdict %1"_s.arg(id), reply); });
        QObject::connect(&session, &NntpSession::quitAnswered, &session,
                         [this](const Reply &reply) { logReply(u"quit"_s, reply); });
        QObject::connect(&session, &NntpSession::disconnected, &session, [this] { log << u"disconnected"_s; });
        QObject::connect(&session, &NntpSession::networkError, &session,
                         [this](const QString &text) { log << u"networkError "_s + text; });
        QObject::connect(&session, &NntpSession::protocolError, &session,
                         [this](const QString &) { log << u"protocolError"_s; });
    }

    // Connects with the given credentials on the default port of the mode. The fake socket is
    // connected at once, but no greeting is delivered, so callers still send the greeting
    // themselves.
    void open(const QString &user = {}, const QString &password = {}, Security security = Security::None,
              const QString &fingerprint = {})
    {
        ConnectionSettings settings;
        settings.host = u"news.example"_s;
        settings.port = defaultPort(security);
        settings.security = security;
        settings.user = user;
        settings.password = password;
        settings.trustedFingerprint = fingerprint;
        // An empty error string means connectToServer accepted the settings.
        QCOMPARE(session.connectToServer(settings).errorString(), QString());
        QCOMPARE(session.linkStatus(), NntpSession::LinkStatus::Connecting);
        socket->fakeConnect();
        QCOMPARE(session.linkStatus(), NntpSession::LinkStatus::Connected);
    }

    /** Logs "@p what code line"; the line's bytes must be the reply's, with its code in front. */
    void logReply(const QString &what, const Reply &reply)
    {
        // The expected logs show that text() still carries the code, e.g. "logonRefused 481 481
        // Authentication failed".
        QVERIFY(reply.line.startsWith(QByteArray::number(reply.code)));
        log << u"%1 %2 %3"_s.arg(what).arg(reply.code).arg(reply.text());
    }

    FakeSocket *socket;
    NntpSession session;
    QStringList log;
    qint64 listed = 0;
};

/**
 * Plays @p script: each step's server bytes in pieces of @p piece bytes (0: whole), or, when
 * @p cut is set, cut once at that offset. Checks the client's bytes after every step.
 */
void play(Harness &h, const Script &script, qsizetype piece, qsizetype cut)
{
    for (const Step &step : script) {
        const QByteArray &bytes = step.server;
        qsizetype pos = 0;
        // The cut applies only inside the step's bytes; a step shorter than or equal to the cut is
        // sent in pieces from its start.
        if (cut > 0 && cut < bytes.size()) {
            h.socket->fakeReading(bytes.first(cut));
            pos = cut;
        }
        while (pos < bytes.size()) {
            // E.g. a 10-byte step with piece 0 and cut 3 arrives as reads of 3 and 7 bytes; with
            // piece 1 and no cut it arrives as ten reads of one byte.
            const qsizetype n = piece > 0 ? qMin(piece, bytes.size() - pos) : bytes.size() - pos;
            h.socket->fakeReading(bytes.sliced(pos, n));
            pos += n;
        }
        // The hang-up comes after all of the turn's bytes, and the client's output is checked
        // after it.
        if (step.close)
            h.socket->fakeDisconnect();
        QCOMPARE(h.socket->writtenStuff(), step.client);
    }
}

} // namespace

// Lets Script serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Script)

class TestNntpSession : public QObject
{
    Q_OBJECT

private slots:
    void conversation_data();
    void conversation();
    void listArrivesInOneSignalPerRead();
    void overlongLineEndsTheConnection();
    void lineBreakInLogonIsRefused_data();
    void lineBreakInLogonIsRefused();
    void malformedArticleIsNotQueued();
    void networkErrorClosesSession();
    void abortSendsNothing();
    void slotMayAbortInTheMiddleOfARead();
    void commandFromGreetedSlotWaitsForLogon();
    void implicitTlsWaitsForHandshake();
    void untrustedCertificate_data();
    void untrustedCertificate();
    void startTls();
    void startTlsRefusalNeverFallsBack();
    void capabilitiesAreReadFirst_data();
    void capabilitiesAreReadFirst();
    void endlessCapabilityListEndsTheConnection();
    void capabilitiesAfterStartTlsHandshake();
    void replyTimeoutIsBounded_data();
    void replyTimeoutIsBounded();
};

// Columns: the user (empty for anonymous, otherwise logged on with "secret"), the calls made
// before the greeting arrives, the script, the expected log, and the state after the last turn.
void TestNntpSession::conversation_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<NntpSession::State>("finalState");

    const QStringList all{u"list"_s, u"post"_s, u"quit"_s};

    // The dot-stuffed "..hidden" line is reported as ".hidden". The article goes out only after
    // 340, and quit goes out in the same turn, right after the 240 verdict for post 1.
    QTest::newRow("anonymous: list, post, quit") //
        << QString() << all
        << Script{{"200 news.example ready (posting ok)\r\n", "list\r\n"},
                  {"215 Newsgroups follow\r\nalt.test 0000000004 0000000001 y\r\n..hidden 1 1 m\r\n", ""},
                  {".\r\n", "post\r\n"},
                  {"340 Ok\r\n240 Article received\r\n", article + "quit\r\n"},
                  {"205 Bye!\r\n", "", true}}
        << QStringList{u"greeted 200"_s,        u"ready"_s,          u"line alt.test 0000000004 0000000001 y"_s,
                       u"line .hidden 1 1 m"_s, u"listFinished 2"_s, u"verdict 1 240 240 Article received"_s,
                       u"quit 205 205 Bye!"_s,  u"disconnected"_s}
        << NntpSession::State::Closed;

    // Lines ending in a bare LF are accepted like CRLF, in the greeting, the list and its
    // terminator.
    QTest::newRow("bare lf line ends") //
        << QString() << QStringList{u"list"_s}
        << Script{{"201 no posting\n", "list\r\n"}, {"215 list\nalt.test 1 1 y\n.\n", ""}}
        << QStringList{u"greeted 201"_s, u"ready"_s, u"line alt.test 1 1 y"_s, u"listFinished 1"_s}
        << NntpSession::State::Ready;

    QTest::newRow("empty list") //
        << QString() << QStringList{u"list"_s} << Script{{"200 ok\r\n", "list\r\n"}, {"215 list\r\n.\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"listFinished 0"_s} << NntpSession::State::Ready;

    QTest::newRow("logon, then queued commands") //
        << u"tester"_s << QStringList{u"list"_s}
        << Script{{"200 ready (no posting)\r\n", "authinfo user tester\r\n"},
                  {"381 Enter password\r\n", "authinfo pass secret\r\n"},
                  {"281 Authentication succeeded\r\n", "list\r\n"}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"ready"_s} << NntpSession::State::Ready;

    QTest::newRow("281 right after user") //
        << u"tester"_s << QStringList{} << Script{{"200 ready\r\n", "authinfo user tester\r\n"}, {"281 ok\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"ready"_s} << NntpSession::State::Ready;

    // "281" in the greeting text is no reply, so the session stays authenticating.
    QTest::newRow("greeting mentions 281 but is no logon") //
        << u"tester"_s << QStringList{} << Script{{"200 server 281 ready\r\n", "authinfo user tester\r\n"}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s} << NntpSession::State::Authenticating;

    QTest::newRow("wrong password") //
        << u"tester"_s << all
        << Script{{"200 ready\r\n", "authinfo user tester\r\n"},
                  {"381 Enter password\r\n", "authinfo pass secret\r\n"},
                  {"481 Authentication failed\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"logonRefused 481 481 Authentication failed"_s}
        << NntpSession::State::Closed;

    QTest::newRow("encryption required") //
        << u"tester"_s << QStringList{}
        << Script{{"200 ready\r\n", "authinfo user tester\r\n"}, {"483 Encryption required\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"logonRefused 483 483 Encryption required"_s}
        << NntpSession::State::Closed;

    QTest::newRow("already authenticated") //
        << u"tester"_s << QStringList{}
        << Script{{"200 ready\r\n", "authinfo user tester\r\n"}, {"502 Already authenticated\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"logonRefused 502 502 Already authenticated"_s}
        << NntpSession::State::Closed;

    QTest::newRow("381 to pass is a refusal") //
        << u"tester"_s << QStringList{}
        << Script{{"200 ready\r\n", "authinfo user tester\r\n"},
                  {"381 more\r\n", "authinfo pass secret\r\n"},
                  {"381 more again\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"authenticating"_s, u"logonRefused 381 381 more again"_s}
        << NntpSession::State::Closed;

    QTest::newRow("greeting 400") //
        << u"tester"_s << all << Script{{"400 Service temporarily unavailable\r\n", ""}}
        << QStringList{u"greetingRefused 400 400 Service temporarily unavailable"_s} << NntpSession::State::Closed;

    QTest::newRow("greeting 502") //
        << QString() << all << Script{{"502 You have no permission to talk\r\n", ""}}
        << QStringList{u"greetingRefused 502 502 You have no permission to talk"_s} << NntpSession::State::Closed;

    // A first line without a reply code is a protocol error and closes the session; nothing is
    // written, not even the logon.
    QTest::newRow("garbage instead of a greeting") //
        << u"tester"_s << all << Script{{"HTTP/1.1 400 Bad Request\r\n", ""}} << QStringList{u"protocolError"_s}
        << NntpSession::State::Closed;

    QTest::newRow("garbage after a good line") //
        << QString() << QStringList{u"list"_s} << Script{{"200 ok\r\n", "list\r\n"}, {"hello there\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"protocolError"_s} << NntpSession::State::Closed;

    // A 400 with no command waiting for it is a protocol error, not a late refusal.
    QTest::newRow("reply nobody asked for") //
        << QString() << QStringList{} << Script{{"200 ok\r\n400 idle timeout\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"protocolError"_s} << NntpSession::State::Closed;

    // A 480 to LIST fails only that command; the queued QUIT still goes out.
    QTest::newRow("list needs logon, then quit") //
        << QString() << QStringList{u"list"_s, u"quit"_s}
        << Script{{"200 ready (no posting)\r\n", "list\r\n"},
                  {"480 Authentication required for command\r\n", "quit\r\n"},
                  {"205 Bye!\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"listRefused 480 480 Authentication required for command"_s,
                       u"quit 205 205 Bye!"_s, u"disconnected"_s}
        << NntpSession::State::Closed;

    // After 440 the article is never sent and the second POST is issued at once; verdict ids count
    // up from 1.
    QTest::newRow("440: article not sent, next post goes on") //
        << QString() << QStringList{u"post"_s, u"post"_s}
        << Script{{"200 ok\r\n", "post\r\n"},
                  {"440 Posting not permitted\r\n", "post\r\n"},
                  {"340 Ok\r\n", article},
                  {"441 No valid newsgroups\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"verdict 1 440 440 Posting not permitted"_s,
                       u"verdict 2 441 441 No valid newsgroups"_s}
        << NntpSession::State::Ready;

    // The second POST goes out only after the verdict for the first, never alongside it.
    QTest::newRow("second post waits for the first verdict") //
        << QString() << QStringList{u"post"_s, u"post"_s}
        << Script{{"200 ok\r\n", "post\r\n"},
                  {"340 Ok\r\n", article},
                  {"240 received\r\n", "post\r\n"},
                  {"340 Ok\r\n", article},
                  {"240 received again\r\n", ""}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"verdict 1 240 240 received"_s,
                       u"verdict 2 240 240 received again"_s}
        << NntpSession::State::Ready;

    // The half line "misc.te" is never reported, and no listFinished follows the hang-up.
    QTest::newRow("server closes in the middle of the list") //
        << QString() << QStringList{u"list"_s}
        << Script{{"200 ok\r\n", "list\r\n"}, {"215 list\r\nalt.test 1 1 y\r\nmisc.te", "", true}}
        << QStringList{u"greeted 200"_s, u"ready"_s, u"line alt.test 1 1 y"_s, u"disconnected"_s}
        << NntpSession::State::Closed;

    QTest::newRow("server closes before the greeting") //
        << u"tester"_s << all << Script{{"", "", true}} << QStringList{u"disconnected"_s} << NntpSession::State::Closed;
}

// Each way of splitting the script gets a fresh harness, and each must give the same log and final
// state.
void TestNntpSession::conversation()
{
    QFETCH(QString, user);
    QFETCH(QStringList, calls);
    QFETCH(Script, script);
    QFETCH(QStringList, events);
    QFETCH(NntpSession::State, finalState);

    // The longest step bounds the cuts, e.g. a longest step of 20 bytes gives cuts 1 to 19, plus
    // the whole and byte-by-byte ways.
    qsizetype longest = 0;
    for (const Step &step : script)
        longest = qMax(longest, step.server.size());

    // Whole reads, one byte per read, and every step cut once at every offset.
    QList<QPair<qsizetype, qsizetype>> ways{{0, 0}, {1, 0}};
    for (qsizetype cut = 1; cut < longest; ++cut)
        ways.append({0, cut});

    for (const auto &[piece, cut] : ways) {
        Harness h;
        h.open(user, user.isEmpty() ? QString() : u"secret"_s);
        // All calls are made before the greeting, so they must wait in the queue.
        for (const QString &call : calls) {
            if (call == u"list")
                QVERIFY(h.session.list());
            else if (call == u"post")
                QVERIFY(h.session.post(article) != 0);
            else
                QVERIFY(h.session.quit());
        }
        // Nothing at all goes out before the greeting.
        QCOMPARE(h.socket->writtenStuff(), QByteArray());
        play(h, script, piece, cut);
        const QByteArray how = "pieces of " + QByteArray::number(piece) + " bytes, cut at " + QByteArray::number(cut);
        // A failed check inside play() returns only from play(), so the test stops here with a
        // message naming the way the bytes were split.
        QVERIFY2(!QTest::currentTestFailed(), how.constData());
        // The way is printed first, because the comparison below does not say which split failed.
        if (h.log != events)
            qWarning("%s", how.constData());
        QCOMPARE(h.log, events);
        QCOMPARE(h.session.state(), finalState);
        // Once closed, no commands may remain queued and the link must be closed too.
        if (finalState == NntpSession::State::Closed) {
            QCOMPARE(h.session.pendingCommands(), 0);
            QCOMPARE(h.session.linkStatus(), NntpSession::LinkStatus::Closed);
        }
    }
}

// Checks that each read gives at most one listLines signal holding all complete lines of that
// read, and that the 215 line itself is not counted.
void TestNntpSession::listArrivesInOneSignalPerRead()
{
    Harness h;
    h.open();
    h.socket->fakeReading("200 ok\r\n");
    QVERIFY(h.session.list());
    QSignalSpy batches(&h.session, &NntpSession::listLines);
    QSignalSpy finished(&h.session, &NntpSession::listFinished);

    QByteArray read1 = "215 list\r\n";
    for (int i = 0; i < 1000; ++i)
        read1 += "group." + QByteArray::number(i) + " 1 1 y\r\n";
    // The incomplete line is held back and joined with the start of the next read, so the second
    // batch begins with "group.tail 1 1 y".
    read1 += "group.tail 1 "; // half a line waits for the next read
    QByteArray read2 = "1 y\r\n";
    for (int i = 0; i < 500; ++i)
        read2 += "other." + QByteArray::number(i) + " 1 1 m\r\n";
    h.socket->fakeReading(read1);
    h.socket->fakeReading(read2);
    // The terminator gives no listLines signal, only listFinished with the total of 1501.
    h.socket->fakeReading(".\r\n");

    QCOMPARE(batches.size(), 2);
    QCOMPARE(batches.at(0).at(0).value<QByteArrayList>().size(), 1000);
    QCOMPARE(batches.at(0).at(1).toLongLong(), 1000);
    const QByteArrayList second = batches.at(1).at(0).value<QByteArrayList>();
    QCOMPARE(second.size(), 501);
    QCOMPARE(second.first(), QByteArray("group.tail 1 1 y"));
    QCOMPARE(batches.at(1).at(1).toLongLong(), 1501);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toLongLong(), 1501);
}

// Runs once with the whole reply in one read and once in reads of 1460 bytes.
void TestNntpSession::overlongLineEndsTheConnection()
{
    for (const qsizetype piece : {qsizetype(0), qsizetype(1460)}) {
        Harness h;
        h.open();
        h.socket->fakeReading("200 ok\r\n");
        QVERIFY(h.session.list());
        QByteArray reply = "215 list\r\nalt.test 1 1 y\r\n" + QByteArray(LineFramer::MaxLineLength + 10, 'x') + "\r\n";
        // Reading stops once the session is closed, so no bytes go to a closed session.
        for (qsizetype pos = 0; pos < reply.size() && h.session.state() != NntpSession::State::Closed;) {
            const qsizetype n = piece > 0 ? qMin(piece, reply.size() - pos) : reply.size() - pos;
            h.socket->fakeReading(reply.sliced(pos, n));
            pos += n;
        }
        // The good line before the overlong one is still reported; the overlong line itself is
        // not.
        QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"ready"_s, u"line alt.test 1 1 y"_s, u"protocolError"_s}));
        QCOMPARE(h.session.state(), NntpSession::State::Closed);
        QCOMPARE(h.socket->state(), QAbstractSocket::UnconnectedState);
    }
}

void TestNntpSession::lineBreakInLogonIsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("crlf in user") << u"tester\r\nlist"_s << u"secret"_s;
    QTest::newRow("lf in password") << u"tester"_s << u"secret\nquit"_s;
    QTest::newRow("cr in password") << u"tester"_s << u"secret\rquit"_s;
}

// A CR or LF in the user or password makes connectToServer fail: the error does not contain the
// password, the socket is never connected, later commands are refused and nothing is written.
void TestNntpSession::lineBreakInLogonIsRefused()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    Harness h;
    ConnectionSettings settings;
    settings.host = u"news.example"_s;
    settings.user = user;
    settings.password = password;
    const QString error = h.session.connectToServer(settings).errorString();
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(u"secret"_s));
    QCOMPARE(h.socket->connectCount(), 0);
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QVERIFY(!h.session.list());
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
}

// An article without a final ".\r\n" line, even one ending in a bare ".", is rejected with id 0
// and neither queued nor sent.
void TestNntpSession::malformedArticleIsNotQueued()
{
    Harness h;
    h.open();
    h.socket->fakeReading("200 ok\r\n");
    QCOMPARE(h.session.post("Newsgroups: a\r\n\r\nbody\r\n"), quint64(0));
    QCOMPARE(h.session.post("Newsgroups: a\r\n\r\nbody\r\n."), quint64(0));
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    QCOMPARE(h.session.pendingCommands(), 0);
}

// No open(): the list is queued while connecting, and the name lookup fails before any greeting.
void TestNntpSession::networkErrorClosesSession()
{
    Harness h;
    ConnectionSettings settings;
    settings.host = u"nowhere.invalid"_s;
    QCOMPARE(h.session.connectToServer(settings).errorString(), QString());
    QVERIFY(h.session.list());
    h.socket->fakeError(QAbstractSocket::HostNotFoundError, u"Host not found"_s);
    // A network error is logged, but no disconnected signal follows.
    QCOMPARE(h.log, QStringList{u"networkError Host not found"_s});
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    // The queued list is dropped with the connection and nothing is sent.
    QCOMPARE(h.session.pendingCommands(), 0);
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
}

// abort() drops the connection at once: no QUIT, one state change, and no disconnected signal.
void TestNntpSession::abortSendsNothing()
{
    Harness h;
    h.open();
    h.socket->fakeReading("200 ok\r\n");
    QSignalSpy states(&h.session, &NntpSession::stateChanged);
    h.session.abort();
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QCOMPARE(states.size(), 1);
    QVERIFY(!h.log.contains(u"disconnected"_s));
    // Late bytes of the dropped connection are ignored.
    h.socket->fakeReading("240 late\r\n");
    QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"ready"_s}));
}

// Both posts are queued before the greeting, and the verdict slot aborts the session while the
// rest of the read is still unprocessed.
void TestNntpSession::slotMayAbortInTheMiddleOfARead()
{
    Harness h;
    h.open();
    QObject::connect(&h.session, &NntpSession::postVerdict, &h.session, [&h] { h.session.abort(); });
    QVERIFY(h.session.post(article));
    QVERIFY(h.session.post(article));
    h.socket->fakeReading("200 ok\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("post\r\n"));
    // The first 340 sends the article, and its 240 verdict triggers the abort, so the second 340
    // and 240 in the same read are never handled and the second POST never goes out.
    h.socket->fakeReading("340 go\r\n240 done\r\n340 go\r\n240 done\r\n");
    QCOMPARE(h.socket->writtenStuff(), article); // the second post never went out
    QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"ready"_s, u"verdict 1 240 240 done"_s}));
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
}

// A list() called from inside the greeted slot joins the queue behind the logon and goes out only
// after 281.
void TestNntpSession::commandFromGreetedSlotWaitsForLogon()
{
    Harness h;
    h.open(u"tester"_s, u"secret"_s);
    QObject::connect(&h.session, &NntpSession::greeted, &h.session, [&h] { QVERIFY(h.session.list()); });
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
    h.socket->fakeReading("381 Enter password\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo pass secret\r\n"));
    h.socket->fakeReading("281 ok\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
}

// Implicit TLS uses the TLS transport on port 563, and the greeting counts only once the channel
// is encrypted.
void TestNntpSession::implicitTlsWaitsForHandshake()
{
    Harness h;
    h.open(u"tester"_s, u"secret"_s, Security::Tls);
    QCOMPARE(h.socket->transport(), NntpSocket::Transport::Tls);
    QCOMPARE(h.socket->port(), quint16(563));
    QCOMPARE(h.session.state(), NntpSession::State::TlsHandshake);
    // This greeting arrives before the handshake ends and is dropped, so even after encryption
    // nothing is written until a new greeting comes.
    h.socket->fakeReading("200 not encrypted yet\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    h.socket->fakeEncrypted();
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
}

// The trusted fingerprint matches regardless of letter case and colons, but one differing digit is
// enough to reject the certificate.
void TestNntpSession::untrustedCertificate_data()
{
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<bool>("accepted");
    const QString fingerprint = u"ab12cd34ef56"_s;
    QTest::newRow("nothing trusted") << QString() << false;
    QTest::newRow("another certificate trusted") << u"ab12cd34ef57"_s << false;
    QTest::newRow("this certificate trusted") << fingerprint << true;
    QTest::newRow("same, upper case with colons") << u"AB:12:CD:34:EF:56"_s << true;
}

// fakeUntrustedPeer() returns whether the session accepted the certificate. If it did, the logon
// goes on with no decision signal; if not, the peer's details reach tlsDecisionNeeded and the
// session closes without writing anything.
void TestNntpSession::untrustedCertificate()
{
    QFETCH(QString, trusted);
    QFETCH(bool, accepted);
    Harness h;
    h.open(u"tester"_s, u"secret"_s, Security::Tls, trusted);
    QSignalSpy decisions(&h.session, &NntpSession::tlsDecisionNeeded);
    TlsPeerInfo peer{u"news.example"_s,
                     u"Test CA"_s,
                     u"localhost"_s,
                     u"ab12cd34ef56"_s,
                     {u"The certificate is self-signed, and untrusted"_s}};
    QCOMPARE(h.socket->fakeUntrustedPeer(peer), accepted);
    if (accepted) {
        h.socket->fakeEncrypted();
        h.socket->fakeReading("200 ready\r\n");
        QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
        QCOMPARE(decisions.size(), 0);
    } else {
        QCOMPARE(h.log, QStringList{u"tlsDecisionNeeded ab12cd34ef56"_s}); // and no network error
        const TlsPeerInfo seen = decisions.at(0).at(0).value<TlsPeerInfo>();
        QCOMPARE(seen.host, peer.host);
        QCOMPARE(seen.issuer, peer.issuer);
        QCOMPARE(seen.errors, peer.errors);
        QCOMPARE(h.session.state(), NntpSession::State::Closed);
        QCOMPARE(h.socket->writtenStuff(), QByteArray());
    }
}

// Unlike implicit TLS, the logon starts right after the STARTTLS handshake, without waiting for a
// second greeting.
void TestNntpSession::startTls()
{
    Harness h;
    h.open(u"tester"_s, u"secret"_s, Security::StartTls);
    QCOMPARE(h.socket->transport(), NntpSocket::Transport::Plain);
    QVERIFY(h.session.list());
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("starttls\r\n"));
    QCOMPARE(h.session.state(), NntpSession::State::StartingTls);
    // Plain text after 382 (here an injected "281") must not count once the channel is encrypted.
    h.socket->fakeReading("382 Begin TLS negotiation now\r\n281 injected\r\n");
    QVERIFY(h.socket->encryptionStarted());
    QCOMPARE(h.session.state(), NntpSession::State::TlsHandshake);
    h.socket->fakeReading("281 injected too\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    h.socket->fakeEncrypted();
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
    h.socket->fakeReading("381 Enter password\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo pass secret\r\n"));
    h.socket->fakeReading("281 ok\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("list\r\n"));
    QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"authenticating"_s, u"ready"_s}));
}

// A 580 to STARTTLS closes the session; the credentials are never sent over the plain channel.
void TestNntpSession::startTlsRefusalNeverFallsBack()
{
    Harness h;
    h.open(u"tester"_s, u"secret"_s, Security::StartTls);
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("starttls\r\n"));
    h.socket->fakeReading("580 Can not initiate TLS negotiation\r\n");
    QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"startTlsRefused 580 580 Can not initiate TLS negotiation"_s}));
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
}

// Columns: the user, the script, the capability lines expected afterwards and the expected log. In
// the "unknown to an old server" row a 500 leaves the list empty and the logon goes on; in the
// dot-stuffed row "..X-ODD" is kept as ".X-ODD".
void TestNntpSession::capabilitiesAreReadFirst_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArrayList>("capabilities");
    QTest::addColumn<QStringList>("events");

    const QByteArray innList = "101 Capability list:\r\nVERSION 2\r\nIMPLEMENTATION INN 2.7.1\r\nAUTHINFO USER SASL\r\n"
                               "POST\r\nREADER\r\n.\r\n";
    const QByteArrayList innCapabilities{"VERSION 2", "IMPLEMENTATION INN 2.7.1", "AUTHINFO USER SASL", "POST",
                                         "READER"};

    QTest::newRow("before the logon") //
        << u"tester"_s
        << Script{{"200 ready\r\n", "capabilities\r\n"},
                  {innList, "authinfo user tester\r\n"},
                  {"381 Enter password\r\n", "authinfo pass secret\r\n"},
                  {"281 ok\r\n", "list\r\n"}}
        << innCapabilities << QStringList{u"greeted 200"_s, u"authenticating"_s, u"ready"_s};
    QTest::newRow("anonymous: then the queued command") //
        << QString() << Script{{"200 ready\r\n", "capabilities\r\n"}, {innList, "list\r\n"}} << innCapabilities
        << QStringList{u"greeted 200"_s, u"ready"_s};
    QTest::newRow("unknown to an old server") //
        << u"tester"_s << Script{{"200 ready\r\n", "capabilities\r\n"}, {"500 What?\r\n", "authinfo user tester\r\n"}}
        << QByteArrayList{} << QStringList{u"greeted 200"_s, u"authenticating"_s};
    QTest::newRow("empty list, dot-stuffed line") //
        << QString() << Script{{"200 ready\r\n", "capabilities\r\n"}, {"101 list\r\n..X-ODD\r\n.\r\n", "list\r\n"}}
        << QByteArrayList{".X-ODD"} << QStringList{u"greeted 200"_s, u"ready"_s};
}

// Each script runs with whole reads and with one byte per read; states is attached before open()
// so that the ReadingCapabilities state must appear among the recorded changes.
void TestNntpSession::capabilitiesAreReadFirst()
{
    QFETCH(QString, user);
    QFETCH(Script, script);
    QFETCH(QByteArrayList, capabilities);
    QFETCH(QStringList, events);

    for (const qsizetype piece : {qsizetype(0), qsizetype(1)}) {
        Harness h;
        h.session.setReadsCapabilities(true);
        QSignalSpy states(&h.session, &NntpSession::stateChanged);
        h.open(user, user.isEmpty() ? QString() : u"secret"_s);
        QVERIFY(h.session.list());
        play(h, script, piece, 0);
        QCOMPARE(h.session.capabilities(), capabilities);
        QCOMPARE(h.log, events);
        bool reading = false;
        for (const QList<QVariant> &args : states)
            reading = reading || args.at(0).value<NntpSession::State>() == NntpSession::State::ReadingCapabilities;
        QVERIFY(reading);
    }
}

// A capability list that never ends is cut off with a protocol error; the lines kept never exceed
// MaxCapabilityLines.
void TestNntpSession::endlessCapabilityListEndsTheConnection()
{
    Harness h;
    h.session.setReadsCapabilities(true);
    h.open();
    h.socket->fakeReading("200 ready\r\n101 list\r\n");
    // At most 1000 lines are sent, and sending stops as soon as the session closes.
    for (int i = 0; i < 1000 && h.session.state() != NntpSession::State::Closed; ++i)
        h.socket->fakeReading("X-CAPABILITY " + QByteArray::number(i) + "\r\n");
    QCOMPARE(h.log, (QStringList{u"greeted 200"_s, u"protocolError"_s}));
    QCOMPARE(h.session.state(), NntpSession::State::Closed);
    QVERIFY(h.session.capabilities().size() <= NntpSession::MaxCapabilityLines);
}

// After 382 nothing is written until the handshake ends; CAPABILITIES then goes out over the
// encrypted channel, and the logon follows the list read there.
void TestNntpSession::capabilitiesAfterStartTlsHandshake()
{
    // Capabilities can change with TLS (RFC 4642): the list kept is the one read over the encrypted channel.
    Harness h;
    h.session.setReadsCapabilities(true);
    h.open(u"tester"_s, u"secret"_s, Security::StartTls);
    h.socket->fakeReading("200 ready\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("starttls\r\n"));
    h.socket->fakeReading("382 Begin TLS negotiation now\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray());
    h.socket->fakeEncrypted();
    QCOMPARE(h.socket->writtenStuff(), QByteArray("capabilities\r\n"));
    h.socket->fakeReading("101 list\r\nVERSION 2\r\nAUTHINFO USER\r\n.\r\n");
    QCOMPARE(h.socket->writtenStuff(), QByteArray("authinfo user tester\r\n"));
    QCOMPARE(h.session.capabilities(), (QByteArrayList{"VERSION 2", "AUTHINFO USER"}));
}

// setMs -1 means the timeout is never set; zero and negative values give the 60000 ms default, and
// anything over 24 hours is cut to 86400000 ms, e.g. 3000000000 ms, which is more than an int can
// hold.
void TestNntpSession::replyTimeoutIsBounded_data()
{
    using namespace std::chrono;
    QTest::addColumn<qint64>("setMs");
    QTest::addColumn<qint64>("keptMs");
    QTest::newRow("default") << qint64(-1) << qint64(60000);
    QTest::newRow("a second") << qint64(1000) << qint64(1000);
    QTest::newRow("zero: the default") << qint64(0) << qint64(60000);
    QTest::newRow("negative: the default") << qint64(-5000) << qint64(60000);
    QTest::newRow("a day") << qint64(duration_cast<milliseconds>(hours(24)).count())
                           << qint64(duration_cast<milliseconds>(hours(24)).count());
    QTest::newRow("more than an int of milliseconds")
        << qint64(3'000'000'000) << qint64(duration_cast<milliseconds>(hours(24)).count());
}

void TestNntpSession::replyTimeoutIsBounded()
{
    QFETCH(qint64, setMs);
    QFETCH(qint64, keptMs);
    Harness h;
    if (setMs != -1)
        h.session.setReplyTimeout(std::chrono::milliseconds(setMs));
    QCOMPARE(qint64(h.session.replyTimeout().count()), keptMs);
}

QTEST_GUILESS_MAIN(TestNntpSession)
#include "tst_NntpSession.moc"
