/*
 * Checks the line reading and writing helpers and the mapping between raw bytes and text.
 * splitLines cuts bytes at any CR LF, lone CR or lone LF, and writeTextLines ends every line with
 * CR LF. The reading functions return a Result whose failure message starts with the file path.
 * textFromBytes and bytesFromText must undo each other for any bytes, so names that are not UTF-8
 * survive a read and a write unchanged.
 */
#include "app/TextLines.h"

#include "TestFolder.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestTextLines : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void writeEndsEveryLineWithCrLf();
    void missingFileGivesNoLines();
    void failedWriteKeepsOldFile();
    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void serverListKeepsEveryByte();
};

void TestTextLines::split_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("lines");
    // Empty input gives no lines at all, not one empty line.
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QByteArrayList{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"};
    // A final line without an ending still counts as a line, while a final ending adds no empty
    // line after it.
    QTest::newRow("no end on last") << QByteArray("one\r\ntwo") << QByteArrayList{"one", "two"};
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QByteArrayList{"a", "", "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QByteArrayList{""};
    // CR followed by CR LF is two endings: the lone CR ends a, and the CR LF ends an empty line.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\n") << QByteArrayList{"a", ""};
}

void TestTextLines::split()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, lines);
    QCOMPARE(splitLines(data), lines);
}

void TestTextLines::writeEndsEveryLineWithCrLf()
{
    QuorvaneTest::TestFolder dir;
    QVERIFY(writeTextLines(dir.file(u"s.txt"_s), {u"alpha"_s, QString(), u"gamma"_s}).ok());
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray("alpha\r\n\r\ngamma\r\n"));
    // An empty list writes an empty file, with no line ending.
    QVERIFY(writeTextLines(dir.file(u"s.txt"_s), {}).ok());
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray());
    QVERIFY(writeTextLines(dir.file(u"s.txt"_s), {u"x"_s, u"y z"_s}).ok());
    const Result<QStringList> read = readTextLines(dir.file(u"s.txt"_s));
    QVERIFY(read.ok());
    QCOMPARE(*read, (QStringList{u"x"_s, u"y z"_s}));
}

void TestTextLines::missingFileGivesNoLines()
{
    QuorvaneTest::TestFolder dir;
    const Result<QStringList> read = readTextLines(dir.file(u"none.txt"_s));
    QVERIFY(!read.ok());
    QVERIFY2(read.problem().message.startsWith(dir.file(u"none.txt"_s) + u": "_s), qPrintable(read.problem().message));
    // value_or gives the fallback because the read failed.
    QCOMPARE(read.value_or({u"fallback"_s}), QStringList{u"fallback"_s});
}

void TestTextLines::failedWriteKeepsOldFile()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"s.txt"_s, "old\r\n");
    // The target folder does not exist, so the write fails and the message names the path.
    const Result<void> written = writeTextLines(dir.file(u"no-such-folder/s.txt"_s), {u"new"_s});
    QVERIFY(!written.ok());
    QVERIFY(written.problem().message.contains(u"no-such-folder/s.txt"_s));
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray("old\r\n"));
}

void TestTextLines::bytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); ///< what the bytes read as; empty: not checked

    QTest::newRow("ASCII") << QByteArray("news.example.com") << u"news.example.com"_s;
    QTest::newRow("UTF-8") << QByteArray("n\xc3\xbcws.example") << u"nüws.example"_s;
    QTest::newRow("four-byte UTF-8") << QByteArray("a\xf0\x9f\x93\xb0"
                                                   "b")
                                     << u"a\U0001F4F0b"_s;
    QTest::newRow("Latin-1 byte") << QByteArray("news.m\xfcnchen.invalid")
                                  << u"news.m"_s + QChar(0xDCFC) + u"nchen.invalid"_s;
    QTest::newRow("stray continuation byte") << QByteArray("a\x80"
                                                           "b")
                                             << QString();
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QString();
    // Sequences that UTF-8 forbids, such as an encoded surrogate, must still come back as the same
    // bytes.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString();
    QTest::newRow("encoded escape unit") << QByteArray("\xed\xb3\xbc") << QString();
    QTest::newRow("cut short at the end") << QByteArray("ab\xe2\x82") << QString();
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QString();
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfnews") << u"\uFEFFnews"_s;
    // The explicit length 5 keeps the NUL, because the const char* constructor alone would stop at
    // it.
    QTest::newRow("NUL and controls") << QByteArray("a\0b\x01\x7f", 5) << QString();
    QByteArray all;
    // Every byte value from 1 to 255, once each.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    QTest::newRow("every byte") << all << QString();
}

void TestTextLines::bytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString read = textFromBytes(bytes);
    if (!text.isEmpty())
        QCOMPARE(read, text);
    // Whatever the text reads as, converting it back must give the original bytes.
    QCOMPARE(bytesFromText(read), bytes);
}

// server.txt is 8-bit text: whatever bytes a name holds, reading and writing the list keeps them,
// through the byte lines and through the text lines alike.
void TestTextLines::serverListKeepsEveryByte()
{
    QuorvaneTest::TestFolder dir;
    const QByteArray file = "news.m\xfcnchen.invalid\r\n\xef\xbb\xbf"
                            "bom.example\r\nn\xc3\xbcws.example\r\n";
    dir.write(u"server.txt"_s, file);
    const Result<QByteArrayList> lines = readLines(dir.file(u"server.txt"_s));
    QVERIFY(lines.ok());
    // Byte lines keep FC as it is.
    QCOMPARE(lines->first(), QByteArray("news.m\xfcnchen.invalid"));
    QVERIFY(writeLines(dir.file(u"server.txt"_s), *lines).ok());
    QCOMPARE(dir.read(u"server.txt"_s), file);

    const Result<QStringList> text = readTextLines(dir.file(u"server.txt"_s));
    QVERIFY(text.ok());
    // The valid UTF-8 in the third line decodes to ü.
    QCOMPARE(text->at(2), u"nüws.example"_s);
    // Writing the decoded lines gives back the same file, with the byte-order mark and the
    // undecodable FC included.
    QVERIFY(writeTextLines(dir.file(u"server.txt"_s), *text).ok());
    QCOMPARE(dir.read(u"server.txt"_s), file);
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_TextLines.moc"
