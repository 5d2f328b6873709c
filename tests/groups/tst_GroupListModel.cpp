/*
 * Checks GroupListModel, the GroupNames list it holds, the GroupListHistory undo store with its
 * packing into PackedNames, and the descriptions that appear as tooltips. The model shows views a
 * flat one-column list with rows counted from zero, while its text, description and removeAt calls
 * count positions from one. QAbstractItemModelTester and signal spies check that each change emits
 * the expected model signals. GroupNames copies share one arena until either side changes, and the
 * history relies on this to keep states without copying. The history keeps a bounded number of
 * states within a memory budget, forgets the oldest first, and packs large untagged lists after
 * remember returns, unpacking them on undo.
 */
#include "groups/GroupDescriptions.h"
#include "groups/GroupListHistory.h"
#include "groups/GroupListModel.h"
#include "groups/PackedNames.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Lets a vector of row numbers be used as a QTest data column.
Q_DECLARE_METATYPE(std::vector<qsizetype>)

namespace {

// Builds a GroupNames from the vector in order, with no tags.
GroupNames namesOf(const std::vector<QByteArray> &list)
{
    GroupNames names;
    for (const QByteArray &n : list)
        names.append(n);
    return names;
}

// For example 26 gives "grp.26", then the non-ASCII suffix because 26 divides by 13, then five x
// for 26 mod 7. Zero and every multiple of 97 give an empty name.
QByteArray generatedName(quint32 number)
{
    // Varying lengths, an empty name now and then, and a non-ASCII one, so offsets are exercised.
    if (number % 97 == 0)
        return {};
    QByteArray name = "grp." + QByteArray::number(number);
    if (number % 13 == 0)
        name += "\xc3\xa9t\xc3\xa9";
    return name + QByteArray(int(number % 7), 'x');
}

} // namespace

// Each private slot is a QTest case; slots with a _data partner run once per row.
class TestGroupListModel : public QObject
{
    Q_OBJECT

private slots:
    void oneColumnHeadedGroups();
    void positionsRunFromOne();
    void takeAllHandsTheNamesOver();
    void operationsMatchAPlainList_data();
    void operationsMatchAPlainList();
    void filterIsOneResetAndKeepsOrder();
    void removeFirstIsOneRowRemoval();
    void changingACopyLeavesTheOriginal_data();
    void changingACopyLeavesTheOriginal();
    void pickAndInsertUndoARemoval_data();
    void pickAndInsertUndoARemoval();
    void historyKeepsTheLatestTen();
    void historyTakesOnlyTheNamedState();
    void historyKeepsToItsMemoryBudget();
    void packedNamesComeBackWhole_data();
    void packedNamesComeBackWhole();
    void historyPacksLargeLists();
    void descriptionIsTheTooltip_data();
    void descriptionIsTheTooltip();
    void settingDescriptionsChangesTheTooltips();
};

// The header reads Groups and there is one column. index(1,0) shows the second name, and the first
// row has no children, so the model is a flat list.
void TestGroupListModel::oneColumnHeadedGroups()
{
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Groups"_s);
    QCOMPARE(static_cast<QAbstractItemModel &>(model).columnCount(), 1);
    model.append(namesOf({"comp.lang.c", "misc.test"}));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 0)).toString(), u"misc.test"_s);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

// text and removeAt count from one, so position 0 and positions past the end give an empty string
// or do nothing. Removing position 2 of three moves c.three up to position 2.
void TestGroupListModel::positionsRunFromOne()
{
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(namesOf({"a.one", "b.two", "c.three"}));
    QCOMPARE(model.text(1), u"a.one"_s);
    QCOMPARE(model.text(3), u"c.three"_s);
    QCOMPARE(model.text(0), QString());
    QCOMPARE(model.text(4), QString());
    model.removeAt(2);
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.text(2), u"c.three"_s);
    model.removeAt(0); // no such position: nothing happens
    model.removeAt(3);
    QCOMPARE(model.count(), 2);
}

// takeAll empties the model with one reset and returns the names, which replaceAll can put back
// unchanged.
void TestGroupListModel::takeAllHandsTheNamesOver()
{
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(namesOf({"a.one", "b.two"}));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const GroupNames taken = model.takeAll();
    QCOMPARE(model.count(), 0);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(taken.count(), 2);
    QCOMPARE(taken.bytesAt(1), QByteArrayView("b.two"));
    model.replaceAll(taken);
    QCOMPARE(model.text(2), u"b.two"_s);
}

// A row gives the random seed, how many names the model starts with, whether the model tester
// watches each change, and whether tags are used.
void TestGroupListModel::operationsMatchAPlainList_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("initial");
    QTest::addColumn<bool>("withTester");
    QTest::addColumn<bool>("tagged"); ///< every second batch of names carries tags, which must follow them
    QTest::newRow("small") << 1u << 40 << true << false;
    QTest::newRow("other seed") << 12345u << 3000 << true << false;
    // The tester walks the whole model after every removal: left out where that would be quadratic.
    QTest::newRow("many heads removed (compaction)") << 7u << 12000 << false << false;
    QTest::newRow("tagged, small") << 1u << 40 << true << true;
    QTest::newRow("tagged, many heads removed") << 7u << 12000 << false << true;
}

// Random operations on the model and on a vector of byte arrays; both must agree after each one.
void TestGroupListModel::operationsMatchAPlainList()
{
    QFETCH(quint32, seed);
    QFETCH(int, initial);
    QFETCH(bool, withTester);
    QFETCH(bool, tagged);
    // A fixed seed repeats the same sequence of operations on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(seed);
    GroupListModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    if (withTester)
        tester =
            std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The deques mirror the model, with each name and its tag at the same index. Every operation
    // is applied to both, and every row is compared afterward.
    std::deque<QByteArray> expected;
    std::deque<quint32> expectedTags;
    quint32 next = 0;
    int batches = 0;
    // grow hands out consecutive numbers, records each generated name and its tag in the mirrors,
    // and returns the same names as a GroupNames for the model.
    auto grow = [&](int n) {
        // Tagged batches tag each name with its number; the others leave it without a tag.
        const bool tagThis = tagged && batches++ % 2 == 0;
        GroupNames more;
        for (int i = 0; i < n; ++i) {
            const quint32 number = next++;
            expected.push_back(generatedName(number));
            expectedTags.push_back(tagThis ? number : GroupNames::NoTag);
            if (tagThis)
                more.append(expected.back(), number);
            else
                more.append(expected.back());
        }
        return more;
    };
    model.replaceAll(grow(initial));
    for (int op = 0; op < 300; ++op) {
        // Kinds 0 to 3 remove from the head, 4 and 5 remove one random row, 6 and 7 append up to
        // 49 names, 8 filters, and 9 clears one time in four. On an empty list, kinds 0 to 5 fall
        // through to appending.
        const quint32 kind = random.bounded(10u);
        if (kind < 4 && !expected.empty()) {
            // Runs of removeFirst, as a posting run does.
            const int n = int(random.bounded(quint32(expected.size()) / 8 + 2));
            for (int i = 0; i < n && !expected.empty(); ++i) {
                model.removeFirst();
                expected.erase(expected.begin());
                expectedTags.erase(expectedTags.begin());
            }
        } else if (kind < 6 && !expected.empty()) {
            const int row = int(random.bounded(quint32(expected.size())));
            // removeAt takes a position counted from one, hence row + 1.
            model.removeAt(row + 1);
            expected.erase(expected.begin() + row);
            expectedTags.erase(expectedTags.begin() + row);
        } else if (kind < 8) {
            model.append(grow(int(random.bounded(50u))));
        } else if (kind < 9) {
            // The modulus is 2, 3 or 4. Rows whose zero-based index divides by it are dropped, so
            // with modulus 3 and seven names rows 0, 3 and 6 go and keepIf must report 3.
            const quint32 modulus = random.bounded(2u, 5u);
            qsizetype expectedRemoved = 0;
            std::deque<QByteArray> kept;
            std::deque<quint32> keptTags;
            for (size_t i = 0; i < expected.size(); ++i) {
                if (i % modulus != 0) {
                    kept.push_back(expected[i]);
                    keptTags.push_back(expectedTags[i]);
                } else {
                    ++expectedRemoved;
                }
            }
            expected = kept;
            expectedTags = keptTags;
            // The predicate's row must be the row before filtering, as in the mirror loop, or the
            // counts and the kept names would differ.
            QCOMPARE(model.keepIf([&](QByteArrayView, qsizetype row) { return row % modulus != 0; }), expectedRemoved);
        } else if (random.bounded(4u) == 0) {
            model.clear();
            expected.clear();
            expectedTags.clear();
        }
        QCOMPARE(model.count(), qsizetype(expected.size()));
        // bytesAt and tagAt use rows from zero, unlike text.
        for (size_t i = 0; i < expected.size(); ++i) {
            if (model.names().bytesAt(qsizetype(i)) != expected[i])
                QFAIL(qPrintable(u"op %1: row %2 differs"_s.arg(op).arg(i)));
            if (model.names().tagAt(qsizetype(i)) != expectedTags[i])
                QFAIL(qPrintable(u"op %1: the tag of row %2 differs"_s.arg(op).arg(i)));
        }
    }
    QVERIFY(!expected.empty() || model.count() == 0);
}

// keepIf returns the number of rows it removed and tells views with one reset, not one removal per
// row. The rows that survive keep their order.
void TestGroupListModel::filterIsOneResetAndKeepsOrder()
{
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append(namesOf({"alt.a", "comp.b", "alt.c", "comp.d", "alt.e"}));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    const qsizetype removed = model.keepIf([](QByteArrayView name, qsizetype) { return name.startsWith("alt."); });
    QCOMPARE(removed, 2);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(removals.count(), 0);
    QCOMPARE(model.text(1), u"alt.a"_s);
    QCOMPARE(model.text(2), u"alt.c"_s);
    QCOMPARE(model.text(3), u"alt.e"_s);
}

// removeFirst emits a single rowsRemoved whose first row, the argument after the parent, is 0, and
// it emits no reset.
void TestGroupListModel::removeFirstIsOneRowRemoval()
{
    GroupListModel model;
    model.append(namesOf({"a.a", "b.b"}));
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.removeFirst();
    QCOMPARE(removals.count(), 1);
    QCOMPARE(removals.at(0).at(1).toInt(), 0);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.text(1), u"b.b"_s);
    model.removeFirst();
    QCOMPARE(model.count(), 0);
    model.removeFirst(); // empty: nothing happens
    QCOMPARE(removals.count(), 2);
}

namespace {

// Copies every name of a GroupNames, by row from zero, into a list that can be compared.
QList<QByteArray> bytesOf(const GroupNames &names)
{
    QList<QByteArray> out;
    for (qsizetype row = 0; row < names.count(); ++row)
        out.append(names.bytesAt(row).toByteArray());
    return out;
}

// Names the change applied to a copy in changingACopyLeavesTheOriginal.
enum class Change { RemoveAt, RemoveFirst, KeepIf, Append, Clear };

} // namespace

// Each row names one change and what the copy of a.a, b.b, c.c must hold after it.
void TestGroupListModel::changingACopyLeavesTheOriginal_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<QByteArray>>("copyAfter");
    QTest::newRow("remove in the middle") << int(Change::RemoveAt) << QList<QByteArray>{"a.a", "c.c"};
    QTest::newRow("remove the first") << int(Change::RemoveFirst) << QList<QByteArray>{"b.b", "c.c"};
    QTest::newRow("keep some") << int(Change::KeepIf) << QList<QByteArray>{"b.b"};
    QTest::newRow("append") << int(Change::Append) << QList<QByteArray>{"a.a", "b.b", "c.c", "d.d"};
    QTest::newRow("clear") << int(Change::Clear) << QList<QByteArray>{};
}

void TestGroupListModel::changingACopyLeavesTheOriginal()
{
    QFETCH(int, change);
    QFETCH(QList<QByteArray>, copyAfter);
    const GroupNames original = namesOf({"a.a", "b.b", "c.c"});
    GroupNames copy = original;
    QVERIFY(copy.sharesArenaWith(original)); // a copy is a reference until it changes
    switch (Change(change)) {
    case Change::RemoveAt:
        copy.removeAt(1);
        break;
    case Change::RemoveFirst:
        copy.removeFirst();
        break;
    case Change::KeepIf:
        copy.keepIf([](QByteArrayView name, qsizetype) { return name == "b.b"; });
        break;
    case Change::Append:
        copy.append("d.d");
        break;
    case Change::Clear:
        copy.clear();
        break;
    }
    // Every kind of change detaches the copy from the shared arena, so the original keeps all
    // three names.
    QVERIFY(!copy.sharesArenaWith(original));
    QCOMPARE(bytesOf(copy), copyAfter);
    QCOMPARE(bytesOf(original), (QList<QByteArray>{"a.a", "b.b", "c.c"}));
}

// Rows count from zero and ascend. The scattered, neighbouring and all rows check that reinserting
// restores every position.
void TestGroupListModel::pickAndInsertUndoARemoval_data()
{
    QTest::addColumn<std::vector<qsizetype>>("rows");
    QTest::newRow("first") << std::vector<qsizetype>{0};
    QTest::newRow("middle") << std::vector<qsizetype>{2};
    QTest::newRow("last") << std::vector<qsizetype>{4};
    QTest::newRow("scattered") << std::vector<qsizetype>{0, 2, 4};
    QTest::newRow("neighbours") << std::vector<qsizetype>{1, 2, 3};
    QTest::newRow("all") << std::vector<qsizetype>{0, 1, 2, 3, 4};
}

void TestGroupListModel::pickAndInsertUndoARemoval()
{
    QFETCH(std::vector<qsizetype>, rows);
    // An empty name and a non-ASCII name are among the five, so picking and reinserting must carry
    // both.
    const QList<QByteArray> all{"a.a", "bb.b", "", "d.\xc3\xa9", "e.e.e"};
    GroupNames list;
    for (const QByteArray &n : all)
        list.append(n);
    // pick returns the names at the given rows and leaves the list as it is. For rows 0, 2 and 4
    // it gives a.a, the empty name and e.e.e. withInserted then puts them back around the two
    // names that keepIf left.
    GroupNames removed = list.pick(rows);
    QCOMPARE(removed.count(), qsizetype(rows.size()));
    GroupNames left = list;
    left.keepIf(
        [&rows](QByteArrayView, qsizetype row) { return std::find(rows.begin(), rows.end(), row) == rows.end(); });
    QCOMPARE(left.count(), list.count() - qsizetype(rows.size()));
    QCOMPARE(bytesOf(left.withInserted(rows, removed)), all);
}

// Remembering two more states than Depth keeps only the newest Depth of them. Undo returns them
// newest first, each with its own label and names.
void TestGroupListModel::historyKeepsTheLatestTen()
{
    GroupListHistory history;
    QSignalSpy canUndo(&history, &GroupListHistory::canUndoChanged);
    QVERIFY(!history.canUndo());
    QVERIFY(!history.takeLatest());
    const int remembered = int(GroupListHistory::Depth) + 2;
    for (int i = 0; i < remembered; ++i)
        history.remember(namesOf({QByteArray::number(i)}), QString::number(i));
    QCOMPARE(history.size(), GroupListHistory::Depth);
    // canUndoChanged fires once when the first state arrives, not on every remember, and once
    // more, with false, when the last state is taken.
    QCOMPARE(canUndo.size(), 1);
    for (int i = remembered - 1; i >= remembered - int(GroupListHistory::Depth); --i) {
        const std::optional<GroupListHistory::State> state = history.takeLatest();
        QVERIFY(state);
        QCOMPARE(state->label, QString::number(i));
        QCOMPARE(bytesOf(state->names), QList<QByteArray>{QByteArray::number(i)});
    }
    QVERIFY(!history.canUndo());
    QVERIFY(!history.takeLatest()); // the two oldest were forgotten
    QCOMPARE(canUndo.size(), 2);
    QCOMPARE(canUndo.last().at(0).toBool(), false);
}

// remember returns an id. takeLatest with an id gives the state only while that state is the
// newest; on a mismatch it leaves the history as it was, here still two states.
void TestGroupListModel::historyTakesOnlyTheNamedState()
{
    GroupListHistory history;
    const GroupNames list = namesOf({"a.a"});
    const quint64 first = history.remember(list, u"1 Groups:"_s);
    QVERIFY(history.remember(GroupNames(), QString()) != first);
    QVERIFY(!history.takeLatest(first)); // another change came after it
    QCOMPARE(history.size(), 2);
    QVERIFY(history.takeLatest());
    const std::optional<GroupListHistory::State> state = history.takeLatest(first);
    QVERIFY(state);
    QVERIFY(state->names.sharesArenaWith(list)); // kept, never copied
    QVERIFY(!state->isDeletion());

    // A deletion keeps the deleted names and their rows, not the list.
    const GroupNames longer = namesOf({"a.a", "b.b", "c.c", "d.d"});
    // Rows 1 and 3 of four names are kept as b.b and d.d in a list of their own, and countAfter is
    // 4 - 2 = 2, the length of the list after the deletion.
    history.rememberDeletion(longer, {1, 3}, u"4 Groups:"_s);
    const std::optional<GroupListHistory::State> deletion = history.takeLatest();
    QVERIFY(deletion && deletion->isDeletion());
    QVERIFY(!deletion->names.sharesArenaWith(longer));
    QCOMPARE(bytesOf(deletion->names), (QList<QByteArray>{"b.b", "d.d"}));
    QCOMPARE(deletion->deletedRows, (std::vector<qsizetype>{1, 3}));
    QCOMPARE(deletion->countAfter, 2);
    QCOMPARE(deletion->label, u"4 Groups:"_s);
}

void TestGroupListModel::historyKeepsToItsMemoryBudget()
{
    GroupListHistory history;
    QCOMPARE(history.memoryBudget(), GroupListHistory::MemoryBudget);
    QSignalSpy forgotten(&history, &GroupListHistory::forgotten);
    // Lists of 1000 names of 10 bytes: 10,000 bytes and 1001 offsets of 8 bytes each, 18,008 in all.
    const auto listOf = [](char c) {
        GroupNames names;
        for (int i = 0; i < 1000; ++i)
            names.append(QByteArray(10, c));
        return names;
    };
    // At 18,008 bytes per list, a budget of 2 × 18,008 + 100 = 36,116 holds two distinct lists but
    // not three.
    const qsizetype listBytes = listOf('a').memoryUsed();
    QCOMPARE(listBytes, 18008);
    history.setMemoryBudget(2 * listBytes + 100);

    const GroupNames a = listOf('a');
    history.remember(a, u"a"_s);
    history.remember(a, u"a again"_s); // the same list twice is held once
    history.remember(listOf('b'), u"b"_s);
    QCOMPARE(history.size(), 3);
    // Two states of a and one of b cost 36,016 bytes, because the shared list a is counted once.
    QCOMPARE(history.memoryUsed(), 2 * listBytes);
    QVERIFY(!history.hasForgotten());
    QCOMPARE(forgotten.size(), 0);

    // A third list does not fit: the oldest go, both states of list a.
    history.remember(listOf('c'), u"c"_s);
    // With c the total would be 54,024 bytes, so the oldest states go until it fits. Both states
    // of a leave, one forgotten signal carries the count 2, and b and c remain.
    QCOMPARE(history.size(), 2);
    QCOMPARE(history.memoryUsed(), 2 * listBytes);
    QVERIFY(history.hasForgotten());
    QCOMPARE(history.forgottenCount(), 2);
    QCOMPARE(forgotten.size(), 1);
    QCOMPARE(forgotten.last().at(0).toLongLong(), 2);

    // A deletion costs its names and rows only, so it fits beside the lists.
    history.rememberDeletion(listOf('d'), {0, 1}, u"d"_s);
    QCOMPARE(history.size(), 3);

    // The latest change stays, however large; a smaller budget lets the others go at once.
    history.setMemoryBudget(10);
    // Only the deletion, as the latest state, stays; dropping b and c brings the forgotten count
    // to 4.
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.forgottenCount(), 4);
    // The new list pushes the deletion out, so again only the newest state is left.
    history.remember(listOf('e'), u"e"_s);
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.takeLatest()->label, u"e"_s);
    QVERIFY(!history.canUndo());
    QVERIFY(history.hasForgotten());
}

// The rows cover no names, empty names, a zero byte, CR, LF, comma and quote bytes, and names up
// to 70,000 bytes long, so that packing must keep every byte and every length.
void TestGroupListModel::packedNamesComeBackWhole_data()
{
    QTest::addColumn<QByteArrayList>("names");
    QTest::newRow("none") << QByteArrayList{};
    QTest::newRow("one") << QByteArrayList{"comp.lang.c"};
    QTest::newRow("empty names") << QByteArrayList{"", "a", "", ""};
    QTest::newRow("odd bytes") << QByteArrayList{QByteArray("a\0b", 3), "de.\xc3\xa4rger", "\xff\r\n,\""};
    QTest::newRow("long names: lengths of several bytes")
        << QByteArrayList{QByteArray(127, 'x'), QByteArray(128, 'y'), QByteArray(70000, 'z'), "end"};
    QByteArrayList many;
    for (quint32 i = 0; i < 20000; ++i)
        many.append(generatedName(i));
    QTest::newRow("twenty thousand") << many;
}

void TestGroupListModel::packedNamesComeBackWhole()
{
    QFETCH(QByteArrayList, names);
    GroupNames list;
    list.append(QByteArray("removed.head"));
    for (const QByteArray &name : names)
        list.append(name);
    list.removeFirst(); // a list whose arena starts past its first bytes packs only what it holds
    QVERIFY(PackedNames::canPack(list));
    const PackedNames packed = PackedNames::pack(list);
    // Even a list with no names packs to something that is not empty.
    QVERIFY(!packed.isEmpty());
    // unpack returns an optional; here it must succeed and give back the same names in the same
    // count.
    const std::optional<GroupNames> back = packed.unpack();
    QVERIFY(back);
    QCOMPARE(bytesOf(*back), QList<QByteArray>(names.begin(), names.end()));
    QCOMPARE(back->count(), list.count());
}

void TestGroupListModel::historyPacksLargeLists()
{
    GroupListHistory history;
    QSignalSpy packed(&history, &GroupListHistory::packed);
    QSignalSpy done(&history, &GroupListHistory::packingDone);
    GroupNames large;
    QList<QByteArray> expected;
    for (quint32 i = 0; i < 100000; ++i) {
        const QByteArray name = "comp.sources." + generatedName(i);
        large.append(name);
        expected.append(name);
    }
    // The prefix makes the list at least PackMinimum in size, so the history takes it for packing.
    QVERIFY(large.memoryUsed() >= GroupListHistory::PackMinimum);
    history.remember(large, u"large"_s);
    history.remember(namesOf({"small"}), u"small"_s); // too small to pack
    // Packing runs after remember returns, so the history still reports it as under way.
    // QTRY_COMPARE spins the event loop until the packed signal arrives.
    QVERIFY(history.isPacking());
    QTRY_COMPARE(packed.size(), 1);
    QCOMPARE(done.size(), 1);
    QVERIFY(!history.isPacking());
    QCOMPARE(history.packedCount(), 1);
    // Once packed, the history holds less than half of the large list's own size.
    QVERIFY(history.memoryUsed() < large.memoryUsed() / 2);

    // Undo gets the lists back as they were, the packed one unpacked.
    QCOMPARE(history.takeLatest()->label, u"small"_s);
    const std::optional<GroupListHistory::State> state = history.takeLatest();
    QVERIFY(state);
    QCOMPARE(state->label, u"large"_s);
    // The state handed back has its names unpacked and no packed bytes left.
    QVERIFY(state->packed.isEmpty());
    QCOMPARE(bytesOf(state->names), expected);

    // A list with tags stays as it is.
    large.setTag(0, 7);
    history.remember(large, u"tagged"_s);
    // The wait gives any packing time to run. None happens, and the state still shares the arena
    // of the tagged list.
    QTest::qWait(50);
    QCOMPARE(history.packedCount(), 0);
    QVERIFY(history.takeLatest()->names.sharesArenaWith(large));
}

void TestGroupListModel::descriptionIsTheTooltip_data()
{
    // Rows count from zero. The expected tooltip is text, or an invalid QVariant where there is
    // none.
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("tooltip");

    QTest::newRow("described") << 0 << QVariant(u"For tests"_s);
    QTest::newRow("name in another case") << 1 << QVariant(u"Linux \u241b[1m only"_s);
    QTest::newRow("empty description: no tooltip") << 2 << QVariant();
    QTest::newRow("not described: no tooltip") << 3 << QVariant();
}

void TestGroupListModel::descriptionIsTheTooltip()
{
    QFETCH(int, row);
    QFETCH(QVariant, tooltip);
    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.replaceAll(namesOf({"alt.test", "comp.os.linux", "misc.empty", "sci.physics"}));
    // Lookups ignore case, so Comp.OS.Linux describes comp.os.linux, and its control byte comes
    // back as a visible symbol. An empty description gives no tooltip, and a description for a
    // name not in the list is never shown.
    auto descriptions = std::make_shared<GroupDescriptions>();
    descriptions->add("alt.test", "For tests");
    descriptions->add("Comp.OS.Linux", "Linux \x1b[1m only");
    descriptions->add("misc.empty", "");
    descriptions->add("not.in.the.list", "Never shown");
    model.setDescriptions(descriptions);
    const QModelIndex index = model.index(row);
    QCOMPARE(model.data(index, Qt::ToolTipRole), tooltip);
    // description counts from one and gives an empty string where the tooltip is invalid.
    QCOMPARE(model.description(row + 1), tooltip.toString());
    QCOMPARE(model.data(index, Qt::DisplayRole).toString(), model.text(row + 1)); // the name, as before
}

void TestGroupListModel::settingDescriptionsChangesTheTooltips()
{
    GroupListModel model;
    model.replaceAll(namesOf({"alt.test", "misc.test"}));
    QCOMPARE(model.data(model.index(0), Qt::ToolTipRole), QVariant());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    auto descriptions = std::make_shared<GroupDescriptions>();
    descriptions->add("alt.test", "For tests");
    model.setDescriptions(descriptions);
    // Setting descriptions emits one dataChanged that covers the first row to the last.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1));
    QCOMPARE(model.data(model.index(0), Qt::ToolTipRole).toString(), u"For tests"_s);
    // The names may change; the descriptions stay until others are set.
    model.replaceAll(namesOf({"misc.test", "alt.test"}));
    QCOMPARE(model.data(model.index(1), Qt::ToolTipRole).toString(), u"For tests"_s);
    // A null pointer removes the descriptions, leaving no tooltip and an empty description.
    model.setDescriptions(nullptr);
    QCOMPARE(model.data(model.index(1), Qt::ToolTipRole), QVariant());
    QCOMPARE(model.description(2), QString());
}

QTEST_GUILESS_MAIN(TestGroupListModel)
#include "tst_GroupListModel.moc"
