/*
 * Tests the run journal of a posting run: how fields are escaped, the records RunJournal writes
 * and JournalReader parses back, and the recovery RunRecovery builds on them. Most tests create a
 * journal in a fresh TestFolder through the create helper, add records with sending, verdict,
 * confirmed, failed or unresolved, or append raw bytes, then read the file back. They check each
 * group's state: Left, Posted, Failed or Unknown. Other tests cover the file's mode, the lock on a
 * live journal, cutting a torn line on reopen, the cleanup of journals whose run is over, and the
 * refusal of files others could have written. Every readable journal keeps one order: header
 * records, then start, then each sending followed by at most one answer.
 */
#include "app/TextLines.h"
#include "posting/HeaderFields.h"
#include "posting/JournalFormat.h"
#include "posting/JournalReader.h"
#include "posting/ReportFile.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

using State = GroupOutcome::State;

// Two Message-IDs used across the tests; recordsNameTheArticle relies on their differing, so each
// answer reaches the copy sent with that id.
const QByteArray Id1 = "<k1.00aa@example.org>";
const QByteArray Id2 = "<k2.00bb@example.org>";

// The article every test starts from: a 7 second interval, which lies inside the 3 to 60 range the
// interval test accepts, a TLS server on port 563, and a body with a dot line, so line escaping is
// in every journal.
RunArticle article()
{
    RunArticle a;
    a.inputs = PostInputs{u"Alice"_s, u"alice@example.org"_s, u"Hello"_s, u"First line\n.\nLast line"_s};
    a.intervalSeconds = 7;
    a.server = RunServer{u"news.example.org"_s, 563, Security::Tls};
    return a;
}

// Calls qFatal on failure, which stops the whole test binary, since no later check means anything
// without a journal. The optional continues names the file of an earlier journal that the new one
// replaces, as unfinishedRunsCleansUp uses it.
std::unique_ptr<RunJournal> create(const QString &folder, const RunArticle &a, const QStringList &groups,
                                   const QString &continues = {})
{
    Result<std::unique_ptr<RunJournal>> journal = RunJournal::create(folder, a, groups, continues);
    if (!journal)
        qFatal("%s", qPrintable(journal.problem().message));
    // Moving out of the Result gives the caller sole ownership. Resetting the pointer later
    // releases the journal as if its process had ended, and the lock and cleanup tests depend on
    // that.
    return std::move(journal).value();
}

QStringList journals(const QString &folder)
{
    // Only file names matching the journal pattern, sorted by name, so they compare directly with
    // sorted lists.
    return QDir(folder).entryList({RunJournal::fileNamePattern()}, QDir::Files, QDir::Name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so the byte checks fail instead of
    // crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRunJournal : public QObject
{
    Q_OBJECT

private slots:
    void escapingRoundTrips_data();
    void escapingRoundTrips();
    void brokenEscapes_data();
    void brokenEscapes();
    void articleRoundTrips();
    void headersRoundTrip();
    void headerRecordsAreChecked_data();
    void headerRecordsAreChecked();
    void textCannotForgeARecord();
    void outcomesAreRead();
    void batchesAreRead();
    void damagedJournals_data();
    void damagedJournals();
    void fileIsPrivateAndNew();
    void finishRemovesTheFile();
    void reopenCutsATornLine();
    void unfinishedRunsCleansUp();
    void abandonRecordsEveryGroupOnce();
    void liveJournalIsLocked();
    void recordsNameTheArticle();
    void earlierFormatIsRead();
    void cutAtAnyByteReadsAPrefix();
    void intervalIsHeldToTheLimitsOfARun_data();
    void intervalIsHeldToTheLimitsOfARun();
    void untrustedJournalsAreRefused_data();
    void untrustedJournalsAreRefused();
};

// Each row holds a text and its two escaped forms. text() keeps blanks, while word() also writes a
// blank as \x20, so the field stays a single word of its record. Both forms write line breaks,
// TAB, a backslash and other control bytes as escapes, and leave UTF-8 and a byte-order mark as
// raw bytes.
void TestRunJournal::escapingRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("asText");
    QTest::addColumn<QByteArray>("asWord");

    QTest::newRow("plain") << u"alt.test"_s << QByteArray("alt.test") << QByteArray("alt.test");
    QTest::newRow("blank") << u"a b"_s << QByteArray("a b") << QByteArray("a\\x20b");
    QTest::newRow("line breaks") << u"a\r\nb\nc"_s << QByteArray("a\\r\\nb\\nc") << QByteArray("a\\r\\nb\\nc");
    // A literal backslash is doubled so that "\x41" in the text is not later read back as a hex
    // escape.
    QTest::newRow("backslash") << u"C:\\x41"_s << QByteArray("C:\\\\x41") << QByteArray("C:\\\\x41");
    QTest::newRow("NUL, TAB, DEL") << QString::fromUtf8("a\0b\tc\x7f", 6) << QByteArray("a\\x00b\\tc\\x7f")
                                   << QByteArray("a\\x00b\\tc\\x7f");
    QTest::newRow("UTF-8 stays readable") << u"Grüße"_s
                                          << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                        "e")
                                          << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                        "e");
    QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
    QTest::newRow("byte-order mark first")
        << u"\uFEFFx"_s << QByteArray("\xef\xbb\xbfx") << QByteArray("\xef\xbb\xbfx");
    QTest::newRow("byte-order mark only") << u"\uFEFF"_s << QByteArray("\xef\xbb\xbf") << QByteArray("\xef\xbb\xbf");
    // textFromBytes makes text from a byte that is not UTF-8, and both forms write that same byte
    // back, so the text round-trips unchanged.
    QTest::newRow("byte not UTF-8") << textFromBytes("caf\xe9") << QByteArray("caf\xe9") << QByteArray("caf\xe9");
}

// Checks both directions: escaping gives the expected bytes, and unescaping either form restores
// the original text.
void TestRunJournal::escapingRoundTrips()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, asText);
    QFETCH(QByteArray, asWord);
    QCOMPARE(JournalFormat::text(text), asText);
    QCOMPARE(JournalFormat::word(text), asWord);
    QCOMPARE(JournalFormat::unescape(asText), std::optional<QString>(text));
    QCOMPARE(JournalFormat::unescape(asWord), std::optional<QString>(text));
}

// Each field must make unescape return an empty optional: a backslash at the end, an escape letter
// the format does not define, too few or non-hex digits after \x, and a raw CR or TAB, which
// appear in a journal only escaped.
void TestRunJournal::brokenEscapes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("lone backslash") << QByteArray("abc\\");
    QTest::newRow("unknown escape") << QByteArray("a\\qb");
    QTest::newRow("short hex") << QByteArray("a\\x4");
    QTest::newRow("bad hex") << QByteArray("a\\xzz");
    QTest::newRow("raw CR") << QByteArray("a\rb");
    QTest::newRow("raw TAB") << QByteArray("a\tb");
}

void TestRunJournal::brokenEscapes()
{
    QFETCH(QByteArray, field);
    QCOMPARE(JournalFormat::unescape(field), std::optional<QString>());
}

void TestRunJournal::articleRoundTrips()
{
    QuorvaneTest::TestFolder dir;
    RunArticle a = article();
    // Every kind of body line: empty ones, a trailing line break, CR LF, a lone CR, a dot line.
    a.inputs.body = u"\nFirst\r\n.\n\rx\\n\n\n"_s;
    // A blank, a non-ASCII name and a duplicate; all four come back in order, so create neither
    // drops nor merges them.
    const QStringList groups{u"alt.test"_s, u"bad group"_s, u"de.test.grüße"_s, u"alt.test"_s};
    auto journal = create(dir.path(), a, groups);
    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QVERIFY(state->started);
    QVERIFY(!state->finished);
    QCOMPARE(state->path, journal->path());
    QCOMPARE(state->article.inputs.senderName, a.inputs.senderName);
    QCOMPARE(state->article.inputs.senderAddress, a.inputs.senderAddress);
    QCOMPARE(state->article.inputs.subject, a.inputs.subject);
    QCOMPARE(state->article.inputs.body, a.inputs.body);
    QCOMPARE(state->article.intervalSeconds, 7);
    QCOMPARE(state->article.server.host, a.server.host);
    QCOMPARE(state->article.server.port, quint16(563));
    QCOMPARE(state->article.server.security, Security::Tls);
    QCOMPARE(state->groupsLeft(), groups);
    // No record follows the header yet, so every group is Left and the run counts as unfinished.
    QCOMPARE(state->count(State::Left), 4);
    QVERIFY(state->unfinished());

    // A person can read it: one record per line, the header's words first.
    const QByteArray bytes = readAll(journal->path());
    // The header opens with the format name and version 1, then the server, interval and sender
    // records, each a keyword, one blank and the escaped value.
    QVERIFY(bytes.startsWith("quorvane-run-journal 1\nserver news.example.org 563 tls\ninterval 7\nfrom Alice\n"));
    // Only LF splits the body into body records, so the CR before an LF stays inside its line as
    // \r, the lone CR and the literal backslash are escaped, and empty lines become records with
    // an empty value.
    QVERIFY(bytes.contains("\nbody \nbody First\\r\nbody .\nbody \\rx\\\\n\nbody \nbody \n"));
    // Group records use text escaping, so the blank in "bad group" stays raw: the rest of the line
    // is one field.
    QVERIFY(bytes.contains("\ngroup bad group\n"));
}

void TestRunJournal::textCannotForgeARecord()
{
    // Fields full of record lines: they stay inside their own records.
    QuorvaneTest::TestFolder dir;
    RunArticle a = article();
    // Each LF in this text would start a record if written raw; escaping keeps all of it inside
    // the field it was written to.
    const QString forged = u"x\nsending <evil@example.org> alt.test\nverdict alt.test 240 ok\nfinished\n"_s;
    a.inputs.subject = forged;
    a.inputs.body = forged;
    // The host holds a blank, so this also checks that the server record keeps host, port and
    // security apart.
    a.server.host = u"host 1 none\nfinished"_s;
    auto journal = create(dir.path(), a, {u"alt.test"_s, forged});
    QVERIFY(journal->sending(Id1, u"alt.test"_s).ok());
    // The 441 verdict makes alt.test Failed with the forged text as its reason, while the forged
    // group, never sent, stays Left.
    QVERIFY(journal->verdict(u"alt.test"_s, 441, forged).ok());

    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->article.inputs.subject, forged);
    QCOMPARE(state->article.inputs.body, forged);
    QCOMPARE(state->article.server.host, a.server.host);
    QVERIFY(!state->finished);
    QCOMPARE(state->groups.size(), 2);
    QCOMPARE(state->groups.at(0).state, State::Failed);
    QCOMPARE(state->groups.at(0).text, forged);
    QCOMPARE(state->groups.at(1).group, forged);
    QCOMPARE(state->groups.at(1).state, State::Left);
}

void TestRunJournal::outcomesAreRead()
{
    QuorvaneTest::TestFolder dir;
    // Five groups: a name with a blank and a.one twice, so one copy of a.one is still Left at the
    // end.
    auto journal = create(dir.path(), article(), {u"a.one"_s, u"a.two"_s, u"a.three"_s, u"a one"_s, u"a.one"_s});
    QVERIFY(journal->sending(Id1, u"a.one"_s).ok());
    QVERIFY(journal->verdict(u"a.one"_s, 240, u"240 Article received"_s).ok());
    QVERIFY(journal->sending(Id2, u"a.two"_s).ok());
    // A group can be failed without ever being sent, as a name with a blank is here.
    QVERIFY(journal->failed(u"a one"_s, u"Not posted: blanks"_s).ok());
    QVERIFY(journal->sending("<k3@x.y>", u"a.three"_s).ok());
    // confirmed with a group and a text settles a sent group as Posted without a verdict and keeps
    // the text as given.
    QVERIFY(journal->confirmed(u"a.three"_s, u"223 0 <k3@x.y>"_s).ok());

    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->count(State::Posted), 2);
    QCOMPARE(state->count(State::Failed), 1);
    // Only a.two is Unknown: it was sent and nothing answered it.
    QCOMPARE(state->count(State::Unknown), 1);
    QCOMPARE(state->count(State::Left), 1);
    // The same group twice in the list: the second is still to do.
    QCOMPARE(state->groupsLeft(), QStringList{u"a.one"_s});
    QCOMPARE(state->unknown().size(), 1);
    QCOMPARE(state->unknown().first().group, u"a.two"_s);
    QCOMPARE(state->unknown().first().messageId, Id2);
    QCOMPARE(state->groups.at(2).text, u"223 0 <k3@x.y>"_s);
    // The question counts the Unknown group with the ones left: 1 Unknown plus 1 Left gives "2
    // left", beside 2 posted and 1 failed, out of 5.
    QCOMPARE(RunRecovery::resumeQuestion(*state),
             u"A posting run to 5 groups did not finish (2 posted, 1 failed, 2 left). Resume it?"_s);

    // Sent again after STAT found nothing, then posted.
    QVERIFY(journal->sending(Id2, u"a.two"_s).ok());
    QVERIFY(journal->verdict(u"a.two"_s, 240, u"240 ok"_s).ok());
    state = JournalReader::read(journal->path());
    // a.one, a.three and now a.two are Posted, so nothing is Unknown.
    QCOMPARE(state->count(State::Posted), 3);
    QCOMPARE(state->count(State::Unknown), 0);
}

void TestRunJournal::batchesAreRead()
{
    QuorvaneTest::TestFolder dir;
    RunArticle a = article();
    // With two groups per article, groups are sent in pairs, and a record names a pair joined by a
    // comma.
    a.groupsPerArticle = 2;
    a.followupTo = {u"a.one"_s, u"a.misc"_s};
    const QStringList groups{u"a.one"_s, u"a.two"_s, u"a.three"_s, u"a.four"_s, u"a.five"_s};
    auto journal = create(dir.path(), a, groups);
    QVERIFY(journal->sending(Id1, u"a.one,a.two"_s).ok());
    QVERIFY(journal->verdict(u"a.one,a.two"_s, 441, u"441 refused"_s).ok());
    QVERIFY(journal->sending(Id2, u"a.three,a.four"_s).ok());

    const QByteArray bytes = readAll(journal->path());
    QVERIFY(bytes.contains("\ninterval 7\nper-article 2\n"));
    QVERIFY(bytes.contains("\nfollowup-to a.one,a.misc\n"));
    // The verdict record holds the batch, the numeric code, then the whole reply text, which
    // repeats the code.
    QVERIFY(bytes.contains(QByteArray("\nsending " + Id1 + " a.one,a.two\nverdict a.one,a.two 441 441 refused\n")));

    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->article.groupsPerArticle, 2);
    QCOMPARE(state->article.followupTo, a.followupTo);
    // The batch's verdict is every group's verdict.
    QCOMPARE(state->groups.at(0).state, State::Failed);
    QCOMPARE(state->groups.at(1).state, State::Failed);
    QCOMPARE(state->groups.at(1).text, u"441 refused"_s);
    // unknown() counts groups, both of the pending batch, while unknownBatches() counts the one
    // sending they share.
    QCOMPARE(state->unknown().size(), 2);
    QCOMPARE(state->unknownBatches().size(), 1);
    QCOMPARE(state->unknownBatches().first().groups, (QStringList{u"a.three"_s, u"a.four"_s}));
    QCOMPARE(state->unknownBatches().first().messageId, Id2);
    // Only a.five is still Left, so the remaining work is one batch holding one group.
    QCOMPARE(state->batchesLeft(), QList<QStringList>{{u"a.five"_s}});

    QVERIFY(journal->confirmed(u"a.three,a.four"_s, u"223 0 "_s + QString::fromLatin1(Id2)).ok());
    state = JournalReader::read(journal->path());
    // The confirmation posts a.three and a.four; a.one and a.two stay Failed from the refused
    // batch.
    QCOMPARE(state->count(State::Posted), 2);
    QCOMPARE(state->unknownBatches().size(), 0);
}

// The poster's header fields and signature come back as written, so a resumed run or a correction
// sends the same article; a journal without them (older ones) has none.
void TestRunJournal::headersRoundTrip()
{
    QuorvaneTest::TestFolder dir;
    RunArticle a = article();
    ArticleHeaders &h = a.inputs.headers;
    h.signature = u"\nAlice\r\n.dot\n\n"_s;
    h.organization = u"Caf\u00e9 \\ Club"_s;
    h.replyTo = u"Bob <bob@example.org>"_s;
    h.expires = QDateTime(QDate(2026, 12, 17), QTime(11, 0, 0, 250), QTimeZone(3600));
    // Extra fields keep their order and duplicates, and a value's leading, inner and trailing
    // blanks must survive.
    h.extra = {{u"X-Topic"_s, u"faq: monthly"_s}, {u"Keywords"_s, u" a  b "_s}, {u"X-Topic"_s, u"again"_s}};
    h.noArchive = true;
    auto journal = create(dir.path(), a, {u"alt.test"_s});
    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->article.inputs.headers, h);
    QCOMPARE(state->article.inputs.body, a.inputs.body);
    const QByteArray bytes = readAll(journal->path());
    QVERIFY(bytes.contains("\nexpires 2026-12-17T10:00:00.250Z\nno-archive\nheader X-Topic faq: monthly\n"));

    // The default article sets no headers, so this journal reads back with empty headers, like one
    // written before header records existed.
    const auto older = create(dir.path(), article(), {u"alt.test"_s});
    state = JournalReader::read(older->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QVERIFY(state->article.inputs.headers.isEmpty());
}

// Each row is inserted among the header records of an otherwise valid journal; readable says
// whether the parser must accept the result.
void TestRunJournal::headerRecordsAreChecked_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("readable");
    QTest::newRow("further field") << QByteArray("header X-Topic faq\n") << true;
    QTest::newRow("signature and organization") << QByteArray("signature A\norganization O\n") << true;
    // Path is named as a field the program writes itself, and such a header record makes the
    // journal unreadable.
    QTest::newRow("a field the program owns") << QByteArray("header Path x\n") << false;
    // An escaped CR LF in a value could smuggle a second field into the article, so the record is
    // refused.
    QTest::newRow("a field with a line break") << QByteArray("header X-A a\\r\\nPath: b\n") << false;
    QTest::newRow("a name with a blank") << QByteArray("header X\\x20A b\n") << false;
    QTest::newRow("a field without value") << QByteArray("header X-A\n") << false;
    QTest::newRow("broken escape") << QByteArray("organization \\q\n") << false;
    QTest::newRow("expiry not a time") << QByteArray("expires tomorrow\n") << false;
    QTest::newRow("no-archive with a value") << QByteArray("no-archive yes\n") << false;
    QByteArray many;
    // i runs from 0 through MaxExtraFields, which gives one record more than the limit allows.
    for (qsizetype i = 0; i <= HeaderFields::MaxExtraFields; ++i)
        many += "header X-A b\n";
    QTest::newRow("more fields than a run takes") << many << false;
}

void TestRunJournal::headerRecordsAreChecked()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, readable);
    QByteArray bytes = RunJournal::header(article(), {u"a.one"_s}, {});
    // indexOf finds the LF before "start", and +1 inserts right after it, so the rows land as the
    // last header records before start.
    bytes.insert(bytes.indexOf("\nstart ") + 1, records);
    // parse takes bytes and never touches a file, so only the content decides the result.
    const Result<RunState> state = JournalReader::parse(bytes);
    QCOMPARE(state.ok(), readable);
}

void TestRunJournal::damagedJournals_data()
{
    // tail is appended to a fresh journal for a.one, and unknown is the Unknown count expected
    // when the result is readable.
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("unknown");

    // A tail without a final LF is a torn record, so it is ignored and the journal reads as it was
    // before it. A torn verdict therefore leaves its sending Unknown.
    QTest::newRow("torn sending") << QByteArray("sending <k1.00aa@exa") << true << 0;
    QTest::newRow("torn verdict") << QByteArray("sending <k1@x.y> a.one\nverdict a.one 2") << true << 1;
    QTest::newRow("whole verdict") << QByteArray("sending <k1@x.y> a.one\nverdict a.one 240 ok\n") << true << 0;
    QTest::newRow("unknown record") << QByteArray("posted a.one\n") << false << 0;
    QTest::newRow("id with a blank") << QByteArray("sending <k1 x@y.z> a.one\n") << false << 0;
    QTest::newRow("verdict without sending") << QByteArray("verdict a.one 240 ok\n") << false << 0;
    QTest::newRow("verdict code not a number")
        << QByteArray("sending <k1@x.y> a.one\nverdict a.one 2x0 ok\n") << false << 0;
    QTest::newRow("record after finished") << QByteArray("finished\nsending <k1@x.y> a.one\n") << false << 0;
    // Header records such as group are accepted only before start.
    QTest::newRow("header after start") << QByteArray("group a.four\n") << false << 0;
    QTest::newRow("batch verdict naming a group not sent")
        << QByteArray("sending <k1@x.y> a.one,a.two\nverdict a.one,a.three 240 ok\n") << false << 0;
    // Both groups of a batch with no answer are Unknown, hence 2.
    QTest::newRow("batch without verdict") << QByteArray("sending <k1@x.y> a.one,a.two\n") << true << 2;
    QTest::newRow("a group twice in one batch")
        << QByteArray("sending <k1@x.y> a.one,a.one\nverdict a.one,a.one 240 ok\n") << true << 0;
    // Records that contradict an earlier one.
    QTest::newRow("second verdict") << QByteArray(
                                           "sending <k1@x.y> a.one\nverdict a.one 240 ok\nverdict a.one 441 no\n")
                                    << false << 0;
    QTest::newRow("verdict naming another group than the last sending")
        << QByteArray("sending <k1@x.y> a.one\nverdict a.two 240 ok\n") << false << 0;
    QTest::newRow("verdict answers the last sending only")
        << QByteArray("sending <k1@x.y> a.one\nsending <k2@x.y> a.two\nverdict a.one 240 ok\n") << false << 0;
    QTest::newRow("sending again after the answer")
        << QByteArray("sending <k1@x.y> a.one\nverdict a.one 240 ok\nsending <k1@x.y> a.one\n") << false << 0;
    // An id still waiting for its answer in one group may not be sent to another group.
    QTest::newRow("sending an id waiting for other groups")
        << QByteArray("sending <k1@x.y> a.one\nsending <k1@x.y> a.two\n") << false << 0;
    // The same id to the same group is a resend after STAT found nothing, and the group stays
    // Unknown once.
    QTest::newRow("sending again after STAT found nothing")
        << QByteArray("sending <k1@x.y> a.one\nsending <k1@x.y> a.one\n") << true << 1;
    QTest::newRow("found twice") << QByteArray("sending <k1@x.y> a.one\nfound <k1@x.y> a.one 223\n"
                                               "found <k1@x.y> a.one 223\n")
                                 << false << 0;
    QTest::newRow("found naming another article")
        << QByteArray("sending <k1@x.y> a.one\nfound <k2@x.y> a.one 223\n") << false << 0;
    QTest::newRow("found without id") << QByteArray("sending <k1@x.y> a.one\nfound a.one 223\n") << false << 0;
    // The older confirmed record, without a Message-ID, is still accepted and settles the group.
    QTest::newRow("confirmed as earlier versions wrote it")
        << QByteArray("sending <k1@x.y> a.one\nconfirmed a.one 223\n") << true << 0;
    QTest::newRow("found after an answer")
        << QByteArray("sending <k1@x.y> a.one\nverdict a.one 441 no\nfound <k1@x.y> a.one 223\n") << false << 0;
    QTest::newRow("unresolved") << QByteArray("sending <k1@x.y> a.one\nunresolved <k1@x.y> a.one not resolved: 500\n")
                                << true << 0;
    // An older journal recorded an abandoned sending as failed, so failed after sending is
    // accepted.
    QTest::newRow("failed after sending, as earlier versions abandoned")
        << QByteArray("sending <k1@x.y> a.one\nfailed a.one given up\n") << true << 0;
}

void TestRunJournal::damagedJournals()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, readable);
    QFETCH(int, unknown);
    QuorvaneTest::TestFolder dir;
    // The temporary journal is destroyed at the end of this statement, so the file is released
    // before bytes are appended.
    const QString path = create(dir.path(), article(), {u"a.one"_s})->path();
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(tail);
    file.close();
    Result<RunState> state = JournalReader::read(path);
    QCOMPARE(state.ok(), readable);
    if (readable)
        QCOMPARE(state->count(State::Unknown), unknown);
    else
        QVERIFY(state.errorString().contains(u"damaged"_s));
}

void TestRunJournal::fileIsPrivateAndNew()
{
    QuorvaneTest::TestFolder dir;
    auto first = create(dir.path(), article(), {u"a.one"_s});
    auto second = create(dir.path(), article(), {u"a.one"_s});
    // Two journals in one folder get distinct names, and neither overwrites the other.
    QVERIFY(first->path() != second->path());
    QCOMPARE(journals(dir.path()).size(), 2);
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(first->path()).constData(), &info), 0);
    // Only the owner may read and write the file.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    // A journal is never read through a symbolic link.
    const QString link = dir.file(u"run-link.journal"_s);
    QVERIFY(QFile::link(first->path(), link));
    // Reading through a symbolic link fails even though the link's target is a readable journal.
    QVERIFY(!JournalReader::read(link).ok());
}

void TestRunJournal::finishRemovesTheFile()
{
    QuorvaneTest::TestFolder dir;
    auto journal = create(dir.path(), article(), {u"a.one"_s});
    // finish removes the file and closes the journal, so no later record can be written.
    QVERIFY(journal->finish().ok());
    QCOMPARE(journals(dir.path()), QStringList());
    QVERIFY(!journal->sending(Id1, u"a.one"_s).ok()); // closed
}

void TestRunJournal::reopenCutsATornLine()
{
    QuorvaneTest::TestFolder dir;
    const QString path = create(dir.path(), article(), {u"a.one"_s, u"a.two"_s})->path();
    // Size of the complete journal, before the torn bytes.
    const qint64 whole = QFileInfo(path).size();
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // A partial record with no closing LF, as a crash in the middle of a write would leave it.
    file.write("verdict a.o");
    file.close();

    Result<std::unique_ptr<RunJournal>> journal = RunJournal::reopen(path);
    QVERIFY2(journal.ok(), qPrintable(journal.errorString()));
    // reopen truncates back to the last complete line; otherwise the next record would be glued
    // onto the torn bytes and read as one damaged line.
    QCOMPARE(QFileInfo(path).size(), whole);
    QVERIFY((*journal)->failed(u"a.one"_s, u"given up"_s).ok());
    Result<RunState> state = JournalReader::read(path);
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->count(State::Failed), 1);
    QCOMPARE(state->groupsLeft(), QStringList{u"a.two"_s});
}

void TestRunJournal::unfinishedRunsCleansUp()
{
    QuorvaneTest::TestFolder dir;
    // Over: finished (its file left behind), nothing left, cut off before "start", replaced.
    auto finished = create(dir.path(), article(), {u"a.one"_s});
    QVERIFY(finished->sending(Id1, u"a.one"_s).ok());
    // The copy gets a verdict and finished appended, which makes it a finished run whose file was
    // left behind.
    QFile::copy(finished->path(), dir.file(u"run-0-finished.journal"_s));
    {
        QFile f(dir.file(u"run-0-finished.journal"_s));
        QVERIFY(f.open(QIODevice::Append));
        f.write("verdict a.one 240 ok\nfinished\n");
    }
    // Every group of this run has an answer, so nothing is left to do.
    auto done = create(dir.path(), article(), {u"a.one"_s});
    QVERIFY(done->sending(Id1, u"a.one"_s).ok());
    QVERIFY(done->verdict(u"a.one"_s, 441, u"441 no"_s).ok());
    // chopped(5) removes the last five bytes of the header, cutting the journal off before its
    // start record.
    dir.write(u"run-0-cut.journal"_s, RunJournal::header(article(), {u"a.one"_s}, {}).chopped(5));
    auto older = create(dir.path(), article(), {u"a.one"_s, u"a.two"_s});
    // Passing the older file's name marks it as replaced, so only newer, with a.two left, should
    // be offered.
    auto newer = create(dir.path(), article(), {u"a.two"_s}, QFileInfo(older->path()).fileName());
    // Not a journal of ours: reported, left alone.
    dir.write(u"run-0-other.journal"_s, "something else\n");
    const QString finishedPath = finished->path();
    const QString newerPath = newer->path();
    // A run under way is not offered, but the journal it replaces goes all the same.
    auto live = create(dir.path(), article(), {u"a.three"_s});
    auto replacedByLive = create(dir.path(), article(), {u"a.three"_s});
    // live2 replaces replacedByLive while live2 itself stays locked.
    auto live2 = create(dir.path(), article(), {u"a.three"_s}, QFileInfo(replacedByLive->path()).fileName());
    const QString replacedByLivePath = replacedByLive->path();
    // live and live2 are not reset and keep their locks.
    for (auto *journal : {&finished, &done, &older, &newer, &replacedByLive})
        journal->reset(); // the process that wrote them is gone

    QStringList problems;
    QList<RunState> runs;
    // unfinishedRuns gives one Result per journal it leaves in place: runs to offer, or errors
    // naming the file.
    for (const Result<RunState> &found : RunRecovery::unfinishedRuns(dir.path())) {
        if (found)
            runs.append(*found);
        else
            problems.append(found.errorString());
    }
    // Only the original finished journal and newer are offered; the locked live and live2 are not.
    QCOMPARE(runs.size(), 2);
    // The first journal stays for its unknown verdict, the newer one for its group left.
    QStringList kept{runs.at(0).path, runs.at(1).path};
    kept.sort();
    QStringList expected{finishedPath, newerPath};
    expected.sort();
    QCOMPARE(kept, expected);
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.first().contains(u"run-0-other.journal"_s));
    // The replaced journal is removed even though the journal replacing it is still live.
    QVERIFY(!QFile::exists(replacedByLivePath));
    QStringList files{u"run-0-other.journal"_s, QFileInfo(finishedPath).fileName(), QFileInfo(newerPath).fileName(),
                      QFileInfo(live->path()).fileName(), QFileInfo(live2->path()).fileName()};
    files.sort();
    // What remains: the foreign file, the two offered journals and the two live ones. The rest
    // were deleted.
    QCOMPARE(journals(dir.path()), files);
}

void TestRunJournal::abandonRecordsEveryGroupOnce()
{
    QuorvaneTest::TestFolder dir;
    auto journal = create(dir.path(), article(), {u"a.one"_s, u"a.two"_s, u"a.three"_s, u"a.four"_s});
    QVERIFY(journal->sending(Id1, u"a.one"_s).ok());
    QVERIFY(journal->verdict(u"a.one"_s, 240, u"240 ok"_s).ok());
    QVERIFY(journal->sending(Id2, u"a.two"_s).ok());
    const QString path = journal->path();
    // Releasing the journal frees its lock, so it can be read and abandoned.
    journal.reset();

    Result<RunState> state = JournalReader::read(path);
    QVERIFY(state.ok());
    // A fixed clock and a UK English locale make the time stamp in the log predictable.
    ReportFile report(
        dir.file(u"log.txt"_s), [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9), QTimeZone::utc()); },
        QLocale(QLocale::English, QLocale::UnitedKingdom));
    QVERIFY(RunRecovery::abandon(*state, report).ok());
    const QByteArray stamp = "07/03/2024 14:05:09 UTC ";
    // One entry per group not yet settled: a.two, sent without a verdict, names its Message-ID,
    // and the never-sent groups just say not posted. a.one, already Posted, gets none.
    QCOMPARE(dir.read(u"log.txt"_s), "\r\n" + stamp + "a.two   not resolved: the article " + Id2 +
                                         " was sent, but no verdict came; run abandoned\r\r\n\r\n" + "\r\n" + stamp +
                                         "a.three   not posted: run abandoned\r\r\n\r\n" + "\r\n" + stamp +
                                         "a.four   not posted: run abandoned\r\r\n\r\n");
    // Abandoning deletes the journal, so nothing is offered afterwards.
    QCOMPARE(journals(dir.path()), QStringList());
    QCOMPARE(RunRecovery::unfinishedRuns(dir.path()).size(), 0);
}

void TestRunJournal::liveJournalIsLocked()
{
    QuorvaneTest::TestFolder dir;
    auto journal = create(dir.path(), article(), {u"a.one"_s});
    // While the journal object lives, its file is locked: not offered as unfinished and not
    // reopenable.
    QVERIFY(RunJournal::isInUse(journal->path()));
    QCOMPARE(RunRecovery::unfinishedRuns(dir.path()).size(), 0);
    QVERIFY(!RunJournal::reopen(journal->path()).ok());
    const QString path = journal->path();
    journal.reset();
    QVERIFY(!RunJournal::isInUse(path));
    QCOMPARE(RunRecovery::unfinishedRuns(dir.path()).size(), 1);
    // After release, reopen succeeds and takes the lock again.
    Result<std::unique_ptr<RunJournal>> again = RunJournal::reopen(path);
    QVERIFY(again.ok());
    QVERIFY(RunJournal::isInUse(path));
}

// A group listed twice: the first copy's answer was lost, the second was posted. Confirmations name
// the article, so each answer reaches its own copy, whatever the order.
void TestRunJournal::recordsNameTheArticle()
{
    QuorvaneTest::TestFolder dir;
    auto journal = create(dir.path(), article(), {u"a.one"_s, u"a.one"_s});
    QVERIFY(journal->sending(Id1, u"a.one"_s).ok());
    QVERIFY(journal->sending(Id2, u"a.one"_s).ok()); // the answer to Id1 never came
    QVERIFY(journal->verdict(u"a.one"_s, 240, u"240 second"_s).ok());
    Result<RunState> state = JournalReader::read(journal->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    // A verdict answers only the last sending, so Id2's copy is Posted and Id1's copy stays
    // Unknown.
    QCOMPARE(state->groups.at(0).state, State::Unknown);
    QCOMPARE(state->groups.at(0).messageId, Id1);
    QCOMPARE(state->groups.at(1).state, State::Posted);

    // Resumed: both copies' articles are looked up, the second one's first.
    auto next = create(dir.path(), article(), {u"a.one"_s, u"a.one"_s});
    QVERIFY(next->sending(Id1, u"a.one"_s).ok());
    QVERIFY(next->sending(Id2, u"a.one"_s).ok());
    // The form of confirmed that takes a Message-ID writes a found record naming it, so it settles
    // the copy sent with Id2 even though Id1 was sent first.
    QVERIFY(next->confirmed(Id2, u"a.one"_s, u"223 0 second"_s).ok());
    QVERIFY(readAll(next->path()).contains(QByteArray("\nfound " + Id2 + " a.one 223 0 second\n")));
    state = JournalReader::read(next->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->groups.at(0).state, State::Unknown);
    QCOMPARE(state->groups.at(0).messageId, Id1);
    QCOMPARE(state->groups.at(1).state, State::Posted);
    // unresolved settles Id1's copy as Failed, keeping the given text as its reason.
    QVERIFY(next->unresolved(Id1, u"a.one"_s, u"not resolved: 500 What?"_s).ok());
    state = JournalReader::read(next->path());
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    QCOMPARE(state->groups.at(0).state, State::Failed);
    QCOMPARE(state->groups.at(0).text, u"not resolved: 500 What?"_s);
}

// A journal an earlier version left behind ("confirmed" without the Message-ID, "failed" for an
// article sent without a verdict) still reads, and can be abandoned.
void TestRunJournal::earlierFormatIsRead()
{
    QuorvaneTest::TestFolder dir;
    // header builds a valid header without a file; the older records are appended by hand.
    QByteArray bytes = RunJournal::header(article(), {u"a.one"_s, u"a.two"_s, u"a.three"_s, u"a.four"_s}, {});
    bytes += "sending " + Id1 + " a.one\nverdict a.one 240 ok\nsending " + Id2 + " a.two\n";
    bytes += "confirmed a.two 223 found\nsending <k3@x.y> a.three\nsending <k4@x.y> a.four\n";
    bytes += "failed a.four not resolved: run abandoned\n";
    dir.write(u"run-1-old.journal"_s, bytes);
    Result<RunState> state = JournalReader::read(dir.file(u"run-1-old.journal"_s));
    QVERIFY2(state.ok(), qPrintable(state.errorString()));
    // a.one is Posted by its verdict and a.two by the older confirmed record; a.four is Failed;
    // a.three stays Unknown.
    QCOMPARE(state->count(State::Posted), 2);
    QCOMPARE(state->count(State::Failed), 1);
    QCOMPARE(state->unknown().size(), 1);
    ReportFile report(dir.file(u"log.txt"_s));
    QVERIFY(RunRecovery::abandon(*state, report).ok());
    QCOMPARE(journals(dir.path()), QStringList());
}

// However a journal is cut, it reads back as the records before the cut.
void TestRunJournal::cutAtAnyByteReadsAPrefix()
{
    QuorvaneTest::TestFolder dir;
    // The third group starts with a byte-order mark, to check that it is not stripped when read
    // back.
    auto journal = create(dir.path(), article(), {u"a.one"_s, u"a.two"_s, u"\uFEFFa.three"_s});
    QVERIFY(journal->sending(Id1, u"a.one"_s).ok());
    QVERIFY(journal->verdict(u"a.one"_s, 441, u"441 no"_s).ok());
    QVERIFY(journal->sending(Id2, u"a.two,\uFEFFa.three"_s).ok());
    QVERIFY(journal->confirmed(u"a.two,\uFEFFa.three"_s, u"223"_s).ok());
    const QByteArray whole = readAll(journal->path());
    // Cuts begin right after the LF before "start", so the first cut lacks the start record and
    // every later one adds a byte.
    const qsizetype headerEnd = whole.indexOf("\nstart ") + 1;
    int settled = 0;
    int sent = 0;
    for (qsizetype cut = headerEnd; cut <= whole.size(); ++cut) {
        Result<RunState> state = JournalReader::parse(whole.first(cut));
        // Every prefix must parse; the cut position is the failure message.
        QVERIFY2(state.ok(), qPrintable(QString::number(cut)));
        QCOMPARE(state->groups.size(), 3);
        // Each record only moves groups on: left, then sent, then answered.
        const int nowSettled = state->count(State::Posted) + state->count(State::Failed);
        const int nowSent = nowSettled + state->count(State::Unknown);
        // Counts never fall from one cut to the next, so a longer prefix never undoes a settled or
        // sent group.
        QVERIFY(nowSettled >= settled && nowSent >= sent);
        settled = nowSettled;
        sent = nowSent;
    }
    // At full length all three groups are settled: a.one by its 441 verdict, and the other two by
    // the batch confirmation.
    QCOMPARE(settled, 3);
    Result<RunState> state = JournalReader::parse(whole);
    QCOMPARE(state->groups.at(2).group, u"\uFEFFa.three"_s);
    QCOMPARE(state->count(State::Posted), 2);
}

void TestRunJournal::intervalIsHeldToTheLimitsOfARun_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("readable");
    // Values at and inside the bounds, 3 and 60, are accepted; zero, negative values, 61 and the
    // largest int are refused.
    QTest::newRow("negative") << -5 << false;
    QTest::newRow("zero") << 0 << false;
    QTest::newRow("shortest") << 3 << true;
    QTest::newRow("longest") << 60 << true;
    QTest::newRow("over the longest") << 61 << false;
    QTest::newRow("largest int") << 2147483647 << false;
}

// A forged interval never reaches the timer: the journal is damaged.
void TestRunJournal::intervalIsHeldToTheLimitsOfARun()
{
    QFETCH(int, interval);
    QFETCH(bool, readable);
    RunArticle a = article();
    a.intervalSeconds = interval;
    const Result<RunState> state = JournalReader::parse(RunJournal::header(a, {u"a.one"_s}, {}));
    QCOMPARE(state.ok(), readable);
    if (readable)
        QCOMPARE(state->article.intervalSeconds, interval);
    else
        QCOMPARE(state.errorString(), u"Line 3 of the journal is damaged."_s);
}

void TestRunJournal::untrustedJournalsAreRefused_data()
{
    // reason is the text the error must contain; an empty reason means the journal must be read.
    QTest::addColumn<uint>("fileMode");
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::newRow("private") << 0600u << 0700u << false << QString();
    // Others may read the file but not write it, so it is still accepted.
    QTest::newRow("readable by all") << 0644u << 0755u << false << QString();
    QTest::newRow("writable by all") << 0666u << 0700u << false << u"others can write to it"_s;
    // Write access for the group alone is enough to refuse the file.
    QTest::newRow("writable by the group") << 0620u << 0700u << false << u"others can write to it"_s;
    QTest::newRow("in a folder all can write") << 0600u << 0777u << false << u"others can write to its folder"_s;
    // The sticky bit does not make a folder anyone can write to acceptable.
    QTest::newRow("in a sticky folder all can write")
        << 0600u << 01777u << false << u"others can write to its folder"_s;
    QTest::newRow("owned by another user") << 0644u << 0755u << true << u"belongs to another user"_s;
}

// A journal decides what is posted: one that another user owns or could have written is refused,
// with the reason, and never read.
void TestRunJournal::untrustedJournalsAreRefused()
{
    QFETCH(uint, fileMode);
    QFETCH(uint, folderMode);
    QFETCH(bool, otherOwner);
    QFETCH(QString, reason);
    // Changing a file's owner needs root, so that row is skipped otherwise.
    if (otherOwner && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QuorvaneTest::TestFolder dir;
    const QString folder = dir.file(u"data"_s);
    QVERIFY(QDir().mkdir(folder));
    // The journal is released at once, so the file is not locked when read.
    const QString path = create(folder, article(), {u"a.one"_s})->path();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    if (otherOwner)
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    const Result<RunState> state = JournalReader::read(path);
    QCOMPARE(state.ok(), reason.isEmpty());
    if (!reason.isEmpty()) {
        // The error starts with the journal's path and ": ", then gives the reason.
        QVERIFY2(state.errorString().startsWith(path + u": "_s), qPrintable(state.errorString()));
        QVERIFY2(state.errorString().contains(reason), qPrintable(state.errorString()));
        // The run is not offered, and the reason is given.
        const QList<Result<RunState>> runs = RunRecovery::unfinishedRuns(folder);
        QCOMPARE(runs.size(), 1);
        QVERIFY(!runs.first().ok());
        QVERIFY(runs.first().errorString().contains(reason));
    }
    // Returns the folder to owner-only access whatever the row set.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
}

QTEST_GUILESS_MAIN(TestRunJournal)
#include "tst_RunJournal.moc"
