#include "nntp/ListNameSet.h"

#include <QTest>

#include <vector>

using namespace Quorvane;

/** The names of a list download: every repeat is found, across batches and while the table grows. */
class TestListNameSet : public QObject
{
    Q_OBJECT

private slots:
    void repeatIsFound_data();
    void repeatIsFound();
    void oneAtATime();
};

void TestListNameSet::repeatIsFound_data()
{
    QTest::addColumn<int>("distinct"); ///< names "group.N" added first, in batches of 5000
    QTest::addColumn<int>("repeated"); ///< then a batch of three names whose second is group.N; -1: a new name
    QTest::addColumn<qsizetype>("found");
    // Enough names for the table to grow many times, the last move from a smaller table still going
    // on when the repeat comes (or long over).
    QTest::newRow("none") << 300000 << -1 << qsizetype(-1);
    QTest::newRow("the first name") << 300000 << 0 << qsizetype(1);
    QTest::newRow("a name in the middle") << 300000 << 151234 << qsizetype(1);
    QTest::newRow("the last name") << 300000 << 299999 << qsizetype(1);
    QTest::newRow("a small set") << 10 << 3 << qsizetype(1);
    for (const int distinct : {1000, 1024, 1537, 200000, 254000})
        QTest::addRow("after %d names", distinct) << distinct << distinct / 3 << qsizetype(1);
}

void TestListNameSet::repeatIsFound()
{
    QFETCH(int, distinct);
    QFETCH(int, repeated);
    QFETCH(qsizetype, found);
    std::vector<QByteArray> storage;
    storage.reserve(size_t(distinct) + 3);
    for (int i = 0; i < distinct; ++i)
        storage.push_back("group." + QByteArray::number(i));
    ListNameSet set;
    std::vector<QByteArrayView> batch;
    for (int i = 0; i < distinct; ++i) {
        batch.push_back(storage[size_t(i)]);
        if (batch.size() == 5000 || i + 1 == distinct) {
            QCOMPARE(set.insert(batch), qsizetype(-1));
            batch.clear();
        }
    }
    QCOMPARE(set.count(), qsizetype(distinct));
    storage.push_back("other.1");
    storage.push_back(repeated < 0 ? QByteArray("other.2") : storage[size_t(repeated)]);
    storage.push_back("other.3");
    batch.assign(storage.end() - 3, storage.end());
    QCOMPARE(set.insert(batch), found);
}

void TestListNameSet::oneAtATime()
{
    // Names one by one, a repeat within a batch, and a set cleared.
    ListNameSet set;
    for (int i = 0; i < 5000; ++i)
        QVERIFY(set.insert(QByteArray("alt." + QByteArray::number(i))));
    QVERIFY(!set.insert("alt.17"));
    QVERIFY(set.insert("alt.5000"));
    const QByteArray a = "comp.a", b = "comp.b";
    QCOMPARE(set.insert(std::vector<QByteArrayView>{a, b, a}), qsizetype(2));
    set.clear();
    QCOMPARE(set.count(), qsizetype(0));
    QVERIFY(set.insert("alt.17"));
}

QTEST_GUILESS_MAIN(TestListNameSet)
#include "tst_ListNameSet.moc"
