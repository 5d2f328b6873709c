/*
 * Tests the run history and take-backs end to end in a temporary folder. Journals are written the
 * way a posting run writes them, finished, and then read back through RunHistory, RunRecovery and
 * TakeBackPlan. Withdrawals and replacements run through a real PostingRun wired to a
 * FakeArticleSender and a manual timer, so each test decides when a reply arrives and when the
 * next article goes out. Letting a rig go out of scope mid-run stands for a killed process, and a
 * later rig adopts the interrupted journal. The tests then check which ids are looked up, which
 * are sent again, and what the history and report hold afterwards. RunCheck's lookups and its
 * English and translated texts close the file.
 */
#include "app/Translations.h"
#include "posting/BatchQueue.h"
#include "posting/CancelLock.h"
#include "posting/JournalReader.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/ReportFile.h"
#include "posting/RunCheck.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "posting/RunRecovery.h"
#include "posting/TakeBackPlan.h"

#include "FakeArticleSender.h"
#include "ManualPostingTimer.h"
#include "TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeArticleSender;

namespace {

using State = GroupOutcome::State;

// A fixed 32-byte secret, so the expected Cancel-Key and Cancel-Lock values can be computed again
// with CancelLock in the assertions.
const QByteArray Secret(32, 'k');

// groupsPerArticle is the batch size the journal header records. cancelLock is on in every journal
// these tests write.
RunArticle article(int perArticle = 1)
{
    RunArticle a;
    a.inputs = PostInputs{u"Alice"_s, u"alice@example.org"_s, u"Meeting"_s, u"Tuesday\nat 5."_s};
    a.server = RunServer{u"news.example"_s, 119, Security::None};
    a.groupsPerArticle = perArticle;
    a.cancelLock = true;
    return a;
}

// The n-th earlier article's Message-ID, so expected lists can name the same article by its
// number.
QByteArray id(int n)
{
    return "<post" + QByteArray::number(n) + "@example.org>";
}

/** A finished run in @p folder: each batch sent with its own id and answered with @p codes. */
QString finishedRun(const QString &folder, const QList<QStringList> &batches, const QList<int> &codes, int firstId = 1)
{
    // The journal gets the flat group list in batch order. Each batch is later logged under its
    // comma-joined name, as a crosspost is.
    QStringList groups;
    for (const QStringList &batch : batches)
        groups += batch;
    // Groups per article comes from the first batch only; for {{a.1,a.2,a.3},{a.4,a.5}} it is 3.
    auto journal = RunJournal::create(folder, article(batches.constFirst().size()), groups);
    // On any journal failure the helper returns an empty string, so callers see no run id.
    if (!journal)
        return {};
    const QString name = QFileInfo((*journal)->path()).fileName();
    // Batch i is sent as article firstId + i and answered with codes[i], with the text "<code>
    // text". For example, firstId 10 and two batches give id(10) and id(11).
    for (qsizetype i = 0; i < batches.size(); ++i) {
        const QString batch = batches.at(i).join(u',');
        if (!(*journal)->sending(id(firstId + int(i)), batch) ||
            !(*journal)->verdict(batch, codes.at(i), QString::number(codes.at(i)) + u" text"_s))
            return {};
    }
    // finish() ends the journal; the tests below show that it then leaves the data folder for the
    // history.
    if (!(*journal)->finish())
        return {};
    return name.mid(4).chopped(8); // the id: without "run-" and ".journal"
}

/** A posting run over a BatchQueue that carries out a take-back, as the program builds it. */
struct TakeBackRig
{
    // run holds pointers to sender, queue, timer and report. These are declared, and so
    // constructed, before run and destroyed after it.
    TakeBackRig(const QString &folder, const TakeBack &takeBack, const QList<EarlierArticle> &targets)
        : queue(TakeBackPlan::batches(targets))
        , report(folder + u"/log.txt"_s)
        , run(&sender, &queue, &timer, &report)
    {
        run.setJournalFolder(folder);
        // For targets crossposted to three groups, the largest batch is 3.
        run.setGroupsPerArticle(queue.largestBatch());
        run.setInputsSource([] { return article().inputs; });
        // Cancel ids count up from made + 1. Setting made to 10 before start makes a later process
        // begin at cancel11, clear of the ids the first process used.
        run.setMessageIdSource(
            [this](const QString &) { return QByteArray("<cancel" + QByteArray::number(++made) + "@example.org>"); });
        // The factory gets the same inputs and Secret that the Cancel-Key assertions recompute.
        run.setTakeBack(takeBack, TakeBackPlan::factory(takeBack, article().inputs, {}, Secret, false));
    }

    FakeArticleSender sender;
    BatchQueue queue;
    QuorvaneTest::ManualPostingTimer timer;
    ReportFile report;
    PostingRun run;
    int made = 0;
};

/** The Message-ID of the article each Control header cancels, in the order they were sent. */
QByteArrayList cancelled(const FakeArticleSender &sender)
{
    QByteArrayList ids;
    for (const QByteArray &bytes : sender.articles) {
        // 18 is the length of the searched text, so mid starts at the cancelled id and stops at
        // the next CRLF.
        const qsizetype start = bytes.indexOf("\r\nControl: cancel ") + 18;
        ids.append(bytes.mid(start, bytes.indexOf("\r\n", start) - start));
    }
    return ids;
}

/** The Message-ID each Supersedes header names, in the order the articles were sent ("" for none). */
QByteArrayList supersededIds(const FakeArticleSender &sender)
{
    QByteArrayList ids;
    for (const QByteArray &bytes : sender.articles) {
        const qsizetype at = bytes.indexOf("\r\nSupersedes: ");
        // 14 is the length of "\r\nSupersedes: ". When the header is absent, at is negative and an
        // empty entry stands for none.
        const qsizetype start = at + 14;
        ids.append(at < 0 ? QByteArray() : bytes.mid(start, bytes.indexOf("\r\n", start) - start));
    }
    return ids;
}

/** A posting run of its own group list that replaces an earlier run, as the program builds it. */
struct ReplacementRig
{
    // Built like TakeBackRig, but the queue is the new run's own group list, and each new article
    // carries a Cancel-Lock made from Secret and its own id.
    ReplacementRig(const QString &folder, const TakeBack &replacement, const QStringList &groups)
        : queue(groups)
        , report(folder + u"/log.txt"_s)
        , run(&sender, &queue, &timer, &report)
    {
        run.setJournalFolder(folder);
        run.setInputsSource([] { return article().inputs; });
        // New ids count up from made + 1 as newN, so a resumed half that sets made to 10 starts at
        // new11.
        run.setMessageIdSource(
            [this](const QString &) { return QByteArray("<new" + QByteArray::number(++made) + "@example.org>"); });
        run.setCancelLockSource([](const QByteArray &messageId) { return CancelLock::lock(Secret, messageId); });
        run.setTakeBack(replacement, TakeBackPlan::factory(replacement, article().inputs, {}, Secret, true));
    }

    FakeArticleSender sender;
    NameListQueue queue;
    QuorvaneTest::ManualPostingTimer timer;
    ReportFile report;
    PostingRun run;
    int made = 0;
};

} // namespace

// Registers the list type so QTest::addColumn and QFETCH can carry it in replacementTargets_data.
Q_DECLARE_METATYPE(QList<EarlierArticle>)

/** The run history: finished runs kept, read back, listed, noted and removed; withdrawals resumed. */
class TestRunHistory : public QObject
{
    Q_OBJECT

private slots:
    void finishedRunIsKeptPrivately();
    void listsNewestFirstAndFindsLast();
    void resumedRunIsOneRun();
    void crosspostArticlesKeepTheirBatches();
    void unfinishedRunIsNotListed();
    void notesAndRemoval();
    void withdrawalSurvivesAKill();
    void withdrawalIsNeverTakenForAPostingRun();
    void replacementTargets_data();
    void replacementTargets();
    void replacementSurvivesAKill();
    void groupPostedTwiceIsTakenBackByArticle();
    void batchQueueGivesWholeBatches();
    void checkTellsPresentGoneAndAnswers();
    void checkWithoutConnection();
};

void TestRunHistory::finishedRunIsKeptPrivately()
{
    QuorvaneTest::TestFolder folder;
    // One batch is answered 240 and the other 441, so the run has one posted group and one failed
    // group.
    const QString run = finishedRun(folder.path(), {{u"alt.a"_s}, {u"alt.b"_s}}, {240, 441});
    QVERIFY(!run.isEmpty());
    // Gone from the data folder (no start-up asks about it), kept in the history, the user's alone.
    QVERIFY(QDir(folder.path()).entryList({RunJournal::fileNamePattern()}, QDir::Files).isEmpty());
    const QString kept = RunHistory::folderOf(folder.path()) + u"/run-"_s + run + u".journal"_s;
    QVERIFY(QFileInfo::exists(kept));
    // 0x0077 masks every group and other permission bit; the kept journal and the history folder
    // must have none of them.
    QCOMPARE(QFileInfo(kept).permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(RunHistory::folderOf(folder.path())).permissions() & 0x0077, QFileDevice::Permissions());

    // The id taken from the file name finds the kept journal again.
    const Result<PastRun> past = RunHistory(folder.path()).run(run);
    QVERIFY2(past, qPrintable(past.errorString()));
    QCOMPARE(past->state.article.server.host, u"news.example"_s);
    QCOMPARE(past->state.article.inputs.senderAddress, u"alice@example.org"_s);
    QCOMPARE(past->state.article.inputs.subject, u"Meeting"_s);
    QCOMPARE(past->state.article.inputs.body, u"Tuesday\nat 5."_s);
    QVERIFY(past->state.article.cancelLock);
    QVERIFY(past->startedAt.isValid());
    QCOMPARE(past->posted(), 1);
    QCOMPARE(past->failed(), 1);
    // Only the 240 answer makes an earlier article; the refused batch has none.
    QCOMPARE(past->postedArticles(), (QList<EarlierArticle>{{id(1), {u"alt.a"_s}}}));
    const QString line = past->listLine();
    // The list line holds the id, the local start time to the minute, the host, the counts and the
    // subject, in that order.
    QVERIFY2(line.startsWith(run + u"  "_s + past->startedAt.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s) +
                             u"  news.example  1 posted, 1 failed  Meeting"_s),
             qPrintable(line));
}

void TestRunHistory::listsNewestFirstAndFindsLast()
{
    QuorvaneTest::TestFolder folder;
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        // firstIds 0, 10 and 20 keep the three runs' Message-IDs apart.
        made.append(finishedRun(folder.path(), {{u"alt.a"_s}}, {240}, 10 * i));
        QTest::qWait(5); // the start record has milliseconds
    }
    const QList<PastRun> runs = RunHistory(folder.path()).runs();
    QCOMPARE(runs.size(), 3);
    // runs() lists the newest first, so the last run made comes first.
    QCOMPARE(runs.at(0).id, made.at(2));
    QCOMPARE(runs.at(2).id, made.at(0));
    // lastName() stands for the newest run.
    QCOMPARE(RunHistory(folder.path()).run(RunHistory::lastName())->id, made.at(2));
    QVERIFY(!RunHistory(folder.path()).run(u"nothing"_s));
    // A folder with no history has no last run to find.
    QVERIFY(!RunHistory(folder.path() + u"/empty"_s).run(RunHistory::lastName()));
}

void TestRunHistory::resumedRunIsOneRun()
{
    QuorvaneTest::TestFolder folder;
    // The first part: a.one posted, a.two sent without a verdict, a.three left; then resumed.
    auto first = RunJournal::create(folder.path(), article(), {u"a.one"_s, u"a.two"_s, u"a.three"_s});
    QVERIFY(first);
    QVERIFY((*first)->sending(id(1), u"a.one"_s));
    QVERIFY((*first)->verdict(u"a.one"_s, 240, u"240 ok"_s));
    QVERIFY((*first)->sending(id(2), u"a.two"_s));
    const QString firstName = QFileInfo((*first)->path()).fileName();
    // Destroying the journal object leaves its file as an interrupted run, as a killed process
    // would.
    first->reset();
    // The fourth argument names the interrupted journal, so this part continues the same run
    // rather than starting a new one.
    auto second = RunJournal::create(folder.path(), article(), {u"a.two"_s, u"a.three"_s}, firstName);
    QVERIFY(second);
    // keep moves the first part into the history before the second part ends.
    QVERIFY(RunHistory::keep(folder.file(firstName))); // as the resumed run does
    QVERIFY((*second)->sending(id(2), u"a.two"_s));
    // a.two counts as posted from the server's 223 answer, with no new verdict.
    QVERIFY((*second)->confirmed(u"a.two"_s, u"223 there"_s));
    QVERIFY(RunHistory(folder.path()).runs().isEmpty()); // not over yet
    QVERIFY((*second)->sending(id(3), u"a.three"_s));
    QVERIFY((*second)->verdict(u"a.three"_s, 240, u"240 ok"_s));
    QVERIFY((*second)->finish());

    const QList<PastRun> runs = RunHistory(folder.path()).runs();
    QCOMPARE(runs.size(), 1);
    // The merged run keeps the id of the first part's file.
    QCOMPARE(runs.at(0).id, firstName.mid(4).chopped(8));
    QCOMPARE(runs.at(0).posted(), 3);
    QCOMPARE(runs.at(0).postedArticles(),
             (QList<EarlierArticle>{{id(1), {u"a.one"_s}}, {id(2), {u"a.two"_s}}, {id(3), {u"a.three"_s}}}));
    QCOMPARE(runs.at(0).files.size(), 3); // two parts and the notes
}

void TestRunHistory::crosspostArticlesKeepTheirBatches()
{
    QuorvaneTest::TestFolder folder;
    // Two crossposted articles, to three groups and to two.
    const QString run = finishedRun(folder.path(), {{u"a.1"_s, u"a.2"_s, u"a.3"_s}, {u"a.4"_s, u"a.5"_s}}, {240, 240});
    const Result<PastRun> past = RunHistory(folder.path()).run(run);
    QVERIFY(past);
    QCOMPARE(past->postedArticles(),
             (QList<EarlierArticle>{{id(1), {u"a.1"_s, u"a.2"_s, u"a.3"_s}}, {id(2), {u"a.4"_s, u"a.5"_s}}}));
    const TakeBack withdrawal = TakeBackPlan::withdrawal(*past);
    // The question counts groups (5), not articles (2).
    QCOMPARE(TakeBackPlan::withdrawQuestion(withdrawal), u"Withdraw the article from 5 groups?"_s);
}

void TestRunHistory::unfinishedRunIsNotListed()
{
    QuorvaneTest::TestFolder folder;
    auto journal = RunJournal::create(folder.path(), article(), {u"a.one"_s});
    QVERIFY(journal);
    // A journal that has sent but not finished is not a past run.
    QVERIFY((*journal)->sending(id(1), u"a.one"_s));
    QVERIFY(RunHistory(folder.path()).runs().isEmpty());
    // A cut-off journal never reaches the history; one that is over does.
    journal->reset();
    // A header missing its last five bytes stands for a journal that was cut off while being
    // written.
    folder.write(u"run-0-cut.journal"_s, RunJournal::header(article(), {u"a.one"_s}, {}).chopped(5));
    // Recovery reports one unfinished run, and the cut file is gone from the data folder without
    // turning up in the history.
    QCOMPARE(RunRecovery::unfinishedRuns(folder.path()).size(), 1);
    QVERIFY(!QFileInfo::exists(folder.file(u"run-0-cut.journal"_s)));
    QVERIFY(!QFileInfo::exists(RunHistory::folderOf(folder.path()) + u"/run-0-cut.journal"_s));
}

void TestRunHistory::notesAndRemoval()
{
    QuorvaneTest::TestFolder folder;
    const QString keep = finishedRun(folder.path(), {{u"alt.a"_s}}, {240}, 1);
    const QString drop = finishedRun(folder.path(), {{u"alt.b"_s}}, {240}, 2);
    RunHistory history(folder.path());
    // Notes keep the order they were added in, each with its own time. A line break in the text
    // survives.
    QVERIFY(history.addNote(keep, u"checked on news.example: 1 present, 0 gone"_s));
    QVERIFY(history.addNote(keep, u"line\nbreak"_s));
    const Result<PastRun> noted = history.run(keep);
    QCOMPARE(noted->notes.size(), 2);
    QCOMPARE(noted->notes.at(1).text, u"line\nbreak"_s);
    QVERIFY(noted->notes.at(0).when.isValid());
    // The notes file is the run's last file and is as private as the journal.
    QCOMPARE(QFileInfo(noted->files.constLast()).permissions() & 0x0077, QFileDevice::Permissions());

    // remove deletes a single run. Once the last run is removed, the history folder holds no
    // files, and removing a missing id fails.
    QVERIFY(history.remove(drop));
    QVERIFY(!history.run(drop));
    QCOMPARE(history.runs().size(), 1);
    QVERIFY(history.remove(keep));
    QVERIFY(QDir(history.folder()).entryList(QDir::Files).isEmpty());
    QVERIFY(!history.remove(keep));
}

void TestRunHistory::withdrawalSurvivesAKill()
{
    QuorvaneTest::TestFolder folder;
    // Four articles, the third of them refused with 441.
    const QString original =
        finishedRun(folder.path(), {{u"a.one"_s}, {u"a.two"_s}, {u"a.three"_s}, {u"a.four"_s}}, {240, 240, 441, 240});
    const Result<PastRun> past = RunHistory(folder.path()).run(original);
    QVERIFY(past);
    const TakeBack withdrawal = TakeBackPlan::withdrawal(*past);
    QCOMPARE(withdrawal.targets.size(), 3); // the refused article is not there to cancel

    QByteArrayList sentBefore;
    {
        TakeBackRig rig(folder.path(), withdrawal, withdrawal.targets);
        // start sends the first cancel at once; each later one waits for a reply and a timer tick.
        rig.run.start();
        QCOMPARE(rig.sender.articles.size(), 1);
        // The Cancel-Key is CancelLock::key of Secret and the id of the article being cancelled.
        QVERIFY(rig.sender.articles.at(0).contains(
            QByteArray("\r\nCancel-Key: " + CancelLock::key(Secret, id(1)) + "\r\n")));
        rig.sender.reply(240, "240 article posted");
        // The manual timer releases the cancel for post2.
        rig.timer.fire();
        QCOMPARE(rig.sender.articles.size(), 2);
        sentBefore = cancelled(rig.sender);
        // Under way: no second withdrawal (or correction) of the run may start beside it.
        const Result<TakeBackStart> beside = TakeBackPlan::prepare(folder.path(), original, TakeBack::Kind::Withdraw);
        QVERIFY(!beside);
        QVERIFY(beside.errorString().contains(u"under way"_s));
        // The process is killed here: the cancel of <post2> went out, its verdict never came.
    }
    // The targets are post1, post2 and post4; the kill came after the second.
    QCOMPARE(sentBefore, (QByteArrayList{id(1), id(2)}));

    // Start-up never offers it as a posting run; its own command finds it.
    QVERIFY(RunRecovery::unfinishedRuns(folder.path()).isEmpty());
    const QList<RunState> open = RunRecovery::unfinishedTakeBacks(folder.path());
    QCOMPARE(open.size(), 1);
    const RunState state = open.constFirst();
    QCOMPARE(state.article.takeBack.kind, TakeBack::Kind::Withdraw);
    QCOMPARE(state.article.takeBack.runId, original);
    QCOMPARE(state.article.takeBack.targets, withdrawal.targets);
    // post2's cancel went out without a verdict, so it is looked up rather than left to send. Only
    // post4 remains.
    QCOMPARE(TakeBackPlan::left(state), (QList<EarlierArticle>{{id(4), {u"a.four"_s}}}));
    // Asked again, the withdrawal of that run is the interrupted one, never a new one.
    const Result<TakeBackStart> again = TakeBackPlan::prepare(folder.path(), original, TakeBack::Kind::Withdraw);
    QVERIFY2(again, qPrintable(again.errorString()));
    QVERIFY(again->resumed);
    // The resumed start points at the interrupted journal's own file.
    QCOMPARE(again->resumed->path, state.path);
    QCOMPARE(again->left, TakeBackPlan::left(state));

    TakeBackRig rig(folder.path(), state.article.takeBack, TakeBackPlan::left(state));
    rig.made = 10; // a new process makes new ids
    // adopt loads the interrupted journal's state before start, which is where the lookup of the
    // pending cancel comes from.
    QVERIFY(rig.run.adopt(state));
    QSignalSpy completed(&rig.run, &PostingRun::completed);
    rig.run.start();
    // The cancel without a verdict is looked up first, and found: it is not sent again.
    QCOMPARE(rig.sender.checks, QByteArrayList{"<cancel2@example.org>"});
    // 223 means the server already has that cancel.
    rig.sender.answerCheck(223, "223 0 <cancel2@example.org>");
    // Only post4's cancel is sent as a new article.
    QCOMPARE(cancelled(rig.sender), QByteArrayList{id(4)});
    rig.sender.reply(240, "240 article posted");
    QCOMPARE(completed.size(), 1);
    // The report says what these records are: cancels sent, not articles posted or removed.
    const QByteArray report = folder.read(u"log.txt"_s);
    // Each report record names the withdrawal. The one found by lookup also says it was confirmed
    // after an interruption.
    QCOMPARE(report.count("a.four   Article Posted OK (withdrawal: cancel sent)\r\n"), 1);
    QCOMPARE(report.count("a.two   Article Posted OK (withdrawal: cancel sent, confirmed on the server after an "
                          "interruption)\r\n"),
             1);

    // Every article was cancelled exactly once, and the history tells the original what was done.
    QVERIFY(RunRecovery::unfinishedTakeBacks(folder.path()).isEmpty());
    // The history now holds the withdrawal run and the run it withdrew.
    const QList<PastRun> runs = RunHistory(folder.path()).runs();
    QCOMPARE(runs.size(), 2);
    const qsizetype at = runs.at(0).id == original ? 1 : 0; // both may start within one millisecond
    QCOMPARE(runs.at(at).state.article.takeBack.runId, original);
    QCOMPARE(runs.at(at).posted(), 3);
    const PastRun &withdrawn = runs.at(1 - at);
    QCOMPARE(withdrawn.id, original);
    QCOMPARE(withdrawn.notes.size(), 1);
    // The original's single note names the withdrawal run and ends with the counts: 3 cancels
    // sent, 0 refused.
    QVERIFY2(withdrawn.notesText().startsWith(u"withdrawn (run "_s), qPrintable(withdrawn.notesText()));
    QVERIFY(withdrawn.notesText().endsWith(u": 3 cancels sent, 0 refused"_s));
    // The subject puts the original's id before the article's subject, the same for the default
    // audience and the user.
    QCOMPARE(runs.at(at).subjectText(), u"Withdrawal of %1: Meeting"_s.arg(original));
    QCOMPARE(runs.at(at).subjectText(Audience::User), u"Withdrawal of %1: Meeting"_s.arg(original));
    // A withdrawal is not taken back in turn; the withdrawn run can be withdrawn again (new cancels).
    QVERIFY(!TakeBackPlan::prepare(folder.path(), runs.at(at).id, TakeBack::Kind::Withdraw));
    const Result<TakeBackStart> anew = TakeBackPlan::prepare(folder.path(), original, TakeBack::Kind::Withdraw);
    // A fresh withdrawal has all three targets again.
    QVERIFY(anew && !anew->resumed);
    QCOMPARE(anew->left.size(), 3);
    // A run whose only article was refused has nothing to supersede.
    const QString refused = finishedRun(folder.path(), {{u"a.x"_s}}, {441}, 20);
    QVERIFY(!TakeBackPlan::prepare(folder.path(), refused, TakeBack::Kind::Supersede));
}

void TestRunHistory::groupPostedTwiceIsTakenBackByArticle()
{
    // Two articles of the run went to a.one; the withdrawal is killed twice on the way.
    QuorvaneTest::TestFolder folder;
    // a.one is in the first and the third batch, as two separate articles.
    const QString original =
        finishedRun(folder.path(), {{u"a.one"_s}, {u"a.two"_s}, {u"a.one"_s}, {u"a.three"_s}}, {240, 240, 240, 240});
    QByteArrayList sent;
    // Yields the prepared withdrawal only when it resumes an interrupted one; a fresh start counts
    // as nothing here.
    const auto resumed = [&folder, &original]() -> std::optional<TakeBackStart> {
        Result<TakeBackStart> start = TakeBackPlan::prepare(folder.path(), original, TakeBack::Kind::Withdraw);
        if (!start || !start->resumed)
            return std::nullopt;
        return *start;
    };
    {
        const Result<TakeBackStart> start = TakeBackPlan::prepare(folder.path(), original, TakeBack::Kind::Withdraw);
        // The first attempt starts fresh.
        QVERIFY(start && !start->resumed);
        TakeBackRig rig(folder.path(), start->takeBack, start->left);
        rig.run.start();
        rig.sender.reply(240, "240 article posted");
        rig.timer.fire();
        rig.sender.reply(240, "240 article posted");
        rig.timer.fire();
        sent += cancelled(rig.sender); // killed: the cancel of <post3> has no verdict
    }
    QCOMPARE(sent, (QByteArrayList{id(1), id(2), id(3)}));
    {
        const std::optional<TakeBackStart> start = resumed();
        QVERIFY(start);
        // post3's cancel has no verdict, so it will be looked up; post4 alone is left to send.
        QCOMPARE(start->left, (QList<EarlierArticle>{{id(4), {u"a.three"_s}}}));
        TakeBackRig rig(folder.path(), start->takeBack, start->left);
        rig.made = 10;
        QVERIFY(rig.run.adopt(*start->resumed));
        rig.run.start();
        // The lookup uses cancel3, the id the first process gave that cancel, even though this rig
        // numbers from 11.
        QCOMPARE(rig.sender.checks, QByteArrayList{"<cancel3@example.org>"});
        rig.sender.answerCheck(223, "223 0 <cancel3@example.org>");
        sent += cancelled(rig.sender); // killed again: the cancel of <post4> has no verdict
    }
    QCOMPARE(sent, (QByteArrayList{id(1), id(2), id(3), id(4)}));
    {
        // Only what the second journal still held is looked at: <post1> and <post2> are done.
        const std::optional<TakeBackStart> start = resumed();
        QVERIFY(start);
        QVERIFY(start->left.isEmpty());
        // The targets come from the second journal, which held only post4.
        QCOMPARE(start->takeBack.targets, (QList<EarlierArticle>{{id(4), {u"a.three"_s}}}));
        TakeBackRig rig(folder.path(), start->takeBack, start->left);
        rig.made = 20;
        QVERIFY(rig.run.adopt(*start->resumed));
        QSignalSpy completed(&rig.run, &PostingRun::completed);
        rig.run.start();
        // cancel11 is the id the second process made for post4's cancel.
        QCOMPARE(rig.sender.checks, QByteArrayList{"<cancel11@example.org>"});
        // 430 means the server never got that cancel.
        rig.sender.answerCheck(430, "430 no such article");
        rig.sender.reply(240, "240 article posted");
        QCOMPARE(completed.size(), 1);
        sent += cancelled(rig.sender); // the one the server had not got, sent again as it was
    }
    // post4 shows twice because its cancel was sent once by each of the last two processes.
    QCOMPARE(sent, (QByteArrayList{id(1), id(2), id(3), id(4), id(4)}));
    QVERIFY(RunRecovery::unfinishedTakeBacks(folder.path()).isEmpty());
}

void TestRunHistory::withdrawalIsNeverTakenForAPostingRun()
{
    // A forged or damaged take-back header makes the journal unreadable rather than a posting run.
    const QByteArray head = RunJournal::header(article(), {u"a.one"_s}, {});
    // Extra header lines are spliced in just before the first "group " line.
    const qsizetype start = head.indexOf("group ");
    // A target with no withdraws or supersedes line before it is rejected.
    QVERIFY(!JournalReader::parse(head.left(start) + "target <x@y.example> a.one\n" + head.mid(start)));
    // A withdraws line with no id is rejected.
    QVERIFY(!JournalReader::parse(head.left(start) + "withdraws \n" + head.mid(start)));
    // Two withdraws lines are rejected.
    QVERIFY(!JournalReader::parse(head.left(start) + "withdraws a\nwithdraws b\n" + head.mid(start)));
    // A target whose Message-ID is malformed is rejected.
    QVERIFY(!JournalReader::parse(head.left(start) + "withdraws a\ntarget bad a.one\n" + head.mid(start)));
    // A supersedes line with a well-formed target, whose groups are comma-separated, parses.
    const Result<RunState> good =
        JournalReader::parse(head.left(start) + "supersedes a\ntarget <x@y.example> a.one,a.two\n" + head.mid(start));
    QVERIFY2(good, qPrintable(good.errorString()));
    QCOMPARE(good->article.takeBack.kind, TakeBack::Kind::Supersede);
    QCOMPARE(good->article.takeBack.targets, (QList<EarlierArticle>{{"<x@y.example>", {u"a.one"_s, u"a.two"_s}}}));
}

void TestRunHistory::replacementTargets_data()
{
    QTest::addColumn<QList<QStringList>>("earlier");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<QStringList>>("batches");
    QTest::addColumn<QList<EarlierArticle>>("targets");
    QTest::addColumn<QStringList>("kept");
    const QString a = u"g.a"_s, b = u"g.b"_s, c = u"g.c"_s, d = u"g.d"_s;
    QTest::newRow("same groups") << QList<QStringList>{{a}, {b}, {c}} << QList<int>{240, 240, 240}
                                 << QList<QStringList>{{a}, {b}, {c}}
                                 << QList<EarlierArticle>{{id(1), {a}}, {id(2), {b}}, {id(3), {c}}} << QStringList();
    // b is dropped, so its article stays up and b is kept. d is new and supersedes nothing.
    QTest::newRow("one dropped, one new")
        << QList<QStringList>{{a}, {b}, {c}} << QList<int>{240, 240, 240} << QList<QStringList>{{a}, {c}, {d}}
        << QList<EarlierArticle>{{id(1), {a}}, {id(3), {c}}} << QStringList{b};
    // The 441 article was never posted, so b has no target.
    QTest::newRow("refused earlier article")
        << QList<QStringList>{{a}, {b}} << QList<int>{240, 441} << QList<QStringList>{{a}, {b}}
        << QList<EarlierArticle>{{id(1), {a}}} << QStringList();
    QTest::newRow("same crosspost batches")
        << QList<QStringList>{{a, b}, {c, d}} << QList<int>{240, 240} << QList<QStringList>{{a, b}, {c, d}}
        << QList<EarlierArticle>{{id(1), {a, b}}, {id(2), {c, d}}} << QStringList();
    // A crosspost is superseded once, by the first new article that names one of its groups.
    QTest::newRow("crosspost to separate")
        << QList<QStringList>{{a, b, c}} << QList<int>{240} << QList<QStringList>{{a}, {b}, {c}}
        << QList<EarlierArticle>{{id(1), {a}}} << QStringList();
    // The one new article names b first, so it supersedes post2 under all three groups. post1 and
    // post3 stay up, so a and c are kept.
    QTest::newRow("separate to crosspost")
        << QList<QStringList>{{a}, {b}, {c}} << QList<int>{240, 240, 240} << QList<QStringList>{{b, a, c}}
        << QList<EarlierArticle>{{id(2), {b, a, c}}} << QStringList{a, c};
}

void TestRunHistory::replacementTargets()
{
    QFETCH(QList<QStringList>, earlier);
    QFETCH(QList<int>, codes);
    QFETCH(QList<QStringList>, batches);
    QFETCH(QList<EarlierArticle>, targets);
    QFETCH(QStringList, kept);
    QuorvaneTest::TestFolder folder;
    const Result<PastRun> past = RunHistory(folder.path()).run(finishedRun(folder.path(), earlier, codes));
    QVERIFY(past);
    // replacement pairs the new batches with the earlier articles they supersede. keptGroups lists
    // the groups whose earlier article stays up.
    const TakeBack replacement = TakeBackPlan::replacement(*past, batches);
    QCOMPARE(replacement.kind, TakeBack::Kind::Replace);
    QCOMPARE(replacement.runId, past->id);
    QCOMPARE(replacement.targets, targets);
    QCOMPARE(TakeBackPlan::keptGroups(*past, replacement), kept);
}

void TestRunHistory::replacementSurvivesAKill()
{
    QuorvaneTest::TestFolder folder;
    // a.gone is not in the new list, so its copy is never superseded.
    const QString first = finishedRun(folder.path(), {{u"a.one"_s}, {u"a.two"_s}, {u"a.gone"_s}}, {240, 240, 240});
    const Result<PastRun> past = RunHistory(folder.path()).run(first);
    QVERIFY(past);
    const QStringList groups{u"a.one"_s, u"a.two"_s, u"a.new"_s};
    // One batch per group, so each new article has a single group.
    const TakeBack replacement = TakeBackPlan::replacement(*past, {{groups.at(0)}, {groups.at(1)}, {groups.at(2)}});

    QByteArrayList before;
    {
        ReplacementRig rig(folder.path(), replacement, groups);
        rig.run.start();
        QCOMPARE(rig.sender.articles.size(), 1);
        const QByteArray &sent = rig.sender.articles.at(0);
        // The first new article supersedes post1 with its key and carries its own lock, made from
        // Secret and new1.
        QVERIFY(sent.contains(QByteArray("\r\nCancel-Key: " + CancelLock::key(Secret, id(1)) + "\r\n")));
        QVERIFY(
            sent.contains(QByteArray("\r\nCancel-Lock: " + CancelLock::lock(Secret, "<new1@example.org>") + "\r\n")));
        rig.sender.reply(240, "240 article posted");
        rig.timer.fire();
        QCOMPARE(rig.sender.articles.size(), 2);
        before = supersededIds(rig.sender);
        // Killed here: the copy for a.two went out, its verdict never came.
    }
    QCOMPARE(before, (QByteArrayList{id(1), id(2)}));

    // A replacement is a posting run: start-up and "resume" find it, the take-back commands do not.
    QVERIFY(RunRecovery::unfinishedTakeBacks(folder.path()).isEmpty());
    const QList<Result<RunState>> open = RunRecovery::unfinishedRuns(folder.path());
    QCOMPARE(open.size(), 1);
    QVERIFY(open.constFirst());
    const RunState state = *open.constFirst();
    QCOMPARE(state.article.takeBack.kind, TakeBack::Kind::Replace);
    QCOMPARE(state.article.takeBack.runId, first);
    QCOMPARE(state.article.takeBack.targets, replacement.targets);

    // The resumed queue holds the groups the interrupted journal had not finished.
    ReplacementRig rig(folder.path(), state.article.takeBack, state.groupsLeft());
    rig.made = 10;
    QVERIFY(rig.run.adopt(state));
    QSignalSpy completed(&rig.run, &PostingRun::completed);
    rig.run.start();
    // The copy for a.two, new2, is looked up before anything is sent.
    QCOMPARE(rig.sender.checks, QByteArrayList{"<new2@example.org>"});
    rig.sender.answerCheck(223, "223 0 <new2@example.org>");
    // The group new to the list gets a plain copy; nothing superseded twice, a.gone keeps its copy.
    QCOMPARE(supersededIds(rig.sender), QByteArrayList{QByteArray()});
    QVERIFY(rig.sender.articles.at(0).contains("\r\nNewsgroups: a.new\r\n"));
    QVERIFY(!rig.sender.articles.at(0).contains("Cancel-Key"));
    rig.sender.reply(240, "240 article posted");
    QCOMPARE(completed.size(), 1);

    const QList<PastRun> runs = RunHistory(folder.path()).runs();
    QCOMPARE(runs.size(), 2);
    // Both runs can start within one millisecond, so the original is found by its id.
    const PastRun &replaced = runs.at(0).id == first ? runs.at(0) : runs.at(1);
    // The replaced run gets a note that names the replacement run.
    QVERIFY2(replaced.notesText().startsWith(u"replaced by the next copy (run "_s), qPrintable(replaced.notesText()));
}

void TestRunHistory::batchQueueGivesWholeBatches()
{
    // The empty middle batch adds no groups and is skipped.
    BatchQueue queue({{u"a"_s, u"b"_s, u"c"_s}, {}, {u"d"_s}});
    QCOMPARE(queue.count(), 4);
    QCOMPARE(queue.largestBatch(), 3);
    // A limit larger than the batch still returns only that batch.
    QCOMPARE(queue.firstGroups(20), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    for (int i = 0; i < 3; ++i)
        queue.removeFirst();
    // Once the first batch's three groups are removed, the next batch comes out whole.
    QCOMPARE(queue.firstGroups(2), QStringList{u"d"_s});
    QCOMPARE(queue.first(), u"d"_s);
    queue.removeFirst();
    QCOMPARE(queue.count(), 0);
    QVERIFY(queue.firstGroups(1).isEmpty());
}

void TestRunHistory::checkTellsPresentGoneAndAnswers()
{
    FakeArticleSender sender;
    RunCheck check(&sender);
    QSignalSpy finished(&check, &RunCheck::finished);
    const QList<EarlierArticle> articles{
        {id(1), {u"a.one"_s}}, {id(2), {u"a.two"_s, u"a.three"_s}}, {id(3), {u"a.x"_s}}};
    // start asks about only the first article; each answer triggers the next lookup.
    QVERIFY(check.start(articles));
    QVERIFY(!check.start(articles)); // one check at a time
    QCOMPARE(sender.checks, QByteArrayList{id(1)});
    sender.answerCheck(223, "223 0 <post1@example.org>");
    sender.answerCheck(430, "430 no such article");
    // An answer that contains an ESC byte.
    sender.answerCheck(502, "502 no\x1b[31m permission");
    QCOMPARE(sender.checks, (QByteArrayList{id(1), id(2), id(3)}));
    QCOMPARE(finished.size(), 1);
    const QList<CheckOutcome> outcomes = check.outcomes();
    QCOMPARE(outcomes.at(0).text(), u"present  <post1@example.org>  a.one"_s);
    QCOMPARE(outcomes.at(1).text(), u"gone  <post2@example.org>  a.two,a.three"_s);
    // Any code other than 223 or 430 is shown as an answer, with the reply's ESC escaped.
    QCOMPARE(outcomes.at(2).text(), u"answer  <post3@example.org>  a.x: 502 no\\x1b[31m permission"_s);
    QCOMPARE(check.summary(), u"1 present, 1 gone, 1 other answers"_s);
    // For the user in German; what goes to the notes and to standard output stays English.
    QCOMPARE(Translations::install(*QCoreApplication::instance(), QLocale(u"de_DE"_s)), u"de"_s);
    // The guard uninstalls even when a QCOMPARE below returns early, so later tests see English
    // again.
    const auto english = qScopeGuard([] { Translations::uninstall(*QCoreApplication::instance()); });
    QCOMPARE(outcomes.at(1).text(Audience::User), u"weg  <post2@example.org>  a.two,a.three"_s);
    QCOMPARE(check.summary(Audience::User), u"1 vorhanden, 1 weg, 1 andere Antworten"_s);
    QCOMPARE(outcomes.at(1).text(), u"gone  <post2@example.org>  a.two,a.three"_s);
    QCOMPARE(check.summary(), u"1 present, 1 gone, 1 other answers"_s);
}

void TestRunHistory::checkWithoutConnection()
{
    FakeArticleSender sender;
    RunCheck check(&sender);
    QSignalSpy finished(&check, &RunCheck::finished);
    QVERIFY(check.start({{id(1), {u"a.one"_s}}, {id(2), {u"a.two"_s}}}));
    // The failure ends the check. Both articles, the one asked about and the one never asked, get
    // the failure text.
    sender.fail(u"Connection closed."_s);
    QCOMPARE(finished.size(), 1);
    // Both articles end as NoAnswer.
    QCOMPARE(check.count(CheckOutcome::State::NoAnswer), 2);
    QCOMPARE(check.outcomes().at(1).text(), u"no answer  <post2@example.org>  a.two: Connection closed."_s);
    QVERIFY(!check.isRunning());
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_RunHistory.moc"
