/*
 * Checks the body wrapper in two ways: how many lines of a body run past the length limit, and how
 * a body is rewrapped to a given width. Only lines that are too long are broken, at blanks, and
 * quote marks and indentation are carried onto each new line. Every wrapped case is wrapped a
 * second time to show the result no longer changes.
 */
#include "posting/BodyWrap.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestBodyWrap : public QObject
{
    Q_OBJECT

private slots:
    void longLinesAreCounted_data();
    void longLinesAreCounted();
    void wrapped_data();
    void wrapped();
};

void TestBodyWrap::longLinesAreCounted_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    // The limit lies between these two rows: a line of 78 characters passes, and one of 79 is
    // counted.
    QTest::newRow("78 fit") << QString(78, u'a') << 0;
    QTest::newRow("79 does not") << QString(79, u'a') << 1;
    // CR LF, a lone CR and a lone LF each end a line, so the lines are 80, 80, 10 and 90 long and
    // three of them count.
    QTest::newRow("every kind of line break")
        << QString(80, u'a') + u"\r\n"_s + QString(80, u'b') + u"\r"_s + QString(10, u'c') + u"\n"_s + QString(90, u'd')
        << 3;
}

void TestBodyWrap::longLinesAreCounted()
{
    QFETCH(QString, body);
    QFETCH(int, count);
    QCOMPARE(BodyWrap::linesLongerThan(body), count);
}

void TestBodyWrap::wrapped_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    // Doubled blanks, leading blanks, an empty line and the signature delimiter with its trailing
    // blank all survive when no line is too long.
    QTest::newRow("short lines stay as they are")
        << u"one  two\n\n  three\n-- \nsig"_s << 10 << u"one  two\n\n  three\n-- \nsig"_s;
    QTest::newRow("broken at blanks") << u"aaa bbb ccc ddd"_s << 7 << u"aaa bbb\nccc ddd"_s;
    QTest::newRow("exactly the width stays") << u"aaa bbb"_s << 7 << u"aaa bbb"_s;
    // A word longer than the width is put on a line of its own, unbroken.
    QTest::newRow("a long word stays whole") << u"see https://example.org/a/very/long/path now"_s << 10
                                             << u"see\nhttps://example.org/a/very/long/path\nnow"_s;
    QTest::newRow("quote marks go on") << u"> aaa bbb ccc"_s << 9 << u"> aaa bbb\n> ccc"_s;
    QTest::newRow("nested quotes") << u"> > aa bb cc"_s << 9 << u"> > aa bb\n> > cc"_s;
    QTest::newRow("indentation goes on") << u"    aa bb cc"_s << 10 << u"    aa bb\n    cc"_s;
    QTest::newRow("only long lines change") << u"short\naaa bbb ccc\nend"_s << 7 << u"short\naaa bbb\nccc\nend"_s;
    // Forty four-letter words at width 72: fourteen take 14*4 + 13 = 69 characters and a fifteenth
    // would make 74, so the lines hold 14, 14 and the remaining 12.
    QTest::newRow("72 by default, every line within it")
        << QString(u"word "_s).repeated(40).trimmed() << 72
        << QString(u"word "_s).repeated(14).trimmed() + u'\n' + QString(u"word "_s).repeated(14).trimmed() + u'\n' +
               QString(u"word "_s).repeated(12).trimmed();
}

void TestBodyWrap::wrapped()
{
    QFETCH(QString, body);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(BodyWrap::wrapped(body, width), result);
    // Wrapping what is wrapped changes nothing.
    QCOMPARE(BodyWrap::wrapped(result, width), result);
}

QTEST_GUILESS_MAIN(TestBodyWrap)
#include "tst_BodyWrap.moc"
