/*
 * Runs take-back tests against a live INN server. Each test posts articles with or without a
 * Cancel-Lock, then withdraws or corrects them, and confirms the result through RunCheck and raw
 * NNTP commands. Rig owns one connected session and a data folder. Every post or takeBack runs a
 * PostingRun that journals into that folder, so RunHistory::lastName() read right afterwards gives
 * the run that just ended. A take-back gets its targets from the PastRun of the earlier post, so
 * it only works after that post's run has completed in the same folder.
 */
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "posting/BatchQueue.h"
#include "posting/CancelLock.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/ReportFile.h"
#include "posting/RunCheck.h"
#include "posting/RunHistory.h"
#include "posting/SessionArticleSender.h"
#include "posting/TakeBackPlan.h"

#include "FastPostingTimer.h"
#include "InnTestServer.h"
#include "TestFolder.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
namespace Inn = QuorvaneTest::Inn;

namespace {

// Bounds every wait here: connecting, run completion, Check results and the polling for cancels to
// take effect.
constexpr int waitMs = 20000;
const QByteArray Secret = QByteArray::fromHex("000819304d06603ce44daf5fc05ed62e689b1ee62bc7f7831c7e8cec6557a7c0");

/** One connection to the anonymous port and the runs of a test over it, journaled in a data folder. */
struct Rig
{
    // sender is built from &session; session is declared above sender, so it already exists. If
    // connecting fails, the tests find out through sender.isConnected().
    Rig()
        : sender(&session)
    {
        ConnectionSettings settings;
        settings.host = QString::fromLatin1(Inn::host);
        settings.port = Inn::anonymousPort;
        // The spy exists before connectToServer, so a ready signal emitted during the call is
        // still counted.
        QSignalSpy ready(&session, &NntpSession::ready);
        if (session.connectToServer(settings))
            ready.wait(waitMs);
    }

    /** Runs @p run over @p queue to its end; true when it completed. */
    bool runToEnd(PostingRun &run)
    {
        QSignalSpy completed(&run, &PostingRun::completed);
        run.setJournalFolder(dir.path());
        run.setIntervalSource([] { return 3; });
        run.start();
        // The wait also ends when the run stops without completing, and the second test then
        // returns false, so a failed run does not use up the whole timeout.
        return QTest::qWaitFor([&] { return completed.size() == 1 || !run.isRunning(); }, waitMs) &&
               completed.size() == 1;
    }

    /** Posts @p inputs to @p groups (one article each, or crossposted @p perArticle at a time). */
    bool post(const PostInputs &inputs, const QStringList &groups, bool lock, int perArticle = 1)
    {
        // The queue hands out the groups; with three groups and perArticle 3 they become one
        // crosspost, and with perArticle 1 they become three articles.
        NameListQueue queue;
        queue.setNames(groups);
        PostingRun run(&sender, &queue, &timer, &report);
        run.setInputsSource([inputs] { return inputs; });
        run.setGroupsPerArticle(perArticle);
        // Without lock the run has no Cancel-Lock source, so the journaled run records no
        // cancelLock, as the unlocked test checks.
        if (lock)
            run.setCancelLockSource([](const QByteArray &id) { return CancelLock::lock(Secret, id); });
        return runToEnd(run);
    }

    /** Carries out @p takeBack of the newest run; the new text for a correction is @p inputs. */
    bool takeBack(const TakeBack &takeBack, const PostInputs &inputs)
    {
        // The batches come from the earlier run's targets, and groupsPerArticle is set to the
        // largest batch so one article can carry any batch's groups.
        BatchQueue queue(TakeBackPlan::batches(takeBack.targets));
        PostingRun run(&sender, &queue, &timer, &report);
        run.setInputsSource([inputs] { return inputs; });
        run.setGroupsPerArticle(queue.largestBatch());
        // The factory is given the same Secret that made the locks at posting time, because INN
        // accepts a cancel only when its key matches the stored lock.
        run.setCancelLockSource([](const QByteArray &id) { return CancelLock::lock(Secret, id); });
        run.setTakeBack(takeBack, TakeBackPlan::factory(takeBack, inputs, {}, Secret, true));
        return runToEnd(run);
    }

    /** What Check says about @p articles, each outcome's state in order. */
    QList<CheckOutcome::State> check(const QList<EarlierArticle> &articles)
    {
        // Outcomes come back in the order of articles, which is what lets the tests compare them
        // with all().
        RunCheck check(&sender);
        QSignalSpy finished(&check, &RunCheck::finished);
        check.start(articles);
        finished.wait(waitMs);
        QList<CheckOutcome::State> states;
        for (const CheckOutcome &outcome : check.outcomes())
            states.append(outcome.state);
        return states;
    }

    // dir is declared before report, so the folder exists when report takes its log.txt path from
    // it.
    QuorvaneTest::TestFolder dir;
    NntpSession session{new SslSocketAdapter};
    SessionArticleSender sender;
    QuorvaneTest::FastPostingTimer timer;
    ReportFile report{dir.file(u"log.txt"_s)};
};

PostInputs article(const QString &token)
{
    // The token goes into both the third field and the body, so each test's articles differ from
    // every earlier run on the server.
    return PostInputs{u"Quorvane Test"_s, u"test@example.invalid"_s, token, u"Body of "_s + token};
}

QString newToken(const char *what)
{
    // The millisecond clock makes each token unique, for example takeback-withdraw- followed by
    // the current epoch milliseconds.
    return u"takeback-%1-%2"_s.arg(QLatin1StringView(what)).arg(QDateTime::currentMSecsSinceEpoch());
}

QList<CheckOutcome::State> all(CheckOutcome::State state, qsizetype count)
{
    // all(Gone, 3) gives {Gone, Gone, Gone}, the shape that check() returns.
    return QList<CheckOutcome::State>(count, state);
}

} // namespace

/** Withdraw, Correct and Check against INN, which checks Cancel-Key against Cancel-Lock. */
class TestInnTakeBack : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function.
    void init() { QUORVANE_REQUIRE_INN(); }
    void withdrawRemovesEveryArticle_data();
    void withdrawRemovesEveryArticle();
    void correctReplacesEveryArticle();
    void unlockedArticleStaysAfterAWithdrawal();
};

void TestInnTakeBack::withdrawRemovesEveryArticle_data()
{
    QTest::addColumn<int>("perArticle");
    QTest::newRow("one article per group") << 1;
    // With three groups, 3 per article gives one article crossposted to all three.
    QTest::newRow("one crosspost") << 3;
}

void TestInnTakeBack::withdrawRemovesEveryArticle()
{
    QFETCH(int, perArticle);
    Rig rig;
    QVERIFY(rig.sender.isConnected());
    const QString token = newToken("withdraw");
    QVERIFY(rig.post(article(token), {u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s}, true, perArticle));
    const Result<PastRun> posted = RunHistory(rig.dir.path()).run(RunHistory::lastName());
    QVERIFY2(posted, qPrintable(posted.errorString()));
    QCOMPARE(posted->posted(), 3);
    const QList<EarlierArticle> articles = posted->postedArticles();
    // posted() counts 3 in both rows, while the article list has 3 / perArticle entries: 3
    // articles for row one, 1 for the crosspost.
    QCOMPARE(articles.size(), 3 / perArticle);
    QCOMPARE(rig.check(articles), all(CheckOutcome::State::Present, articles.size()));
    // The server keeps our lock.
    const QByteArray head = Inn::rawConversation(Inn::anonymousPort, {"head " + articles.at(0).messageId});
    QVERIFY2(head.contains(QByteArray(CancelLock::lock(Secret, articles.at(0).messageId))), head.constData());

    const TakeBack withdrawal = TakeBackPlan::withdrawal(*posted);
    QVERIFY(rig.takeBack(withdrawal, posted->state.article.inputs));
    const Result<PastRun> done = RunHistory(rig.dir.path()).run(RunHistory::lastName());
    QCOMPARE(done->state.article.takeBack.runId, posted->id);
    // The take-back run also reports 3 in both rows, one for each cancel sent.
    QCOMPARE(done->posted(), 3); // every cancel was taken: "sent"

    // Every article answers 430 now.
    QVERIFY(QTest::qWaitFor([&] { return rig.check(articles) == all(CheckOutcome::State::Gone, articles.size()); },
                            waitMs));
    // Polling first matters because a cancel can take effect after the run has finished; only then
    // is every stat expected to answer 430.
    for (const EarlierArticle &a : articles)
        QVERIFY(Inn::rawConversation(Inn::anonymousPort, {"stat " + a.messageId}).contains("\r\n430 "));
    // The withdrawal also updates the notes of the original run, not just the new one.
    QVERIFY(RunHistory(rig.dir.path()).run(posted->id)->notesText().startsWith(u"withdrawn"_s));
}

void TestInnTakeBack::correctReplacesEveryArticle()
{
    Rig rig;
    QVERIFY(rig.sender.isConnected());
    const QString token = newToken("correct");
    QVERIFY(rig.post(article(token), {u"alt.test"_s, u"misc.test"_s}, true));
    const Result<PastRun> posted = RunHistory(rig.dir.path()).run(RunHistory::lastName());
    QVERIFY(posted);
    const QList<EarlierArticle> old = posted->postedArticles();
    QCOMPARE(old.size(), 2);

    PostInputs corrected = article(token + u" (corrected)"_s);
    corrected.body = u"The right text."_s;
    // The correction carries a new subject token and body, and targets both earlier articles.
    QVERIFY(rig.takeBack(TakeBackPlan::correction(*posted), corrected));
    const Result<PastRun> correction = RunHistory(rig.dir.path()).run(RunHistory::lastName());
    QCOMPARE(correction->state.article.takeBack.kind, TakeBack::Kind::Supersede);
    const QList<EarlierArticle> fresh = correction->postedArticles();
    QCOMPARE(fresh.size(), 2);

    QVERIFY(QTest::qWaitFor([&] { return rig.check(old) == all(CheckOutcome::State::Gone, 2); }, waitMs));
    QCOMPARE(rig.check(fresh), all(CheckOutcome::State::Present, 2));
    // Pairs fresh[i] with old[i], relying on both runs listing their articles in the same group
    // order.
    for (qsizetype i = 0; i < fresh.size(); ++i) {
        const QByteArray head = Inn::rawConversation(Inn::anonymousPort, {"head " + fresh.at(i).messageId});
        QVERIFY2(head.contains(QByteArray("\r\nSupersedes: " + old.at(i).messageId + "\r\n")), head.constData());
        QCOMPARE(fresh.at(i).groups, old.at(i).groups);
    }
    // The correction is a run of the history in turn, and can be corrected again.
    QVERIFY(!TakeBackPlan::correction(*correction).targets.isEmpty());
}

void TestInnTakeBack::unlockedArticleStaysAfterAWithdrawal()
{
    Rig rig;
    QVERIFY(rig.sender.isConnected());
    QVERIFY(rig.post(article(newToken("unlocked")), {u"alt.test"_s}, false));
    const Result<PastRun> posted = RunHistory(rig.dir.path()).run(RunHistory::lastName());
    QVERIFY(posted);
    // This run was posted with lock false, so there is no Cancel-Lock for a Cancel-Key to match.
    QVERIFY(!posted->state.article.cancelLock);
    QVERIFY(rig.takeBack(TakeBackPlan::withdrawal(*posted), posted->state.article.inputs));
    // However the server answered the cancel, the article is still there, and Check says so.
    QTest::qWait(500);
    // The 500 ms pause gives the server time to act on the cancel before Check runs; with no lock,
    // the article stays.
    QCOMPARE(rig.check(posted->postedArticles()), all(CheckOutcome::State::Present, 1));
}

QTEST_GUILESS_MAIN(TestInnTakeBack)
#include "tst_InnTakeBack.moc"
