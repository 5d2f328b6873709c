/*
 * Checks PostingRun, which takes groups from a GroupQueue one step per timer tick and hands each
 * article to an ArticleSender. It waits for that article's verdict before the next step may send,
 * and writes one record per group or batch to a ReportFile. With a journal folder, the run writes
 * a RunJournal before each step, so RunRecovery can find an interrupted run and a second
 * PostingRun can adopt it, looking up with STAT any article whose verdict was never seen. With a
 * ReconnectPolicy, a lost connection is retried after growing waits. The fakes make every event
 * explicit: a queue over a string list, a manual timer fired by hand, and a sender whose replies,
 * failures, lookups and reconnections the tests trigger. A fixed clock and locale make every
 * report record predictable.
 */
#include "posting/ArticleSender.h"
#include "posting/GroupQueue.h"
#include "posting/JournalReader.h"
#include "posting/MessageId.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/QtPostingTimer.h"
#include "posting/ReconnectPolicy.h"
#include "posting/ReportFile.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"

#include "TestFolder.h"

#include "FakeArticleSender.h"
#include "ManualPostingTimer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

using FakeSender = QuorvaneTest::FakeArticleSender;

// A queue over a plain list; tests edit names directly to change the queue mid-run, and the run's
// removals show up there.
class FakeQueue : public GroupQueue
{
public:
    explicit FakeQueue(const QStringList &groups)
        : names(groups)
    {
    }
    int count() const override { return int(names.size()); }
    QString first() const override { return names.first(); }
    void removeFirst() override { names.removeFirst(); }
    QStringList groups() const override { return names; }

    QStringList names;
};

using FakeTimer = QuorvaneTest::ManualPostingTimer;

// The only moment the report clock returns, so every record gets the same stamp.
const QDateTime When(QDate(2024, 3, 7), QTime(14, 5, 9), QTimeZone::utc());
// That moment as the report writes it in the UK English locale, day first, with the trailing space
// that comes before the group name.
const QByteArray Stamp = "07/03/2024 14:05:09 UTC ";

// A success record: stamp, group, three spaces, the fixed text and CRLF, with no blank lines
// around it.
QByteArray ok(const char *group)
{
    return Stamp + group + "   Article Posted OK\r\n";
}

// A failure record, set apart from its neighbours: a CRLF before it, and "\r\r\n\r\n" after the
// text, which is either the server line or a reason.
QByteArray failure(const char *group, const QByteArray &text)
{
    return "\r\n" + Stamp + group + "   " + text + "\r\r\n\r\n";
}

// The record for an article whose verdict was lost but which a STAT lookup found on the server.
QByteArray confirmed(const char *group)
{
    return Stamp + group + "   Article Posted OK (confirmed on the server after an interruption)\r\n";
}

// The article's author name, address, subject and body; the address's domain reappears in every
// Message-ID.
PostInputs inputs()
{
    return PostInputs{u"Alice"_s, u"a@b.c"_s, u"Subject"_s, u"Body"_s};
}

/** The run journals in @p folder. */
QStringList journals(const QString &folder)
{
    // Journals are matched by RunJournal's own file name pattern, so other files in the folder,
    // such as the report, are not counted.
    return QDir(folder).entryList({RunJournal::fileNamePattern()}, QDir::Files);
}

/** One run over fakes, with a report in a private folder. */
struct Rig
{
    // Members are built in declaration order, so the folder, sender, queue, timer and report all
    // exist before run takes their addresses, and every spy is connected before the first start.
    // The report's clock lambda returns When, which lets ok() and failure() predict its bytes.
    explicit Rig(const QStringList &groups, const QString &reportName = u"log.txt"_s)
        : queue(groups)
        , report(
              folder.file(reportName), [] { return When; }, QLocale(QLocale::English, QLocale::UnitedKingdom))
        , policy(&policyTimer)
        , run(&sender, &queue, &timer, &report)
        , labels(&run, &PostingRun::progressText)
        , busy(&run, &PostingRun::busyChanged)
        , completed(&run, &PostingRun::completed)
        , stopped(&run, &PostingRun::stopped)
        , writeFailed(&run, &PostingRun::recordWriteFailed)
        , journalFailed(&run, &PostingRun::journalFailed)
        , unresolved(&run, &PostingRun::verdictUnresolved)
        , verdicts(&run, &PostingRun::verdictRecorded)
        , reconnecting(&policy, &ReconnectPolicy::reconnecting)
    {
        run.setInputsSource(inputs);
        // The interval is read through this lambda at every step, so changing seconds mid-run
        // takes effect at the next step.
        run.setIntervalSource([this] { return seconds; });
    }

    /** Keeps journals in the rig's folder and reconnects after a loss. */
    void makeDurable()
    {
        // Without these calls the rig has no journal and no reconnection, so a lost connection
        // simply stops the run.
        run.setJournalFolder(folder.path());
        run.setReconnectPolicy(&policy);
    }
    /** The one journal of the folder, read back. */
    RunState journal() const
    {
        // No journal, more than one, or one that cannot be read all give a default RunState, which
        // the checks then fail on.
        const QStringList names = journals(folder.path());
        if (names.size() != 1)
            return {};
        Result<RunState> state = JournalReader::read(folder.file(names.first()));
        return state ? state.value() : RunState{};
    }
    /** Answers every article with 240 and fires the timer until the run is over (at most @p rounds). */
    void postEverything(int rounds = 20)
    {
        // Each round either answers the newest unanswered article with 240 or fires the timer.
        // With three groups: start sends one article; round one answers it, round two fires and
        // sends the second, round three answers, round four fires and sends the third, and round
        // five answers, ending the run. answered keeps a reply from going to an article that was
        // already answered.
        for (int round = 0; round < rounds && run.isRunning(); ++round) {
            if (answered < sender.articles.size() && run.isAwaitingVerdict()) {
                ++answered;
                sender.reply(240, "240 ok");
            } else {
                timer.fire();
            }
        }
    }

    // The text argument of every progressText signal so far, in order.
    QStringList labelTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : labels)
            texts.append(args.first().toString());
        return texts;
    }
    // Reads only the default report name, so a rig built with another report name must not use it.
    QByteArray reportBytes() const { return folder.read(u"log.txt"_s); }

    QuorvaneTest::TestFolder folder;
    FakeSender sender;
    FakeQueue queue;
    FakeTimer timer;
    ReportFile report;
    FakeTimer policyTimer;
    ReconnectPolicy policy;
    PostingRun run;
    // The interval in seconds; the run starts its timer with it in milliseconds, so 3 becomes
    // 3000.
    int seconds = 3;
    // How many of sender.articles postEverything treats as answered; a test that first replied by
    // hand raises it to match.
    qsizetype answered = 0;
    QSignalSpy labels;
    QSignalSpy busy;
    QSignalSpy completed;
    QSignalSpy stopped;
    QSignalSpy writeFailed;
    QSignalSpy journalFailed;
    QSignalSpy unresolved;
    QSignalSpy verdicts;
    QSignalSpy reconnecting;
};

/**
 * The second process of an interrupted run: a run over the groups @p state left, its journal in
 * @p folder, its report at @p reportPath, with @p state taken over (adopted says whether it was).
 */
struct ResumedRig
{
    // Mirrors the second process: the queue holds only the groups the state left, the report
    // continues the existing file, and the inputs source returns the journaled article rather than
    // new inputs. adopt runs before any start, and its result is kept for the test to check.
    ResumedRig(const RunState &state, const QString &folder, const QString &reportPath)
        : queue(state.groupsLeft())
        , report(
              reportPath, [] { return When; }, QLocale(QLocale::English, QLocale::UnitedKingdom))
        , run(&sender, &queue, &timer, &report)
        , completed(&run, &PostingRun::completed)
    {
        run.setJournalFolder(folder);
        const PostInputs article = state.article.inputs;
        run.setInputsSource([article] { return article; });
        adopted = run.adopt(state);
    }

    FakeSender sender;
    FakeQueue queue;
    FakeTimer timer;
    ReportFile report;
    PostingRun run;
    QSignalSpy completed;
    bool adopted = false;
};

/** Groups alt.test.g01 to alt.test.gNN. */
QStringList numberedGroups(int count)
{
    // Zero-padded to two digits, so 7 gives alt.test.g07; counts above 99 give three digits.
    QStringList groups;
    for (int i = 1; i <= count; ++i)
        groups.append(u"alt.test.g%1"_s.arg(i, 2, 10, QLatin1Char('0')));
    return groups;
}

/** The arguments of one verdictRecorded() signal. */
QList<QVariant> verdictArgs(const QStringList &groups, bool posted, int code, const QByteArray &line)
{
    // The same order as the arguments of verdictRecorded: the groups, whether they were posted,
    // the code and the line.
    return {groups, posted, code, line};
}

} // namespace

class TestPostingRun : public QObject
{
    Q_OBJECT

private slots:
    void threeGroupsOnePerTick();
    void lateVerdictHoldsTheNextArticle();
    void verdictRecords_data();
    void verdictRecords();
    void invalidGroupIsRecordedAndSkipped();
    void stopKeepsTheRestOfTheQueue();
    void stopOrLossWhileWaitingRecordsTheGroup_data();
    void stopOrLossWhileWaitingRecordsTheGroup();
    void emptiedListEndsTheRun();
    void unwritableReportDoesNotStopTheRun();
    void intervalIsReadAtEveryStep();
    void qtTimerRepeatsUntilStopped();

    void everyArticleHasItsOwnMessageId();
    void journalIsWrittenBeforeEachStep();
    void journalCannotBeCreated();
    void journalWriteFailsMidRun();
    void resumeAfterCrash_data();
    void resumeAfterCrash();
    void lostConnectionIsLookedUp_data();
    void lostConnectionIsLookedUp();
    void reconnectWaitsGrowThenGiveUp();
    void stoppedRunLooksUpBeforePostingAgain();
    void articleIsFixedWhenTheRunStarts();
    void shutdownAwaitsTheVerdict_data();
    void shutdownAwaitsTheVerdict();

    void crosspostWireForm_data();
    void crosspostWireForm();
    void batchesThroughTheRun_data();
    void batchesThroughTheRun();
    void badNameLeavesItsBatch();
    void batchIsResumed_data();
    void batchIsResumed();
    void previewIsTheFirstArticle_data();
    void previewIsTheFirstArticle();
};

// Start sends the first group at once and labels the count before and after taking it: "3", then
// "2 Remaining ...". A verdict alone sends nothing more; each later group waits for a tick.
void TestPostingRun::threeGroupsOnePerTick()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    QCOMPARE(rig.sender.groups(), QStringList{u"alt.one"_s});
    QCOMPARE(rig.labelTexts(), (QStringList{u"3"_s, u"2 Remaining ..."_s}));
    QCOMPARE(rig.queue.names, (QStringList{u"alt.two"_s, u"alt.three"_s}));
    QVERIFY(rig.timer.active);
    QCOMPARE(rig.busy.size(), 1);
    QCOMPARE(rig.busy.first().first().toBool(), true);

    rig.sender.reply(240, "240 Article posted");
    QCOMPARE(rig.sender.articles.size(), 1); // nothing more until the timer fires
    rig.timer.fire();
    rig.sender.reply(240, "240 Article posted");
    rig.timer.fire();
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s}));
    QCOMPARE(rig.labelTexts(),
             (QStringList{u"3"_s, u"2 Remaining ..."_s, u"2"_s, u"1 Remaining ..."_s, u"1"_s, u"0 Remaining ..."_s}));
    // The last step empties the queue and stops the timer, yet the run lasts until that step's
    // verdict arrives.
    QVERIFY(!rig.timer.active); // the step that empties the list stops the timer
    QCOMPARE(rig.completed.size(), 0);
    QVERIFY(rig.run.isRunning());

    rig.sender.reply(240, "240 Article posted");
    QCOMPARE(rig.completed.size(), 1);
    QVERIFY(!rig.run.isRunning());
    QVERIFY(rig.run.currentGroup().isEmpty());
    QCOMPARE(rig.busy.last().first().toBool(), false);
    // Three success records, one per verdict, in posting order.
    QCOMPARE(rig.reportBytes(), ok("alt.one") + ok("alt.two") + ok("alt.three"));

    // Nothing after the end: stray ticks and replies change nothing.
    rig.timer.fire();
    rig.sender.reply(240, "240 Article posted");
    QCOMPARE(rig.sender.articles.size(), 3);
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.stopped.size(), 0);
}

// Ticks fired while a verdict is out are held rather than lost: two ticks here still produce only
// one extra step, run when the verdict comes.
void TestPostingRun::lateVerdictHoldsTheNextArticle()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    rig.timer.fire(); // the verdict on alt.one is still out
    rig.timer.fire();
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.run.currentGroup(), u"alt.one"_s);

    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s})); // the held step runs now, once

    rig.run.start(); // Post pressed again while alt.two waits: also held
    QCOMPARE(rig.sender.articles.size(), 2);
    // The refusal releases the held start, so alt.three goes out at once without a tick.
    rig.sender.reply(441, "441 Posting failed");
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s}));
    QCOMPARE(rig.completed.size(), 0);

    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.reportBytes(), ok("alt.one") + failure("alt.two", "441 Posting failed") + ok("alt.three"));
}

// Only code 240 makes a success record. Every other code (a refusal, a denial, a logon request or
// an unknown code) becomes a failure record carrying the server's line.
void TestPostingRun::verdictRecords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("240 posted") << 240 << QByteArray("240 Article received <x@y>") << ok("alt.test");
    QTest::newRow("441 refused") << 441 << QByteArray("441 Posting failed")
                                 << failure("alt.test", "441 Posting failed");
    QTest::newRow("440 not allowed") << 440 << QByteArray("440 Posting not permitted")
                                     << failure("alt.test", "440 Posting not permitted");
    QTest::newRow("480 auth needed") << 480 << QByteArray("480 Authentication required")
                                     << failure("alt.test", "480 Authentication required");
    QTest::newRow("500 unknown") << 500 << QByteArray("500 What?") << failure("alt.test", "500 What?");
}

void TestPostingRun::verdictRecords()
{
    QFETCH(int, code);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, record);
    Rig rig({u"alt.test"_s});
    rig.run.start();
    rig.sender.reply(code, line);
    QCOMPARE(rig.reportBytes(), record);
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.stopped.size(), 0);
}

// Names with a blank or a comma are refused without being sent. Such a group is taken, recorded as
// not posted and counted off in the same tick, and the next tick sends the next valid group.
void TestPostingRun::invalidGroupIsRecordedAndSkipped()
{
    Rig rig({u"alt.one"_s, u"bad group"_s, u"alt.two"_s, u"alt,three"_s});
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.timer.fire(); // "bad group": recorded, nothing sent, the run goes on
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.labelTexts().last(), u"2 Remaining ..."_s);
    QVERIFY(rig.timer.active);
    rig.timer.fire();
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s}));
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 0);
    // With no verdict out, recording the invalid last group empties the queue and completes the
    // run at once.
    rig.timer.fire(); // the last group is invalid too: its record completes the run
    QCOMPARE(rig.sender.articles.size(), 2);
    QCOMPARE(rig.completed.size(), 1);

    const QByteArray report = rig.reportBytes();
    // Failure records for invalid names start with "Not posted: " followed by the reason.
    QVERIFY(report.startsWith(QByteArray(ok("alt.one") + "\r\n" + Stamp + "bad group   Not posted: ")));
    QVERIFY(report.contains(QByteArray("\r\r\n\r\n" + ok("alt.two") + "\r\n" + Stamp + "alt,three   Not posted: ")));
}

// A stop after a verdict keeps the rest of the queue, ends the timer and emits stopped rather than
// completed; later ticks send nothing.
void TestPostingRun::stopKeepsTheRestOfTheQueue()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.run.stop();
    rig.timer.fire();
    rig.timer.fire();
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.queue.names, (QStringList{u"alt.two"_s, u"alt.three"_s}));
    QVERIFY(!rig.timer.active);
    QCOMPARE(rig.completed.size(), 0);
    QCOMPARE(rig.stopped.size(), 1);
    QCOMPARE(rig.busy.last().first().toBool(), false);
    QCOMPARE(rig.reportBytes(), ok("alt.one"));

    // A new run starts from the groups left over.
    rig.run.start();
    QCOMPARE(rig.sender.groups().last(), u"alt.two"_s);
}

// Both rows end the run while alt.one's verdict is still out.
void TestPostingRun::stopOrLossWhileWaitingRecordsTheGroup_data()
{
    QTest::addColumn<bool>("connectionLost");
    QTest::newRow("stop") << false;
    QTest::newRow("connection lost") << true;
}

// With no reconnect policy, a lost connection ends the run just like stop. Either way alt.one gets
// one failure record at once, and the late 240 is ignored, so the group is never recorded twice.
void TestPostingRun::stopOrLossWhileWaitingRecordsTheGroup()
{
    QFETCH(bool, connectionLost);
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    rig.timer.fire();
    if (connectionLost)
        rig.sender.fail(u"Connection lost"_s);
    else
        rig.run.stop();
    rig.sender.reply(240, "240 late"); // too late: the run is over
    rig.timer.fire();

    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.queue.names, (QStringList{u"alt.two"_s, u"alt.three"_s}));
    QCOMPARE(rig.completed.size(), 0);
    QCOMPARE(rig.stopped.size(), 1);
    const QByteArray report = rig.reportBytes();
    QVERIFY(report.startsWith(QByteArray("\r\n" + Stamp + "alt.one   ")));
    QCOMPARE(report.count(QByteArray("\r\n" + Stamp)), 1);
    // For a loss, the record's text is the sender's failure reason.
    if (connectionLost)
        QCOMPARE(report, failure("alt.one", "Connection lost"));
}

// A tick that finds the queue empty ends the run with stopped, since no last verdict arrived to
// complete it.
void TestPostingRun::emptiedListEndsTheRun()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.queue.names.clear(); // the user deleted the rest
    rig.timer.fire();
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.labelTexts().last(), u"0 Remaining ..."_s);
    QVERIFY(!rig.timer.active);
    QVERIFY(!rig.run.isRunning());
    QCOMPARE(rig.completed.size(), 0);
    QCOMPARE(rig.stopped.size(), 1);
    QCOMPARE(rig.busy.last().first().toBool(), false);

    // Emptied while a verdict is out: that verdict completes the run.
    Rig waiting({u"alt.one"_s, u"alt.two"_s});
    waiting.run.start();
    waiting.queue.names.clear();
    waiting.timer.fire();
    // alt.one's verdict arrives after the queue was emptied, and with nothing left it completes
    // the run.
    waiting.sender.reply(240, "240 ok");
    QCOMPARE(waiting.sender.articles.size(), 1);
    QCOMPARE(waiting.completed.size(), 1);
    QCOMPARE(waiting.reportBytes(), ok("alt.one"));
}

// The report's folder does not exist, so every record fails to write. The run still posts all
// three groups and completes, and recordWriteFailed fires only once, with a non-empty message.
void TestPostingRun::unwritableReportDoesNotStopTheRun()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s}, u"no-such-folder/log.txt"_s);
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.timer.fire();
    rig.sender.reply(441, "441 no");
    rig.timer.fire();
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.sender.articles.size(), 3);
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.writeFailed.size(), 1);
    QVERIFY(!rig.writeFailed.first().first().toString().isEmpty());

    // The notice comes once per run: a second run may report again.
    rig.queue.names = QStringList{u"alt.four"_s};
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.writeFailed.size(), 2);
}

// Each step restarts the timer with the interval read at that moment: 3 s at start, 10 s at the
// tick, and 60 s when start is pressed again mid-run. This gives 3000, 10000 and 60000 ms.
void TestPostingRun::intervalIsReadAtEveryStep()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.seconds = 10;
    rig.timer.fire();
    rig.sender.reply(240, "240 ok");
    rig.seconds = 60;
    rig.run.start(); // Post pressed again: an extra step at once, the interval restarts
    QCOMPARE(rig.timer.intervals, (QList<int>{3000, 10000, 60000}));
    QCOMPARE(rig.sender.articles.size(), 3);
}

// The real timer in real time: at least two ticks within two seconds, then none in the 50 ms after
// stop.
void TestPostingRun::qtTimerRepeatsUntilStopped()
{
    QtPostingTimer timer;
    QSignalSpy ticks(&timer, &PostingTimer::timeout);
    timer.start(10);
    QVERIFY(timer.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 2, 2000);
    timer.stop();
    QVERIFY(!timer.isActive());
    const qsizetype seen = ticks.size();
    QTest::qWait(50);
    QCOMPARE(ticks.size(), seen);
}

// Every article gets a well-formed Message-ID whose domain is that of the sender address, and the
// three ids all differ.
void TestPostingRun::everyArticleHasItsOwnMessageId()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.start();
    rig.postEverything();
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.sender.articles.size(), 3);
    QSet<QByteArray> ids;
    for (qsizetype i = 0; i < 3; ++i) {
        const QByteArray id = rig.sender.messageId(i);
        QVERIFY2(MessageId::isWellFormed(id), id.constData());
        QVERIFY(id.endsWith("@b.c>"));
        // The header comes right after the three classic fields.
        QVERIFY(rig.sender.articles.at(i).contains(
            QByteArray("\r\nSubject: Subject\r\nMessage-ID: " + id + "\r\n\r\nBody")));
        ids.insert(id);
    }
    QCOMPARE(ids.size(), 3);
}

// onPost reads the journal at the moment each article is handed to the sender, so what it sees was
// written before the send. The first snapshot shows the run started, the fixed article and
// interval, the sent group as Unknown with that article's id, and the other group as Left.
void TestPostingRun::journalIsWrittenBeforeEachStep()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    rig.makeDurable();
    // At the moment an article is handed over, the journal already names it with its id.
    QList<RunState> seen;
    rig.sender.onPost = [&] { seen.append(rig.journal()); };
    rig.run.start();
    QCOMPARE(seen.size(), 1);
    const RunState first = seen.first();
    QVERIFY(first.started);
    QCOMPARE(first.article.inputs.senderAddress, u"a@b.c"_s);
    QCOMPARE(first.article.server.host, u"news.example"_s);
    QCOMPARE(first.article.intervalSeconds, 3);
    QCOMPARE(first.groups.size(), 2);
    QCOMPARE(first.groups.at(0).state, GroupOutcome::State::Unknown);
    QCOMPARE(first.groups.at(0).messageId, rig.sender.messageId(0));
    QCOMPARE(first.groups.at(1).state, GroupOutcome::State::Left);

    rig.sender.reply(441, "441 refused");
    // A verdict updates the journal: the refused group becomes Failed, with the server's text.
    QCOMPARE(rig.journal().groups.at(0).state, GroupOutcome::State::Failed);
    QCOMPARE(rig.journal().groups.at(0).text, u"441 refused"_s);
    rig.timer.fire();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last().groups.at(1).state, GroupOutcome::State::Unknown);
    QCOMPARE(seen.last().groups.at(1).messageId, rig.sender.messageId(1));

    // The run completes: its journal is removed.
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(journals(rig.folder.path()), QStringList());
    QCOMPARE(rig.run.journalPath(), QString());
}

// A journal that cannot be created stops the run before anything is sent: journalFailed says
// nothing was posted, stopped fires, and the queue is untouched.
void TestPostingRun::journalCannotBeCreated()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    rig.run.setJournalFolder(rig.folder.file(u"no-such-folder"_s));
    rig.run.start();
    QCOMPARE(rig.journalFailed.size(), 1);
    QVERIFY(rig.journalFailed.first().first().toString().contains(u"nothing was posted"_s));
    QCOMPARE(rig.stopped.size(), 1);
    QVERIFY(!rig.run.isRunning());
    QCOMPARE(rig.sender.articles.size(), 0);
    QCOMPARE(rig.queue.names, (QStringList{u"alt.one"_s, u"alt.two"_s}));
}

void TestPostingRun::journalWriteFailsMidRun()
{
    // The file size limit makes the journal's next record fail (EFBIG) while the report, still
    // shorter than the journal, can be written.
    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.makeDurable();
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    const QString journalPath = rig.run.journalPath();
    const qint64 size = QFileInfo(journalPath).size();
    QVERIFY(size > 100);
    // Saves the current limit so it can be restored.
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // The limit is the journal's present size, so its next record cannot be written.
    limit.rlim_cur = rlim_t(size);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    rig.timer.fire();
    // Restored before any check, since a failing QCOMPARE returns at once and would leave the
    // limit in place for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(rig.journalFailed.size(), 1);
    // The message names the journal and says why it could not be written.
    const QString message = rig.journalFailed.first().first().toString();
    QVERIFY2(message.contains(u"its journal "_s + journalPath) && message.contains(u"too large"_s, Qt::CaseInsensitive),
             qPrintable(message));
    // The failed journal write stops the run before alt.two is sent, so alt.two stays at the head
    // of the queue.
    QCOMPARE(rig.stopped.size(), 1);
    QCOMPARE(rig.sender.articles.size(), 1); // alt.two never went out
    QCOMPARE(rig.queue.names, (QStringList{u"alt.two"_s, u"alt.three"_s}));
    QCOMPARE(rig.reportBytes(), ok("alt.one"));
}

// Each row sets how far the first process got and what the second sees. The question counts
// posted, failed and left groups, with a group whose verdict is unknown counted as left; for
// example, 240 then 441 gives 1 posted, 1 failed and 1 left.
void TestPostingRun::resumeAfterCrash_data()
{
    QTest::addColumn<int>("verdicts");    // verdicts the first process got (240, then 441)
    QTest::addColumn<bool>("awaiting");   // the next article was out when it ended
    QTest::addColumn<QByteArray>("torn"); // a record it was writing when it ended
    QTest::addColumn<int>("lookup");      // what STAT answers after the restart (0: no STAT)
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("secondReport"); // what the second process adds to the report

    const QString q = u"A posting run to 3 groups did not finish (%1 posted, %2 failed, %3 left). Resume it?"_s;
    QTest::newRow("before sending") << 1 << false << QByteArray() << 0 << q.arg(1).arg(0).arg(2)
                                    << ok("alt.two") + ok("alt.three");
    QTest::newRow("after sending, found by STAT")
        << 1 << true << QByteArray() << 223 << q.arg(1).arg(0).arg(2) << confirmed("alt.two") + ok("alt.three");
    QTest::newRow("after sending, not found")
        << 1 << true << QByteArray() << 430 << q.arg(1).arg(0).arg(2) << ok("alt.two") + ok("alt.three");
    QTest::newRow("after the verdict") << 2 << false << QByteArray() << 0 << q.arg(1).arg(1).arg(1) << ok("alt.three");
    // A partial record appended to the journal is not taken as a verdict: alt.two is still looked
    // up, and the journal must still read without error.
    QTest::newRow("torn verdict") << 1 << true << QByteArray("verdict alt.two 24") << 430 << q.arg(1).arg(0).arg(2)
                                  << ok("alt.two") + ok("alt.three");
    // A partial sending record does not make alt.two unknown: no lookup is made, and it is posted
    // normally.
    QTest::newRow("torn sending") << 1 << false << QByteArray("sending <12.ab@b.c> alt.tw") << 0
                                  << q.arg(1).arg(0).arg(2) << ok("alt.two") + ok("alt.three");
}

void TestPostingRun::resumeAfterCrash()
{
    QFETCH(int, verdicts);
    QFETCH(bool, awaiting);
    QFETCH(QByteArray, torn);
    QFETCH(int, lookup);
    QFETCH(QString, question);
    QFETCH(QByteArray, secondReport);

    const QStringList groups{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s};
    QuorvaneTest::TestFolder data;
    const QString reportPath = data.file(u"log.txt"_s);
    QByteArray sentBeforeCrash;
    {
        // The first process: a run that ends without any of its shutdown steps.
        Rig first(groups);
        first.run.setJournalFolder(data.path());
        first.run.start();
        first.sender.reply(240, "240 ok");
        if (verdicts == 2) {
            first.timer.fire();
            first.sender.reply(441, "441 refused");
        }
        if (awaiting) {
            first.timer.fire();
            // The id of the article still out, which the second process must look up.
            sentBeforeCrash = first.sender.messageId(first.sender.articles.size() - 1);
        }
        // The report is copied next to the journal, so the second process appends to the same file
        // the first one wrote.
        QFile::copy(first.folder.file(u"log.txt"_s), reportPath);
    }
    const QStringList names = journals(data.path());
    QCOMPARE(names.size(), 1);
    // Mimics a record cut off mid-write by appending an unterminated line.
    if (!torn.isEmpty()) {
        QFile journal(data.file(names.first()));
        QVERIFY(journal.open(QIODevice::Append));
        journal.write(torn);
    }
    const QByteArray reportBefore = data.read(u"log.txt"_s);

    // The second process: finds the run, asks, takes it over.
    const QList<Result<RunState>> runs = RunRecovery::unfinishedRuns(data.path());
    QCOMPARE(runs.size(), 1);
    QVERIFY2(runs.first().ok(), qPrintable(runs.first().errorString())); // no journal it cannot read
    const RunState state = *runs.first();
    // The text offered to the user, built from the journal's counts.
    QCOMPARE(RunRecovery::resumeQuestion(state), question);
    QCOMPARE(state.article.inputs.body, u"Body"_s);

    ResumedRig second(state, data.path(), reportPath);
    // adopt must accept the state before start is called.
    QVERIFY(second.adopted);
    FakeSender &sender = second.sender;
    FakeTimer &timer = second.timer;
    PostingRun &run = second.run;
    QSignalSpy &completed = second.completed;
    run.start();
    if (lookup != 0) {
        // Nothing is posted before the unknown verdict is looked up.
        QCOMPARE(sender.checks, QByteArrayList{sentBeforeCrash});
        QCOMPARE(sender.articles.size(), 0);
        sender.answerCheck(lookup,
                           lookup == 223 ? QByteArray("223 0 " + sentBeforeCrash) : QByteArray("430 no such article"));
    } else {
        QCOMPARE(sender.checks, QByteArrayList());
    }
    // On 430 the article is sent again under its old id rather than a new one.
    if (lookup == 430) // posted again under the same id
        QCOMPARE(sender.messageId(0), sentBeforeCrash);
    // Answers each article and fires each tick until the run ends; ten rounds cover the at most
    // two articles left.
    for (int round = 0; round < 10 && run.isRunning(); ++round) {
        if (run.isAwaitingVerdict())
            sender.reply(240, "240 ok");
        else
            timer.fire();
    }
    QCOMPARE(completed.size(), 1);
    QCOMPARE(sender.checks.size(), lookup != 0 ? 1 : 0);
    const QByteArray reportAfter = data.read(u"log.txt"_s);
    // The second process only appends, so the first process's records stay byte for byte.
    QCOMPARE(reportAfter, reportBefore + secondReport);
    // Every group has exactly one final record over both processes.
    for (const QString &group : groups)
        QCOMPARE(reportAfter.count(QByteArray(' ' + group.toUtf8() + "   ")), 1);
    // Completion removes the journal.
    QCOMPARE(journals(data.path()), QStringList());
}

// A 223 needs no resend, so three articles are sent; a 430 sends alt.two again, so four. Any other
// answer leaves the verdict open: the group is recorded with unresolvedRecord and the run goes on.
void TestPostingRun::lostConnectionIsLookedUp_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("articles");
    QTest::addColumn<bool>("journalKept");

    QTest::newRow("223: posted before the loss")
        << 223 << ok("alt.one") + confirmed("alt.two") + ok("alt.three") << 3 << false;
    QTest::newRow("430: sent again, same id") << 430 << ok("alt.one") + ok("alt.two") + ok("alt.three") << 4 << false;
    // "<ID>" is a placeholder in the expected text, replaced by the lost id once that is known.
    QTest::newRow("other: recorded, left to the user")
        << 500
        << ok("alt.one") + failure("alt.two", PostingRun::unresolvedRecord("<ID>", "500 answer").toUtf8()) +
               ok("alt.three")
        << 3 << false;
}

void TestPostingRun::lostConnectionIsLookedUp()
{
    QFETCH(int, lookup);
    QFETCH(QByteArray, report);
    QFETCH(int, articles);
    QFETCH(bool, journalKept);

    Rig rig({u"alt.one"_s, u"alt.two"_s, u"alt.three"_s});
    rig.makeDurable();
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.timer.fire();
    // alt.two's article, sent just before the loss.
    const QByteArray lost = rig.sender.messageId(1);
    rig.sender.fail(u"No reply from the server: the connection ended before it came."_s);
    // With a policy, a loss while waiting keeps the run alive. It reconnects, stops the posting
    // timer and arms the policy timer for the first wait (attempt 1, after 2 seconds), without
    // trying yet.
    QVERIFY(rig.run.isReconnecting());
    QVERIFY(rig.run.isRunning());
    QVERIFY(!rig.timer.active);
    QCOMPARE(rig.reconnecting.size(), 1);
    QCOMPARE(rig.reconnecting.first(), (QList<QVariant>{1, 2}));
    QCOMPARE(rig.policyTimer.intervals, QList<int>{2000});
    QCOMPARE(rig.sender.reconnects, 0);
    // Posting ticks during the wait send nothing.
    rig.timer.fire(); // a posting tick during the wait posts nothing
    QCOMPARE(rig.sender.articles.size(), 2);

    rig.policyTimer.fire();
    QCOMPARE(rig.sender.reconnects, 1);
    // Once the connection is back, the lost article is looked up by its id before anything else is
    // posted.
    rig.sender.comeBack();
    QVERIFY(!rig.run.isReconnecting());
    QCOMPARE(rig.sender.checks, QByteArrayList{lost});
    QCOMPARE(rig.sender.articles.size(), 2);
    rig.sender.answerCheck(lookup, QByteArray::number(lookup) + " answer");
    // A 430 sends alt.two again under the same id, and the 240 that follows counts as its verdict.
    if (lookup == 430) {
        QCOMPARE(rig.sender.articles.size(), 3);
        QCOMPARE(rig.sender.messageId(2), lost);
        QCOMPARE(rig.sender.groups().last(), u"alt.two"_s);
        rig.sender.reply(240, "240 ok");
    }
    if (lookup == 500) {
        // Any other answer leaves the verdict unknown: verdictUnresolved names the group, the id
        // and the answer.
        QCOMPARE(rig.unresolved.size(), 1);
        QCOMPARE(rig.unresolved.first(), (QList<QVariant>{u"alt.two"_s, lost, QByteArray("500 answer")}));
    }
    // The run goes on at once with the next group.
    QCOMPARE(rig.sender.groups().last(), u"alt.three"_s);
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.stopped.size(), 0);
    QCOMPARE(rig.sender.articles.size(), articles);
    // The expected report gets the lost id put in place of the placeholder.
    QCOMPARE(rig.reportBytes(), QByteArray(report).replace("<ID>", lost));
    QCOMPARE(journals(rig.folder.path()).size(), journalKept ? 1 : 0);
    QCOMPARE(rig.run.unresolvedGroups(), journalKept ? QStringList{u"alt.two"_s} : QStringList());
    if (journalKept)
        QCOMPARE(rig.journal().unknown().constFirst().messageId, lost);
}

// Each failed attempt schedules the next with a longer wait: 2, 5, 15 and then 30 seconds. The
// fourth failure ends the retries with gaveUp, carrying that attempt's reason, and the run stops.
void TestPostingRun::reconnectWaitsGrowThenGiveUp()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    rig.makeDurable();
    QSignalSpy gaveUp(&rig.policy, &ReconnectPolicy::gaveUp);
    rig.run.start();
    rig.sender.fail(u"Connection lost"_s);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        QCOMPARE(rig.reconnecting.size(), attempt);
        rig.policyTimer.fire();
        QCOMPARE(rig.sender.reconnects, attempt);
        rig.sender.fail(u"Connection refused"_s); // this attempt failed too
    }
    QCOMPARE(rig.policyTimer.intervals, (QList<int>{2000, 5000, 15000, 30000}));
    QList<int> waits;
    for (const QList<QVariant> &args : rig.reconnecting)
        waits.append(args.at(1).toInt());
    // The second argument of each reconnecting signal is the wait in seconds, matching the policy
    // timer's millisecond intervals.
    QCOMPARE(waits, (QList<int>{2, 5, 15, 30}));
    QCOMPARE(gaveUp.size(), 1);
    QCOMPARE(gaveUp.first().first().toString(), u"Connection refused"_s);
    QVERIFY(!rig.run.isRunning());
    QVERIFY(!rig.run.isReconnecting());
    QCOMPARE(rig.stopped.size(), 1);
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.queue.names, QStringList{u"alt.two"_s});
    // The unknown verdict gets a provisional record; the journal keeps the group for later.
    QCOMPARE(rig.reportBytes(), failure("alt.one", "Connection lost"));
    QCOMPARE(rig.journal().unknown().size(), 1);
    QCOMPARE(rig.journal().groupsLeft(), QStringList{u"alt.two"_s});
}

// Stopping while a verdict is out records the group provisionally and keeps it unresolved. The
// next start looks its article up before posting anything.
void TestPostingRun::stoppedRunLooksUpBeforePostingAgain()
{
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    rig.makeDurable();
    rig.run.start();
    const QByteArray id = rig.sender.messageId(0);
    const QString firstJournal = rig.run.journalPath();
    rig.run.stop();
    QCOMPARE(rig.run.unresolvedGroups(), QStringList{u"alt.one"_s});

    rig.run.start();
    QCOMPARE(rig.sender.checks, QByteArrayList{id});
    QCOMPARE(rig.sender.articles.size(), 1);
    // The new part of the run has a journal of its own; the earlier one is gone.
    QVERIFY(rig.run.journalPath() != firstJournal);
    QCOMPARE(journals(rig.folder.path()).size(), 1);
    // The new journal names the one it continues by file name, and carries the still unknown group
    // over.
    QCOMPARE(rig.journal().continues, QFileInfo(firstJournal).fileName());
    QCOMPARE(rig.journal().unknown().size(), 1);

    // Found on the server: alt.one gets a confirmed record after its provisional failure, and
    // alt.two goes out at once.
    rig.sender.answerCheck(223, "223 0 " + id);
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s}));
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.reportBytes(), failure("alt.one", "No reply from the server: the run was stopped before it came.") +
                                    confirmed("alt.one") + ok("alt.two"));
    QCOMPARE(journals(rig.folder.path()), QStringList());
}

void TestPostingRun::articleIsFixedWhenTheRunStarts()
{
    // The journal holds the article the run started with, so every group gets that article.
    Rig rig({u"alt.one"_s, u"alt.two"_s});
    QString subject = u"First"_s;
    // The source captures subject by reference, so the change below would show if the run read its
    // inputs again.
    rig.run.setInputsSource([&] { return PostInputs{u"Alice"_s, u"a@b.c"_s, subject, u"Body"_s}; });
    rig.run.start();
    subject = u"Changed"_s;
    rig.sender.reply(240, "240 ok");
    rig.timer.fire();
    QVERIFY(rig.sender.articles.at(1).contains("\r\nSubject: First\r\n"));
}

// Each row gives the group count, the answer (0 for none), the expected report, whether the run
// completes, and how many unknown groups the journal must keep.
void TestPostingRun::shutdownAwaitsTheVerdict_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("answer"); // 0: the verdict never comes
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<int>("unknownInJournal");

    QTest::newRow("verdict in time") << 3 << 240 << ok("alt.one") << false << 0;
    QTest::newRow("refusal in time") << 3 << 441 << failure("alt.one", "441 refused") << false << 0;
    QTest::newRow("last verdict in time") << 1 << 240 << ok("alt.one") << true << 0;
    QTest::newRow("no verdict") << 3 << 0
                                << failure("alt.one", "No reply from the server: the run was stopped before it came.")
                                << false << 1;
}

// stopWhenAnswered stops the posting timer at once but keeps the run alive until the outstanding
// verdict comes or the wait ends. With no verdict, that wait must end within QTRY_VERIFY's default
// timeout, and the group gets a provisional failure record.
void TestPostingRun::shutdownAwaitsTheVerdict()
{
    QFETCH(int, groups);
    QFETCH(int, answer);
    QFETCH(QByteArray, report);
    QFETCH(bool, completes);
    QFETCH(int, unknownInJournal);

    const QStringList all{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s};
    // all.first(groups) takes the first groups names, so one row runs over a single group.
    Rig rig(all.first(groups));
    rig.makeDurable();
    rig.run.start();
    rig.run.stopWhenAnswered(50);
    QVERIFY(rig.run.isRunning());
    QVERIFY(!rig.timer.active);
    rig.timer.fire(); // a tick already on its way posts nothing
    if (answer != 0)
        rig.sender.reply(answer, QByteArray::number(answer) + (answer == 240 ? " ok" : " refused"));
    QTRY_VERIFY(!rig.run.isRunning());
    QCOMPARE(rig.sender.articles.size(), 1);
    QCOMPARE(rig.completed.size(), completes ? 1 : 0);
    QCOMPARE(rig.stopped.size(), completes ? 0 : 1);
    QCOMPARE(rig.reportBytes(), report);
    // The groups after alt.one stay queued; with one group, nothing is left.
    QCOMPARE(rig.queue.names, all.mid(1, groups - 1));
    if (completes) {
        QCOMPARE(journals(rig.folder.path()), QStringList());
    } else {
        QCOMPARE(rig.journal().unknown().size(), unknownInJournal);
        QCOMPARE(rig.journal().groupsLeft(), all.mid(1, groups - 1));
    }
    rig.sender.reply(240, "240 late"); // after the end: nothing more
    QCOMPARE(rig.reportBytes(), report);
}

// Followup-To lists its groups joined by commas without blanks; an empty list leaves the field
// out.
void TestPostingRun::crosspostWireForm_data()
{
    QTest::addColumn<QStringList>("followupTo");
    QTest::addColumn<QByteArray>("followupField");
    QTest::newRow("no Followup-To") << QStringList() << QByteArray();
    QTest::newRow("Followup-To one group")
        << QStringList{u"alt.test.g02"_s} << QByteArray("Followup-To: alt.test.g02\r\n");
    QTest::newRow("Followup-To two groups")
        << QStringList{u"alt.test.g01"_s, u"misc.test"_s} << QByteArray("Followup-To: alt.test.g01,misc.test\r\n");
}

// Four groups at three per article give two batches: three groups, then one.
void TestPostingRun::crosspostWireForm()
{
    QFETCH(QStringList, followupTo);
    QFETCH(QByteArray, followupField);
    Rig rig(numberedGroups(4));
    rig.run.setGroupsPerArticle(3);
    rig.run.setFollowupTo(followupTo);
    // Numbers the ids from 1, so the two articles get id1 and id2 in sending order.
    rig.run.setMessageIdSource(
        [n = 0](const QString &) mutable -> QByteArray { return "<id" + QByteArray::number(++n) + "@b.c>"; });
    rig.run.start();
    rig.sender.reply(240, "240 ok");
    rig.timer.fire();
    QCOMPARE(rig.sender.articles.size(), 2);
    // The full wire form: From, Newsgroups, Subject and Message-ID, then Followup-To when set, the
    // blank line, the body and the closing dot line.
    QCOMPARE(rig.sender.articles.at(0), "From: \"Alice\" <a@b.c>\r\n"
                                        "Newsgroups: alt.test.g01,alt.test.g02,alt.test.g03\r\n"
                                        "Subject: Subject\r\n"
                                        "Message-ID: <id1@b.c>\r\n" +
                                            followupField + "\r\nBody\r\n.\r\n");
    // The last batch holds the rest, with the same Followup-To.
    QCOMPARE(rig.sender.articles.at(1), "From: \"Alice\" <a@b.c>\r\n"
                                        "Newsgroups: alt.test.g04\r\n"
                                        "Subject: Subject\r\n"
                                        "Message-ID: <id2@b.c>\r\n" +
                                            followupField + "\r\nBody\r\n.\r\n");
}

// Twelve groups cut into batches of the given size, with the last batch taking what is left: 5
// gives 5, 5 and 2, and 20 gives one batch of 12.
void TestPostingRun::batchesThroughTheRun_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("batchSizes");
    QTest::newRow("1: separately") << 1 << QList<int>(12, 1);
    QTest::newRow("5") << 5 << QList<int>{5, 5, 2};
    QTest::newRow("12") << 12 << QList<int>{12};
    QTest::newRow("20") << 20 << QList<int>{12};
}

void TestPostingRun::batchesThroughTheRun()
{
    QFETCH(int, size);
    QFETCH(QList<int>, batchSizes);
    const QStringList groups = numberedGroups(12);
    Rig rig(groups);
    rig.run.setGroupsPerArticle(size);
    rig.run.start();
    // The first label is the total count and the second subtracts the first batch, so size 5 gives
    // "12" and "7 Remaining ...".
    QCOMPARE(rig.labelTexts().mid(0, 2), (QStringList{u"12"_s, u"%1 Remaining ..."_s.arg(12 - batchSizes.first())}));
    // One article per interval: the second waits for the timer even when the first is answered.
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.sender.articles.size(), 1);
    // That reply already answered the first article, so postEverything starts counting after it.
    rig.answered = 1;
    // Forty rounds cover the twelve separate articles of the first row, at two rounds each.
    rig.postEverything(40);
    QCOMPARE(rig.completed.size(), 1);

    // Each batch yields one success record naming its groups joined by commas, and one
    // verdictRecorded with posted set to true.
    QByteArray report;
    QList<QList<QVariant>> expectedVerdicts;
    QStringList newsgroups;
    qsizetype next = 0;
    for (const int batchSize : batchSizes) {
        const QStringList batch = groups.mid(next, batchSize);
        next += batchSize;
        newsgroups.append(batch.join(u','));
        report += ok(batch.join(u',').toUtf8().constData());
        expectedVerdicts.append(verdictArgs(batch, true, 240, "240 ok"));
    }
    QCOMPARE(rig.sender.groups(), newsgroups);
    QCOMPARE(rig.reportBytes(), report);
    QCOMPARE(QList<QList<QVariant>>(rig.verdicts), expectedVerdicts);
}

// A batch takes three names from the queue. The invalid one is dropped and the other two go out
// together, leaving alt.three.
void TestPostingRun::badNameLeavesItsBatch()
{
    Rig rig({u"alt.one"_s, u"bad group"_s, u"alt.two"_s, u"alt.three"_s});
    rig.run.setGroupsPerArticle(3);
    rig.run.start();
    QCOMPARE(rig.sender.groups(), QStringList{u"alt.one,alt.two"_s});
    QCOMPARE(rig.queue.names, QStringList{u"alt.three"_s});
    rig.sender.reply(441, "441 refused");
    rig.timer.fire();
    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);

    // The invalid name gets its own verdictRecorded first, with posted false, code 0 and the "Not
    // posted: " reason as the line, before the batch's verdict.
    QCOMPARE(rig.verdicts.size(), 3);
    const QList<QVariant> refused = rig.verdicts.at(0);
    QCOMPARE(refused.at(0).toStringList(), QStringList{u"bad group"_s});
    QCOMPARE(refused.at(1).toBool(), false);
    QCOMPARE(refused.at(2).toInt(), 0);
    QVERIFY(refused.at(3).toByteArray().startsWith("Not posted: "));
    QCOMPARE(rig.verdicts.at(1), verdictArgs({u"alt.one"_s, u"alt.two"_s}, false, 441, "441 refused"));
    QCOMPARE(rig.verdicts.at(2), verdictArgs({u"alt.three"_s}, true, 240, "240 ok"));
    QCOMPARE(rig.reportBytes(), failure("bad group", refused.at(3).toByteArray()) +
                                    failure("alt.one,alt.two", "441 refused") + ok("alt.three"));
}

// A 223 means the lost batch was posted, so only alt.test.g07 is sent; a 430 sends the batch
// again, making two articles.
void TestPostingRun::batchIsResumed_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<int>("articles");
    QTest::addColumn<QByteArray>("secondReport");
    QTest::newRow("223: the batch was posted")
        << 223 << 1 << QByteArray(confirmed("alt.test.g04,alt.test.g05,alt.test.g06") + ok("alt.test.g07"));
    QTest::newRow("430: the batch goes again")
        << 430 << 2 << QByteArray(ok("alt.test.g04,alt.test.g05,alt.test.g06") + ok("alt.test.g07"));
}

// The first process posts g01 to g03, sends g04 to g06 without seeing a verdict, and leaves g07.
// The journal keeps the batch size and Followup-To, and the three unknown groups form one unknown
// batch under one id; the question counts them as left, 3 + 1 = 4.
void TestPostingRun::batchIsResumed()
{
    QFETCH(int, lookup);
    QFETCH(int, articles);
    QFETCH(QByteArray, secondReport);

    const QStringList groups = numberedGroups(7);
    const QStringList followup{u"alt.test.g01"_s};
    QuorvaneTest::TestFolder data;
    const QString reportPath = data.file(u"log.txt"_s);
    QByteArray lostId;
    {
        // The first process posts one batch, sends the second and ends without its verdict.
        Rig first(groups);
        first.run.setJournalFolder(data.path());
        first.run.setGroupsPerArticle(3);
        first.run.setFollowupTo(followup);
        first.run.start();
        first.sender.reply(240, "240 ok");
        first.timer.fire();
        lostId = first.sender.messageId(1);
        QFile::copy(first.folder.file(u"log.txt"_s), reportPath);
    }
    const QList<Result<RunState>> runs = RunRecovery::unfinishedRuns(data.path());
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs.first().ok());
    const RunState state = *runs.first();
    QCOMPARE(state.article.groupsPerArticle, 3);
    QCOMPARE(state.article.followupTo, followup);
    QCOMPARE(state.count(GroupOutcome::State::Posted), 3);
    QCOMPARE(state.unknown().size(), 3);
    QCOMPARE(state.unknownBatches().size(), 1);
    QCOMPARE(state.unknownBatches().first().groups, groups.mid(3, 3));
    QCOMPARE(state.unknownBatches().first().messageId, lostId);
    QCOMPARE(state.batchesLeft(), QList<QStringList>{groups.mid(6)});
    QCOMPARE(RunRecovery::resumeQuestion(state),
             u"A posting run to 7 groups did not finish (3 posted, 0 failed, 4 left). Resume it?"_s);
    const QByteArray reportBefore = data.read(u"log.txt"_s);

    ResumedRig second(state, data.path(), reportPath);
    QVERIFY(second.adopted);
    FakeSender &sender = second.sender;
    FakeTimer &timer = second.timer;
    PostingRun &run = second.run;
    QSignalSpy &completed = second.completed;
    QCOMPARE(run.groupsPerArticle(), 3);
    QCOMPARE(run.followupTo(), followup);
    run.start();
    // One lookup for the whole batch, nothing posted before it.
    QCOMPARE(sender.checks, QByteArrayList{lostId});
    QCOMPARE(sender.articles.size(), 0);
    sender.answerCheck(lookup, lookup == 223 ? QByteArray("223 0 " + lostId) : QByteArray("430 no such article"));
    if (lookup == 430) {
        QCOMPARE(sender.messageId(0), lostId);
        QCOMPARE(sender.groups().first(), u"alt.test.g04,alt.test.g05,alt.test.g06"_s);
        QVERIFY(sender.articles.first().contains("\r\nFollowup-To: alt.test.g01\r\n"));
        sender.reply(240, "240 ok");
    }
    for (int round = 0; round < 10 && run.isRunning(); ++round) {
        if (run.isAwaitingVerdict())
            sender.reply(240, "240 ok");
        else
            timer.fire();
    }
    QCOMPARE(completed.size(), 1);
    QCOMPARE(sender.articles.size(), articles);
    QCOMPARE(sender.groups().last(), u"alt.test.g07"_s);
    QCOMPARE(data.read(u"log.txt"_s), reportBefore + secondReport);
    QCOMPARE(journals(data.path()), QStringList());
}

void TestPostingRun::previewIsTheFirstArticle_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("followupTo");
    QTest::addColumn<QString>("newsgroups");
    QTest::newRow("separately") << QStringList{u"alt.one"_s, u"alt.two"_s} << 1 << QStringList() << u"alt.one"_s;
    QTest::newRow("crosspost with Followup-To") << QStringList{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s} << 2
                                                << QStringList{u"alt.two"_s} << u"alt.one,alt.two"_s;
    QTest::newRow("a bad name leaves the batch")
        << QStringList{u"alt.one"_s, u"bad group"_s, u"alt.two"_s} << 3 << QStringList() << u"alt.one,alt.two"_s;
}

// preview builds the first article without taking groups from the queue. A fixed Message-ID source
// gives the preview and the sent article the same id, so the two can be compared byte for byte.
void TestPostingRun::previewIsTheFirstArticle()
{
    QFETCH(QStringList, groups);
    QFETCH(int, size);
    QFETCH(QStringList, followupTo);
    QFETCH(QString, newsgroups);

    Rig rig(groups);
    // The body has LF line ends and lines that start with dots, so the comparison covers both
    // line-end conversion and dot-stuffing.
    rig.run.setInputsSource([] { return PostInputs{u"Alice"_s, u"a@b.c"_s, u"Grüße"_s, u".dot\nline\n..two"_s}; });
    rig.run.setGroupsPerArticle(size);
    rig.run.setFollowupTo(followupTo);
    rig.run.setMessageIdSource([](const QString &) { return QByteArray("<same@b.c>"); });
    const Result<QByteArray> preview = rig.run.preview();
    QVERIFY2(preview.ok(), qPrintable(preview.errorString()));
    QCOMPARE(rig.queue.names, groups); // looking changes nothing
    rig.run.start();
    QCOMPARE(rig.sender.groups(), QStringList{newsgroups});
    // The bytes sent, dot-stuffing undone and the end mark gone, are the preview's.
    QByteArray sent = rig.sender.articles.first();
    QVERIFY(sent.endsWith("\r\n.\r\n"));
    // chop(3) drops the final ".\r\n", leaving the CRLF that ends the body's last line.
    sent.chop(3);
    // Undoes dot-stuffing: each line the sender began with two dots goes back to one.
    sent.replace("\r\n..", "\r\n.");
    QCOMPARE(*preview, sent);
    QVERIFY(preview->contains("\r\n\r\n.dot\r\nline\r\n..two\r\n"));
    QVERIFY(preview->contains("\r\nMessage-ID: <same@b.c>\r\n"));

    rig.queue.names.clear();
    // An empty queue gives an error instead of a preview.
    QCOMPARE(rig.run.preview().errorString(), u"The group list is empty."_s);
}

// Runs the test class under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestPostingRun)
#include "tst_PostingRun.moc"
