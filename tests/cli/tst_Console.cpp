/*
 * Tests Console, the writer for command-line output, by giving it in-memory QBuffer devices for
 * its output and error streams and a flag saying whether they are a terminal, then comparing the
 * exact bytes written. Text from outside is escaped, so one call can never produce more than one
 * line or a control sequence. Help text keeps its line breaks. Progress lines are redrawn in place
 * on a terminal, and elsewhere they are only written from time to time.
 */
#include "cli/Console.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane::Cli;

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void escapesTextFromOutside_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("written");
        // Each written line gains a trailing newline. A newline, a carriage return or an ESC
        // inside the text becomes a visible backslash escape. A backslash itself is doubled, so a
        // literal "\n" in the input cannot be mistaken for an escaped newline. UTF-8 bytes above
        // 0x7f pass through unchanged.
        QTest::newRow("plain") << QByteArray("posted alt.test 240 ok") << QByteArray("posted alt.test 240 ok\n");
        QTest::newRow("a forged second line")
            << QByteArray("failed a 441 x\nposted b 240 ok") << QByteArray("failed a 441 x\\nposted b 240 ok\n");
        QTest::newRow("terminal escape") << QByteArray("441 \x1b[2Jgone\r") << QByteArray("441 \\x1b[2Jgone\\r\n");
        QTest::newRow("backslash") << QByteArray("a\\nb") << QByteArray("a\\\\nb\n");
        QTest::newRow("8-bit kept") << QByteArray("Gr\xc3\xbc\xc3\x9f") << QByteArray("Gr\xc3\xbc\xc3\x9f\n");
    }
    void escapesTextFromOutside()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, written);
        QBuffer out;
        QBuffer err;
        QVERIFY(out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
        Console console(&out, &err, false);
        console.result(line);
        QCOMPARE(out.data(), written);
        // notice() takes a QString and writes to the error device. It must apply the same escaping
        // as result(), which the same expected bytes check.
        console.notice(QString::fromUtf8(line));
        QCOMPARE(err.data(), written);
    }

    void fieldsAreSeparatedByATab()
    {
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        Console console(&out, nullptr, false);
        // A tab inside a field is escaped as \t, so the single real tab written between the fields
        // is the only separator.
        console.fields({u"news\tserver"_s, u"account jane"_s});
        QCOMPARE(out.data(), QByteArray("news\\tserver\taccount jane\n"));
    }

    void helpTextKeepsItsLines()
    {
        QBuffer out;
        QVERIFY(out.open(QIODevice::WriteOnly));
        Console console(&out, nullptr, false);
        // Unlike result() and notice(), text() keeps real newlines. It adds none of its own when
        // the text already ends with one.
        console.text(u"Usage:\n  quorvane post\n"_s);
        QCOMPARE(out.data(), QByteArray("Usage:\n  quorvane post\n"));
    }

    void progressOnATerminalIsRedrawn()
    {
        QBuffer out;
        QBuffer err;
        QVERIFY(out.open(QIODevice::WriteOnly) && err.open(QIODevice::WriteOnly));
        // With the terminal flag set, progress goes to the error device as a line that is
        // overwritten in place.
        Console console(&out, &err, true);
        console.progress(u"1/3 articles"_s);
        console.progress(u"2/3 articles"_s);
        console.notice(u"stopping"_s);
        // Each progress write starts with a carriage return and ESC [K, which clears the line, so
        // the next count replaces the last. notice() first closes the open progress line with a
        // newline, so its own text starts on a fresh line.
        QCOMPARE(err.data(), QByteArray("\r\x1b[K1/3 articles\r\x1b[K2/3 articles\nstopping\n"));
    }

    void progressElsewhereIsALineNowAndThen()
    {
        QBuffer err;
        QVERIFY(err.open(QIODevice::WriteOnly));
        Console console(nullptr, &err, false);
        console.progress(u"1/3 articles"_s);
        console.progress(u"2/3 articles"_s); // too soon after the first: not written
        console.notice(u"done"_s);
        // Off a terminal, progress is written as an ordinary line and nothing is erased.
        QCOMPARE(err.data(), QByteArray("1/3 articles\ndone\n"));
    }
};

// QTEST_GUILESS_MAIN provides main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestConsole)
#include "tst_Console.moc"
