#include "groups/SliceRunner.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Quorvane;

namespace {

/** A step function of @p steps steps that each keep the thread busy for @p ms milliseconds. */
std::function<bool()> busySteps(int steps, int ms, int *made)
{
    return [steps, ms, made] {
        QElapsedTimer t;
        t.start();
        while (!t.hasExpired(ms)) {
        }
        return ++*made >= steps;
    };
}

} // namespace

class TestSliceRunner : public QObject
{
    Q_OBJECT

private slots:
    void shortJobEndsInsideStart_data();
    void shortJobEndsInsideStart();
    void longJobHandsTheLoopBack();
    void cancelStopsWithoutFinished();
};

void TestSliceRunner::shortJobEndsInsideStart_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stepMs");
    // However slow each step is, a job of MinStepsPerSlice steps is done in the first slice.
    QTest::newRow("one quick step") << 1 << 0;
    QTest::newRow("two slow steps") << SliceRunner::MinStepsPerSlice << SliceRunner::SliceMs + 2;
}

void TestSliceRunner::shortJobEndsInsideStart()
{
    QFETCH(int, steps);
    QFETCH(int, stepMs);
    SliceRunner runner;
    QSignalSpy finished(&runner, &SliceRunner::finished);
    QSignalSpy slices(&runner, &SliceRunner::sliceDone);
    int made = 0;
    runner.start(busySteps(steps, stepMs, &made));
    QCOMPARE(made, steps);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(slices.size(), 0);
    QVERIFY(!runner.isRunning());
}

void TestSliceRunner::longJobHandsTheLoopBack()
{
    // 20 steps of 3 ms: a slice stops once its 8 ms are up, so the loop turns several times.
    SliceRunner runner;
    QSignalSpy finished(&runner, &SliceRunner::finished);
    QSignalSpy slices(&runner, &SliceRunner::sliceDone);
    int turns = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++turns; });
    ticker.start(0);
    int made = 0;
    runner.start(busySteps(20, 3, &made));
    QVERIFY(runner.isRunning());
    QVERIFY(made < 20);
    QVERIFY(finished.wait(10000));
    QCOMPARE(made, 20);
    QVERIFY(slices.size() >= 2);
    QVERIFY(slices.size() <= 20 / SliceRunner::MinStepsPerSlice);
    QVERIFY(turns >= slices.size());
}

void TestSliceRunner::cancelStopsWithoutFinished()
{
    SliceRunner runner;
    QSignalSpy finished(&runner, &SliceRunner::finished);
    int made = 0;
    runner.start(busySteps(100, 3, &made));
    QVERIFY(runner.isRunning());
    runner.cancel();
    const int madeAtCancel = made;
    QTest::qWait(50);
    QCOMPARE(made, madeAtCancel);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!runner.isRunning());
}

QTEST_GUILESS_MAIN(TestSliceRunner)
#include "tst_SliceRunner.moc"
