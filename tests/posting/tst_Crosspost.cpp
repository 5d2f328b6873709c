/*
 * Tests how a list of newsgroups is cut into crosspost batches and the Breidbart index a posting
 * run would score. Batch sizes are taken as between 1 and 20, and the groups come out once each in
 * their order. The index is checked both against a worked formula and against the sum of the
 * square roots of the batch sizes a run would post.
 */
#include "posting/Crosspost.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Twelve names, alt.test.g01 to alt.test.g12, each number padded to two digits.
QStringList twelveGroups()
{
    QStringList groups;
    for (int i = 1; i <= 12; ++i)
        groups.append(u"alt.test.g%1"_s.arg(i, 2, 10, QLatin1Char('0')));
    return groups;
}

} // namespace

class TestCrosspost : public QObject
{
    Q_OBJECT

private slots:
    void batches_data();
    void batches();
    void score_data();
    void score();
};

void TestCrosspost::batches_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("batchSizes");
    QTest::newRow("1") << 1 << QList<int>(12, 1);
    // Twelve groups in batches of five give 5, 5 and the remaining 2.
    QTest::newRow("5") << 5 << QList<int>{5, 5, 2};
    QTest::newRow("12") << 12 << QList<int>{12};
    QTest::newRow("20") << 20 << QList<int>{12};
    // A size of 0 is raised to 1, giving twelve single-group batches.
    QTest::newRow("0 counts as 1") << 0 << QList<int>(12, 1);
    // A size of 25 is lowered to 20, which holds all twelve groups in one batch.
    QTest::newRow("25 counts as 20") << 25 << QList<int>{12};
}

void TestCrosspost::batches()
{
    QFETCH(int, size);
    QFETCH(QList<int>, batchSizes);
    const QStringList groups = twelveGroups();
    const QList<QStringList> batches = crosspostBatches(groups, size);
    QList<int> sizes;
    QStringList joined;
    for (const QStringList &batch : batches) {
        sizes.append(int(batch.size()));
        joined += batch;
    }
    QCOMPARE(sizes, batchSizes);
    QCOMPARE(joined, groups); // every group once, in the list's order
    QVERIFY(crosspostBatches({}, size).isEmpty());
}

void TestCrosspost::score_data()
{
    QTest::addColumn<PostingMode>("mode");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("groups");
    QTest::addColumn<double>("score");
    for (int size : {1, 5, 12, 20})
        QTest::addRow("separately, size %d", size) << PostingMode::Separately << size << 12 << 12.0;
    QTest::newRow("crosspost 1") << PostingMode::Crosspost << 1 << 12 << 12.0;
    // Batches of 5, 5 and 2 give sqrt(5) + sqrt(5) + sqrt(2).
    QTest::newRow("crosspost 5") << PostingMode::Crosspost << 5 << 12 << 2 * std::sqrt(5.0) + std::sqrt(2.0);
    QTest::newRow("crosspost 12") << PostingMode::Crosspost << 12 << 12 << std::sqrt(12.0);
    QTest::newRow("crosspost 20") << PostingMode::Crosspost << 20 << 12 << std::sqrt(12.0);
    // 100 groups in batches of 20 make five articles of sqrt(20) each.
    QTest::newRow("crosspost 20 of 100") << PostingMode::Crosspost << 20 << 100 << 5 * std::sqrt(20.0);
    QTest::newRow("empty list") << PostingMode::Crosspost << 5 << 0 << 0.0;
    QTest::newRow("separately, 400 groups") << PostingMode::Separately << 5 << 400 << 400.0;
}

void TestCrosspost::score()
{
    QFETCH(PostingMode, mode);
    QFETCH(int, size);
    QFETCH(int, groups);
    QFETCH(double, score);
    QCOMPARE(breidbartIndex(mode, size, groups), score);
    // The same figure summed article by article over the batches a run would post.
    QStringList list;
    for (int i = 0; i < groups; ++i)
        list.append(u"g%1"_s.arg(i));
    double sum = 0;
    for (const QStringList &batch : crosspostBatches(list, mode == PostingMode::Separately ? 1 : size))
        sum += std::sqrt(double(batch.size()));
    // Adding 1 to both sides lets qFuzzyCompare handle the empty list, whose expected score is 0.
    QVERIFY(qFuzzyCompare(1 + sum, 1 + score));
}

QTEST_GUILESS_MAIN(TestCrosspost)
#include "tst_Crosspost.moc"
