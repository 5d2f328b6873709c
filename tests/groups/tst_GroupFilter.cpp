#include "groups/GroupFilter.h"
#include "groups/GroupListModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

QStringList textsOf(const GroupListModel &model)
{
    QStringList out;
    for (qsizetype p = 1; p <= model.count(); ++p)
        out.append(model.text(p));
    return out;
}

const QStringList Groups{u"comp.lang.c"_s, u"comp.os.linux"_s, u"alt.test"_s, u"de.comp.ärger"_s, u"misc.test"_s};

} // namespace

class TestGroupFilter : public QObject
{
    Q_OBJECT

private slots:
    void pass_data();
    void pass();
    void progressReachesTheCount();
};

void TestGroupFilter::pass_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("found");

    QTest::newRow("find keeps containing")
        << false << u"comp"_s << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s, u"de.comp.ärger"_s} << true;
    QTest::newRow("find empty keeps all") << false << QString() << Groups << true;
    QTest::newRow("find is case-sensitive") << false << u"COMP"_s << QStringList{} << false;
    QTest::newRow("find Comp finds nothing") << false << u"Comp"_s << QStringList{} << false;
    QTest::newRow("find in every name") << false << u"."_s << Groups << true;
    QTest::newRow("find non-ASCII") << false << u"ärg"_s << QStringList{u"de.comp.ärger"_s} << true;
    QTest::newRow("find whole text, not words") << false << u"lang c"_s << QStringList{} << false;
    QTest::newRow("hide drops containing")
        << true << u"test"_s << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s, u"de.comp.ärger"_s} << true;
    QTest::newRow("hide nothing found") << true << u"sci."_s << Groups << false;
    QTest::newRow("hide a single blank") << true << u" "_s << Groups << false;
    QTest::newRow("hide everything") << true << u"."_s << QStringList{} << true;
    QTest::newRow("hide no wildcard") << true << u"comp.*"_s << Groups << false;
}

void TestGroupFilter::pass()
{
    QFETCH(bool, hide);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(bool, found);
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    GroupNames names;
    for (const QString &g : Groups)
        names.append(g.toUtf8());
    model.replaceAll(names);
    const FilterOutcome outcome = hide ? dropGroupsContaining(model, text) : keepGroupsContaining(model, text);
    QCOMPARE(textsOf(model), left);
    QCOMPARE(outcome.removed, Groups.size() - left.size());
    QCOMPARE(outcome.found, found);
}

void TestGroupFilter::progressReachesTheCount()
{
    GroupListModel model;
    GroupNames names;
    for (int i = 0; i < 200000; ++i)
        names.append(i % 10 == 0 ? "keep.me" : "drop.me");
    model.replaceAll(names);
    QList<qsizetype> seen;
    const FilterOutcome outcome =
        keepGroupsContaining(model, u"keep"_s, [&](qsizetype visited) { seen.append(visited); });
    QCOMPARE(outcome.removed, 180000);
    QCOMPARE(model.count(), 20000);
    QVERIFY(seen.size() >= 2);
    QCOMPARE(seen.last(), 200000);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
}

QTEST_GUILESS_MAIN(TestGroupFilter)
#include "tst_GroupFilter.moc"
