/*
 * Tests the past-runs dialog on a folder filled with journals written through RunJournal. The
 * keptRun helper writes one finished run per call, one group for each reply code, and returns the
 * run's id. The tests check that the dialog reads the history in the background and says so, lists
 * runs newest first with their counts and withdrawal notes, and enables Withdraw, Correct and
 * Check only for a run with an accepted article and never while busy. They also check that the
 * request signals carry the chosen run's id, and that a run is deleted only after Yes.
 */
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "ui/PastRunsDialog.h"

#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** Keeps a finished run whose articles got @p codes, one group each; returns its id. */
QString keptRun(const QString &folder, const QString &subject, const QList<int> &codes, const TakeBack &takeBack = {})
{
    RunArticle article;
    article.inputs = PostInputs{u"Alice"_s, u"alice@example.org"_s, subject, u"Body"_s};
    article.server = RunServer{u"news.example"_s, 119, Security::None};
    article.takeBack = takeBack;
    QStringList groups;
    // One group per code, named alt.g0, alt.g1 and so on, so index i ties a group, its Message-ID
    // and its code together.
    for (qsizetype i = 0; i < codes.size(); ++i)
        groups.append(u"alt.g%1"_s.arg(i));
    auto journal = RunJournal::create(folder, article, groups);
    if (!journal)
        return {};
    // The file name is taken before finish; the id returned at the end is this name without its
    // first four and last eight characters.
    const QString name = QFileInfo((*journal)->path()).fileName();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QByteArray id = "<" + subject.toLatin1() + QByteArray::number(i) + "@example.org>";
        // Any journal step that fails makes the helper return an empty id, which then fails the
        // caller's comparisons.
        if (!(*journal)->sending(id, groups.at(i)) || !(*journal)->verdict(groups.at(i), codes.at(i), u"text"_s))
            return {};
    }
    // Two milliseconds between runs give them different start times, so the newest-first order is
    // fixed.
    QTest::qWait(2); // distinct start times
    return (*journal)->finish() ? name.mid(4).chopped(8) : QString();
}

QPushButton *button(QDialog &dialog, const char *name)
{
    // Finds a button by its object name, so the tests depend on the names the dialog gives its
    // buttons.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

/** "Past Runs…": the history listed, the actions handed on, disabled while something runs, delete. */
class TestPastRunsDialog : public QObject
{
    Q_OBJECT

private slots:
    void readsInTheBackground();
    void listsRunsNewestFirst();
    void actionsFollowTheChosenRunAndTheBusyState();
    void deleteAsksFirst();
};

void TestPastRunsDialog::readsInTheBackground()
{
    QuorvaneTest::TestFolder folder;
    const QString run = keptRun(folder.path(), u"kept"_s, {240});
    PastRunsDialog dialog(folder.path());
    // Right after opening: reading, said so, nothing to act on yet; a run chosen now is chosen once read.
    QVERIFY(dialog.isReading());
    QVERIFY(!dialog.findChild<QLabel *>(u"lblreading"_s)->isHidden());
    QVERIFY(!button(dialog, "cmdwithdraw")->isEnabled());
    // The run is chosen before the list exists; the later currentId check shows the choice is
    // applied once the reading ends.
    dialog.choose(run);
    QSignalSpy loaded(&dialog, &PastRunsDialog::loaded);
    // A second reload during the reading reads once more, after it.
    dialog.reload();
    QVERIFY(loaded.wait(5000));
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!dialog.isReading());
    QVERIFY(dialog.findChild<QLabel *>(u"lblreading"_s)->isHidden());
    QCOMPARE(dialog.currentId(), run);
    QVERIFY(button(dialog, "cmdwithdraw")->isEnabled());
}

void TestPastRunsDialog::listsRunsNewestFirst()
{
    QuorvaneTest::TestFolder folder;
    // Codes 240 and 441: this run has one accepted and one refused article, which the two count
    // columns later show as 1 and 1.
    const QString first = keptRun(folder.path(), u"first"_s, {240, 441});
    const QString second = keptRun(folder.path(), u"second"_s, {240});
    const QString withdrawal =
        keptRun(folder.path(), u"first"_s, {240},
                TakeBack{TakeBack::Kind::Withdraw, first, {{"<first0@example.org>", {u"alt.g0"_s}}}});
    PastRunsDialog dialog(folder.path());
    QTRY_VERIFY(!dialog.isReading()); // read in the background
    auto *list = dialog.findChild<QTreeWidget *>(u"lvruns"_s);
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 3);
    // Row 0 is the run kept last; its subject column names the run it withdraws.
    QCOMPARE(list->topLevelItem(0)->text(2), u"Withdrawal of %1: first"_s.arg(first));
    QCOMPARE(list->topLevelItem(1)->text(2), u"second"_s);
    const QTreeWidgetItem *run = list->topLevelItem(2);
    QCOMPARE(run->text(1), u"news.example"_s);
    QCOMPARE(run->text(3), u"1"_s);
    QCOMPARE(run->text(4), u"1"_s);
    // The withdrawn run's notes column names the run that withdrew it.
    QVERIFY2(run->text(5).startsWith(u"withdrawn (run %1)"_s.arg(withdrawal)), qPrintable(run->text(5)));
    // With nothing chosen beforehand, the newest run is current once the list is loaded.
    QCOMPARE(dialog.currentId(), withdrawal);
}

void TestPastRunsDialog::actionsFollowTheChosenRunAndTheBusyState()
{
    QuorvaneTest::TestFolder folder;
    const QString posted = keptRun(folder.path(), u"posted"_s, {240});
    const QString refused = keptRun(folder.path(), u"refused"_s, {441});
    PastRunsDialog dialog(folder.path());
    QTRY_VERIFY(!dialog.isReading()); // read in the background
    QSignalSpy withdraw(&dialog, &PastRunsDialog::withdrawRequested);
    QSignalSpy correct(&dialog, &PastRunsDialog::correctRequested);
    QSignalSpy check(&dialog, &PastRunsDialog::checkRequested);

    // Nothing the server took: nothing to withdraw, correct or check; it can be deleted.
    QCOMPARE(dialog.currentId(), refused);
    for (const char *name : {"cmdwithdraw", "cmdcorrect", "cmdcheck"})
        QVERIFY(!button(dialog, name)->isEnabled());
    QVERIFY(button(dialog, "cmddelete")->isEnabled());

    dialog.choose(posted);
    for (const char *name : {"cmdwithdraw", "cmdcorrect", "cmdcheck", "cmddelete"})
        QVERIFY(button(dialog, name)->isEnabled());
    button(dialog, "cmdwithdraw")->click();
    button(dialog, "cmdcorrect")->click();
    button(dialog, "cmdcheck")->click();
    // Each request signal carries the chosen run's id as its first argument.
    QCOMPARE(withdraw.value(0).value(0).toString(), posted);
    QCOMPARE(correct.value(0).value(0).toString(), posted);
    QCOMPARE(check.value(0).value(0).toString(), posted);

    // While a run goes on nothing else may start, and nothing is deleted under it.
    dialog.setBusy(true);
    for (const char *name : {"cmdwithdraw", "cmdcorrect", "cmdcheck", "cmddelete"})
        QVERIFY(!button(dialog, name)->isEnabled());
    dialog.setBusy(false);
    QVERIFY(button(dialog, "cmdwithdraw")->isEnabled());
}

void TestPastRunsDialog::deleteAsksFirst()
{
    QuorvaneTest::TestFolder folder;
    const QString kept = keptRun(folder.path(), u"kept"_s, {240});
    const QString gone = keptRun(folder.path(), u"gone"_s, {240});
    PastRunsDialog dialog(folder.path());
    QTRY_VERIFY(!dialog.isReading()); // read in the background
    dialog.show();
    {
        // The confirmation is answered No; its text names gone, the newest run and so the current
        // one.
        QuorvaneTest::ModalAnswer no(QMessageBox::No);
        button(dialog, "cmddelete")->click();
        QVERIFY(no.wait());
        QVERIFY(no.seen().text.contains(gone));
    }
    // After No, a fresh RunHistory on the folder still finds both runs.
    QCOMPARE(RunHistory(folder.path()).runs().size(), 2);
    {
        QuorvaneTest::ModalAnswer yes(QMessageBox::Yes);
        button(dialog, "cmddelete")->click();
        QVERIFY(yes.wait());
    }
    // After Yes, the dialog's list drops to one run, and the run left on disk is kept.
    QTRY_COMPARE(dialog.runs().size(), 1);
    QCOMPARE(RunHistory(folder.path()).runs().constFirst().id, kept);
}

QTEST_MAIN(TestPastRunsDialog)
#include "tst_PastRunsDialog.moc"
