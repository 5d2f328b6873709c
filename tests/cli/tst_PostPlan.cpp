/*
 * Tests PostPlan, which turns a parsed post command into the list of target groups, the message
 * text and the header options. It also tests RunProgress, which formats the progress line of a
 * posting run. PostPlan::read takes a PostCommand, a GroupListFormat and an optional device for a
 * file given as "-". It returns a Result that holds either the plan or a one-line refusal. The
 * tests then check groupsPath, articles(), spamScore() and dryRunText() on the plan. TestFolder
 * provides a temporary folder with write(), file() and path() helpers for the input files.
 */
#include "TestFolder.h"
#include "cli/PostPlan.h"
#include "cli/RunProgress.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using namespace Quorvane::Cli;

namespace {

// Fills in the sender and subject as well as the two files, so each test only sets the fields it
// is about.
PostCommand postCommand(const QString &groups, const QString &body)
{
    PostCommand post;
    post.groupsFile = groups;
    post.bodyFile = body;
    post.senderName = u"Jane Doe"_s;
    post.senderAddress = u"jane@example.org"_s;
    post.subject = u"Hello"_s;
    return post;
}

} // namespace

class TestPostPlan : public QObject
{
    Q_OBJECT

private slots:
    void readsGroups_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("groups");
        // A cache line holds a group name, two numbers and a letter. The rows show which letters
        // each format keeps: y alone for ExcludeModerated, m alone for ModeratedOnly, and every
        // line under GroupListFormat::None.
        const QByteArray cache = "Alt.Test 10 1 y\r\nmisc.mod 5 1 m\r\ncomp.closed 3 1 n\r\n";
        QTest::newRow("saved list") << u"list.txt"_s << QByteArray("alt.test\r\nmisc.test\r\n") << 0
                                    << QStringList{u"alt.test"_s, u"misc.test"_s};
        // In a saved list a quoted item loses its quotes and keeps the comma inside them as part
        // of the name.
        QTest::newRow("saved list, quoted item") << u"list.txt"_s << QByteArray("\"odd,name\"\r\nalt.test\r\n") << 0
                                                 << QStringList{u"odd,name"_s, u"alt.test"_s};
        QTest::newRow("cache, no format in force: all") << u"news.dat"_s << cache << int(GroupListFormat::None)
                                                        << QStringList{u"alt.test"_s, u"misc.mod"_s, u"comp.closed"_s};
        // NEWS.DAT in upper case is still read as a cache, because only the y line survives the
        // filter.
        QTest::newRow("cache, open for posting")
            << u"NEWS.DAT"_s << cache << int(GroupListFormat::ExcludeModerated) << QStringList{u"Alt.Test"_s};
        QTest::newRow("cache, moderated")
            << u"news.dat"_s << cache << int(GroupListFormat::ModeratedOnly) << QStringList{u"misc.mod"_s};
    }
    void readsGroups()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, format);
        QFETCH(QStringList, groups);
        QuorvaneTest::TestFolder folder;
        folder.write(fileName, content);
        folder.write(u"body.txt"_s, "Text\n");
        const Result<PostPlan> plan = PostPlan::read(postCommand(folder.file(fileName), folder.file(u"body.txt"_s)),
                                                     GroupListFormat(format), nullptr);
        QVERIFY2(plan.ok(), qPrintable(plan.errorString()));
        QCOMPARE(plan->groups, groups);
        // The body file's trailing line end is dropped, so "Text\n" becomes "Text".
        QCOMPARE(plan->inputs.body, u"Text"_s);
    }

    // A relative --groups is looked for in the current folder first, then in the data folder.
    void findsTheGroupsFile_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("inCurrent");
        QTest::addColumn<QStringList>("inData");
        QTest::addColumn<QString>("found"); // CWD/ or DATA/ before the name; as given otherwise
        QTest::newRow("in the data folder only")
            << u"news.dat"_s << QStringList() << QStringList{u"news.dat"_s} << u"DATA/news.dat"_s;
        QTest::newRow("in both: the current folder's")
            << u"news.dat"_s << QStringList{u"news.dat"_s} << QStringList{u"news.dat"_s} << u"news.dat"_s;
        QTest::newRow("in neither: as given") << u"news.dat"_s << QStringList() << QStringList() << u"news.dat"_s;
        QTest::newRow("a sub-folder of the data folder")
            << u"lists/mine.txt"_s << QStringList() << QStringList{u"lists/mine.txt"_s} << u"DATA/lists/mine.txt"_s;
        // "-" means standard input and is returned unchanged, even though the data folder holds a
        // file named "-".
        QTest::newRow("standard input") << u"-"_s << QStringList() << QStringList{u"-"_s} << u"-"_s;
        // ABS is replaced below with an absolute path into a sub-folder that does not exist. It is
        // returned as given even though the data folder has news.dat.
        QTest::newRow("absolute: as given") << u"ABS"_s << QStringList() << QStringList{u"news.dat"_s} << u"ABS"_s;
    }
    void findsTheGroupsFile()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, inCurrent);
        QFETCH(QStringList, inData);
        QFETCH(QString, found);
        QuorvaneTest::TestFolder current;
        QuorvaneTest::TestFolder data;
        for (const QString &name : inCurrent)
            current.write(name, "alt.test\n");
        for (const QString &name : inData)
            data.write(name, "alt.test\n");
        // The placeholders in the rows are replaced with real paths here, because the folders are
        // only created when the test runs.
        const QString absolute = current.file(u"elsewhere/news.dat"_s);
        given.replace(u"ABS"_s, absolute);
        found.replace(u"ABS"_s, absolute).replace(u"DATA"_s, data.path());
        // groupsPath looks in the process's current folder, so the test switches to the "current"
        // TestFolder. It restores the old folder before QCOMPARE, so a failed comparison cannot
        // leave it changed for later tests.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        const QString path = PostPlan::groupsPath(given, data.path());
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(path, found);
    }

    void readsStandardInput()
    {
        QuorvaneTest::TestFolder folder;
        folder.write(u"list.txt"_s, "alt.test\n");
        QByteArray text = "Body from a pipe\r\n\r\n";
        QBuffer input(&text);
        QVERIFY(input.open(QIODevice::ReadOnly));
        // The default format and the QBuffer device are passed. The body name "-" makes read()
        // take the body from that device.
        const Result<PostPlan> plan = PostPlan::read(postCommand(folder.file(u"list.txt"_s), u"-"_s), {}, &input);
        QVERIFY2(plan.ok(), qPrintable(plan.errorString()));
        // Only the line end of the last line goes; the empty line before it stays.
        QCOMPARE(plan->inputs.body, u"Body from a pipe\r\n"_s);
        QCOMPARE(plan->groups, QStringList{u"alt.test"_s});
    }

    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("groupsFile");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("followupTo");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("missing groups file")
            << u"nowhere.txt"_s << QByteArray("x") << QString() << u"nowhere.txt: the file cannot be read"_s;
        // "." resolves to the test folder itself, which read() must refuse as a groups file.
        QTest::newRow("groups file is a folder") << u"."_s << QByteArray("x") << QString() << u"it is a folder"_s;
        QTest::newRow("no group in the list")
            << u"empty.txt"_s << QByteArray("x") << QString() << u"the list holds no group"_s;
        // The body holds a NUL in the middle of three bytes, so its length is passed explicitly.
        QTest::newRow("body with NUL") << u"list.txt"_s << QByteArray("a\0b", 3) << QString() << u"NUL byte"_s;
        // A body of only blanks and line ends counts as empty.
        QTest::newRow("empty body") << u"list.txt"_s << QByteArray(" \n\n") << QString()
                                    << u"the message text is empty"_s;
        // Every name in --followup-to is checked. "a b" holds a blank, and the refusal starts with
        // the option name.
        QTest::newRow("followup-to with a blank")
            << u"list.txt"_s << QByteArray("x") << u"alt.test, a b"_s << u"--followup-to: "_s;
        // Bounds on the inputs.
        QTest::newRow("groups from a device without end")
            << u"/dev/zero"_s << QByteArray("x") << QString() << u"/dev/zero: the input is larger than"_s;
        // The second line of long.txt is 1025 bytes long, one more than the 1024-byte limit. The
        // refusal gives the line number, counting from 1.
        QTest::newRow("a line too long for a name")
            << u"long.txt"_s << QByteArray("x") << QString()
            << u"line 2 is longer than 1024 bytes; no group name is that long."_s;
        // many.txt has MaxGroupLines + 1 short lines, one over the bound named in the refusal.
        QTest::newRow("too many groups") << u"many.txt"_s << QByteArray("x") << QString()
                                         << u"the list holds more than 4000000 groups"_s;
        // The body is 1000001 bytes, one over the limit. The refusal asks for --yes instead of
        // failing outright.
        QTest::newRow("large body without --yes")
            << u"list.txt"_s << QByteArray(1'000'001, 'x') << QString()
            << u"The message is 1000001 bytes long, more than 1000000 bytes; news servers commonly refuse far "
               "less. Confirm with --yes to post it all the same."_s;
    }
    void refusesBadInput()
    {
        QFETCH(QString, groupsFile);
        QFETCH(QByteArray, body);
        QFETCH(QString, followupTo);
        QFETCH(QString, messagePart);
        QuorvaneTest::TestFolder folder;
        folder.write(u"list.txt"_s, "alt.test\n");
        folder.write(u"empty.txt"_s, "\n\n");
        folder.write(u"long.txt"_s, "alt.test\n" + QByteArray(1025, 'a') + '\n');
        // The large file is only written for the row that needs it, so the other rows stay quick.
        if (groupsFile == u"many.txt")
            folder.write(u"many.txt"_s, QByteArray("a\n").repeated(PostPlan::MaxGroupLines + 1));
        folder.write(u"body.txt"_s, body);
        // A name starting with / is used as it stands, such as /dev/zero. Every other name is
        // taken inside the test folder.
        PostCommand post =
            postCommand(groupsFile.startsWith(u'/') ? groupsFile : folder.file(groupsFile), folder.file(u"body.txt"_s));
        post.followupTo = followupTo;
        const Result<PostPlan> plan = PostPlan::read(post, {}, nullptr);
        QVERIFY(!plan.ok());
        QVERIFY2(plan.errorString().contains(messagePart), qPrintable(plan.errorString()));
        // Every refusal must be a single line, so it prints as one error message.
        QVERIFY(!plan.errorString().contains(u'\n'));
    }

    // With --yes a large body is taken; the line limit still counts blank-free lines only.
    void largeBodyWithYes()
    {
        QuorvaneTest::TestFolder folder;
        // The list holds a blank line and a name of exactly 1024 bytes. The name is at the limit,
        // not over it, so it is kept, while the blank line is skipped and not counted: 2 groups.
        folder.write(u"list.txt"_s, "alt.test\r\n\r\n" + QByteArray(1024, 'b') + "\r\n");
        folder.write(u"body.txt"_s, QByteArray(1'000'001, 'x'));
        PostCommand post = postCommand(folder.file(u"list.txt"_s), folder.file(u"body.txt"_s));
        post.yes = true;
        const Result<PostPlan> plan = PostPlan::read(post, {}, nullptr);
        QVERIFY2(plan.ok(), qPrintable(plan.errorString()));
        // The body has no line end, so nothing is trimmed and all 1000001 bytes remain.
        QCOMPARE(plan->inputs.body.size(), 1'000'001);
        QCOMPARE(plan->groups.size(), 2);
    }

    void scoresTheRun_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("perArticle");
        QTest::addColumn<int>("articles");
        QTest::addColumn<double>("score");
        // A per-article count of 0 gives each group its own article, so 21 groups make 21
        // articles.
        QTest::newRow("separately") << 21 << 0 << 21 << 21.0;
        QTest::newRow("crossposted by 4") << 16 << 4 << 4 << 8.0;
        // With 4 per article, 5 groups make one article of 4 and a last one of 1. Each row's score
        // matches the sum of the square roots of the group counts per article: 2 + 1 = 3 here, and
        // 4 × 2 = 8 in the row above.
        QTest::newRow("last batch holds the rest") << 5 << 4 << 2 << 3.0;
    }
    void scoresTheRun()
    {
        QFETCH(int, groups);
        QFETCH(int, perArticle);
        QFETCH(int, articles);
        QFETCH(double, score);
        PostPlan plan;
        for (int i = 0; i < groups; ++i)
            plan.groups.append(u"alt.test.%1"_s.arg(i));
        plan.groupsPerArticle = perArticle;
        QCOMPARE(plan.articles().size(), articles);
        QCOMPARE(plan.spamScore(), score);
        // The score text must show the score with two decimals, for example 8.00.
        QVERIFY2(plan.spamScoreText().contains(QString::number(score, 'f', 2)), qPrintable(plan.spamScoreText()));
    }

    void dryRunShowsEveryArticle()
    {
        PostPlan plan;
        // The body holds a line starting with a dot and an ESC sequence. This checks that the dry
        // run shows the first unchanged and the second escaped.
        plan.inputs = PostInputs{u"Jane Doe"_s, u"jane@example.org"_s, u"Hello"_s, u"Line\n.dot\n\x1b[2J"_s};
        // With two groups per article, "bad group" ends up alone in a second article. Its blank
        // makes it unpostable, so it is reported as not posted instead of being shown as an
        // article.
        plan.groups = {u"alt.test"_s, u"misc.test"_s, u"bad group"_s};
        plan.groupsPerArticle = 2;
        plan.followupTo = {u"alt.test"_s};
        // The display name is quoted in From, the first two groups share one Newsgroups line, and
        // a blank line separates the header from the body. The report on the refused group follows
        // the last article after another blank line.
        const QByteArray expected = "From: \"Jane Doe\" <jane@example.org>\n"
                                    "Newsgroups: alt.test,misc.test\n"
                                    "Subject: Hello\n"
                                    "Followup-To: alt.test\n"
                                    "\n"
                                    "Line\n"
                                    ".dot\n"
                                    "\\x1b[2J\n"
                                    "\n"
                                    "not posted bad group: ";
        const QByteArray text = plan.dryRunText();
        QVERIFY2(text.startsWith(expected), text.constData());
        // The dry run ends with a blank line and the spam score text.
        QVERIFY2(text.endsWith(QByteArray("\n\n" + plan.spamScoreText().toUtf8() + '\n')), text.constData());

        // With the lock on, each article shows where its Cancel-Lock goes (made once it has its id).
        plan.cancelLock = true;
        const QByteArray locked = plan.dryRunText();
        // The Cancel-Lock line goes right after Followup-To. It carries placeholder text, because
        // its value needs the Message-ID, which does not exist in a dry run.
        QVERIFY2(locked.startsWith(QByteArray(expected).replace(
                     "Followup-To: alt.test\n",
                     "Followup-To: alt.test\nCancel-Lock: sha256:<made from the article's Message-ID as it goes>\n")),
                 locked.constData());
    }

    // Header options: what the dry run shows, or the one-line refusal (exit status 2).
    void headerOptions_data()
    {
        QTest::addColumn<QString>("options");  // %1: the folder of list.txt, body.txt and the signature files
        QTest::addColumn<QByteArray>("shown"); // a piece of the dry run; empty: refused
        QTest::addColumn<QString>("refusal");

        const QByteArray head = "Subject: Hello\n";
        QTest::newRow("organization") << u"--organization \"Example Club\""_s << head + "Organization: Example Club\n"
                                      << QString();
        // A Reply-To address is rewritten with the display name in quotes, the same as From.
        QTest::newRow("reply-to") << u"--reply-to \"Bob <bob@example.org>\""_s
                                  << head + "Reply-To: \"Bob\" <bob@example.org>\n"
                                  << QString();
        QTest::newRow("expires, UTC") << u"--expires 2099-12-17T10:00:00Z"_s
                                      << head + "Expires: Thu, 17 Dec 2099 10:00:00 +0000\n"
                                      << QString();
        // An offset time is converted to UTC: 11:30 at +01:00 is shown as 10:30:00 +0000, with the
        // seconds filled in.
        QTest::newRow("expires, offset") << u"--expires 2099-12-17T11:30+01:00"_s
                                         << head + "Expires: Thu, 17 Dec 2099 10:30:00 +0000\n"
                                         << QString();
        QTest::newRow("no-archive") << u"--no-archive"_s << head + "Archive: no\n" << QString();
        // --header values keep the order they were given in, and blanks around a value are
        // trimmed.
        QTest::newRow("headers in order")
            << u"--header \"X-Topic: faq\" --header \"Keywords:  a, b \""_s << head + "X-Topic: faq\nKeywords: a, b\n"
            << QString();
        // The signature follows the body after a "-- " line, which separates it.
        QTest::newRow("signature") << u"--signature \"Jane\""_s << QByteArray("\nText\n-- \nJane\n\n") << QString();
        QTest::newRow("signature file") << u"--signature-file %1/sig.txt"_s
                                        << QByteArray("\nText\n-- \nJane Doe\nexample.org\n\n") << QString();

        // Path is one of the headers the program writes itself, so --header may not set it.
        QTest::newRow("owned header") << u"--header \"Path: x\""_s << QByteArray()
                                      << u"--header: Path is written by the program itself"_s;
        // The header name is matched without regard to case, so "organization" is refused in
        // favour of --organization.
        QTest::newRow("header with own option")
            << u"--header \"organization: x\""_s << QByteArray() << u"--header: organization has a field of its own"_s;
        QTest::newRow("malformed header name")
            << u"--header \"X Topic: faq\""_s << QByteArray() << u"is not a header name"_s;
        // The expected refusal quotes the form "Name: value" that --header requires.
        QTest::newRow("header without colon") << u"--header X-Topic"_s << QByteArray() << u"\"Name: value\""_s;
        QTest::newRow("expires not a date")
            << u"--expires tomorrow"_s << QByteArray() << u"--expires needs an ISO 8601 date"_s;
        QTest::newRow("expires in the past") << u"--expires 2001-01-01"_s << QByteArray() << u"lies in the past"_s;
        QTest::newRow("reply-to not an address")
            << u"--reply-to Bob"_s << QByteArray() << u"--reply-to: Reply-To needs an address"_s;
        QTest::newRow("two signatures") << u"--signature a --signature-file %1/sig.txt"_s << QByteArray()
                                        << u"cannot both be given"_s;
        QTest::newRow("signature file missing")
            << u"--signature-file %1/none.txt"_s << QByteArray() << u"--signature-file "_s;
        QTest::newRow("signature file with NUL") << u"--signature-file %1/nul.txt"_s << QByteArray() << u"NUL byte"_s;
        // Only one input can read standard input, so the signature and the body cannot both be
        // "-".
        QTest::newRow("signature and body from stdin")
            << u"--signature-file - --body -"_s << QByteArray() << u"can read standard input"_s;
    }
    void headerOptions()
    {
        QFETCH(QString, options);
        QFETCH(QByteArray, shown);
        QFETCH(QString, refusal);
        QuorvaneTest::TestFolder folder;
        folder.write(u"list.txt"_s, "alt.test\n");
        folder.write(u"body.txt"_s, "Text\n");
        folder.write(u"sig.txt"_s, "Jane Doe\nexample.org\n");
        folder.write(u"nul.txt"_s, QByteArray("a\0b", 3));
        // %1 is replaced with the test folder. splitCommand splits the line the way a shell would,
        // keeping quoted values together.
        const QString line = u"quorvane post --server s --groups %1/list.txt --from \"Jane Doe <jane@example.org>\" "
                             u"--subject Hello --body %1/body.txt --dry-run "_s +
                             options;
        const Result<Invocation> invocation = parseCommandLine(QProcess::splitCommand(line.arg(folder.path())));
        // A refusal from parseCommandLine is carried into a Result<PostPlan>. That way, refusals
        // from parsing and from reading are checked the same way below.
        Result<PostPlan> plan = invocation ? PostPlan::read(std::get<PostCommand>(invocation->command), {}, nullptr)
                                           : Result<PostPlan>(invocation.problem());
        // An empty shown column means the row expects a refusal.
        if (shown.isEmpty()) {
            QVERIFY(!plan);
            QVERIFY2(plan.errorString().contains(refusal), qPrintable(plan.errorString()));
            QVERIFY(!plan.errorString().contains(u'\n'));
            return;
        }
        QVERIFY2(plan.ok(), qPrintable(plan.errorString()));
        const QByteArray text = plan->dryRunText();
        QVERIFY2(text.contains(shown), text.constData());
    }

    void progressLine_data()
    {
        QTest::addColumn<int>("articles");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        // RunProgress takes the article count and an interval. In each row the time left equals
        // the articles left times the interval in seconds: 10 × 3 s = 0:00:30 here.
        QTest::newRow("start") << 10 << 0 << 3 << qint64(0) << u"0/10 articles, 0.0 a minute, about 0:00:30 left"_s;
        QTest::newRow("half way") << 10 << 5 << 6 << qint64(30000)
                                  << u"5/10 articles, 10.0 a minute, about 0:00:30 left"_s;
        // 1999 articles × 60 s = 119940 s, shown as 33:19:00. The hours field does not wrap at 24.
        // The rate is 1 article done in 60000 ms, which is 1.0 a minute.
        QTest::newRow("hours left") << 2000 << 1 << 60 << qint64(60000)
                                    << u"1/2000 articles, 1.0 a minute, about 33:19:00 left"_s;
        QTest::newRow("done") << 4 << 4 << 3 << qint64(120000) << u"4/4 articles, 2.0 a minute, about 0:00:00 left"_s;
    }
    void progressLine()
    {
        QFETCH(int, articles);
        QFETCH(int, done);
        QFETCH(int, interval);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        RunProgress progress(articles, interval);
        for (int i = 0; i < done; ++i)
            progress.articleDone();
        // The elapsed time is passed in and not measured, so the text is the same on every run.
        QCOMPARE(progress.text(elapsedMs), text);
    }
};

// QTEST_GUILESS_MAIN provides main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestPostPlan)
#include "tst_PostPlan.moc"
