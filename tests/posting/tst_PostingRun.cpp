#include "posting/ArticleSender.h"
#include "posting/GroupQueue.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/QtPostingTimer.h"
#include "posting/ReportFile.h"

#include "TestFolder.h"

#include "ManualPostingTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** Keeps every article handed over; the test answers with reply() or fail(). */
class FakeSender : public ArticleSender
{
public:
    void postArticle(const QByteArray &article) override { articles.append(article); }
    void reply(int code, const QByteArray &line) { emit verdict(code, line); }
    void fail(const QString &reason) { emit failed(reason); }

    /** The group named by the Newsgroups header of each article sent, in order. */
    QStringList groups() const
    {
        QStringList names;
        for (const QByteArray &article : articles) {
            const qsizetype start = article.indexOf("\r\nNewsgroups: ") + 14;
            names.append(QString::fromUtf8(article.mid(start, article.indexOf("\r\n", start) - start)));
        }
        return names;
    }

    QByteArrayList articles;
};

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

    QStringList names;
};

using FakeTimer = QuorvaneTest::ManualPostingTimer;

const QDateTime When(QDate(2024, 3, 7), QTime(14, 5, 9), QTimeZone::utc());
const QByteArray Stamp = "07/03/2024 14:05:09 UTC ";

QByteArray ok(const char *group)
{
    return Stamp + group + "   Article Posted OK\r\n";
}

QByteArray failure(const char *group, const QByteArray &text)
{
    return "\r\n" + Stamp + group + "   " + text + "\r\r\n\r\n";
}

/** One run over fakes, with a report in a private folder. */
struct Rig
{
    explicit Rig(const QStringList &groups, const QString &reportName = u"log.txt"_s)
        : queue(groups)
        , report(
              folder.file(reportName), [] { return When; }, QLocale(QLocale::English, QLocale::UnitedKingdom))
        , run(&sender, &queue, &timer, &report)
        , labels(&run, &PostingRun::progressText)
        , busy(&run, &PostingRun::busyChanged)
        , completed(&run, &PostingRun::completed)
        , stopped(&run, &PostingRun::stopped)
        , writeFailed(&run, &PostingRun::recordWriteFailed)
    {
        run.setInputsSource([] { return PostInputs{u"Alice"_s, u"a@b.c"_s, u"Subject"_s, u"Body"_s}; });
        run.setIntervalSource([this] { return seconds; });
    }

    QStringList labelTexts() const
    {
        QStringList texts;
        for (const QList<QVariant> &args : labels)
            texts.append(args.first().toString());
        return texts;
    }
    QByteArray reportBytes() const { return folder.read(u"log.txt"_s); }

    QuorvaneTest::TestFolder folder;
    FakeSender sender;
    FakeQueue queue;
    FakeTimer timer;
    ReportFile report;
    PostingRun run;
    int seconds = 3;
    QSignalSpy labels;
    QSignalSpy busy;
    QSignalSpy completed;
    QSignalSpy stopped;
    QSignalSpy writeFailed;
};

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
};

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
    QVERIFY(!rig.timer.active); // the step that empties the list stops the timer
    QCOMPARE(rig.completed.size(), 0);
    QVERIFY(rig.run.isRunning());

    rig.sender.reply(240, "240 Article posted");
    QCOMPARE(rig.completed.size(), 1);
    QVERIFY(!rig.run.isRunning());
    QVERIFY(rig.run.currentGroup().isEmpty());
    QCOMPARE(rig.busy.last().first().toBool(), false);
    QCOMPARE(rig.reportBytes(), ok("alt.one") + ok("alt.two") + ok("alt.three"));

    // Nothing after the end: stray ticks and replies change nothing.
    rig.timer.fire();
    rig.sender.reply(240, "240 Article posted");
    QCOMPARE(rig.sender.articles.size(), 3);
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.stopped.size(), 0);
}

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
    rig.sender.reply(441, "441 Posting failed");
    QCOMPARE(rig.sender.groups(), (QStringList{u"alt.one"_s, u"alt.two"_s, u"alt.three"_s}));
    QCOMPARE(rig.completed.size(), 0);

    rig.sender.reply(240, "240 ok");
    QCOMPARE(rig.completed.size(), 1);
    QCOMPARE(rig.reportBytes(), ok("alt.one") + failure("alt.two", "441 Posting failed") + ok("alt.three"));
}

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
    rig.timer.fire(); // the last group is invalid too: its record completes the run
    QCOMPARE(rig.sender.articles.size(), 2);
    QCOMPARE(rig.completed.size(), 1);

    const QByteArray report = rig.reportBytes();
    QVERIFY(report.startsWith(QByteArray(ok("alt.one") + "\r\n" + Stamp + "bad group   Not posted: ")));
    QVERIFY(report.contains(QByteArray("\r\r\n\r\n" + ok("alt.two") + "\r\n" + Stamp + "alt,three   Not posted: ")));
}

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

void TestPostingRun::stopOrLossWhileWaitingRecordsTheGroup_data()
{
    QTest::addColumn<bool>("connectionLost");
    QTest::newRow("stop") << false;
    QTest::newRow("connection lost") << true;
}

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
    if (connectionLost)
        QCOMPARE(report, failure("alt.one", "Connection lost"));
}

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
    waiting.sender.reply(240, "240 ok");
    QCOMPARE(waiting.sender.articles.size(), 1);
    QCOMPARE(waiting.completed.size(), 1);
    QCOMPARE(waiting.reportBytes(), ok("alt.one"));
}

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

QTEST_GUILESS_MAIN(TestPostingRun)
#include "tst_PostingRun.moc"
