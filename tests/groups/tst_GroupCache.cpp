/*
 * Tests how group cache files are read and loaded. A cache file holds one LIST line per group: a
 * name, two numbers and a status. GroupCacheReader reads it into GroupNames under a
 * GroupListFormat, either whole with readAll() or block by block with step() and takeNames().
 * GroupCacheLoader runs that read over turns of the event loop and fills a GroupListModel with a
 * single reset. It reports through finished (count and label), noticeCanClose and readFailed, and
 * can attach a descriptions file whose entries become row tooltips. Each test writes its files
 * into its own TestFolder, so no test sees another's files.
 */
#include "app/CacheLines.h"
#include "groups/GroupCacheLoader.h"
#include "groups/GroupCacheReader.h"
#include "groups/GroupDescriptions.h"
#include "groups/GroupListModel.h"

#include "TestFolder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Lets GroupListFormat be a QTest data column and a QFETCH value.
Q_DECLARE_METATYPE(Quorvane::GroupListFormat)

namespace {

// Copies each name's bytes into a QByteArrayList, so QCOMPARE can compare whole lists and print
// both sides on failure.
QByteArrayList listOf(const GroupNames &names)
{
    QByteArrayList out;
    for (qsizetype i = 0; i < names.count(); ++i)
        out.append(names.bytesAt(i).toByteArray());
    return out;
}

// Short names for the three filters used in the data rows; None appears only in the cancel test.
constexpr auto All = GroupListFormat::AllGroups;
constexpr auto Open = GroupListFormat::ExcludeModerated;
constexpr auto Moderated = GroupListFormat::ModeratedOnly;

// One group of each status: All keeps all three, Open keeps only the y line and Moderated only the
// m line.
const QByteArray ThreeLines = "comp.lang.c 100 1 y\r\nmisc.test 5 1 m\r\nalt.closed 3 1 n\r\n";

// Status cycles y, m, n by i % 3. For 2500 lines, i = 0, 3, …, 2498 gives 834 y lines, and m and n
// get 833 each; these are the counts in the loader's expected labels.
QByteArray manyLines(int n)
{
    QByteArray data;
    for (int i = 0; i < n; ++i)
        data += "group.number" + QByteArray::number(i) + " 0000230856 0000004790 " + "ymn"[i % 3] + "\r\n";
    return data;
}

} // namespace

// Each slot with a _data partner runs once per row that its _data function adds.
class TestGroupCache : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void missingFile_data();
    void missingFile();
    void loaderFillsModelOnceAndEmitsLabel_data();
    void loaderFillsModelOnceAndEmitsLabel();
    void loaderYieldsToTheEventLoop();
    void cancelLeavesTheListAlone();
    void writtenLinesReadBackOneForOne_data();
    void writtenLinesReadBackOneForOne();
    void thousandOddGroupsReadBack_data();
    void thousandOddGroupsReadBack();
    void loaderBringsDescriptions_data();
    void loaderBringsDescriptions();
};

void TestGroupCache::lines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<GroupListFormat>("format");
    QTest::addColumn<QByteArrayList>("names");

    // The filtered formats keep a group only when its status field is exactly y (Open) or m
    // (Moderated); All keeps every line and lower-cases it.
    QTest::newRow("three lines, all") << ThreeLines << All << QByteArrayList{"comp.lang.c", "misc.test", "alt.closed"};
    QTest::newRow("three lines, exclude moderated") << ThreeLines << Open << QByteArrayList{"comp.lang.c"};
    QTest::newRow("three lines, moderated only") << ThreeLines << Moderated << QByteArrayList{"misc.test"};
    QTest::newRow("moderated on the first line")
        << QByteArray("mod.first 1 1 m\r\nx.y 1 1 y\r\n") << Moderated << QByteArrayList{"mod.first"};
    QTest::newRow("mixed case, all: lower-cased")
        << QByteArray("Comp.Lang.C 10 1 y\r\n") << All << QByteArrayList{"comp.lang.c"};
    QTest::newRow("mixed case, exclude: as in file")
        << QByteArray("Comp.Lang.C 10 1 y\r\n") << Open << QByteArrayList{"Comp.Lang.C"};
    // AllGroups lower-cases ASCII letters byte by byte and keeps every other byte as it is.
    QTest::newRow("UTF-8 letter kept, ASCII lower-cased")
        << QByteArray("De.\xc3\x84rger 1 1 y\r\n") << All << QByteArrayList{"de.\xc3\x84rger"};
    QTest::newRow("Latin-1 byte kept") << QByteArray("Caf\xc9.Test 1 1 y\r\n") << All << QByteArrayList{"caf\xc9.test"};
    QTest::newRow("invalid UTF-8 kept") << QByteArray("A.\xff\xfe\xc3.B 1 1 y\r\n") << All
                                        << QByteArrayList{"a.\xff\xfe\xc3.b"};
    QTest::newRow("dotted capital I kept, not made two letters")
        << QByteArray("\xc4\xb0STANBUL 1 1 y\r\n") << All << QByteArrayList{"\xc4\xb0stanbul"};
    QTest::newRow("Kelvin sign kept") << QByteArray("\xe2\x84\xaa.x 1 1 y\r\n") << All
                                      << QByteArrayList{"\xe2\x84\xaa.x"};
    QTest::newRow("odd bytes, exclude: as in file")
        << QByteArray("Caf\xc9.Test 1 1 y\r\n") << Open << QByteArrayList{"Caf\xc9.Test"};
    // Status is matched case-sensitively, so Y and M pass only under All.
    const QByteArray upper = "big.y 1 1 Y\r\nbig.m 1 1 M\r\n";
    QTest::newRow("upper-case status, all") << upper << All << QByteArrayList{"big.y", "big.m"};
    QTest::newRow("upper-case status, exclude") << upper << Open << QByteArrayList{};
    QTest::newRow("upper-case status, moderated") << upper << Moderated << QByteArrayList{};
    // The trailing blank leaves the status field as something other than y or m, so the filtered
    // formats keep nothing.
    const QByteArray trailing = "t.y 1 1 y \r\nt.m 1 1 m \r\n";
    QTest::newRow("blank after status, all") << trailing << All << QByteArrayList{"t.y", "t.m"};
    QTest::newRow("blank after status, exclude") << trailing << Open << QByteArrayList{};
    QTest::newRow("blank after status, moderated") << trailing << Moderated << QByteArrayList{};
    // The empty field between the two blanks does not shift the status: y is still found and the
    // group is kept.
    QTest::newRow("two blanks make an empty field")
        << QByteArray("two.blanks 1  y\r\n") << Open << QByteArrayList{"two.blanks"};
    // A status that merely starts or ends with y or m matches neither filter.
    QTest::newRow("status must be exact") << QByteArray("a.b 1 1 yy\r\nc.d 1 1 my\r\n") << Open << QByteArrayList{};
    // Duplicates are neither merged nor dropped; each line gives its own row.
    const QByteArray twice = "dup.group 1 1 y\r\ndup.group 1 1 y\r\n";
    QTest::newRow("duplicates, all") << twice << All << QByteArrayList{"dup.group", "dup.group"};
    QTest::newRow("duplicates, exclude") << twice << Open << QByteArrayList{"dup.group", "dup.group"};
    QTest::newRow("empty cache, all") << QByteArray() << All << QByteArrayList{};
    QTest::newRow("empty cache, moderated") << QByteArray() << Moderated << QByteArrayList{};
    // Empty lines count as no group under every format.
    const QByteArray gaps = "\r\na.b 1 1 m\r\n\r\n\r\nc.d 1 1 y\r\n\r\n";
    QTest::newRow("empty lines add nothing, all") << gaps << All << QByteArrayList{"a.b", "c.d"};
    QTest::newRow("empty lines add nothing, moderated") << gaps << Moderated << QByteArrayList{"a.b"};
    // With no blank, the whole line is the name.
    QTest::newRow("line without a blank, all: the whole line")
        << QByteArray("Bare.Name\r\nx.y 1 1 y\r\n") << All << QByteArrayList{"bare.name", "x.y"};
    // A one-field line serves as both name and status: y is kept as a group named y, and bare.name
    // is dropped.
    QTest::newRow("line without a blank, exclude: its only field is y")
        << QByteArray("y\r\nbare.name\r\n") << Open << QByteArrayList{"y"};
    // The name field before the leading blank is empty, so that line adds no group.
    QTest::newRow("line that starts with a blank adds nothing")
        << QByteArray(" lead 1 1 y\r\nok.one 1 1 y\r\n") << All << QByteArrayList{"ok.one"};
    // A lone LF and a lone CR each end a line, and a final line with no line end still counts.
    QTest::newRow("lone LF and lone CR") << QByteArray("a.a 1 1 y\nb.b 1 1 y\rc.c 1 1 y") << Open
                                         << QByteArrayList{"a.a", "b.b", "c.c"};
    QTest::newRow("last line without line end")
        << QByteArray("a.a 1 1 m\r\nb.b 1 1 m") << Moderated << QByteArrayList{"a.a", "b.b"};
}

// Every case is read whole and in blocks of 1, 2, 3 and 5 bytes, so lines and CR LF pairs are split
// at every offset between blocks.
void TestGroupCache::lines()
{
    QFETCH(QByteArray, data);
    QFETCH(GroupListFormat, format);
    QFETCH(QByteArrayList, names);
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, data);
    const QString path = dir.file(u"news.example.dat"_s);
    const Result<GroupNames> read = GroupCacheReader::readAll(path, format);
    QVERIFY(read.ok());
    QCOMPARE(listOf(*read), names);
    // Small blocks force step() to carry part of a line, and a CR apart from its LF, over into the
    // next block.
    for (qsizetype block : {1, 2, 3, 5}) {
        GroupCacheReader reader(path, format, block);
        // step() returns true once the file is fully read, so this loop drains the reader.
        while (!reader.step()) {
        }
        QCOMPARE(listOf(reader.takeNames()), names);
    }
}

void TestGroupCache::missingFile_data()
{
    QTest::addColumn<GroupListFormat>("format");
    QTest::addColumn<QString>("label");
    // All labels its count as News Groups; the filtered formats say only Groups, even for an empty
    // result.
    QTest::newRow("all") << All << u"0 News Groups:"_s;
    QTest::newRow("exclude") << Open << u"0 Groups:"_s;
    QTest::newRow("moderated") << Moderated << u"0 Groups:"_s;
}

void TestGroupCache::missingFile()
{
    QFETCH(GroupListFormat, format);
    QFETCH(QString, label);
    QuorvaneTest::TestFolder dir;
    const Result<GroupNames> read = GroupCacheReader::readAll(dir.file(u"none.dat"_s), format);
    QVERIFY(!read.ok());
    // The reader's message is prefixed with the file path and a colon.
    QVERIFY(read.problem().message.startsWith(dir.file(u"none.dat"_s) + u": "_s));

    GroupListModel model;
    GroupCacheLoader loader(&model);
    QSignalSpy finished(&loader, &GroupCacheLoader::finished);
    QSignalSpy failed(&loader, &GroupCacheLoader::readFailed);
    loader.start(dir.file(u"none.dat"_s), format);
    // finished arrives after start() returns, from the event loop; wait() only counts signals that
    // come during the wait.
    QVERIFY(finished.wait());
    QCOMPARE(failed.count(), 1);
    // The loader passes on exactly the reader's message and still finishes, with a count of 0.
    QCOMPARE(failed.at(0).at(0).toString(), read.problem().message);
    QCOMPARE(finished.at(0).at(0).value<qsizetype>(), 0);
    QCOMPARE(finished.at(0).at(1).toString(), label);
    QCOMPARE(model.count(), 0);
}

void TestGroupCache::loaderFillsModelOnceAndEmitsLabel_data()
{
    QTest::addColumn<GroupListFormat>("format");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("label");
    // Whether noticeCanClose is emitted at once by start(): true for the filtered formats; under
    // All it waits for the line count.
    QTest::addColumn<bool>("noticeAtStart");
    QTest::newRow("2500 lines, all") << All << 2500 << u"2500 News Groups:"_s << false;
    QTest::newRow("2500 lines, exclude") << Open << 2500 << u"834 Groups:"_s << true;
    QTest::newRow("2500 lines, moderated") << Moderated << 2500 << u"833 Groups:"_s << true;
    // 999 lines stays under the 1000-line threshold that lets All emit the notice, so it is never
    // emitted.
    QTest::newRow("999 lines, all: the notice stays") << All << 999 << u"999 News Groups:"_s << false;
}

void TestGroupCache::loaderFillsModelOnceAndEmitsLabel()
{
    QFETCH(GroupListFormat, format);
    QFETCH(int, lines);
    QFETCH(QString, label);
    QFETCH(bool, noticeAtStart);
    QuorvaneTest::TestFolder dir;
    dir.write(u"s.dat"_s, manyLines(lines));

    GroupListModel model;
    // Reports any row-count or reset signal that breaks the model contract as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A row from an earlier list must be gone after the load, replaced in the one reset, not
    // merged.
    GroupNames earlier;
    earlier.append("earlier.list");
    model.append(earlier);
    GroupCacheLoader loader(&model);
    QSignalSpy notice(&loader, &GroupCacheLoader::noticeCanClose);
    QSignalSpy finished(&loader, &GroupCacheLoader::finished);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    loader.start(dir.file(u"s.dat"_s), format);
    // Checked before the event loop runs: for the filtered formats the notice is emitted
    // synchronously inside start().
    QCOMPARE(notice.count(), noticeAtStart ? 1 : 0);
    QVERIFY(finished.wait());
    // Under All the notice comes during the load, once 1000 lines are seen; e.g. 2500 lines gives
    // 1 and 999 gives 0.
    QCOMPARE(notice.count(), lines >= 1000 || noticeAtStart ? 1 : 0);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(finished.at(0).at(1).toString(), label);
    // The reported count equals the model's rows, so the earlier row did not survive.
    QCOMPARE(finished.at(0).at(0).value<qsizetype>(), model.count());
    QVERIFY(!loader.isRunning());
    if (format == All) {
        // model.text() counts rows from 1: row 1 is group.number0, and row lines is
        // group.number(lines - 1).
        QCOMPARE(model.text(1), u"group.number0"_s);
        QCOMPARE(model.text(lines), u"group.number%1"_s.arg(lines - 1));
    }
}

// A cache of several blocks is read over several turns of the event loop: a zero-interval timer
// started with the load fires before the load finishes.
void TestGroupCache::loaderYieldsToTheEventLoop()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"big.dat"_s, manyLines(40000)); // about 1.5 MB: several blocks
    GroupListModel model;
    GroupCacheLoader loader(&model);
    bool finishedFirst = false;
    int ticksBeforeEnd = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticksBeforeEnd; });
    connect(&loader, &GroupCacheLoader::finished, this, [&] {
        finishedFirst = ticksBeforeEnd == 0;
        ticker.stop();
    });
    QSignalSpy finished(&loader, &GroupCacheLoader::finished);
    ticker.start();
    loader.start(dir.file(u"big.dat"_s), All);
    QVERIFY(finished.wait());
    // The loader must not finish in one go: the timer ticks at least twice before finished.
    QVERIFY(!finishedFirst);
    QVERIFY(ticksBeforeEnd >= 2);
    QCOMPARE(model.count(), 40000);
}

void TestGroupCache::cancelLeavesTheListAlone()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"s.dat"_s, manyLines(50));
    GroupListModel model;
    GroupNames existing;
    existing.append("kept.one");
    model.replaceAll(existing);
    GroupCacheLoader loader(&model);
    QSignalSpy finished(&loader, &GroupCacheLoader::finished);
    loader.start(dir.file(u"s.dat"_s), All);
    // Cancelling right after start() stops the load before it finishes; no finished signal arrives
    // within 200 ms.
    loader.cancel();
    QVERIFY(!finished.wait(200));
    // The model keeps the one row it had before.
    QCOMPARE(model.count(), 1);
    // The format None starts nothing: the loader is not running and emits nothing.
    loader.start(dir.file(u"s.dat"_s), GroupListFormat::None);
    QVERIFY(!loader.isRunning());
    QVERIFY(!finished.wait(100));
    QCOMPARE(model.text(1), u"kept.one"_s);
}

// The line rule shared by the download and the reader: whatever bytes a received LIST line holds,
// written with appendCacheLine() it reads back as exactly one line.
void TestGroupCache::writtenLinesReadBackOneForOne_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArrayList>("all");
    QTest::addColumn<QByteArrayList>("open");

    // A CR or LF inside the received text ends the name but not the cache line; each row still
    // reads as one line.
    QTest::newRow("lone CR inside a line")
        << QByteArray("evil\rcomp.lang.c 1 1 y") << QByteArrayList{"evil"} << QByteArrayList{"evil"};
    // Under Open the final CR stops the status from reading as y, so nothing is kept.
    QTest::newRow("lone CR at the end") << QByteArray("alt.test 1 1 y\r") << QByteArrayList{"alt.test"}
                                        << QByteArrayList{};
    QTest::newRow("only a CR") << QByteArray("\r") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("LF inside a line") << QByteArray("a.b\nc.d 1 1 y") << QByteArrayList{"a.b"} << QByteArrayList{"a.b"};
    QTest::newRow("CR CR") << QByteArray("x.y\r\r1 1 y") << QByteArrayList{"x.y"} << QByteArrayList{"x.y"};
    // The explicit size keeps the NUL and the bytes after it in the array.
    QTest::newRow("NUL kept") << QByteArray("a\0b 1 1 y", 9) << QByteArrayList{QByteArray("a\0b", 3)}
                              << QByteArrayList{QByteArray("a\0b", 3)};
}

void TestGroupCache::writtenLinesReadBackOneForOne()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArrayList, all);
    QFETCH(QByteArrayList, open);
    QByteArray cache;
    // appendCacheLine adds exactly two bytes, the closing CR LF.
    appendCacheLine(cache, received);
    QVERIFY(cache.endsWith("\r\n"));
    QCOMPARE(cache.size(), received.size() + 2);
    for (auto [format, names] : {std::pair{All, all}, std::pair{Open, open}}) {
        GroupNames out;
        qsizetype lines = 0;
        // The whole cache is consumed, and exactly one line is counted whatever the received bytes
        // held.
        QCOMPARE(parseCacheLines(cache, format, true, out, &lines), cache.size());
        QCOMPARE(lines, 1);
        QCOMPARE(listOf(out), names);
    }
}

void TestGroupCache::thousandOddGroupsReadBack_data()
{
    QTest::addColumn<GroupListFormat>("format");
    QTest::newRow("all") << All;
    QTest::newRow("exclude moderated") << Open;
    QTest::newRow("moderated only") << Moderated;
}

// A thousand groups whose names hold upper-case letters, bytes 0x80..0xFF (valid UTF-8 or not) and
// NUL, written by the cache's line rule and read back in every format, whole and in small blocks.
void TestGroupCache::thousandOddGroupsReadBack()
{
    QFETCH(GroupListFormat, format);
    QByteArray cache;
    QByteArrayList expected;
    for (int i = 0; i < 1000; ++i) {
        QByteArray name = "Grp." + QByteArray::number(i) + '.';
        // Cycles through every byte from 0x80 to 0xFF, one per name.
        name += char(0x80 + i % 128);
        // Every seventh name ends in a valid two-byte UTF-8 letter; otherwise every fifth ends in
        // NUL and the rest in Z. For example, i = 14 gives the UTF-8 pair, i = 5 a NUL and i = 1 a
        // Z.
        name += (i % 7 == 0) ? QByteArray("\xc3\x84") : QByteArray(1, char(i % 5 == 0 ? 0 : 'Z'));
        const char status = "ymn"[i % 3];
        appendCacheLine(cache, QByteArray(name + ' ' + QByteArray::number(i) + " 1 " + status));
        if (format == All) {
            QByteArray lower = name;
            // Only ASCII A to Z are lower-cased; bytes 0x80 and above and NUL stay as they are, as
            // under All.
            for (char &c : lower)
                c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
            expected.append(lower);
        } else if (status == (format == Open ? 'y' : 'm')) {
            expected.append(name);
        }
    }
    QuorvaneTest::TestFolder dir;
    dir.write(u"odd.dat"_s, cache);
    const Result<GroupNames> read = GroupCacheReader::readAll(dir.file(u"odd.dat"_s), format);
    QVERIFY(read.ok());
    QCOMPARE(listOf(*read), expected);
    // A block size of 7 splits most lines and many CR LF pairs across blocks.
    GroupCacheReader reader(dir.file(u"odd.dat"_s), format, 7);
    while (!reader.step()) {
    }
    // linesRead() counts every line read, including those the format filters out.
    QCOMPARE(reader.linesRead(), 1000);
    QCOMPARE(listOf(reader.takeNames()), expected);
}

void TestGroupCache::loaderBringsDescriptions_data()
{
    QTest::addColumn<GroupListFormat>("format");
    QTest::addColumn<QByteArray>("descriptionsFile"); ///< null: no such file
    QTest::addColumn<QStringList>("tooltips");        ///< of the rows, in order

    // Comp.Lang.C matches the lower-cased comp.lang.c row under All. sci.physics names no group in
    // the cache, and alt.closed has no entry, so its tooltip is empty.
    const QByteArray file = "misc.test\tTests\r\nComp.Lang.C\tThe C language\r\nsci.physics\tNot listed\r\n";
    // Rows follow the cache's order (comp.lang.c, misc.test, alt.closed), not the descriptions
    // file's order.
    QTest::newRow("all groups") << All << file << QStringList{u"The C language"_s, u"Tests"_s, QString()};
    QTest::newRow("moderated only") << Moderated << file << QStringList{u"Tests"_s};
    // Neither a missing file nor an empty one gives tooltips, and the earlier Earlier entry never
    // shows.
    QTest::newRow("no descriptions file") << All << QByteArray() << QStringList{QString(), QString(), QString()};
    QTest::newRow("an empty descriptions file")
        << All << QByteArray("") << QStringList{QString(), QString(), QString()};
}

void TestGroupCache::loaderBringsDescriptions()
{
    QFETCH(GroupListFormat, format);
    QFETCH(QByteArray, descriptionsFile);
    QFETCH(QStringList, tooltips);
    QuorvaneTest::TestFolder dir;
    dir.write(u"s.dat"_s, ThreeLines);
    if (!descriptionsFile.isNull())
        dir.write(u"s.dsc"_s, descriptionsFile);

    GroupListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Descriptions of an earlier list go with it.
    auto earlier = std::make_shared<GroupDescriptions>();
    earlier->add("misc.test", "Earlier");
    model.setDescriptions(earlier);
    GroupCacheLoader loader(&model);
    QSignalSpy finished(&loader, &GroupCacheLoader::finished);
    QSignalSpy failed(&loader, &GroupCacheLoader::readFailed);
    // The third argument names the descriptions file read with the list.
    loader.start(dir.file(u"s.dat"_s), format, dir.file(u"s.dsc"_s));
    QVERIFY(finished.wait());
    QCOMPARE(failed.count(), 0); // a missing descriptions file is no failure of the list
    QStringList seen;
    for (int row = 0; row < model.rowCount(); ++row)
        seen << model.data(model.index(row), Qt::ToolTipRole).toString();
    QCOMPARE(seen, tooltips);
    // Descriptions are attached only when the file exists and holds entries.
    QCOMPARE(model.descriptions() != nullptr, !descriptionsFile.isEmpty());
    // Each row is tagged with its description, so showing and filtering need no lookup by name.
    QCOMPARE(model.names().hasTags(), !descriptionsFile.isEmpty());
    if (model.descriptions()) {
        for (int row = 0; row < model.rowCount(); ++row) {
            const quint32 tag = model.names().tagAt(row);
            // A row's tag indexes the description store; NoTag means no entry, shown as an empty
            // tooltip.
            QCOMPARE(tag == GroupNames::NoTag
                         ? QString()
                         : GroupDescriptions::displayText(model.descriptions()->descriptionAt(tag)),
                     tooltips.at(row));
        }
    }
}

// The loader needs an event loop but no GUI, so the test runs under a core application.
QTEST_GUILESS_MAIN(TestGroupCache)
#include "tst_GroupCache.moc"
