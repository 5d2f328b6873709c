/*
 * Checks the status text of RunProgressTracker through a run. The text is empty before start and
 * after end, and shows a zero count right after start. After a step it shows the groups done, a
 * countdown to the next article, and an estimate of the time left, or a note when a stop is
 * requested. durationText is checked on its own for its minute and hour forms.
 */
#include "program/RunProgressTracker.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestRunProgressTracker : public QObject
{
    Q_OBJECT

private slots:
    void textFollowsTheSteps_data();
    void textFollowsTheSteps();
    void durationText_data();
    void durationText();
};

// The rows fit this rule: time left is the time to the next article (never below 0) plus one
// interval per further article. With 2 groups left at 3 s, that is 3 + 3, giving 0:06. After 1.2 s
// it is 1.8 + 3, giving 0:05. With 95 groups at 5 per article there are 19 articles, and 19 × 60 s
// gives 19:00.
void TestRunProgressTracker::textFollowsTheSteps_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("perArticle");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("nextStepMs");
    QTest::addColumn<int>("laterMs");
    QTest::addColumn<bool>("stopping");
    QTest::addColumn<QString>("text");

    const QString dot = u" \u00b7 "_s;
    QTest::newRow("first step, interval 3 s")
        << 3 << 1 << 2 << 3000 << 0 << false
        << u"Posting: 1 of 3 groups done"_s + dot + u"next article in 3 s"_s + dot + u"about 0:06 left"_s;
    QTest::newRow("the countdown runs between steps")
        << 3 << 1 << 2 << 3000 << 1200 << false
        << u"Posting: 1 of 3 groups done"_s + dot + u"next article in 2 s"_s + dot + u"about 0:05 left"_s;
    QTest::newRow("a late step counts as due now")
        << 3 << 1 << 2 << 3000 << 9000 << false
        << u"Posting: 1 of 3 groups done"_s + dot + u"next article in 0 s"_s + dot + u"about 0:03 left"_s;
    QTest::newRow("crosspost: five groups to an article")
        << 100 << 5 << 95 << 60000 << 0 << false
        << u"Posting: 5 of 100 groups done"_s + dot + u"next article in 60 s"_s + dot + u"about 19:00 left"_s;
    QTest::newRow("hours") << 200 << 1 << 199 << 60000 << 0 << false
                           << u"Posting: 1 of 200 groups done"_s + dot + u"next article in 60 s"_s + dot +
                                  u"about 3:19:00 left"_s;
    // With no groups left and no next step (-1), the text waits for the last answer instead of
    // counting down.
    QTest::newRow("the last article is out")
        << 3 << 1 << 0 << -1 << 0 << false << u"Posting: 3 of 3 groups done"_s + dot + u"waiting for the last answer"_s;
    QTest::newRow("stopping") << 3 << 1 << 2 << 3000 << 0 << true
                              << u"Posting: 1 of 3 groups done"_s + dot +
                                     u"stopping once the article under way has its answer"_s;
}

void TestRunProgressTracker::textFollowsTheSteps()
{
    QFETCH(int, groups);
    QFETCH(int, perArticle);
    QFETCH(int, left);
    QFETCH(int, nextStepMs);
    QFETCH(int, laterMs);
    QFETCH(bool, stopping);
    QFETCH(QString, text);

    RunProgressTracker tracker;
    QCOMPARE(tracker.text(0), QString());
    tracker.start(groups, perArticle);
    QCOMPARE(tracker.text(0), u"Posting: 0 of %1 groups done"_s.arg(groups));
    // The step time is an arbitrary clock in milliseconds. Because text takes the current time,
    // laterMs moves the clock past the step.
    const qint64 stepAt = 50000;
    tracker.stepTaken(left, nextStepMs, stepAt);
    if (stopping)
        tracker.stopRequested();
    QCOMPARE(tracker.text(stepAt + laterMs), text);
    // end clears the text and also the stop request.
    tracker.end();
    QCOMPARE(tracker.text(stepAt + laterMs), QString());
    QVERIFY(!tracker.isStopping());
}

// Below an hour the form is m:ss, and above it h:mm:ss: 725 s is 12:05 and 3723 s is 1:02:03. A
// negative value shows as 0:00.
void TestRunProgressTracker::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"0:00"_s;
    QTest::newRow("below a minute") << qint64(9) << u"0:09"_s;
    QTest::newRow("minutes") << qint64(725) << u"12:05"_s;
    QTest::newRow("an hour and more") << qint64(3723) << u"1:02:03"_s;
    QTest::newRow("negative is none") << qint64(-5) << u"0:00"_s;
}

void TestRunProgressTracker::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(RunProgressTracker::durationText(seconds), text);
}

QTEST_GUILESS_MAIN(TestRunProgressTracker)
#include "tst_RunProgressTracker.moc"
