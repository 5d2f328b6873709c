/*
 * Tests the saved-posting text format and the folder that stores postings. Round-trip rows write a
 * SavedPosting, read it back, compare it with the original and write it again to get the same
 * bytes. Rejection rows feed hand-built or damaged bytes to the reader and check that the error
 * names the problem. Folder tests cover the listing, file permissions, updating lastRun, refused
 * names, and a size limit that applies before the contents are read.
 */
#include "posting/SavedPosting.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Every field differs from its default, including extra headers and an expiry, so a round trip
// that dropped any field would fail the comparison.
SavedPosting full()
{
    SavedPosting p;
    p.server = u"news.example"_s;
    p.groups = {u"comp.a"_s, u"comp.b"_s, u"de.test"_s};
    p.groupsPerArticle = 2;
    p.intervalSeconds = 7;
    p.inputs = PostInputs{u"Jane Doe"_s, u"jane@example.org"_s, u"Monthly FAQ"_s, u"Line one\nLine two"_s};
    p.inputs.headers.signature = u"Jane\nhttps://example.org"_s;
    p.inputs.headers.organization = u"Example Org"_s;
    p.inputs.headers.replyTo = u"faq@example.org"_s;
    p.inputs.headers.expires = QDateTime(QDate(2027, 1, 17), QTime(0, 0), Qt::UTC);
    p.inputs.headers.extra = {HeaderField{u"X-Topic"_s, u"faq"_s}, HeaderField{u"Archive-Name"_s, u"a/b: c"_s}};
    p.inputs.headers.noArchive = true;
    p.followupTo = {u"comp.a"_s};
    p.replacePrevious = false;
    p.lastRun = u"20261217-101010-abcd"_s;
    return p;
}

// lstat reports the mode of a link itself rather than its target; masking with 07777 keeps the
// permission and special bits, and -1 on failure makes the comparison fail.
int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// Registers SavedPosting so it can be a QTest data column.
Q_DECLARE_METATYPE(SavedPosting)

class tst_SavedPosting : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<SavedPosting>("posting");
        QTest::newRow("every field") << full();
        SavedPosting empty;
        QTest::newRow("nothing set") << empty;
        SavedPosting separators = full();
        // Body lines shaped like the format's own field and length lines must be read back as body
        // text, so the reader has to go by the declared lengths and not by line contents.
        separators.inputs.body = u"Body: 3\nabc\nGroups: 2\nSignature: 0\n\nQuorvane saved posting 1\n"_s;
        // A signature claiming a body length far past the end of the file must stay plain text.
        separators.inputs.headers.signature = u"Body: 999\n"_s;
        QTest::newRow("body lines like the separators") << separators;
        SavedPosting nonAscii = full();
        nonAscii.inputs.subject = u"Grüße aus Köln – €"_s;
        nonAscii.inputs.senderName = u"Jürgen Ш"_s;
        // CR LF, a tab, a backslash and trailing blank lines must all survive unchanged.
        nonAscii.inputs.body = u"Ünïcödé\r\nwith CR LF\r\n\ttab and \\ backslash\n\n"_s;
        nonAscii.groups = {u"de.alt.grüße"_s};
        nonAscii.groupsPerArticle = 0;
        QTest::newRow("non-ASCII, CR LF, tabs, trailing blank lines") << nonAscii;
        SavedPosting blanks = full();
        // Leading and trailing spaces in the subject are kept, not trimmed.
        blanks.inputs.subject = u"  blanks around  "_s;
        blanks.inputs.body = u"\n"_s;
        blanks.inputs.headers.signature.clear();
        blanks.followupTo.clear();
        blanks.inputs.headers.extra.clear();
        QTest::newRow("blanks kept, empty signature") << blanks;
    }

    void readsBackWhatWasWritten()
    {
        QFETCH(SavedPosting, posting);
        const QByteArray bytes = SavedPostingFormat::write(posting);
        const Result<SavedPosting> read = SavedPostingFormat::read(bytes);
        QVERIFY2(read, qPrintable(read.errorString()));
        QCOMPARE(*read, posting);
        // Writing what was read gives the same bytes, so the output for a given posting is
        // deterministic.
        QCOMPARE(SavedPostingFormat::write(*read), bytes);
    }

    void refusesBrokenOrHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray good = SavedPostingFormat::write(full());
        // The magic line and this tail together make a minimal file, so each row below adds one
        // bad piece between them and tests only that piece.
        const QByteArray tail = "Groups: 0\nSignature: 0\n\nBody: 2\nhi\n";
        const QByteArray head = SavedPostingFormat::magic() + '\n';
        QTest::newRow("empty") << QByteArray() << u"not a saved posting"_s;
        QTest::newRow("other file") << QByteArray("quorvane-run-journal 1\n") << u"not a saved posting"_s;
        // Dropping the last three bytes leaves the body shorter than its declared length.
        QTest::newRow("cut off") << good.chopped(3) << u"does not end where its length says"_s;
        QTest::newRow("something after the body") << good + "x" << u"follows the body"_s;
        QTest::newRow("unknown field") << head + "Password: x\n" + tail << u"unknown field"_s;
        QTest::newRow("twice") << head + "Subject: a\nSubject: b\n" + tail << u"appears twice"_s;
        QTest::newRow("no colon") << head + "Subject\n" + tail << u"Name: value"_s;
        QTest::newRow("bad escape") << head + "Subject: a\\q\n" + tail << u"broken escape"_s;
        QTest::newRow("interval too short") << head + "Interval: 1\n" + tail << u"Interval"_s;
        QTest::newRow("batch size 99") << head + "Mode: crosspost\nBatch-Size: 99\n" + tail << u"Batch-Size"_s;
        // A batch size given while the mode is "separately" conflicts with the mode, even though 3
        // is an acceptable size.
        QTest::newRow("batch without crosspost")
            << head + "Mode: separately\nBatch-Size: 3\n" + tail << u"do not agree"_s;
        QTest::newRow("negative length") << head + "Groups: 0\nSignature: -1\n\nBody: 0\n\n" << u"signature"_s;
        // A length this large is refused as longer than the limit, not read as a short file.
        QTest::newRow("huge body length") << head + "Groups: 0\nSignature: 0\n\nBody: 999999999999\n"
                                          << u"longer than"_s;
        QTest::newRow("length past the end") << head + "Groups: 0\nSignature: 0\n\nBody: 10\nabc\n"
                                             << u"does not end"_s;
        // The count promises three names but only one follows before the end.
        QTest::newRow("more groups than there are") << head + "Groups: 3\na\n" << u"group name"_s;
        QTest::newRow("group count over the limit") << head + "Groups: 99999999\n" << u"Groups"_s;
        QTest::newRow("empty group") << head + "Groups: 1\n\nSignature: 0\n\nBody: 0\n\n" << u"group name"_s;
        // The declared length of 3 matches the bytes, yet the NUL inside them is refused.
        QTest::newRow("NUL in body") << head + "Groups: 0\nSignature: 0\n\nBody: 3\na" + QByteArray(1, '\0') + "b\n"
                                     << u"NUL"_s;
        // A single 200000-byte field line goes past the line limit.
        QTest::newRow("endless field line")
            << head + "Subject: " + QByteArray(200'000, 'x') + '\n' + tail << u"longer than"_s;
    }

    void refusesBrokenOrHostileFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const Result<SavedPosting> read = SavedPostingFormat::read(bytes);
        QVERIFY(!read);
        // Only the key phrase is checked, so the rest of the error text can change.
        QVERIFY2(read.errorString().contains(problem), qPrintable(read.errorString()));
    }

    void keepsPostingsPrivateInTheirFolder()
    {
        const QuorvaneTest::TestFolder data;
        const SavedPostings postings(data.path());
        QVERIFY(postings.names().isEmpty());
        QVERIFY(postings.write(u"monthly faq"_s, full()));
        // Names with percent signs must come back exactly as given, so however names are turned
        // into file names, the mapping round-trips.
        QVERIFY(postings.write(u"100% sure"_s, SavedPosting{}));
        QVERIFY(postings.write(u"%41 not A"_s, SavedPosting{}));
        // names() lists in sorted order.
        QCOMPARE(postings.names(), (QStringList{u"%41 not A"_s, u"100% sure"_s, u"monthly faq"_s}));
        // The folder is open to its owner alone, and so is each file.
        QCOMPARE(modeOf(postings.folder()), 0700);
        QCOMPARE(modeOf(*postings.pathOf(u"monthly faq"_s)), 0600);
        QCOMPARE(*postings.read(u"monthly faq"_s), full());

        QVERIFY(postings.setLastRun(u"monthly faq"_s, u"next-run"_s));
        SavedPosting expected = full();
        expected.lastRun = u"next-run"_s;
        // setLastRun changes lastRun and leaves every other field as written.
        QCOMPARE(*postings.read(u"monthly faq"_s), expected);

        // An empty name, a slash, "..", and a leading space are each refused.
        for (const QString &bad : {u""_s, u"a/b"_s, u".."_s, u" padded"_s})
            QVERIFY2(!postings.write(bad, full()), qPrintable(bad));
        const Result<SavedPosting> missing = postings.read(u"never saved"_s);
        QVERIFY(!missing);
        QVERIFY(missing.errorString().contains(u"no saved posting"_s));
    }

    void refusesAHugeFileBeforeReadingIt()
    {
        const QuorvaneTest::TestFolder data;
        const SavedPostings postings(data.path());
        QVERIFY(postings.write(u"big"_s, full()));
        QFile file(*postings.pathOf(u"big"_s));
        // Growing the file one byte past MaxFileBytes must be refused on size alone, before any
        // parsing.
        QVERIFY(file.resize(SavedPostingFormat::MaxFileBytes + 1)); // sparse: no disk used
        const Result<SavedPosting> read = postings.read(u"big"_s);
        QVERIFY(!read);
        QVERIFY2(read.errorString().contains(u"larger than"_s), qPrintable(read.errorString()));
        // A link to an endless device must also fail rather than be read without end.
        QVERIFY(QFile::link(u"/dev/zero"_s, *postings.pathOf(u"zero"_s)));
        QVERIFY(!postings.read(u"zero"_s));
    }
};

QTEST_GUILESS_MAIN(tst_SavedPosting)
#include "tst_SavedPosting.moc"
