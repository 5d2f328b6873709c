/*
 * Checks the group-list filter in three forms. keepGroupsContaining and dropGroupsContaining
 * filter a GroupListModel in one go. GroupFilterPass is stepped by hand. GroupFilterRun steps a
 * pass in slices between event-loop turns and reports through progress and finished signals. Most
 * tests put UTF-8 names into GroupNames and load them with replaceAll. They then filter and
 * compare the model's texts with the outcome's removed count and found flag. A change to the model
 * during a run must end the run with an error and leave the list exactly as the change made it.
 * Descriptions can take part in the match. GroupNameMatcher is checked against a plain per-name
 * contains().
 */
#include "groups/GroupDescriptions.h"
#include "groups/GroupFilter.h"
#include "groups/GroupFilterRun.h"
#include "groups/GroupListModel.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Model positions run from 1 to count() here, so the first row's text is text(1).
QStringList textsOf(const GroupListModel &model)
{
    QStringList out;
    for (qsizetype p = 1; p <= model.count(); ++p)
        out.append(model.text(p));
    return out;
}

// One name is non-ASCII, so matching is exercised on multi-byte UTF-8.
const QStringList Groups{u"comp.lang.c"_s, u"comp.os.linux"_s, u"alt.test"_s, u"de.comp.ärger"_s, u"misc.test"_s};

/** Keeps what a run's finished() signal gave, and how often it came. */
struct FinishedLog
{
    // Holds the last outcome; count shows whether finished came more than once.
    std::optional<Result<FilterOutcome>> outcome;
    int count = 0;

    explicit FinishedLog(GroupFilterRun &run)
    {
        // The lambda is connected with run as its context, so it is no longer called once run is
        // destroyed.
        QObject::connect(&run, &GroupFilterRun::finished, &run, [this](const Result<FilterOutcome> &r) {
            outcome.emplace(r);
            ++count;
        });
    }
};

} // namespace

class TestGroupFilter : public QObject
{
    Q_OBJECT

private slots:
    void pass_data();
    void pass();
    void progressReachesTheCount();
    void runInSlicesGivesTheSameList_data();
    void runInSlicesGivesTheSameList();
    void runInSlicesLetsTheEventLoopTurn();
    void listChangeStopsTheRun_data();
    void listChangeStopsTheRun();
    void descriptionsToo_data();
    void descriptionsToo();
    void matcherTakesTheTextAsItIs_data();
    void matcherTakesTheTextAsItIs();
};

// Each row gives four things. hide chooses dropping over keeping, and text is the substring. left
// holds the names that remain, in order. found says whether any name held the text.
void TestGroupFilter::pass_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("found");

    QTest::newRow("find keeps containing")
        << false << u"comp"_s << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s, u"de.comp.ärger"_s} << true;
    QTest::newRow("find empty keeps all") << false << QString() << Groups << true;
    // Matching is case-sensitive, so neither COMP nor Comp is found in the lower-case names.
    QTest::newRow("find is case-sensitive") << false << u"COMP"_s << QStringList{} << false;
    QTest::newRow("find Comp finds nothing") << false << u"Comp"_s << QStringList{} << false;
    QTest::newRow("find in every name") << false << u"."_s << Groups << true;
    QTest::newRow("find non-ASCII") << false << u"ärg"_s << QStringList{u"de.comp.ärger"_s} << true;
    // The text is one substring, blank included; "lang c" is in no name, although both words are.
    QTest::newRow("find whole text, not words") << false << u"lang c"_s << QStringList{} << false;
    QTest::newRow("hide drops containing")
        << true << u"test"_s << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s, u"de.comp.ärger"_s} << true;
    // When hiding finds nothing, found is false and the list stays whole.
    QTest::newRow("hide nothing found") << true << u"sci."_s << Groups << false;
    QTest::newRow("hide a single blank") << true << u" "_s << Groups << false;
    // Every name has a dot, so hiding "." empties the list, with found true.
    QTest::newRow("hide everything") << true << u"."_s << QStringList{} << true;
    // "*" is a plain character, not a wildcard, so nothing matches.
    QTest::newRow("hide no wildcard") << true << u"comp.*"_s << Groups << false;
}

void TestGroupFilter::pass()
{
    QFETCH(bool, hide);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(bool, found);
    GroupListModel model;
    // QAbstractItemModelTester fails the test if the model's row signals and counts disagree while
    // rows are removed.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    GroupNames names;
    for (const QString &g : Groups)
        names.append(g.toUtf8());
    model.replaceAll(names);
    const FilterOutcome outcome = hide ? dropGroupsContaining(model, text) : keepGroupsContaining(model, text);
    QCOMPARE(textsOf(model), left);
    // removed is the number of rows gone: 5 - 3 = 2 when hiding "test".
    QCOMPARE(outcome.removed, Groups.size() - left.size());
    QCOMPARE(outcome.found, found);
}

void TestGroupFilter::progressReachesTheCount()
{
    GroupListModel model;
    GroupNames names;
    // Every tenth of 200000 names is kept, so 20000 remain and 180000 go.
    for (int i = 0; i < 200000; ++i)
        names.append(i % 10 == 0 ? "keep.me" : "drop.me");
    model.replaceAll(names);
    QList<qsizetype> seen;
    // The callback gets how many names have been visited so far.
    const FilterOutcome outcome =
        keepGroupsContaining(model, u"keep"_s, [&](qsizetype visited) { seen.append(visited); });
    QCOMPARE(outcome.removed, 180000);
    QCOMPARE(model.count(), 20000);
    // At least two reports, rising and ending at the full count: progress comes in parts, not only
    // at the end.
    QVERIFY(seen.size() >= 2);
    QCOMPARE(seen.last(), 200000);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
}

void TestGroupFilter::runInSlicesGivesTheSameList_data()
{
    // Reuses the rows of pass, so a sliced run must give what the one-go functions give.
    pass_data();
}

void TestGroupFilter::runInSlicesGivesTheSameList()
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
    GroupFilterRun run(&model);
    FinishedLog finished(run);
    run.start(text, hide ? FilterMode::DropContaining : FilterMode::KeepContaining);
    // A list this short is done in the first slice, inside start().
    QCOMPARE(finished.count, 1);
    // No run remains active once finished has come.
    QVERIFY(!run.isRunning());
    const Result<FilterOutcome> &outcome = *finished.outcome;
    QVERIFY(outcome.ok());
    QCOMPARE(textsOf(model), left);
    QCOMPARE(outcome->removed, Groups.size() - left.size());
    QCOMPARE(outcome->found, found);
}

void TestGroupFilter::runInSlicesLetsTheEventLoopTurn()
{
    GroupListModel model;
    GroupNames names;
    // A million names with one in ten kept, large enough to need many slices.
    for (int i = 0; i < 1000000; ++i)
        names.append(i % 10 == 0 ? "keep.me.group.number" : "drop.me.group.number");
    model.replaceAll(names);
    GroupFilterRun run(&model);
    QList<qsizetype> seen;
    connect(&run, &GroupFilterRun::progress, this, [&](qsizetype visited) { seen.append(visited); });
    FinishedLog finished(run);
    int turns = 0;
    // A zero-interval timer fires on each event-loop turn, so turns counts them while the run goes
    // on.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++turns; });
    ticker.start(0);
    run.start(u"keep"_s, FilterMode::KeepContaining);
    // QTRY_COMPARE_WITH_TIMEOUT spins the event loop until finished has come, for up to 60
    // seconds; the slices advance only during that.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count, 1, 60000);
    ticker.stop();
    // Progress after every slice that left work, and once at the end; the loop turned in between.
    QVERIFY(!seen.isEmpty());
    // n progress reports leave n - 1 gaps, and each gap must hold at least one timer tick.
    QVERIFY(turns >= seen.size() - 1);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(seen.last(), 1000000);
    QCOMPARE(model.count(), 100000);
    QCOMPARE((*finished.outcome)->removed, 900000);

    // Each step visits a bounded part of the list.
    GroupFilterPass pass(names, u"keep"_s, FilterMode::KeepContaining);
    // steps starts at 1 because the last call, the one that returns true, ends the loop without
    // being counted.
    int steps = 1;
    while (!pass.step())
        ++steps;
    // Ten or more steps for a million names shows that no single step walks the whole list.
    QVERIFY2(steps >= 10, qPrintable(QString::number(steps)));
    QCOMPARE(pass.visited(), 1000000);
}

void TestGroupFilter::listChangeStopsTheRun_data()
{
    // Each row names one way the model's list is changed mid-run.
    QTest::addColumn<QString>("change");
    QTest::newRow("a group deleted") << u"remove"_s;
    QTest::newRow("the first group taken") << u"removeFirst"_s;
    QTest::newRow("groups added") << u"append"_s;
    QTest::newRow("a new list") << u"replace"_s;
}

void TestGroupFilter::listChangeStopsTheRun()
{
    QFETCH(QString, change);
    GroupListModel model;
    GroupNames names;
    for (int i = 0; i < 1000000; ++i)
        names.append(QByteArray("alt.group." + QByteArray::number(i)));
    model.replaceAll(names);
    GroupFilterRun run(&model);
    FinishedLog finished(run);
    // Change the list after the first slice, while the pass is still going.
    connect(&run, &GroupFilterRun::progress, this, [&] {
        // Acts only once. After the change the count is no longer a million, and after finished
        // nothing is touched.
        if (finished.count > 0 || model.count() != 1000000)
            return;
        GroupNames more;
        more.append("comp.new");
        if (change == u"remove")
            model.removeAt(5);
        else if (change == u"removeFirst")
            model.removeFirst();
        else if (change == u"append")
            model.append(more);
        else
            model.replaceAll(more);
    });
    // "group.1" matches many names, so a completed filter would shrink the list; the count check
    // below shows it did not.
    run.start(u"group.1"_s, FilterMode::KeepContaining);
    // If the whole pass ran inside start(), no progress came before the end to change the list, so
    // the test cannot apply.
    if (finished.count == 1 && finished.outcome->ok())
        QSKIP("this machine filtered a million names within one slice");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count, 1, 60000);
    // A short wait lets any second finished signal arrive, so the count check proves it came only
    // once.
    QTest::qWait(20);
    QCOMPARE(finished.count, 1);
    const Result<FilterOutcome> &outcome = *finished.outcome;
    QVERIFY(!outcome.ok());
    QVERIFY(outcome.errorString().contains(u"nothing was removed"_s));
    QVERIFY(!run.isRunning());
    // The count reflects only the change: 1 after replace, 1000001 after append and 999999 after
    // either removal. No filtered rows were taken out.
    const qsizetype expected = change == u"replace" ? 1 : change == u"append" ? 1000001 : 999999;
    QCOMPARE(model.count(), expected);
}

void TestGroupFilter::descriptionsToo_data()
{
    // searchDescriptions is the option ("box") of matching descriptions as well as names.
    QTest::addColumn<bool>("searchDescriptions");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("found");

    // Descriptions of three of the five groups, and of one group that is not in the list.
    QTest::newRow("box off: names only") << false << false << u"Linux"_s << QStringList{} << false;
    // "Linux" appears only in the description stored under COMP.OS.LINUX, which still belongs to
    // comp.os.linux.
    QTest::newRow("box on: a description holds it")
        << true << false << u"Linux"_s << QStringList{u"comp.os.linux"_s} << true;
    // comp.lang.c joins through its description's "tested"; alt.test and misc.test join by name.
    QTest::newRow("box on: name or description")
        << true << false << u"test"_s << QStringList{u"comp.lang.c"_s, u"alt.test"_s, u"misc.test"_s} << true;
    QTest::newRow("box off: name only") << false << false << u"test"_s << QStringList{u"alt.test"_s, u"misc.test"_s}
                                        << true;
    // Physics is only in sci.physics's description, and sci.physics is not in the list.
    QTest::newRow("box on: a group not in the list adds nothing")
        << true << false << u"Physics"_s << QStringList{} << false;
    QTest::newRow("box on: hide by description")
        << true << true << u"Linux"_s
        << QStringList{u"comp.lang.c"_s, u"alt.test"_s, u"de.comp.ärger"_s, u"misc.test"_s} << true;
    QTest::newRow("box off: hide finds nothing") << false << true << u"Linux"_s << Groups << false;
    // The description's "Linux" differs in case from "linux", but the name comp.os.linux holds it.
    QTest::newRow("box on: a name still counts")
        << true << false << u"linux"_s << QStringList{u"comp.os.linux"_s} << true;
    QTest::newRow("box on: empty text keeps all") << true << false << QString() << Groups << true;
}

void TestGroupFilter::descriptionsToo()
{
    QFETCH(bool, searchDescriptions);
    QFETCH(bool, hide);
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(bool, found);

    // Shared, so the model can hold the same set; the pointer check below relies on that.
    auto descriptions = std::make_shared<GroupDescriptions>();
    descriptions->add("comp.lang.c", "Where C programs get tested");
    descriptions->add("COMP.OS.LINUX", "Linux and nothing else");
    descriptions->add("sci.physics", "Physics");
    descriptions->add("alt.test", "");
    // Untagged names are looked up by name; tagged ones (as a loaded list's) carry their entries.
    for (const bool tagged : {false, true}) {
        GroupListModel model;
        GroupNames names;
        for (const QString &g : Groups) {
            // indexOf ignores case, so comp.os.linux gets the index of COMP.OS.LINUX; unlisted
            // groups get -1 and so NoTag.
            const qsizetype index = descriptions->indexOf(g.toUtf8());
            if (tagged)
                names.append(g.toUtf8(), index < 0 ? GroupNames::NoTag : quint32(index));
            else
                names.append(g.toUtf8());
        }
        model.replaceAll(names, descriptions);
        // Names appended without tags give a list with no tags.
        QCOMPARE(model.names().hasTags(), tagged);

        // The pass itself, in one go, and the same pass in slices through the model.
        GroupFilterPass pass(model.names(), text, hide ? FilterMode::DropContaining : FilterMode::KeepContaining,
                             searchDescriptions ? descriptions.get() : nullptr);
        // step() returns true when done. A null description set limits matching to names.
        while (!pass.step()) {
        }
        QCOMPARE(pass.outcome().found, found);
        GroupListModel kept;
        // takeKept moves the kept names out of the pass into a fresh model, so they can be read as
        // text.
        kept.replaceAll(pass.takeKept());
        QCOMPARE(textsOf(kept), left);

        GroupFilterRun run(&model);
        FinishedLog finished(run);
        run.start(text, hide ? FilterMode::DropContaining : FilterMode::KeepContaining, searchDescriptions);
        // QTRY_COMPARE lets the event loop run in case the run needs more than one slice.
        QTRY_COMPARE(finished.count, 1);
        QVERIFY(finished.outcome->ok());
        QCOMPARE((*finished.outcome)->found, found);
        QCOMPARE(textsOf(model), left);
        QVERIFY(model.descriptions() == descriptions); // a filter keeps them, and the tags
        // An emptied list reports no tags, so tags remain only where a tagged list keeps rows.
        QCOMPARE(model.names().hasTags(), tagged && !left.isEmpty());
        // Each remaining row (1-based in the model) must still show its own name's description, so
        // filtering kept each tag with its name.
        for (qsizetype row = 0; row < model.count(); ++row)
            QCOMPARE(model.description(row + 1),
                     GroupDescriptions::displayText(descriptions->descriptionOf(model.names().bytesAt(row))));
    }
}

void TestGroupFilter::matcherTakesTheTextAsItIs_data()
{
    // The names lie back to back in one arena: a text must never be found across two of them.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QList<int>>("holding"); // the rows whose names hold the text

    const QByteArrayList hierarchy{"comp.lang.c", "de.comp.misc", "alt.comp", "compx", "rec.games"};
    QTest::newRow("substring anywhere") << u"lang"_s << hierarchy << QList<int>{0};
    // "comp." is found in de.comp.misc too, not only at the front of comp.lang.c.
    QTest::newRow("a prefix is found anywhere, not only in front") << u"comp."_s << hierarchy << QList<int>{0, 1};
    QTest::newRow("a suffix") << u".comp"_s << hierarchy << QList<int>{1, 2};
    QTest::newRow("the whole name") << u"rec.games"_s << hierarchy << QList<int>{4};
    QTest::newRow("longer than every name") << u"comp.lang.c.moderated"_s << hierarchy << QList<int>{};
    QTest::newRow("one byte") << u"x"_s << hierarchy << QList<int>{3};
    // ".c" ends comp.lang.c and starts the ".comp" of the next two names.
    QTest::newRow("two bytes, last in the name") << u".c"_s << hierarchy << QList<int>{0, 1, 2};
    QTest::newRow("wildmat star is a plain byte")
        << u"comp.*"_s << QByteArrayList{"comp.lang", "comp.*", "x.comp.*y"} << QList<int>{1, 2};
    QTest::newRow("wildmat question mark and class are plain bytes")
        << u"?[a]"_s << QByteArrayList{"alt.a", "alt.?[a]", "alt.?a"} << QList<int>{1};
    // Back to back, "ab.c" and "de.f" would read "ab.cde.f", which holds "cde"; only xcde may
    // match.
    QTest::newRow("no match across two names") << u"cde"_s << QByteArrayList{"ab.c", "de.f", "xcde"} << QList<int>{2};
    // "xa" then "bx" would form "ab" across their boundary; only the third name counts.
    QTest::newRow("one byte short at the end of a name")
        << u"ab"_s << QByteArrayList{"xa", "bx", "ab"} << QList<int>{2};
    QTest::newRow("case is kept") << u"Comp"_s << QByteArrayList{"comp.os", "Comp.os", "COMP.os"} << QList<int>{1};
    QTest::newRow("upper-case text, lower-case names") << u"COMP"_s << hierarchy << QList<int>{};
    // The empty text is held by every name, even an empty one.
    QTest::newRow("empty text: every name, an empty one too")
        << QString() << QByteArrayList{"a", "", "b"} << QList<int>{0, 1, 2};
    QTest::newRow("a blank") << u" "_s << QByteArrayList{"a b", "ab", " "} << QList<int>{0, 2};
    QTest::newRow("empty names around") << u"a"_s << QByteArrayList{"", "a", "", "", "ba", ""} << QList<int>{1, 4};
    // Matches may overlap: "aaaa" and "xaaax" hold "aaa", while "aa" is one byte short.
    QTest::newRow("overlapping repeats") << u"aaa"_s << QByteArrayList{"aa", "aaaa", "a", "xaaax"} << QList<int>{1, 3};
    QTest::newRow("non-ASCII text") << u"ärg"_s << QByteArrayList{"de.comp.ärger", "de.comp.arger", "ärg"}
                                    << QList<int>{0, 2};
    QTest::newRow("non-ASCII: no byte-wise case folding")
        << u"Ä"_s << QByteArrayList{"de.ärger", "de.Ärger"} << QList<int>{1};
    // Names need not be valid UTF-8; the match works on raw bytes.
    QTest::newRow("raw bytes that are no UTF-8") << u"x"_s << QByteArrayList{"\xff\xfex", "\xff"} << QList<int>{0};
    QTest::newRow("a match in the very last byte") << u"z"_s << QByteArrayList{"a", "b", "yz"} << QList<int>{2};
}

void TestGroupFilter::matcherTakesTheTextAsItIs()
{
    QFETCH(QString, text);
    QFETCH(QByteArrayList, names);
    QFETCH(QList<int>, holding);

    // A removed head leaves the arena starting past its first bytes: the search must not look there.
    GroupNames list;
    // This head holds several of the texts, such as "comp.", "lang" and "ärg". A search that still
    // began at the removed head's bytes would find texts the listed names lack.
    list.append(QByteArray("comp.lang.c.ärger"));
    for (const QByteArray &name : names)
        list.append(name);
    list.removeFirst();

    // The plain per-name test the filter has always made, as the reference.
    const QByteArray needle = text.toUtf8();
    QList<int> plain;
    for (int row = 0; row < names.size(); ++row) {
        // QByteArray::contains on each name is the reference, and it must agree with the row's
        // holding column.
        if (names[row].contains(needle))
            plain.append(row);
    }
    QCOMPARE(plain, holding);

    // The needle is the UTF-8 bytes of the text, and each name is tested alone.
    const GroupNameMatcher matcher(needle);
    for (int row = 0; row < names.size(); ++row)
        QCOMPARE(matcher.contains(names[row]), holding.contains(row));

    // Runs both modes over the list with its head removed. Kept names, found and removed must
    // follow from holding alone.
    for (const FilterMode mode : {FilterMode::KeepContaining, FilterMode::DropContaining}) {
        GroupFilterPass pass(list, text, mode);
        while (!pass.step()) {
        }
        const GroupNames kept = pass.takeKept();
        QByteArrayList wanted;
        for (int row = 0; row < names.size(); ++row) {
            // A row is wanted when holding it agrees with the mode: held rows in keep mode, the
            // others in drop mode.
            if (holding.contains(row) == (mode == FilterMode::KeepContaining))
                wanted.append(names[row]);
        }
        QByteArrayList got;
        for (qsizetype row = 0; row < kept.count(); ++row)
            got.append(kept.bytesAt(row).toByteArray());
        QCOMPARE(got, wanted);
        QCOMPARE(pass.outcome().found, !holding.isEmpty());
        // removed counts the rows not kept, which is holding.size() in drop mode.
        QCOMPARE(pass.outcome().removed, names.size() - wanted.size());
    }
}

QTEST_GUILESS_MAIN(TestGroupFilter)
#include "tst_GroupFilter.moc"
