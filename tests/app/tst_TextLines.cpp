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
};

void TestTextLines::split_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QByteArrayList{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("a\nb\n") << QByteArrayList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << QByteArrayList{"a", "b", "c", "d"};
    QTest::newRow("no end on last") << QByteArray("one\r\ntwo") << QByteArrayList{"one", "two"};
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QByteArrayList{"a", "", "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QByteArrayList{""};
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
    QCOMPARE(writeTextLines(dir.file(u"s.txt"_s), {u"alpha"_s, QString(), u"gamma"_s}), QString());
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray("alpha\r\n\r\ngamma\r\n"));
    QCOMPARE(writeTextLines(dir.file(u"s.txt"_s), {}), QString());
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray());
    bool ok = false;
    writeTextLines(dir.file(u"s.txt"_s), {u"x"_s, u"y z"_s});
    QCOMPARE(readTextLines(dir.file(u"s.txt"_s), &ok), (QStringList{u"x"_s, u"y z"_s}));
    QVERIFY(ok);
}

void TestTextLines::missingFileGivesNoLines()
{
    QuorvaneTest::TestFolder dir;
    bool ok = true;
    QCOMPARE(readTextLines(dir.file(u"none.txt"_s), &ok), QStringList());
    QVERIFY(!ok);
}

void TestTextLines::failedWriteKeepsOldFile()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"s.txt"_s, "old\r\n");
    const QString error = writeTextLines(dir.file(u"no-such-folder/s.txt"_s), {u"new"_s});
    QVERIFY(!error.isEmpty());
    QCOMPARE(dir.read(u"s.txt"_s), QByteArray("old\r\n"));
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_TextLines.moc"
