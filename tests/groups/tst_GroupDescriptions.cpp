// Group descriptions: parsed from a LIST NEWSGROUPS reply, found by name, searched, shown safely.
#include "TestFolder.h"
#include "groups/GroupDescriptions.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

using Pairs = QList<QPair<QByteArray, QByteArray>>;

// Parses a whole reply into a fresh set. parseDescriptionLines returns how many bytes it consumed,
// and a shortfall only warns, so each test still judges the entries that were produced.
GroupDescriptions parsed(const QByteArray &reply)
{
    GroupDescriptions out;
    const qsizetype used = parseDescriptionLines(reply, true, out);
    if (used != reply.size())
        qWarning("not all of the reply was used");
    return out;
}

// Flattens the set into name and description byte pairs in index order, so QCOMPARE can compare
// and print whole lists; an empty set gives an empty list.
Pairs entriesOf(const GroupDescriptions &descriptions)
{
    Pairs out;
    for (qsizetype i = 0; i < descriptions.count(); ++i)
        out.append({descriptions.nameAt(i).toByteArray(), descriptions.descriptionAt(i).toByteArray()});
    return out;
}

// The fixture of the search and lookup tests.
const QByteArray Reply = "comp.lang.c\tDiscussion about C.\r\n"
                         "comp.os.linux.announce\tAnnouncements important to the Linux community. (Moderated)\r\n"
                         "alt.test\tTesting, 1 2 3\r\n"
                         "misc.test\r\n"
                         "de.comp.lang.c\tDie Sprache C, äußerst wichtig\r\n";

} // namespace

// Each data-driven slot pairs with a _data slot whose rows QTest feeds in one at a time through
// QFETCH.
class TestGroupDescriptions : public QObject
{
    Q_OBJECT

private slots:
    void parseLines_data();
    void parseLines();
    void lookup_data();
    void lookup();
    void searchArena_data();
    void searchArena();
    void displayText_data();
    void displayText();
    void readerInBlocksReadsTheSame();
    void missingFileGivesNone();
    void manyEntriesStayFindable();
};

// Rows pair a raw reply with the entries it must yield, in order; an empty Pairs means the reply
// adds no entry at all.
void TestGroupDescriptions::parseLines_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Pairs>("entries");

    QTest::newRow("tab") << QByteArray("alt.test\tFor tests\r\n") << Pairs{{"alt.test", "For tests"}};
    QTest::newRow("blanks") << QByteArray("alt.test   For tests\r\n") << Pairs{{"alt.test", "For tests"}};
    // Blanks and tabs between name and description are skipped and trailing ones trimmed, while
    // those inside stay, so "For  the\ttests" keeps its double blank and its tab.
    QTest::newRow("tabs and blanks, inner ones kept")
        << QByteArray("alt.test \t\t For  the\ttests \t\r\n") << Pairs{{"alt.test", "For  the\ttests"}};
    QTest::newRow("empty description after a tab") << QByteArray("alt.test\t\r\n") << Pairs{{"alt.test", ""}};
    QTest::newRow("name only") << QByteArray("alt.test\r\n") << Pairs{{"alt.test", ""}};
    // A line that starts with a blank or tab has no name, so both lines here are dropped rather
    // than read as names.
    QTest::newRow("leading blank gives nothing") << QByteArray(" alt.test\tx\r\n\tmisc.test y\r\n") << Pairs{};
    // Empty lines, ended by CR LF or by a lone LF, add nothing; only the one named line gives an
    // entry.
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nalt.test x\r\n\n") << Pairs{{"alt.test", "x"}};
    // Any of CR LF, LF or CR ends a line, and the last line is read even without an end.
    QTest::newRow("lone LF and CR end lines")
        << QByteArray("a.b one\nc.d two\re.f three") << Pairs{{"a.b", "one"}, {"c.d", "two"}, {"e.f", "three"}};
    // Names are compared without regard to case, so ALT.TEST is a repeat; only the first entry is
    // kept and the later descriptions are ignored.
    QTest::newRow("first description of a name wins")
        << QByteArray("alt.test first\r\nALT.TEST second\r\nalt.test third\r\n") << Pairs{{"alt.test", "first"}};
    // Descriptions are stored as raw bytes, invalid UTF-8 and terminal escapes included; making
    // them showable is left to displayText.
    QTest::newRow("bytes kept as sent") << QByteArray("de.alt\tGr\xfc\xdf"
                                                      "e \x1b[31m\r\n")
                                        << Pairs{{"de.alt", "Gr\xfc\xdf"
                                                            "e \x1b[31m"}};
    // However long the description, only its first 512 bytes are kept: 60000 x's become 512.
    QTest::newRow("cut at 512 bytes") << "alt.long\t" + QByteArray(60000, 'x') + "\r\n"
                                      << Pairs{{"alt.long", QByteArray(512, 'x')}};
    // Each repeat is a three-byte UTF-8 sequence. 512 bytes hold 170 of them (510 bytes) plus two
    // bytes of the 171st, so the cut falls back to 510 bytes rather than keep a split character.
    QTest::newRow("cut before a character it would split")
        << "alt.long\t" + QByteArray("\xe2\x82\xac").repeated(200) + "\r\n"
        << Pairs{{"alt.long", QByteArray("\xe2\x82\xac").repeated(170)}};
}

void TestGroupDescriptions::parseLines()
{
    QFETCH(QByteArray, reply);
    QFETCH(Pairs, entries);
    QCOMPARE(entriesOf(parsed(reply)), entries);
}

// Each row names a group to look up in Reply, the description expected, and whether indexOf should
// find it at all.
void TestGroupDescriptions::lookup_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("known");

    QTest::newRow("first") << QByteArray("comp.lang.c") << QByteArray("Discussion about C.") << true;
    QTest::newRow("last") << QByteArray("de.comp.lang.c") << QByteArray("Die Sprache C, äußerst wichtig") << true;
    // Lookup by name ignores case, unlike the description search below.
    QTest::newRow("letters in another case") << QByteArray("Comp.Lang.C") << QByteArray("Discussion about C.") << true;
    // Known, with an empty description: only the known column tells this apart from a name that is
    // missing.
    QTest::newRow("a group without a description") << QByteArray("misc.test") << QByteArray() << true;
    QTest::newRow("a group the reply does not name") << QByteArray("sci.physics") << QByteArray() << false;
    // Only a whole name matches; neither a prefix nor a longer name that starts with a known one
    // is found.
    QTest::newRow("a prefix of a name") << QByteArray("comp.lang") << QByteArray() << false;
    QTest::newRow("a longer name") << QByteArray("comp.lang.c.moderated") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << QByteArray() << false;
}

void TestGroupDescriptions::lookup()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, description);
    QFETCH(bool, known);
    const GroupDescriptions descriptions = parsed(Reply);
    // Five entries, misc.test included although it has no description.
    QCOMPARE(descriptions.count(), 5);
    QCOMPARE(descriptions.indexOf(name) >= 0, known);
    QCOMPARE(descriptions.descriptionOf(name).toByteArray(), description);
}

// Each row lists, in the order of Reply's entries, whether that entry's description holds the
// text.
void TestGroupDescriptions::searchArena_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<bool>>("containing");

    QTest::newRow("one") << QByteArray("Linux") << QList<bool>{false, true, false, false, false};
    QTest::newRow("case-sensitive") << QByteArray("linux") << QList<bool>{false, false, false, false, false};
    QTest::newRow("several") << QByteArray("C") << QList<bool>{true, false, false, false, true};
    QTest::newRow("at the very end") << QByteArray("wichtig") << QList<bool>{false, false, false, false, true};
    QTest::newRow("at the very start") << QByteArray("Discussion") << QList<bool>{true, false, false, false, false};
    // "C." ends the first description and "Announcements" starts the second, yet no match may span
    // the boundary between them.
    QTest::newRow("never across two descriptions")
        << QByteArray("C.Announcements") << QList<bool>{false, false, false, false, false};
    // Line ends are not stored in descriptions, so a text holding a line feed is found nowhere.
    QTest::newRow("a line feed is in none") << QByteArray(".\n") << QList<bool>{false, false, false, false, false};
    QTest::newRow("empty text is in all") << QByteArray() << QList<bool>{true, true, true, true, true};
    QTest::newRow("non-ASCII") << QByteArray("äußerst") << QList<bool>{false, false, false, false, true};
    // Every description with text here has a blank; misc.test's empty one, the fourth, has none.
    QTest::newRow("blank") << QByteArray(" ") << QList<bool>{true, true, true, false, true};
}

void TestGroupDescriptions::searchArena()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<bool>, containing);
    // One flag per entry, in index order, copied into a QList to compare with the row.
    const std::vector<bool> found = parsed(Reply).descriptionsContaining(text);
    QCOMPARE(QList<bool>(found.begin(), found.end()), containing);
}

// Rows pair stored description bytes with the text shown for them.
void TestGroupDescriptions::displayText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("For tests") << u"For tests"_s;
    QTest::newRow("UTF-8") << QByteArray("äußerst") << u"äußerst"_s;
    // Markup characters pass through unchanged; the result is plain text, not escaped HTML.
    QTest::newRow("markup stays text") << QByteArray("<b>bold</b> &amp;") << u"<b>bold</b> &amp;"_s;
    QTest::newRow("tab becomes a blank") << QByteArray("a\tb") << u"a b"_s;
    // C0 controls become the Control Pictures symbol at U+2400 plus the byte. ESC (0x1B) shows as
    // U+241B, NUL as U+2400 and BEL (0x07) as U+2407; DEL is shown as U+2421.
    QTest::newRow("escape made visible") << QByteArray("\x1b[31mred") << u"\u241b[31mred"_s;
    QTest::newRow("NUL and BEL made visible") << QByteArray("a\0b\x07", 4) << u"a\u2400b\u2407"_s;
    QTest::newRow("DEL made visible") << QByteArray("x\x7f") << u"x\u2421"_s;
    // A C1 control, here valid UTF-8 for U+009B, is replaced by U+FFFD rather than by a picture.
    QTest::newRow("C1 control replaced") << QByteArray("x\xc2\x9by") << u"x\ufffdy"_s;
    // Each byte that is not valid UTF-8 gives its own U+FFFD, so the two bytes after "Gr" give
    // two.
    QTest::newRow("invalid UTF-8 replaced") << QByteArray("Gr\xfc\xdf") << u"Gr\ufffd\ufffd"_s;
    // Invisible format characters: "evil" must never show as "live".
    QTest::newRow("right-to-left override") << QByteArray("\xe2\x80\xae"
                                                          "live")
                                            << u"<U+202E>live"_s;
    // Invisible format characters show as the text "<U+", their hex code and ">", so they cannot
    // reorder or hide what follows them.
    QTest::newRow("isolates") << QByteArray("a\xe2\x81\xa6"
                                            "b\xe2\x81\xa9")
                              << u"a<U+2066>b<U+2069>"_s;
    QTest::newRow("zero width and marks") << QByteArray("a\xe2\x80\x8b\xe2\x80\x8e\xe2\x80\x8f"
                                                        "b")
                                          << u"a<U+200B><U+200E><U+200F>b"_s;
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                   "x")
                                     << u"<U+FEFF>x"_s;
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                  "b")
                                    << u"a<U+2028>b"_s;
    // A format character beyond the Basic Multilingual Plane is named the same way, with five hex
    // digits.
    QTest::newRow("tag character beyond the BMP") << QByteArray("a\xf3\xa0\x80\x81") << u"a<U+E0001>"_s;
    // Characters that are neither format nor control characters, such as this emoji, are left as
    // they are.
    QTest::newRow("emoji stays") << QByteArray("\xf0\x9f\x98\x80") << u"\U0001F600"_s;
}

void TestGroupDescriptions::displayText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(GroupDescriptions::displayText(bytes), text);
}

// Reads a file in one go, then again with every block size from 1 byte to one past the file size;
// each read must give the same six entries.
void TestGroupDescriptions::readerInBlocksReadsTheSame()
{
    QuorvaneTest::TestFolder dir;
    // The appended line has no line end, so the reader must still emit that entry at the end of
    // the file.
    const QByteArray file = Reply + "last.group\tNo line end at the end";
    dir.write(u"news.dsc"_s, file);
    const auto whole = GroupDescriptionsReader::readAll(dir.file(u"news.dsc"_s));
    QVERIFY(whole.ok());
    const Pairs expected = entriesOf(**whole);
    QCOMPARE(expected.size(), 6);
    QCOMPARE(expected.last(), (QPair<QByteArray, QByteArray>("last.group", "No line end at the end")));
    // Every block size splits the lines (and the CR LF pairs) somewhere else.
    for (qsizetype block = 1; block <= file.size() + 1; ++block) {
        // step() returns true once the file is done; the empty loop only drives it.
        GroupDescriptionsReader reader(dir.file(u"news.dsc"_s), block);
        while (!reader.step()) {
        }
        QVERIFY(reader.outcome().ok());
        // take() hands over the parsed set. Block size 1 splits every CR LF pair, while
        // file.size() + 1 reads the whole file in one block.
        QCOMPARE(entriesOf(*reader.take()), expected);
    }
}

// A missing file gives a failed result whose message names the file.
void TestGroupDescriptions::missingFileGivesNone()
{
    QuorvaneTest::TestFolder dir;
    const auto read = GroupDescriptionsReader::readAll(dir.file(u"none.dsc"_s));
    QVERIFY(!read.ok());
    QVERIFY(read.problem().message.contains(u"none.dsc"_s));
}

void TestGroupDescriptions::manyEntriesStayFindable()
{
    // Enough entries for the lookup table to grow several times, with and without room reserved.
    for (const bool reserved : {false, true}) {
        GroupDescriptions descriptions;
        // reserve takes an entry count and a byte total, here 30 bytes per entry.
        if (reserved)
            descriptions.reserve(20000, 20000 * 30);
        for (int i = 0; i < 20000; ++i)
            descriptions.add(QByteArray("group." + QByteArray::number(i)),
                             QByteArray("Description " + QByteArray::number(i)));
        QCOMPARE(descriptions.count(), 20000);
        // Checks every 997th entry, from 0 through 19940: 21 lookups spread across the table.
        for (int i = 0; i < 20000; i += 997)
            QCOMPARE(descriptions.descriptionOf(QByteArray("group." + QByteArray::number(i))).toByteArray(),
                     QByteArray("Description " + QByteArray::number(i)));
        // The numbers run from 0 to 19999, so group.20000 is absent and indexOf gives -1.
        QCOMPARE(descriptions.indexOf("group.20000"), qsizetype(-1));
        // The text alone passes this bound. Even the shortest pair, "group.0" and "Description 0",
        // is 7 + 13 = 20 bytes, and most entries have longer numbers.
        QVERIFY(descriptions.memoryUsed() > 20000 * 20);
    }
}

QTEST_GUILESS_MAIN(TestGroupDescriptions)
#include "tst_GroupDescriptions.moc"
