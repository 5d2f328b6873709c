/*
 * Runs PostingRun without a window, wired up by hand: an NntpSession over an SslSocketAdapter, a
 * SessionArticleSender, a GroupListQueue fed from a GroupListModel, a fast timer and a ReportFile
 * in a private folder. Each test connects, starts the run and waits for completed, then checks the
 * verdict signals, the report's records, and what INN itself stored. INN is queried through
 * separate raw conversations and through the moderator's mail folder. Each subject carries the
 * current time in milliseconds, so articles left by earlier runs are not matched.
 */
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "posting/GroupListQueue.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/ReportFile.h"
#include "posting/SessionArticleSender.h"

#include "FastPostingTimer.h"
#include "InnTestServer.h"
#include "TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
namespace Inn = QuorvaneTest::Inn;

namespace {

// Limit for every wait and poll in this file.
constexpr int waitMs = 15000;

using FastTimer = QuorvaneTest::FastPostingTimer;

/** The lines a run sends as the body, and how they read once the server has them. */
const QString Body = u"First line\n.\n..\nquit\n.sig\nLast line"_s;
// The wire form of Body: each line starting with "." gains one more dot (so "." becomes "..", ".."
// becomes "..." and ".sig" becomes "..sig"), lines end in CR LF, and a lone "." line ends the
// article; "quit" passes unchanged.
const QByteArray BodyOnWire = "First line\r\n..\r\n...\r\nquit\r\n..sig\r\nLast line\r\n.\r\n";
// The same lines without stuffing, with LF ends and one final newline, as they read in the
// moderator's mail once CR LF is turned into LF.
const QByteArray BodyStored = "First line\n.\n..\nquit\n.sig\nLast line\n";

/** The number of the article in @p group whose subject is @p subject, or an empty text. */
QByteArray articleNumber(const QByteArray &group, const QByteArray &subject)
{
    // XHDR answers one "number subject" line per article.
    const QByteArrayList lines =
        Inn::rawConversation(Inn::anonymousPort, {"group " + group, "xhdr Subject 1-"}).split('\n');
    for (const QByteArray &line : lines) {
        // Compared after trimming, so a trailing CR does not spoil the match; "12
        // quorvane-run-5\r" gives "12".
        if (line.trimmed().endsWith(QByteArray(" " + subject)))
            return line.left(line.indexOf(' '));
    }
    return {};
}

/** The mail to the moderator that carries @p token, with its line ends as LF; empty when none. */
QByteArray moderatorMail(const QByteArray &token)
{
    const QString folder = Inn::moderatorMailPath();
    // Files come in entryList order; the first one holding the token wins.
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile mail(folder + u'/' + name);
        // An unreadable file is skipped instead of ending the search.
        if (!mail.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = mail.readAll();
        if (text.contains(token))
            return text.replace("\r\n", "\n");
    }
    return {};
}

} // namespace

/** A posting run over a real session with INN (the CTest fixture "inn"). */
class TestInnPosting : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }
    void runOverThreeGroups();
    void crosspostReachesEachGroup();
};

void TestInnPosting::runOverThreeGroups()
{
    // The time in milliseconds makes the subject unique, so xhdr finds only this run's article.
    const QByteArray token = "quorvane-run-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QuorvaneTest::TestFolder dir;

    NntpSession session(new SslSocketAdapter);
    SessionArticleSender sender(&session);
    GroupListModel model;
    GroupNames names;
    // One open group, one moderated group and one that the server does not have, in that order.
    for (const char *group : {"alt.test", "test.moderated", "no.such.group"})
        names.append(group);
    model.replaceAll(std::move(names));
    // The queue draws its groups from the model; count() of 0 at the end shows that each group,
    // including the refused one, left the list.
    GroupListQueue queue(&model);
    FastTimer timer;
    ReportFile report(dir.file(u"log.txt"_s));
    PostingRun run(&sender, &queue, &timer, &report);
    // The run asks this lambda for its inputs and always gets the same name, address, subject and
    // body.
    run.setInputsSource([&] {
        return PostInputs{u"Quorvane Test"_s, u"test@example.invalid"_s, QString::fromLatin1(token), Body};
    });
    run.setIntervalSource([] { return 3; });
    // All spies are attached before connecting so that no verdict is missed.
    QSignalSpy verdicts(&sender, &ArticleSender::verdict);
    QSignalSpy completed(&run, &PostingRun::completed);
    QSignalSpy stopped(&run, &PostingRun::stopped);
    QSignalSpy quitAnswered(&session, &NntpSession::quitAnswered);

    // An empty error string means the attempt started; start() follows without waiting for the
    // session to be ready.
    QCOMPARE(session.connectToServer(Inn::connectionSettings(Inn::anonymousPort)).errorString(), QString());
    run.start();
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, waitMs);
    QCOMPARE(stopped.size(), 0);
    QCOMPARE(model.count(), 0);

    // Each verdict carries the reply code first and the server's line second, one verdict per
    // group in list order.
    QCOMPARE(verdicts.size(), 3);
    QCOMPARE(verdicts.at(0).at(0).toInt(), 240);
    QCOMPARE(verdicts.at(1).at(0).toInt(), 240);
    QVERIFY(verdicts.at(1).at(1).toByteArray().contains("mailed to moderator"));
    QCOMPARE(verdicts.at(2).at(0).toInt(), 441);
    const QByteArray refusal = verdicts.at(2).at(1).toByteArray();
    QCOMPARE(refusal, QByteArray("441 No valid newsgroups in \"no.such.group\""));

    // One record per group, each naming its own group; the refusal with the server's text.
    const QString log = QString::fromUtf8(dir.read(u"log.txt"_s));
    // Two OK records with three spaces before the verdict, then an empty line, then the refused
    // group's record; the pattern requires that record to end in "\r\r\n" and be followed by one
    // more empty line.
    const QRegularExpression records(u"^[^\\r\\n]+ alt\\.test   Article Posted OK\\r\\n"
                                     "[^\\r\\n]+ test\\.moderated   Article Posted OK\\r\\n"
                                     "\\r\\n[^\\r\\n]+ no\\.such\\.group   "_s +
                                     QRegularExpression::escape(QString::fromUtf8(refusal)) + u"\\r\\r\\n\\r\\n$"_s);
    QVERIFY2(records.match(log).hasMatch(), qPrintable(log));

    // No body line was taken for a command: the same connection still answers "quit" in turn.
    QVERIFY(session.quit());
    // A single answer with code 205 shows that the body's "quit" line was never taken as a
    // command.
    QTRY_COMPARE_WITH_TIMEOUT(quitAnswered.size(), 1, waitMs);
    QCOMPARE(quitAnswered.at(0).at(0).value<Reply>().code, 205);

    // The article as the server keeps it: our three header fields and the body line for line.
    QByteArray number;
    // Polls until the subject appears in the group; the lambda stores the last number found in
    // number.
    QVERIFY(QTest::qWaitFor([&] { return !(number = articleNumber("alt.test", token)).isEmpty(); }, waitMs));
    const QByteArray stored = Inn::rawConversation(Inn::anonymousPort, {"group alt.test", "article " + number});
    QVERIFY2(stored.contains("\r\nFrom: \"Quorvane Test\" <test@example.invalid>\r\n"), stored.constData());
    QVERIFY2(stored.contains("\r\nNewsgroups: alt.test\r\n"), stored.constData());
    QVERIFY2(stored.contains(QByteArray("\r\nSubject: " + token + "\r\n")), stored.constData());
    // The article comes back with the body stuffed again and ending in the "." line, so it must
    // end with a blank line followed by BodyOnWire.
    QVERIFY2(stored.endsWith(QByteArray("\r\n\r\n" + BodyOnWire)), stored.constData());

    const QByteArray mail = moderatorMail(token);
    QVERIFY2(!mail.isEmpty(), "no mail to the moderator");
    QVERIFY2(mail.contains("\nNewsgroups: test.moderated\n"), mail.constData());
    QVERIFY2(mail.contains("\nFrom: \"Quorvane Test\" <test@example.invalid>\n"), mail.constData());
    // The mail holds the unstuffed body right after the blank line that ends the header.
    QVERIFY2(mail.contains(QByteArray("\n\n" + BodyStored)), mail.constData());

    // Nothing reached a group that does not exist.
    QVERIFY(!Inn::rawConversation(Inn::anonymousPort, {"group no.such.group"}).contains("\r\n211 "));
}

void TestInnPosting::crosspostReachesEachGroup()
{
    const QByteArray token = "quorvane-crosspost-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    // Every article gets this same Message-ID, since the source below ignores its argument.
    const QByteArray messageId = "<" + token + "@example.invalid>";
    const QByteArrayList groups{"alt.test", "misc.test", "comp.lang.c"};
    QuorvaneTest::TestFolder dir;

    NntpSession session(new SslSocketAdapter);
    SessionArticleSender sender(&session);
    GroupListModel model;
    GroupNames names;
    for (const QByteArray &group : groups)
        names.append(group);
    model.replaceAll(std::move(names));
    GroupListQueue queue(&model);
    FastTimer timer;
    ReportFile report(dir.file(u"log.txt"_s));
    PostingRun run(&sender, &queue, &timer, &report);
    run.setInputsSource([&] {
        return PostInputs{u"Quorvane Test"_s, u"test@example.invalid"_s, QString::fromLatin1(token), Body};
    });
    // With three groups per article, all three groups share one article and one verdict.
    run.setGroupsPerArticle(3);
    run.setFollowupTo({u"misc.test"_s});
    run.setMessageIdSource([&](const QString &) { return messageId; });
    QSignalSpy recorded(&run, &PostingRun::verdictRecorded);
    QSignalSpy completed(&run, &PostingRun::completed);

    QCOMPARE(session.connectToServer(Inn::connectionSettings(Inn::anonymousPort)).errorString(), QString());
    run.start();
    QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, waitMs);
    QCOMPARE(recorded.size(), 1);
    // The recorded verdict lists its groups first and carries the reply code as its third
    // argument.
    QCOMPARE(recorded.first().at(0).toStringList(), (QStringList{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s}));
    QCOMPARE(recorded.first().at(2).toInt(), 240);
    // A crossposted record names its groups joined by commas.
    QVERIFY(dir.read(u"log.txt"_s).endsWith(" alt.test,misc.test,comp.lang.c   Article Posted OK\r\n"));

    // One article, filed in each of its groups under the same Message-ID.
    for (const QByteArray &group : groups) {
        QByteArray number;
        QVERIFY2(QTest::qWaitFor([&] { return !(number = articleNumber(group, token)).isEmpty(); }, waitMs),
                 group.constData());
        const QByteArray head =
            Inn::rawConversation(Inn::anonymousPort, {"group " + group, "stat " + number, "head " + number});
        // STAT answers "223 number <message-id>", which ties the group's number to the shared ID.
        QVERIFY2(head.contains(QByteArray("\r\n223 " + number + " " + messageId)), head.constData());
        QVERIFY2(head.contains(QByteArray("\r\nMessage-ID: " + messageId + "\r\n")), head.constData());
    }
    // Fetched by Message-ID alone, with no group selected first.
    const QByteArray stored = Inn::rawConversation(Inn::anonymousPort, {"article " + messageId});
    QVERIFY2(stored.contains("\r\nNewsgroups: alt.test,misc.test,comp.lang.c\r\n"), stored.constData());
    QVERIFY2(stored.contains("\r\nFollowup-To: misc.test\r\n"), stored.constData());
    // An Xref header carries a host name followed by one "group:number" pair for each of the three
    // groups.
    const QRegularExpression xref(u"\\r\\nXref: \\S+ (\\S+:\\d+ ?){3}\\r\\n"_s);
    QVERIFY2(xref.match(QString::fromLatin1(stored)).hasMatch(), stored.constData());
    for (const QByteArray &group : groups)
        QVERIFY2(stored.contains(QByteArray(" " + group + ":")), stored.constData());
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestInnPosting)
#include "tst_InnPosting.moc"
