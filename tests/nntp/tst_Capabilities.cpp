/*
 * Tests how Capabilities reads CAPABILITIES reply lines. has() matches a label only as a line's
 * first word, in any case. offersDeflate() needs COMPRESS with DEFLATE among its arguments,
 * whatever the spacing. append() removes one dot-stuffing dot and refuses lines beyond MaxLines.
 */
#include "nntp/Capabilities.h"

#include <QTest>

using namespace Quorvane;

class TestCapabilities : public QObject
{
    Q_OBJECT

private slots:
    void questions_data();
    void questions();
    void appendUndoesStuffingAndStopsAtTheLimit();
};

void TestCapabilities::questions_data()
{
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<bool>("authinfo");
    QTest::addColumn<bool>("deflate");

    QTest::newRow("none") << QByteArrayList{} << false << false;
    QTest::newRow("INN before the logon")
        << QByteArrayList{"VERSION 2", "IMPLEMENTATION INN 2.7.1", "AUTHINFO USER SASL", "COMPRESS DEFLATE", "READER"}
        << true << true;
    // Lower case and extra spaces around and between words still count.
    QTest::newRow("any case, extra blanks")
        << QByteArrayList{"authinfo", "  compress   gzip  deflate "} << true << true;
    QTest::newRow("other algorithm only") << QByteArrayList{"COMPRESS GZIP"} << false << false;
    QTest::newRow("label without arguments") << QByteArrayList{"COMPRESS"} << false << false;
    // COMPRESS as a later word and AUTHINFO inside X-AUTHINFO do not count, because only the first
    // whole word is the label.
    QTest::newRow("label is the first word")
        << QByteArrayList{"X-FOO COMPRESS DEFLATE", "X-AUTHINFO"} << false << false;
    QTest::newRow("empty line") << QByteArrayList{""} << false << false;
}

void TestCapabilities::questions()
{
    QFETCH(QByteArrayList, lines);
    QFETCH(bool, authinfo);
    QFETCH(bool, deflate);
    const Capabilities capabilities(lines);
    QCOMPARE(capabilities.lines(), lines);
    QCOMPARE(capabilities.isEmpty(), lines.isEmpty());
    QCOMPARE(capabilities.has("AUTHINFO"), authinfo);
    QCOMPARE(capabilities.offersDeflate(), deflate);
}

void TestCapabilities::appendUndoesStuffingAndStopsAtTheLimit()
{
    Capabilities capabilities;
    // The doubled leading dot is unstuffed, so ..X-ODD is stored as .X-ODD.
    QVERIFY(capabilities.append("..X-ODD"));
    QCOMPARE(capabilities.lines(), QByteArrayList{".X-ODD"});
    while (capabilities.lines().size() < Capabilities::MaxLines)
        QVERIFY(capabilities.append("X-LINE"));
    // The line refused at the limit is dropped entirely, so even a COMPRESS DEFLATE line leaves
    // offersDeflate() false.
    QVERIFY(!capabilities.append("COMPRESS DEFLATE"));
    QCOMPARE(capabilities.lines().size(), Capabilities::MaxLines);
    QVERIFY(!capabilities.offersDeflate());
}

QTEST_GUILESS_MAIN(TestCapabilities)
#include "tst_Capabilities.moc"
