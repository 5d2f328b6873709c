/*
 * Drives a LogonSequence through scripted events and checks the step it reports after each one.
 * The course test builds ConnectionSettings from a table row (security, whether an account is
 * given, whether compression is wanted) plus the readsCapabilities flag. Each event string goes
 * through feed(), which turns it into a reply, the end of a TLS handshake or a finished capability
 * list. The returned steps, named by stepName(), are compared with the expected list. After the
 * last event isOver(), compressing() and postingAllowed() are checked against what the last step
 * and the first and last events imply. A second test checks that a list read after the logon
 * replaces the first.
 */
#include "nntp/LogonSequence.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using Step = LogonSequence::Step;

namespace {

// Gives each Step the short name used in the tables, so a failed comparison prints two readable
// lists of names instead of numbers.
QString stepName(Step step)
{
    switch (step) {
    case Step::Greeting:
        return u"greeting"_s;
    case Step::StartTls:
        return u"starttls"_s;
    case Step::TlsHandshake:
        return u"handshake"_s;
    case Step::Capabilities:
        return u"capabilities"_s;
    case Step::CapabilityList:
        return u"list"_s;
    case Step::AuthUser:
        return u"user"_s;
    case Step::AuthPass:
        return u"pass"_s;
    case Step::Compress:
        return u"compress"_s;
    case Step::Ready:
        return u"ready"_s;
    case Step::GreetingRefused:
        return u"greeting refused"_s;
    case Step::BadGreeting:
        return u"bad greeting"_s;
    case Step::StartTlsRefused:
        return u"starttls refused"_s;
    case Step::LogonRefused:
        return u"logon refused"_s;
    }
    // Reached only when step holds a value that none of the cases name.
    return u"?"_s;
}

/**
 * Feeds one event: a reply code ("200"), the end of the STARTTLS handshake ("tls"), or the end of a
 * capability list with its lines separated by '|' ("list:VERSION 2|AUTHINFO USER").
 */
Step feed(LogonSequence &logon, const QString &event)
{
    if (event == u"tls")
        return logon.handshakeDone();
    // The five characters of "list:" are dropped, so "list:VERSION 2|AUTHINFO USER" gives the two
    // lines "VERSION 2" and "AUTHINFO USER". Because empty parts are skipped, a bare "list:" gives
    // an empty list.
    if (event.startsWith(u"list:")) {
        Capabilities capabilities;
        const QString lines = event.mid(5);
        for (const QString &line : lines.split(u'|', Qt::SkipEmptyParts))
            capabilities.append(line.toLatin1());
        return logon.listRead(capabilities);
    }
    // The code gets " text" after it so that it parses as a full reply line, e.g. "381" becomes
    // "381 text".
    const QByteArray line = event.toLatin1() + " text";
    return logon.take(*Reply::parse(line));
}

} // namespace

// Lets Security serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Quorvane::Security)

class TestLogonSequence : public QObject
{
    Q_OBJECT

private slots:
    void course_data();
    void course();
    void capabilitiesAfterLogonReplaceTheFirstList();
};

// Columns: the Security mode, whether a user and password are set, the readsCapabilities flag
// given to the constructor, whether compression is wanted, the events, and the expected step after
// each event.
void TestLogonSequence::course_data()
{
    QTest::addColumn<Security>("security");
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("readsCapabilities");
    QTest::addColumn<bool>("compress");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("steps"); // the step after each event

    // Both lists offer AUTHINFO USER; only the first also offers COMPRESS DEFLATE.
    const QString deflate = u"list:VERSION 2|AUTHINFO USER|COMPRESS DEFLATE"_s;
    const QString noDeflate = u"list:VERSION 2|AUTHINFO USER"_s;
    const auto none = Security::None;

    // Greetings.
    QTest::newRow("anonymous: ready after the greeting")
        << none << false << false << false << QStringList{u"200"_s} << QStringList{u"ready"_s};
    QTest::newRow("201 is a greeting too")
        << none << false << false << false << QStringList{u"201"_s} << QStringList{u"ready"_s};
    // A 400 greeting is refused even when an account is set, so no AUTHINFO step follows.
    QTest::newRow("400 refuses") << none << true << false << false << QStringList{u"400"_s}
                                 << QStringList{u"greeting refused"_s};
    QTest::newRow("502 refuses") << none << false << false << false << QStringList{u"502"_s}
                                 << QStringList{u"greeting refused"_s};
    // 205 and 340 are valid reply codes but not greetings; they end the sequence as "bad
    // greeting", not as a refusal.
    QTest::newRow("205 is no greeting") << none << false << false << false << QStringList{u"205"_s}
                                        << QStringList{u"bad greeting"_s};
    QTest::newRow("340 is no greeting") << none << false << false << false << QStringList{u"340"_s}
                                        << QStringList{u"bad greeting"_s};

    // AUTHINFO.
    QTest::newRow("user, pass, 281") << none << true << false << false << QStringList{u"200"_s, u"381"_s, u"281"_s}
                                     << QStringList{u"user"_s, u"pass"_s, u"ready"_s};
    QTest::newRow("281 to user") << none << true << false << false << QStringList{u"200"_s, u"281"_s}
                                 << QStringList{u"user"_s, u"ready"_s};
    QTest::newRow("481 to pass") << none << true << false << false << QStringList{u"200"_s, u"381"_s, u"481"_s}
                                 << QStringList{u"user"_s, u"pass"_s, u"logon refused"_s};
    QTest::newRow("502 to user") << none << true << false << false << QStringList{u"200"_s, u"502"_s}
                                 << QStringList{u"user"_s, u"logon refused"_s};
    // A second 381, sent in answer to the password, counts as a refused logon rather than as a
    // request for more input.
    QTest::newRow("381 to pass") << none << true << false << false << QStringList{u"200"_s, u"381"_s, u"381"_s}
                                 << QStringList{u"user"_s, u"pass"_s, u"logon refused"_s};

    // STARTTLS and implicit TLS.
    QTest::newRow("starttls, handshake, logon")
        << Security::StartTls << true << false << false << QStringList{u"200"_s, u"382"_s, u"tls"_s, u"381"_s, u"281"_s}
        << QStringList{u"starttls"_s, u"handshake"_s, u"user"_s, u"pass"_s, u"ready"_s};
    QTest::newRow("starttls refused") << Security::StartTls << true << false << false << QStringList{u"200"_s, u"580"_s}
                                      << QStringList{u"starttls"_s, u"starttls refused"_s};
    // With STARTTLS the capabilities are asked for only after the handshake, never over the plain
    // channel.
    QTest::newRow("starttls: capabilities once encrypted")
        << Security::StartTls << false << true << false
        << QStringList{u"200"_s, u"382"_s, u"tls"_s, u"101"_s, noDeflate}
        << QStringList{u"starttls"_s, u"handshake"_s, u"capabilities"_s, u"list"_s, u"ready"_s};
    // With implicit TLS no capability list is read at all, even though compression is wanted, and
    // the sequence never reaches the Compress step.
    QTest::newRow("tls: never compresses, never reads again")
        << Security::Tls << true << false << true << QStringList{u"200"_s, u"381"_s, u"281"_s}
        << QStringList{u"user"_s, u"pass"_s, u"ready"_s};
    QTest::newRow("starttls: never compresses")
        << Security::StartTls << false << true << true << QStringList{u"200"_s, u"382"_s, u"tls"_s, u"101"_s, deflate}
        << QStringList{u"starttls"_s, u"handshake"_s, u"capabilities"_s, u"list"_s, u"ready"_s};

    // CAPABILITIES and COMPRESS before any logon.
    QTest::newRow("capabilities, then the logon")
        << none << true << true << false << QStringList{u"200"_s, u"101"_s, noDeflate, u"381"_s, u"281"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"pass"_s, u"ready"_s};
    // A 500 to CAPABILITIES skips the list step and goes straight to the logon.
    QTest::newRow("capabilities unknown to the server")
        << none << true << true << false << QStringList{u"200"_s, u"500"_s, u"281"_s}
        << QStringList{u"capabilities"_s, u"user"_s, u"ready"_s};
    QTest::newRow("anonymous: compress offered")
        << none << false << false << true << QStringList{u"200"_s, u"101"_s, deflate, u"206"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"compress"_s, u"ready"_s};
    // Refusing COMPRESS (403) does not end the logon; the sequence is ready without compression.
    QTest::newRow("compress refused: ready all the same")
        << none << false << false << true << QStringList{u"200"_s, u"101"_s, deflate, u"403"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"compress"_s, u"ready"_s};
    QTest::newRow("compress after the logon, never before")
        << none << true << false << true << QStringList{u"200"_s, u"101"_s, deflate, u"381"_s, u"281"_s, u"206"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"pass"_s, u"compress"_s, u"ready"_s};
    QTest::newRow("compress not offered, anonymous")
        << none << false << false << true << QStringList{u"200"_s, u"101"_s, noDeflate}
        << QStringList{u"capabilities"_s, u"list"_s, u"ready"_s};
    // readsCapabilities alone makes the list get read, but with compression not wanted no COMPRESS
    // follows.
    QTest::newRow("compress offered but not wanted")
        << none << false << true << false << QStringList{u"200"_s, u"101"_s, deflate}
        << QStringList{u"capabilities"_s, u"list"_s, u"ready"_s};

    // CAPABILITIES again after the logon.
    QTest::newRow("offered only after the logon")
        << none << true << false << true << QStringList{u"200"_s,
                                                        u"101"_s,
                                                        noDeflate,
                                                        u"381"_s,
                                                        u"281"_s,
                                                        u"101"_s,
                                                        u"list:VERSION 2|COMPRESS DEFLATE"_s,
                                                        u"206"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s,     u"pass"_s,
                       u"capabilities"_s, u"list"_s, u"compress"_s, u"ready"_s};
    // After a logon the list is read a second time when compression is wanted and the first list
    // offered none; a second list without COMPRESS DEFLATE ends in ready.
    QTest::newRow("not offered after the logon either")
        << none << true << false << true
        << QStringList{u"200"_s, u"101"_s, noDeflate, u"281"_s, u"101"_s, u"list:VERSION 2|READER"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"capabilities"_s, u"list"_s, u"ready"_s};
    QTest::newRow("second list refused") << none << true << false << true
                                         << QStringList{u"200"_s, u"101"_s, noDeflate, u"281"_s, u"502"_s}
                                         << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"capabilities"_s,
                                                        u"ready"_s};
    // The first list has no AUTHINFO line, and no second list is read after the logon.
    QTest::newRow("no AUTHINFO in the list: not read again")
        << none << true << false << true << QStringList{u"200"_s, u"101"_s, u"list:VERSION 2|READER"_s, u"281"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"ready"_s};
    QTest::newRow("server without CAPABILITIES: not asked again")
        << none << true << false << true << QStringList{u"200"_s, u"500"_s, u"281"_s}
        << QStringList{u"capabilities"_s, u"user"_s, u"ready"_s};
    QTest::newRow("compression not wanted: not read again")
        << none << true << true << false << QStringList{u"200"_s, u"101"_s, noDeflate, u"281"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"ready"_s};
    // A refused logon ends the sequence before any second list is asked for.
    QTest::newRow("AUTHINFO refused: no second list")
        << none << true << false << true << QStringList{u"200"_s, u"101"_s, noDeflate, u"381"_s, u"481"_s}
        << QStringList{u"capabilities"_s, u"list"_s, u"user"_s, u"pass"_s, u"logon refused"_s};
}

void TestLogonSequence::course()
{
    QFETCH(Security, security);
    QFETCH(bool, account);
    QFETCH(bool, readsCapabilities);
    QFETCH(bool, compress);
    QFETCH(QStringList, events);
    QFETCH(QStringList, steps);

    ConnectionSettings settings;
    settings.host = u"news.example"_s;
    settings.security = security;
    settings.user = account ? u"tester"_s : QString();
    settings.password = account ? u"secret"_s : QString();
    settings.compress = compress;
    LogonSequence logon(settings, readsCapabilities);
    // A new sequence always starts waiting for the greeting and is not over.
    QCOMPARE(logon.step(), Step::Greeting);
    QVERIFY(!logon.isOver());

    QStringList seen;
    for (const QString &event : events) {
        // Feeding an event after the sequence is over fails, naming the event.
        QVERIFY2(!logon.isOver(), qPrintable(event));
        seen << stepName(feed(logon, event));
        // The step returned by each call must equal what step() reports afterwards.
        QCOMPARE(stepName(logon.step()), seen.last());
    }
    QCOMPARE(seen, steps);
    const QString last = steps.last();
    // The sequence is over exactly in the ready, refused and bad greeting steps; e.g. "user" or
    // "list" as last step must leave it open.
    QCOMPARE(logon.isOver(), last == u"ready" || last.endsWith(u"refused") || last == u"bad greeting");
    // compressing() holds only when the last event was a 206 answer to COMPRESS.
    QCOMPARE(logon.compressing(), events.last() == u"206");
    // Posting is allowed only after a 200 greeting; 201 and every refused greeting leave it off.
    QCOMPARE(logon.postingAllowed(), events.first() == u"200");
}

void TestLogonSequence::capabilitiesAfterLogonReplaceTheFirstList()
{
    ConnectionSettings settings;
    settings.host = u"news.example"_s;
    settings.user = u"tester"_s;
    settings.compress = true;
    // readsCapabilities is false here, yet wanting compression makes the sequence read the list
    // before the logon.
    LogonSequence logon(settings, false);
    feed(logon, u"200"_s);
    feed(logon, u"101"_s);
    feed(logon, u"list:VERSION 2|AUTHINFO USER"_s);
    QCOMPARE(logon.capabilities().lines(), (QByteArrayList{"VERSION 2", "AUTHINFO USER"}));
    QVERIFY(!logon.isLoggedOn());
    feed(logon, u"281"_s);
    // The 281 answer to AUTHINFO USER alone marks the sequence as logged on, with no password
    // step.
    QVERIFY(logon.isLoggedOn());
    feed(logon, u"101"_s);
    // The second list offers COMPRESS DEFLATE, so the next step is Compress.
    QCOMPARE(feed(logon, u"list:VERSION 2|COMPRESS DEFLATE"_s), Step::Compress);
    // The lines of the second list replace the first ones rather than being added to them.
    QCOMPARE(logon.capabilities().lines(), (QByteArrayList{"VERSION 2", "COMPRESS DEFLATE"}));
}

QTEST_GUILESS_MAIN(TestLogonSequence)
#include "tst_LogonSequence.moc"
