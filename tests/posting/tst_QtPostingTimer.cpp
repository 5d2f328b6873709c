#include "posting/QtPostingTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Quorvane;

/** The run's own timer: it paces the postings, so it must not fire before its interval is up. */
class TestQtPostingTimer : public QObject
{
    Q_OBJECT

private slots:
    void usesAPreciseTimer();
    void neverFiresEarly_data();
    void neverFiresEarly();
};

void TestQtPostingTimer::usesAPreciseTimer()
{
    QtPostingTimer timer;
    const QList<QTimer *> timers = timer.findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.front()->timerType(), Qt::PreciseTimer);
    timer.start(3000);
    QCOMPARE(timers.front()->timerType(), Qt::PreciseTimer);
    QCOMPARE(timers.front()->interval(), 3000);
}

void TestQtPostingTimer::neverFiresEarly_data()
{
    QTest::addColumn<int>("intervalMs");
    // A coarse timer may fire up to 5 % early (15 ms of 300); a precise one never before its time.
    QTest::newRow("120 ms") << 120;
    QTest::newRow("300 ms") << 300;
}

void TestQtPostingTimer::neverFiresEarly()
{
    QFETCH(int, intervalMs);
    QtPostingTimer timer;
    QElapsedTimer clock;
    QList<qint64> firedAt;
    connect(&timer, &PostingTimer::timeout, this, [&] { firedAt.append(clock.elapsed()); });
    clock.start();
    timer.start(intervalMs);
    QTRY_VERIFY_WITH_TIMEOUT(firedAt.size() >= 3, 20 * intervalMs);
    timer.stop();
    // Only a lower bound: a loaded machine may be late, never early. One millisecond of slack for
    // the two clocks' rounding.
    for (qsizetype i = 0; i < 3; ++i)
        QVERIFY2(firedAt[i] >= (i + 1) * intervalMs - 1, qPrintable(QString::number(firedAt[i])));
}

QTEST_GUILESS_MAIN(TestQtPostingTimer)
#include "tst_QtPostingTimer.moc"
