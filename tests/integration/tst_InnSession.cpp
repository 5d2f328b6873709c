/*
 * Exercises NntpSession against INN on its anonymous, logon and TLS ports: greeting and QUIT,
 * reading capabilities, logon results, LIST before and after a logon, certificate pinning for
 * implicit TLS and STARTTLS, and POST verdicts. Client pairs one session with spies on its main
 * outcome signals, all attached in its constructor, so nothing emitted after connectToServer is
 * lost. Most tests call connectToServer, wait through becomesReady or a spy, and read replies with
 * replyAt. Separate raw conversations and the moderator mail folder confirm what the server did. A
 * failing connection is expected to end in the Closed state rather than hang.
 */
#include "InnTestServer.h"

#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"

#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
namespace Inn = QuorvaneTest::Inn;

namespace {

/** The reply carried by argument @p arg of the @p index-th signal @p spy caught. */
Reply replyAt(const QSignalSpy &spy, qsizetype index, int arg = 0)
{
    // The argument is taken out of its QVariant as a Reply; callers first wait until the spy holds
    // that index.
    return spy.at(index).at(arg).value<Reply>();
}

constexpr int waitMs = 10000;

// By default: no encryption, no credentials and no pinned fingerprint.
ConnectionSettings innSettings(quint16 port, Security security = Security::None, const QString &user = {},
                               const QString &password = {}, const QString &fingerprint = {})
{
    ConnectionSettings settings;
    settings.host = QString::fromLatin1(Inn::host);
    settings.port = port;
    settings.security = security;
    settings.user = user;
    settings.password = password;
    settings.trustedFingerprint = fingerprint;
    return settings;
}

/** A dot-stuffed wire-form article ending in the "." line. */
QByteArray article(const QByteArray &group, const QByteArray &subject, const QByteArray &bodyLines)
{
    // The caller passes bodyLines already stuffed and ending in CR LF; "Hello\r\n..sig\r\n" makes
    // the article end "Hello\r\n..sig\r\n.\r\n".
    return "From: \"Quorvane Test\" <test@example.invalid>\r\nNewsgroups: " + group + "\r\nSubject: " + subject +
           "\r\n\r\n" + bodyLines + ".\r\n";
}

/** The session and spies on its outcomes, for one connection to the test server. */
struct Client
{
    Client()
        : session(new SslSocketAdapter)
        , ready(&session, &NntpSession::ready)
        , logonRefused(&session, &NntpSession::logonRefused)
        , tlsDecision(&session, &NntpSession::tlsDecisionNeeded)
        , networkError(&session, &NntpSession::networkError)
        , disconnected(&session, &NntpSession::disconnected)
    {
    }
    /** Waits until the session is ready or has ended; true when ready. */
    bool becomesReady()
    {
        // Stops waiting early once the session is Closed, then is true only if ready came, so a
        // timeout or a close gives false.
        return QTest::qWaitFor([this] { return !ready.isEmpty() || session.state() == NntpSession::State::Closed; },
                               waitMs) &&
               !ready.isEmpty();
    }

    // Declared before the spies so it is constructed first, since each spy's initializer takes its
    // address.
    NntpSession session;
    QSignalSpy ready;
    QSignalSpy logonRefused;
    QSignalSpy tlsDecision;
    QSignalSpy networkError;
    QSignalSpy disconnected;
};

} // namespace

/** The session against a real INN news server (the CTest fixture "inn"). */
class TestInnSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void anonymousConnectAndQuit();
    void capabilities_data();
    void capabilities();
    void logon_data();
    void logon();
    void listBeforeLogonIsRefused();
    void listAfterLogonGivesTheGroups();
    void tls_data();
    void tls();
    void postAndReadBack_data();
    void postAndReadBack();
};

void TestInnSession::init()
{
    QUORVANE_REQUIRE_INN();
}

void TestInnSession::anonymousConnectAndQuit()
{
    Client c;
    // Spies that only this test needs, attached before connecting.
    QSignalSpy greeted(&c.session, &NntpSession::greeted);
    QSignalSpy quitAnswer(&c.session, &NntpSession::quitAnswered);
    QCOMPARE(c.session.connectToServer(innSettings(Inn::anonymousPort)).errorString(), QString());
    QVERIFY(c.becomesReady());
    QCOMPARE(replyAt(greeted, 0).code, 200);
    // Depends on the 200 greeting checked just above, which in NNTP allows posting.
    QVERIFY(c.session.postingAllowed());
    QCOMPARE(c.session.linkStatus(), NntpSession::LinkStatus::Connected);
    QVERIFY(c.session.quit());
    QTRY_COMPARE_WITH_TIMEOUT(c.disconnected.size(), 1, waitMs);
    QCOMPARE(replyAt(quitAnswer, 0).code, 205);
    QCOMPARE(replyAt(quitAnswer, 0).line, QByteArray("205 Bye!"));
    QCOMPARE(c.networkError.size(), 0);
}

void TestInnSession::capabilities_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("authinfo"); // INN offers AUTHINFO USER only where a logon is wanted

    QTest::newRow("anonymous") << int(Inn::anonymousPort) << QString() << QByteArray("AUTHINFO SASL");
    QTest::newRow("logon port") << int(Inn::passwordPort) << u"tester"_s << QByteArray("AUTHINFO USER SASL");
}

void TestInnSession::capabilities()
{
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QByteArray, authinfo);
    Client c;
    // Must be set before connecting for capabilities() to be filled.
    c.session.setReadsCapabilities(true);
    QCOMPARE(
        c.session
            .connectToServer(innSettings(quint16(port), Security::None, user, user.isEmpty() ? QString() : u"secret"_s))
            .errorString(),
        QString());
    QVERIFY(c.becomesReady());
    const QByteArrayList capabilities = c.session.capabilities();
    QVERIFY2(capabilities.contains("VERSION 2"), capabilities.join('|').constData());
    QVERIFY(capabilities.contains("READER"));
    QVERIFY(capabilities.contains("POST"));
    QVERIFY(capabilities.contains("STARTTLS"));
    QVERIFY2(capabilities.contains(authinfo), capabilities.join('|').constData());
    QVERIFY(c.session.quit());
    QTRY_COMPARE_WITH_TIMEOUT(c.disconnected.size(), 1, waitMs);
}

void TestInnSession::logon_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Each refusal is a reply code: 481 for a rejected logon, 501 for an empty password.
    QTest::addColumn<int>("refusal"); // 0: accepted

    QTest::newRow("right") << u"tester"_s << u"secret"_s << 0;
    QTest::newRow("wrong password") << u"tester"_s << u"wrong"_s << 481;
    QTest::newRow("unknown account") << u"nobody"_s << u"secret"_s << 481;
    QTest::newRow("empty password: syntax error") << u"tester"_s << QString() << 501;
}

void TestInnSession::logon()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, refusal);
    Client c;
    QCOMPARE(c.session.connectToServer(innSettings(Inn::passwordPort, Security::None, user, password)).errorString(),
             QString());
    // A refused logon closes the session, so ready never comes.
    QCOMPARE(c.becomesReady(), refusal == 0);
    if (refusal != 0) {
        QCOMPARE(c.logonRefused.size(), 1);
        QCOMPARE(replyAt(c.logonRefused, 0).code, refusal);
        // The stored line starts with the code itself, for example "481 ...".
        QVERIFY(replyAt(c.logonRefused, 0).line.startsWith(QByteArray::number(refusal)));
        QCOMPARE(c.session.state(), NntpSession::State::Closed);
    }
}

void TestInnSession::listBeforeLogonIsRefused()
{
    Client c;
    QSignalSpy refused(&c.session, &NntpSession::listRefused);
    QSignalSpy finished(&c.session, &NntpSession::listFinished);
    QCOMPARE(c.session.connectToServer(innSettings(Inn::passwordPort)).errorString(), QString());
    QVERIFY(c.becomesReady());
    // true only means LIST was accepted for sending; the 480 arrives later through listRefused.
    QVERIFY(c.session.list());
    QTRY_COMPARE_WITH_TIMEOUT(refused.size(), 1, waitMs);
    QCOMPARE(replyAt(refused, 0).code, 480);
    QCOMPARE(finished.size(), 0);
}

void TestInnSession::listAfterLogonGivesTheGroups()
{
    Client c;
    QSignalSpy finished(&c.session, &NntpSession::listFinished);
    QByteArrayList lines;
    // Collects every batch of LIST lines, in order, into one list.
    QObject::connect(&c.session, &NntpSession::listLines, &c.session,
                     [&lines](const QByteArrayList &batch) { lines += batch; });
    QCOMPARE(c.session.connectToServer(innSettings(Inn::passwordPort, Security::None, u"tester"_s, u"secret"_s))
                 .errorString(),
             QString());
    QVERIFY(c.session.list()); // waits in the queue for the logon
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, waitMs);
    // listFinished reports the same count as the lines delivered through listLines.
    QCOMPARE(finished.at(0).at(0).toLongLong(), qint64(lines.size()));

    QFile active(Inn::folder() + u"/db/active"_s);
    QVERIFY(active.open(QIODevice::ReadOnly));
    // Trimming first keeps the final newline from adding an empty last line.
    const QByteArrayList activeLines = active.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), activeLines.size());
    QStringList byStatus;
    for (const QByteArray &line : lines) {
        const QByteArrayList fields = line.split(' ');
        QCOMPARE(fields.size(), 4);
        byStatus << QString::fromLatin1(fields.at(0) + ' ' + fields.at(3));
    }
    // Groups with each of the three statuses y, m and n must appear.
    for (const QString &expected : {u"alt.test y"_s, u"misc.test y"_s, u"comp.lang.c y"_s, u"comp.os.linux y"_s,
                                    u"test.moderated m"_s, u"test.noposting n"_s})
        QVERIFY2(byStatus.contains(expected), qPrintable(expected));
}

void TestInnSession::tls_data()
{
    QTest::addColumn<quint16>("port");
    QTest::addColumn<Security>("security");
    QTest::addColumn<bool>("pinned");

    QTest::newRow("implicit TLS, pinned") << Inn::tlsPort << Security::Tls << true;
    QTest::newRow("implicit TLS, not trusted") << Inn::tlsPort << Security::Tls << false;
    QTest::newRow("STARTTLS, pinned") << Inn::passwordPort << Security::StartTls << true;
    QTest::newRow("STARTTLS, not trusted") << Inn::passwordPort << Security::StartTls << false;
}

void TestInnSession::tls()
{
    QFETCH(quint16, port);
    QFETCH(Security, security);
    QFETCH(bool, pinned);
    const QString fingerprint = Inn::certificateFingerprint();
    QVERIFY(!fingerprint.isEmpty());

    Client c;
    QSignalSpy finished(&c.session, &NntpSession::listFinished);
    const ConnectionSettings settings =
        innSettings(port, security, u"tester"_s, u"secret"_s, pinned ? fingerprint.toUpper() : QString());
    QCOMPARE(c.session.connectToServer(settings).errorString(), QString());
    QCOMPARE(c.becomesReady(), pinned);
    if (pinned) {
        // Logged on over the encrypted channel: the list comes.
        QVERIFY(c.session.list());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, waitMs);
        // A successful list over TLS must return at least 30 groups.
        QVERIFY(finished.at(0).at(0).toLongLong() >= 30);
        QCOMPARE(c.tlsDecision.size(), 0);
    } else {
        // Without a pin the session asks exactly once for a decision, with the certificate's
        // details, and ends Closed without a network error or logon refusal.
        QCOMPARE(c.tlsDecision.size(), 1);
        const TlsPeerInfo peer = c.tlsDecision.at(0).at(0).value<TlsPeerInfo>();
        QCOMPARE(peer.fingerprint, fingerprint);
        QCOMPARE(peer.host, QString::fromLatin1(Inn::host));
        QVERIFY(peer.issuer.contains(u"localhost"_s));
        QVERIFY(!peer.errors.isEmpty());
        QCOMPARE(c.networkError.size(), 0);
        QCOMPARE(c.logonRefused.size(), 0);
        QCOMPARE(c.session.state(), NntpSession::State::Closed);
    }
}

void TestInnSession::postAndReadBack_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("verdictText"); // part of the server's line

    QTest::newRow("open group") << QByteArray("alt.test") << 240 << u"240 "_s;
    QTest::newRow("moderated group") << QByteArray("test.moderated") << 240 << u"mailed to moderator"_s;
    QTest::newRow("group without posting") << QByteArray("test.noposting") << 441 << u"not allowed"_s;
    QTest::newRow("unknown group") << QByteArray("no.such.group") << 441 << u"no.such.group"_s;
}

void TestInnSession::postAndReadBack()
{
    QFETCH(QByteArray, group);
    QFETCH(int, verdict);
    QFETCH(QString, verdictText);

    // The group name in the token keeps each row's subject distinct.
    const QByteArray token = "quorvane-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "-" + group;
    Client c;
    QSignalSpy verdicts(&c.session, &NntpSession::postVerdict);
    QCOMPARE(c.session.connectToServer(innSettings(Inn::anonymousPort)).errorString(), QString());
    // post() returns a non-zero id, which the verdict signal repeats as its first argument, ahead
    // of the reply.
    const quint64 id = c.session.post(article(group, token, "Hello\r\n..sig\r\n"));
    QVERIFY(id != 0);
    QTRY_COMPARE_WITH_TIMEOUT(verdicts.size(), 1, waitMs);
    QCOMPARE(verdicts.at(0).at(0).toULongLong(), id);
    QCOMPARE(replyAt(verdicts, 0, 1).code, verdict);
    QVERIFY2(replyAt(verdicts, 0, 1).text().contains(verdictText), qPrintable(replyAt(verdicts, 0, 1).text()));

    if (group == "alt.test") {
        // Read it back over a plain connection: the newest article of the group is ours.
        QByteArray seen;
        // Polls because the new article may not be the newest one at the first look.
        const bool found = QTest::qWaitFor(
            [&] {
                // "211 count low high alt.test": the newest article has the number "high".
                const QByteArrayList status =
                    Inn::rawConversation(Inn::anonymousPort, {"group alt.test"}).split('\n').value(1).split(' ');
                // value(1) is the line after the greeting; with "211 5 1 5 alt.test" the fields
                // give value(3) = "5".
                seen = Inn::rawConversation(Inn::anonymousPort, {"group alt.test", "article " + status.value(3)});
                return seen.contains(token);
            },
            waitMs);
        QVERIFY2(found, seen.constData());
        QVERIFY2(seen.contains(QByteArray("\r\nSubject: " + token + "\r\n")), seen.constData());
        QVERIFY(seen.contains("\r\nNewsgroups: alt.test\r\n"));
        QVERIFY(seen.contains("\r\n\r\nHello\r\n..sig\r\n.\r\n")); // stored unstuffed, sent stuffed again
    }
    if (group == "test.moderated") {
        const QStringList mails = QDir(Inn::moderatorMailPath()).entryList(QDir::Files);
        bool mailed = false;
        for (const QString &name : mails) {
            QFile mail(Inn::moderatorMailPath() + u'/' + name);
            // Once mailed is true, the || skips opening any further files.
            mailed = mailed || (mail.open(QIODevice::ReadOnly) && mail.readAll().contains(token));
        }
        QVERIFY(mailed);
    }
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestInnSession)
#include "tst_InnSession.moc"
