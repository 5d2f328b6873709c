/*
 * Tests ReportFile, which adds a timestamped record to a report file for each group that was
 * posted or refused. Each test points the report at a file in a TestFolder and gives it a clock
 * that always returns the same instant, so the stamps can be predicted. It then calls
 * appendSuccess and appendFailure and compares the raw bytes on disk. The cases cover keeping
 * earlier contents, failing without creating anything when the folder is missing, escaping control
 * bytes so a record cannot forge extra lines, and refusing to write through a symbolic link while
 * keeping new files private to the user.
 */
#include "posting/ReportFile.h"

#include "TestFolder.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestReportFile : public QObject
{
    Q_OBJECT

private slots:
    void recordsAreAppendedByteForByte();
    void unwritableReportSaysWhy();
    void controlCharactersAreEscaped_data();
    void controlCharactersAreEscaped();
    void reportIsNeverWrittenThroughALink();
};

namespace {

// The lambda holds its own copy of the instant, so every record stamped with this clock shows the
// same time, whenever it is appended.
ReportFile::Clock fixedClock(const QDateTime &when)
{
    return [when] { return when; };
}

// A UTC instant, so each stamp reads "UTC" and the expected bytes do not depend on the machine's
// time zone.
const QDateTime When(QDate(2024, 3, 7), QTime(14, 5, 9), QTimeZone::utc());

} // namespace

void TestReportFile::recordsAreAppendedByteForByte()
{
    QuorvaneTest::TestFolder dir;
    // Records of an earlier run stay where they are.
    dir.write(u"log.txt"_s, "earlier record\r\n");
    // The British locale puts the day first, so 7 March 2024 is written "07/03/2024".
    ReportFile report(dir.file(u"log.txt"_s), fixedClock(When), QLocale(QLocale::English, QLocale::UnitedKingdom));

    QVERIFY(report.appendSuccess(u"alt.test"_s));
    // A failure record begins with an empty line and ends the reply with "\r\r\n" and one more
    // line end. That is why two failures in a row leave two empty lines between them in the
    // expected bytes.
    QVERIFY(report.appendFailure(u"alt.binaries.x"_s, "441 Posting failed"));
    QVERIFY(report.appendFailure(u"misc.test"_s, "440 posting not allowed"));
    QVERIFY(report.appendSuccess(u"misc.test"_s));

    // Three spaces separate the group from the result; a success says "Article Posted OK", and a
    // failure repeats the server's reply as it came.
    QCOMPARE(dir.read(u"log.txt"_s), QByteArray("earlier record\r\n"
                                                "07/03/2024 14:05:09 UTC alt.test   Article Posted OK\r\n"
                                                "\r\n"
                                                "07/03/2024 14:05:09 UTC alt.binaries.x   441 Posting failed\r\r\n"
                                                "\r\n"
                                                "\r\n"
                                                "07/03/2024 14:05:09 UTC misc.test   440 posting not allowed\r\r\n"
                                                "\r\n"
                                                "07/03/2024 14:05:09 UTC misc.test   Article Posted OK\r\n"));
}

void TestReportFile::unwritableReportSaysWhy()
{
    QuorvaneTest::TestFolder dir;
    // The parent folder does not exist, so no append can open the file.
    ReportFile report(dir.file(u"no-such-folder/log.txt"_s), fixedClock(When));
    const Result<void> success = report.appendSuccess(u"alt.test"_s);
    QVERIFY(!success);
    QVERIFY(!success.errorString().isEmpty());
    // The second attempt fails as well; a failed append leaves nothing behind that would let a
    // later one succeed.
    QVERIFY(!report.appendFailure(u"alt.test"_s, "441 x"));
    // The failed appends create neither the missing folder nor the file.
    QVERIFY(!QFile::exists(dir.file(u"no-such-folder/log.txt"_s)));
}

void TestReportFile::controlCharactersAreEscaped_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("groupField");
    QTest::addColumn<QByteArray>("replyField");

    QTest::newRow("plain") << u"alt.test"_s << QByteArray("441 Posting failed") << QByteArray("alt.test")
                           << QByteArray("441 Posting failed");
    // Written raw, this group name would start a second line that looks like a real success
    // record; escaped, it stays inside one field.
    QTest::newRow("crlf in a group name from a list file")
        << u"alt.test\r\n07/03/2024 14:05:09 UTC misc.fake   Article Posted OK"_s << QByteArray("441 no")
        << QByteArray("alt.test\\r\\n07/03/2024 14:05:09 UTC misc.fake   Article Posted OK") << QByteArray("441 no");
    // The NUL must show up as the four characters \x00; the raw byte is checked for below.
    QTest::newRow("nul in a group name") << QStringLiteral(u"alt.te\0st") << QByteArray("441 no")
                                         << QByteArray("alt.te\\x00st") << QByteArray("441 no");
    // A lone CR or LF in the reply is escaped too, so a reply cannot end its record early.
    QTest::newRow("lone cr and lf in a reply")
        << u"alt.test"_s << QByteArray("441 bad\rgroup\nmisc.test   Article Posted OK") << QByteArray("alt.test")
        << QByteArray("441 bad\\rgroup\\nmisc.test   Article Posted OK");
    // Backslashes are doubled, so text that already held "\r" can be told apart from an escape:
    // "C:\news\r" becomes "C:\\news\\r".
    QTest::newRow("backslash is doubled") << u"alt.test"_s << QByteArray("441 C:\\news\\r") << QByteArray("alt.test")
                                          << QByteArray("441 C:\\\\news\\\\r");
    // Tab gets a short escape; ESC and DEL are written as two-digit hex.
    QTest::newRow("tab, escape, delete") << u"alt.\ttest"_s << QByteArray("441 \x1b[2J\x7f")
                                         << QByteArray("alt.\\ttest") << QByteArray("441 \\x1b[2J\\x7f");
    // Bytes from 0x80 up are not escaped: the group name is written as UTF-8, and the reply's
    // bytes are copied as they arrived.
    QTest::newRow("8-bit bytes stay") << u"de.test.gr\u00fc\u00df"_s << QByteArray("441 Ung\xfcltige Gruppe")
                                      << QByteArray("de.test.gr\xc3\xbc\xc3\x9f")
                                      << QByteArray("441 Ung\xfcltige Gruppe");
}

void TestReportFile::controlCharactersAreEscaped()
{
    QFETCH(QString, group);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, groupField);
    QFETCH(QByteArray, replyField);

    QuorvaneTest::TestFolder dir;
    ReportFile report(dir.file(u"log.txt"_s), fixedClock(When), QLocale(QLocale::English, QLocale::UnitedKingdom));
    QVERIFY(report.appendSuccess(group));
    QVERIFY(report.appendFailure(group, reply));

    const QByteArray stamp = "07/03/2024 14:05:09 UTC ";
    const QByteArray success = stamp + groupField + "   Article Posted OK\r\n";
    // A failure record is one line end, the record, "\r\r\n" and one more line end.
    const QByteArray failure = "\r\n" + stamp + groupField + "   " + replyField + "\r\r\n\r\n";
    const QByteArray written = dir.read(u"log.txt"_s);
    QCOMPARE(written, success + failure);
    // Each record keeps its own line count: one line for a success, three line ends for a failure.
    QCOMPARE(written.count('\n'), 1 + 3);
    // No raw NUL byte may reach the file.
    QVERIFY(!written.contains('\0'));
}

// A log.txt planted as a symbolic link: no record lands in the link's target, and the reason is said.
void TestReportFile::reportIsNeverWrittenThroughALink()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"target.txt"_s, "someone else's file\n");
    // log.txt is created as a symbolic link to target.txt.
    QVERIFY(QFile::link(dir.file(u"target.txt"_s), dir.file(u"log.txt"_s)));
    ReportFile report(dir.file(u"log.txt"_s), fixedClock(When));
    const Result<void> written = report.appendSuccess(u"alt.test"_s);
    QVERIFY(!written);
    // The error names the link's own path and the reason nothing was written.
    QCOMPARE(written.errorString(),
             dir.file(u"log.txt"_s) + u": it is a symbolic link; nothing was written through it"_s);
    // The link's target keeps its contents byte for byte.
    QCOMPARE(dir.read(u"target.txt"_s), QByteArray("someone else's file\n"));
    // A report the program creates is readable by the user alone.
    ReportFile fresh(dir.file(u"new-log.txt"_s), fixedClock(When));
    QVERIFY(fresh.appendSuccess(u"alt.test"_s));
    // Neither the group nor others may read the newly created report.
    QCOMPARE(QFile::permissions(dir.file(u"new-log.txt"_s)) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

QTEST_GUILESS_MAIN(TestReportFile)
#include "tst_ReportFile.moc"
