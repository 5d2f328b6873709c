/*
 * Checks how group list files are read and written, both directly and through the opener and saver
 * that work on a GroupListModel. Reading goes from bytes put in a TestFolder file through
 * readGroupListFile, and the test compares the names and the complete flag it returns. Writing
 * goes through writeGroupListFile, and the test checks its Result<void> and the bytes left on
 * disk, including after refused names, unwritable folders and an injected disk-full error.
 * GroupListOpener and GroupListSaver do the same work in slices and report once through a finished
 * signal, which QSignalSpy records. GroupListFileReader and GroupListFileWriter are stepped by
 * hand to show that the work is split into many bounded steps.
 */
#include "app/FileAccess.h"
#include "groups/GroupListFile.h"
#include "groups/GroupListFileReader.h"
#include "groups/GroupListFileWriter.h"
#include "groups/GroupListModel.h"
#include "groups/GroupListOpener.h"
#include "groups/GroupListSaver.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Copies each name out of a GroupNames into a plain list so that QCOMPARE can print any
// difference; an empty GroupNames gives an empty list.
QByteArrayList listOf(const GroupNames &names)
{
    QByteArrayList out;
    for (qsizetype i = 0; i < names.count(); ++i)
        out.append(names.bytesAt(i).toByteArray());
    return out;
}

// Builds a GroupNames by appending the names in list order, keeping duplicates and empty entries
// as they are.
GroupNames namesOf(const QByteArrayList &list)
{
    GroupNames names;
    for (const QByteArray &n : list)
        names.append(n);
    return names;
}

} // namespace

// Each private slot is a QTest case; a slot with a _data partner runs once for each row that the
// partner adds.
class TestGroupListFile : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
    void saveThenOpenGivesTheSameList();
    void saveWritesCrLfUnderTheExactName();
    void missingFileIsIncomplete();
    void failedSaveKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void nameThatCannotBeQuotedIsRefused_data();
    void nameThatCannotBeQuotedIsRefused();
    void openerFillsTheList_data();
    void openerFillsTheList();
    void saverWritesInSlices();
    void saverStopsWhenTheListChanges();
    void saverRefusesAndKeepsTheOldFile();
};

void TestGroupListFile::items_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<bool>("complete");

    QTest::newRow("two lines") << QByteArray("comp.lang.c\r\nmisc.test\r\n")
                               << QByteArrayList{"comp.lang.c", "misc.test"} << true;
    QTest::newRow("comma on one line") << QByteArray("comp.lang.c,misc.test\r\n")
                                       << QByteArrayList{"comp.lang.c", "misc.test"} << true;
    QTest::newRow("quoted name") << QByteArray("\"comp.lang.c\"\r\n") << QByteArrayList{"comp.lang.c"} << true;
    QTest::newRow("quoted item holds a comma") << QByteArray("\"a,b\",c\r\n") << QByteArrayList{"a,b", "c"} << true;
    QTest::newRow("text after a closing quote is dropped")
        << QByteArray("\"a.b\"xyz,c.d\r\n") << QByteArrayList{"a.b", "c.d"} << true;
    QTest::newRow("lines with blanks stay whole") << QByteArray("comp.lang.c 100 1 y\r\nmisc.test 5 1 m\r\n")
                                                  << QByteArrayList{"comp.lang.c 100 1 y", "misc.test 5 1 m"} << true;
    QTest::newRow("leading blanks skipped, trailing kept")
        << QByteArray("   a.b  ,  c.d\r\n") << QByteArrayList{"a.b  ", "c.d"} << true;
    QTest::newRow("case kept") << QByteArray("Comp.Lang.C\r\n") << QByteArrayList{"Comp.Lang.C"} << true;
    QTest::newRow("empty file") << QByteArray() << QByteArrayList{} << true;
    QTest::newRow("empty and blank lines add nothing")
        << QByteArray("\r\na.b\r\n   \r\n\r\nc.d\r\n") << QByteArrayList{"a.b", "c.d"} << true;
    QTest::newRow("empty items between commas add nothing")
        << QByteArray("a.b,,c.d,\r\n,\"\"\r\n") << QByteArrayList{"a.b", "c.d"} << true;
    QTest::newRow("lone LF, lone CR, no end on last")
        << QByteArray("a.b\nc.d\re.f") << QByteArrayList{"a.b", "c.d", "e.f"} << true;
    QTest::newRow("quoted item runs over a line end")
        << QByteArray("\"a.b\r\nc.d\"\r\ne.f\r\n") << QByteArrayList{"a.b\r\nc.d", "e.f"} << true;
    // The quote opened before e.f never closes, so everything from it on is lost: the two earlier
    // names survive and complete is false.
    QTest::newRow("unclosed quote keeps what came before")
        << QByteArray("a.b\r\nc.d,\"e.f\r\ng.h\r\n") << QByteArrayList{"a.b", "c.d"} << false;
}

// Writes the row's bytes as a file and reads them back in one call, so each splitting rule is
// checked without any slicing.
void TestGroupListFile::items()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, names);
    QFETCH(bool, complete);
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, data);
    const GroupListReadResult result = readGroupListFile(dir.file(u"list.txt"_s));
    QCOMPARE(listOf(result.names), names);
    QCOMPARE(result.complete, complete);
}

// Thirty thousand generated names, a non-ASCII name and a duplicate pair must come back in the
// same order and count, so the round trip neither sorts, drops repeats nor alters bytes.
void TestGroupListFile::saveThenOpenGivesTheSameList()
{
    QuorvaneTest::TestFolder dir;
    QByteArrayList names;
    for (int i = 0; i < 30000; ++i) // more than one write chunk
        names.append("comp.group." + QByteArray::number(i * 7919 % 30011));
    names.append("de.\xc3\xa4rger");
    names.append("dup.same");
    names.append("dup.same");
    QVERIFY(writeGroupListFile(dir.file(u"saved.txt"_s), namesOf(names)).ok());
    const GroupListReadResult back = readGroupListFile(dir.file(u"saved.txt"_s));
    QVERIFY(back.complete);
    QCOMPARE(listOf(back.names), names);
}

void TestGroupListFile::saveWritesCrLfUnderTheExactName()
{
    QuorvaneTest::TestFolder dir;
    // The old content is longer than the new, so matching the whole file shows that no tail of it
    // remains. The check after that shows that no .txt suffix is added to a name without one.
    dir.write(u"mylist"_s, "old content that is longer than the new one\r\n");
    QVERIFY(writeGroupListFile(dir.file(u"mylist"_s), namesOf({"comp.lang.c", "misc.test"})).ok());
    QCOMPARE(dir.read(u"mylist"_s), QByteArray("comp.lang.c\r\nmisc.test\r\n"));
    QVERIFY(!QFile::exists(dir.file(u"mylist.txt"_s)));
}

void TestGroupListFile::missingFileIsIncomplete()
{
    QuorvaneTest::TestFolder dir;
    // A file that cannot be opened gives no names and complete false, the same verdict as a quote
    // left open.
    const GroupListReadResult result = readGroupListFile(dir.file(u"absent.txt"_s));
    QVERIFY(!result.complete);
    QVERIFY(result.names.isEmpty());
}

void TestGroupListFile::failedSaveKeepsTheOldFile()
{
    QuorvaneTest::TestFolder dir;
    // The error for a missing folder names the path that was tried, so the user can see which save
    // failed.
    const Result<void> noFolder = writeGroupListFile(dir.file(u"no-such-folder/list.txt"_s), namesOf({"a.b"}));
    QVERIFY(!noFolder.ok());
    QVERIFY(noFolder.errorString().contains(u"no-such-folder/list.txt"_s));
    dir.write(u"list.txt"_s, "old\r\n");
    // Taking write permission off the folder makes the save fail. The permissions are restored
    // right after the write, before any check that could end the test early.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const Result<void> saved = writeGroupListFile(dir.file(u"list.txt"_s), namesOf({"new.one"}));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A user who ignores permission bits, such as root, can save anyway, so the test cannot show
    // anything and is skipped.
    if (saved.ok())
        QSKIP("the folder stayed writable (running as root?)");
    QCOMPARE(dir.read(u"list.txt"_s), QByteArray("old\r\n"));
}

// Save List over an existing list on a full disk: the old list stays whole and the error says why.
void TestGroupListFile::fullDiskKeepsTheOldFile()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "old\r\n");
    // While this object lives, writes fail with ENOSPC. The error is the path followed by the
    // system text for that errno, and the old file must come through untouched.
    Quorvane::InjectedWriteFailure full(ENOSPC, 100);
    QCOMPARE(writeGroupListFile(dir.file(u"list.txt"_s), namesOf(QByteArrayList(1000, "comp.lang.c"))).errorString(),
             dir.file(u"list.txt"_s) + u": No space left on device"_s);
    QCOMPARE(dir.read(u"list.txt"_s), QByteArray("old\r\n"));
}

// Each row gives a name and the exact line the writer must produce for it. A name is quoted when
// it holds a comma or a line end, or starts with a blank, because the reader would otherwise split
// it or skip the blank. A trailing blank, or a quote that is not first, stays plain, since only a
// quote at the start of an item is special to the reader.
void TestGroupListFile::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QByteArray("comp.lang.c") << QByteArray("comp.lang.c\r\n");
    QTest::newRow("comma") << QByteArray("alt.a,b") << QByteArray("\"alt.a,b\"\r\n");
    QTest::newRow("only commas") << QByteArray(",,") << QByteArray("\",,\"\r\n");
    QTest::newRow("leading blank") << QByteArray(" alt.x") << QByteArray("\" alt.x\"\r\n");
    QTest::newRow("trailing blank stays plain") << QByteArray("alt.x ") << QByteArray("alt.x \r\n");
    QTest::newRow("CR LF inside") << QByteArray("alt.x\r\nquit") << QByteArray("\"alt.x\r\nquit\"\r\n");
    QTest::newRow("lone CR") << QByteArray("alt\rx") << QByteArray("\"alt\rx\"\r\n");
    QTest::newRow("quote inside a plain name") << QByteArray("alt.a\"b") << QByteArray("alt.a\"b\r\n");
    QTest::newRow("quote at the end") << QByteArray("alt.b\"") << QByteArray("alt.b\"\r\n");
}

// The awkward name sits between two plain ones, so a quoted item that swallowed a line end or ran
// on would shift or merge its neighbours.
void TestGroupListFile::awkwardNamesRoundTrip()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, written);
    QuorvaneTest::TestFolder dir;
    const QByteArrayList names{"first.group", name, "last.group"};
    QVERIFY(writeGroupListFile(dir.file(u"list.txt"_s), namesOf(names)).ok());
    QCOMPARE(dir.read(u"list.txt"_s), "first.group\r\n" + written + "last.group\r\n");
    const GroupListReadResult back = readGroupListFile(dir.file(u"list.txt"_s));
    QVERIFY(back.complete);
    QCOMPARE(listOf(back.names), names);
}

// These names would need quotes and also hold a double quote, or they start with one, so the
// reader could not get them back; the writer refuses them.
void TestGroupListFile::nameThatCannotBeQuotedIsRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("comma and quote") << QByteArray("alt.a,\"b");
    QTest::newRow("starts with a quote") << QByteArray("\"alt.a");
    QTest::newRow("leading blank and quote") << QByteArray(" alt\"a");
    QTest::newRow("line end and quote") << QByteArray("alt\n\"a");
}

void TestGroupListFile::nameThatCannotBeQuotedIsRefused()
{
    QFETCH(QByteArray, name);
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "old.list\r\n");
    QByteArrayList names;
    for (int i = 0; i < 100000; ++i) // the bad name comes after the first write chunk
        names.append("comp.group." + QByteArray::number(i));
    names.append(name);
    // The refusal must show the bad name in double quotes and mention the double quote. The old
    // file must stay as it was, with no other file left in the folder even though earlier chunks
    // were already written.
    const Result<void> saved = writeGroupListFile(dir.file(u"list.txt"_s), namesOf(names));
    QVERIFY(!saved.ok());
    QVERIFY2(saved.errorString().contains(u"\"%1\""_s.arg(QString::fromUtf8(name))), qPrintable(saved.errorString()));
    QVERIFY(saved.errorString().contains(u"double quote"_s));
    QCOMPARE(dir.read(u"list.txt"_s), QByteArray("old.list\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"list.txt"_s});
}

void TestGroupListFile::openerFillsTheList_data()
{
    // The same file content through the opener in slices: the same names and verdict as items().
    items_data();
}

void TestGroupListFile::openerFillsTheList()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, names);
    QFETCH(bool, complete);
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, data);
    // The model starts with a different name, so an exact match below shows that the opener
    // replaces the list rather than adding to it.
    GroupListModel model;
    GroupNames earlier;
    earlier.append("earlier.group");
    model.replaceAll(earlier);
    GroupListOpener opener(&model);
    QSignalSpy finished(&opener, &GroupListOpener::finished);
    opener.start(dir.file(u"list.txt"_s));
    // A short file is read in the first slice, inside start(), however loaded the machine is.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!opener.isRunning());
    QCOMPARE(listOf(model.names()), names);
    // The finished signal carries the number of names read, then a Result<void> whose ok() matches
    // the reader's complete flag.
    QCOMPARE(finished.at(0).at(0).value<qsizetype>(), names.size());
    QCOMPARE(finished.at(0).at(1).value<Result<void>>().ok(), complete);
}

void TestGroupListFile::saverWritesInSlices()
{
    QuorvaneTest::TestFolder dir;
    QByteArrayList list;
    // Every thousandth name holds a comma, so quoted items are spread through all the slices.
    for (int i = 0; i < 1000000; ++i)
        list.append((i % 1000 == 0 ? QByteArray("alt.a,b.") : QByteArray("comp.group.")) + QByteArray::number(i));
    GroupListModel model;
    model.replaceAll(namesOf(list));
    GroupListSaver saver(&model);
    QSignalSpy finished(&saver, &GroupListSaver::finished);
    saver.start(dir.file(u"big.txt"_s));
    // The saver may finish inside start(); only when it has not does the spy wait, up to a minute,
    // for the event loop to run the remaining slices.
    if (finished.isEmpty())
        QVERIFY(finished.wait(60000));
    QVERIFY(finished.at(0).at(0).value<Result<void>>().ok());
    // Each step writes a bounded part of the list.
    GroupListFileWriter writer(dir.file(u"again.txt"_s), model.names());
    // step() returns true once the whole list is written, so counting from one includes that last
    // call.
    int steps = 1;
    while (!writer.step())
        ++steps;
    QVERIFY2(steps >= 100, qPrintable(QString::number(steps)));
    // The writer stepped by hand must produce the same bytes as the saver.
    QCOMPARE(dir.read(u"again.txt"_s), dir.read(u"big.txt"_s));

    GroupListModel back;
    GroupListOpener opener(&back);
    QSignalSpy opened(&opener, &GroupListOpener::finished);
    opener.start(dir.file(u"big.txt"_s));
    if (opened.isEmpty())
        QVERIFY(opened.wait(60000));
    QVERIFY(opened.at(0).at(1).value<Result<void>>().ok());
    QCOMPARE(listOf(back.names()), list);

    // Each step of the reading does a bounded part: a quarter megabyte read and cut.
    GroupListFileReader reader(dir.file(u"big.txt"_s));
    // A typical line here is comp.group., six digits and CRLF, which is 19 bytes. The file is
    // therefore about 19 MB, and a quarter megabyte per step needs some seventy steps, well over
    // 50.
    steps = 1;
    while (!reader.step())
        ++steps;
    QVERIFY2(steps >= 50, qPrintable(QString::number(steps)));
    QCOMPARE(listOf(reader.takeNames()), list);
}

void TestGroupListFile::saverStopsWhenTheListChanges()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "old.list\r\n");
    GroupListModel model;
    GroupNames names;
    for (int i = 0; i < 1000000; ++i)
        names.append(QByteArray("comp.group." + QByteArray::number(i)));
    model.replaceAll(names);
    GroupListSaver saver(&model);
    QSignalSpy finished(&saver, &GroupListSaver::finished);
    saver.start(dir.file(u"list.txt"_s));
    // If the whole list was written inside start(), no saver is left running to interrupt.
    if (!saver.isRunning())
        QSKIP("this machine wrote a million names within one slice");
    model.removeFirst(); // a posting run takes its next group
    // The change stops the saver at once: finished has been emitted before control returns to the
    // event loop.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!saver.isRunning());
    const auto outcome = finished.at(0).at(0).value<Result<void>>();
    QVERIFY(!outcome.ok());
    QVERIFY(outcome.errorString().contains(u"the list changed"_s));
    // Running pending events shows that no later slice emits finished a second time. The old file
    // and the folder stay as before, with no partial file left.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(dir.read(u"list.txt"_s), QByteArray("old.list\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"list.txt"_s});
}

void TestGroupListFile::saverRefusesAndKeepsTheOldFile()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "old.list\r\n");
    GroupListModel model;
    // The middle name needs quotes and also holds a double quote, so the writer refuses it and the
    // old file is kept.
    model.replaceAll(namesOf({"alt.good", "alt.a,\"b", "alt.after"}));
    GroupListSaver saver(&model);
    QSignalSpy finished(&saver, &GroupListSaver::finished);
    saver.start(dir.file(u"list.txt"_s));
    QCOMPARE(finished.size(), 1); // a short list is done inside start()
    const auto outcome = finished.at(0).at(0).value<Result<void>>();
    QVERIFY(!outcome.ok());
    QVERIFY(outcome.errorString().contains(u"\"alt.a,\"b\""_s));
    QCOMPARE(dir.read(u"list.txt"_s), QByteArray("old.list\r\n"));

    // The same saver can be started again after it finished. A missing folder also fails inside
    // start(), and the error names the path.
    saver.start(dir.file(u"no-such-folder/list.txt"_s));
    QCOMPARE(finished.size(), 2);
    QVERIFY(finished.at(1).at(0).value<Result<void>>().errorString().contains(u"no-such-folder/list.txt"_s));
}

QTEST_GUILESS_MAIN(TestGroupListFile)
#include "tst_GroupListFile.moc"
