/*
 * Takes back an earlier posting run from the Past Runs dialog of a full MainWindow, against a
 * local ArticleServer that answers posts from a fixed list and records every byte it receives.
 * Window writes a finished run journal into a fresh folder, builds the window over it, installs a
 * ManualPostingTimer and connects until the session is Ready. Tests then open Past Runs, choose
 * that run and press Correct or Withdraw. fieldOfEach splits the received bytes into articles so
 * that Supersedes, Control and key fields can be compared one by one, and runToTheEnd fires the
 * timer between articles until the run stops.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "nntp/NntpSession.h"
#include "platform/PasswordProtector.h"
#include "posting/CancelLock.h"
#include "posting/PostingRun.h"
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "posting/TakeBackPlan.h"
#include "ui/ConnectionController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/PastRunsController.h"
#include "ui/PastRunsDialog.h"
#include "ui/PostingController.h"

#include "ArticleServer.h"
#include "ManualPostingTimer.h"
#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ArticleServer;
using QuorvaneTest::ModalAnswer;

namespace {

// One fixed key, given to the window and also used by secret to reveal what the window stored.
const QByteArray Key(PasswordProtector::keySize, 'k');

// n is the 1-based position in the run's group list, so the journal and the expected header fields
// use the same ids.
QByteArray oldId(int n)
{
    return "<old" + QByteArray::number(n) + "@example.org>";
}

/** One header field of each article in @p received (what the server took), in order; empty where missing. */
QByteArrayList fieldOfEach(const QByteArray &received, const QByteArray &name)
{
    QByteArrayList values;
    // The prefix starts with CRLF so a name matches only at the start of a header line, never
    // inside another field's name or value.
    const QByteArray prefix = QByteArray("\r\n") + name + QByteArray(": ");
    // Each article follows a "post" command; its header ends at the first empty line.
    qsizetype at = 0;
    // Each pass moves on from the last "post" command found, so every article is visited once, in
    // the order received.
    while ((at = received.indexOf("post\r\n", at)) >= 0) {
        // 6 is the length of "post\r\n", so the header starts right after it.
        at += 6;
        // The header is wrapped in CRLF on both sides so its first field can match the prefix and
        // its last field ends in CRLF. Example: for "post\r\nNewsgroups: alt.a\r\n\r\n" head is
        // "\r\nNewsgroups: alt.a\r\n"; the prefix (14 bytes) is found at 0, the next CRLF after 2
        // is at 19, so the value is 5 bytes, "alt.a".
        const QByteArray head = "\r\n" + received.mid(at, received.indexOf("\r\n\r\n", at) - at) + "\r\n";
        const qsizetype start = head.indexOf(prefix);
        // A missing field gives an empty entry, keeping the list aligned one entry per article.
        values.append(start < 0
                          ? QByteArray()
                          : head.mid(start + prefix.size(), head.indexOf("\r\n", start + 2) - start - prefix.size()));
    }
    return values;
}

/** The main window on a private folder with a run in its history that went to @p server. */
struct Window
{
    // @p posts lists each group with the answer code its article got; the journal gets every
    // group, including repeats and refused ones.
    explicit Window(const ArticleServer &server, const QList<QPair<QString, int>> &posts)
        : store(dir.settingsFile())
    {
        dir.write(u"server.txt"_s, "127.0.0.1\r\n");
        store.save(settingAddress(Setting::AskBeforeRun), u"0"_s);
        store.save(settingAddress(Setting::CompressConnection), u"0"_s);
        // The run taken back: each group with its article's answer (a group may come twice).
        RunArticle article;
        article.inputs = PostInputs{u"Alice"_s, u"alice@example.org"_s, u"Meeting"_s, u"Tuesday at 5."_s};
        // The article's server is this ArticleServer's port with no security, the same one the
        // window later connects to.
        article.server = RunServer{u"127.0.0.1"_s, server.port(), Security::None};
        article.cancelLock = true;
        QStringList groups;
        for (const auto &[group, code] : posts)
            groups.append(group);
        auto journal = RunJournal::create(dir.path(), article, groups);
        QVERIFY(journal);
        // The run id is the journal's file name without its first four and last eight characters;
        // it is matched against notices, history records and status text.
        runId = QFileInfo((*journal)->path()).fileName().mid(4).chopped(8);
        for (qsizetype i = 0; i < posts.size(); ++i) {
            // Position i gets id oldId(i + 1), so a group listed twice gets two different ids.
            QVERIFY((*journal)->sending(oldId(int(i) + 1), posts.at(i).first));
            QVERIFY((*journal)->verdict(posts.at(i).first, posts.at(i).second, u"reply"_s));
        }
        // The journal must finish before the window is built over the folder and reads its
        // history.
        QVERIFY((*journal)->finish());

        window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
        window->setPasswordKey(PasswordProtector(Key));
        // With the manual timer installed, waits between articles end only when the test fires it.
        QVERIFY(window->posting().setPostingTimer(&timer));
        window->posting().setReconnectWaits({});
        // Entry 0 is the only address written to server.txt above; the port field is then pointed
        // at the local server before Connect.
        child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
        child<QLineEdit>(u"txtport"_s)->setText(QString::number(server.port()));
        child<QPushButton>(u"cmdconnect"_s)->click();
        NntpSession *session = window->connection().session();
        // Waits up to 5 s for the session to reach Ready; on timeout the QVERIFY fails the test
        // from inside the constructor.
        QVERIFY(QTest::qWaitFor([session] { return session->state() == NntpSession::State::Ready; }, 5000));
        window->connection().updateStatus();
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    PostingController &posting() const { return window->posting(); }

    PastRunsDialog *openPastRuns()
    {
        window->findChild<QAction *>(u"mnupastruns"_s)->trigger();
        // The dialog is found by type, as the action's trigger creates or shows it without
        // returning it.
        auto *dialog = window->findChild<PastRunsDialog *>();
        // The history is read in the background: the actions wait for it.
        if (!dialog || !QTest::qWaitFor([dialog] { return !dialog->isReading(); }, 5000))
            return nullptr;
        dialog->choose(runId);
        return dialog;
    }
    QPushButton *dialogButton(const char *name)
    {
        // Assumes the dialog is already open; otherwise the outer findChild gives null.
        return window->findChild<PastRunsDialog *>()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QStringList listed() const
    {
        QStringList names;
        GroupListModel *model = window->groups().model();
        // The model's entries are read from 1 to count inclusive.
        for (qsizetype i = 1; i <= model->count(); ++i)
            names.append(model->text(i));
        return names;
    }
    /** Fires the run's timer whenever it waits for it, until the run has ended. */
    bool runToTheEnd()
    {
        // Fires the timer only while the run waits between articles with the timer running, and
        // stops once posting has ended; the whole run gets at most 10 s.
        return QTest::qWaitFor(
            [this] {
                PostingRun *run = posting().run();
                if (run->phase() == PostingRun::Phase::Between && timer.isActive())
                    timer.fire();
                return !posting().isRunning();
            },
            10000);
    }
    QByteArray secret() const
    {
        const QString stored = store.get(settingAddress(Setting::CancelLockSecret));
        // The stored secret is revealed with the same key and base64-decoded to the raw bytes
        // CancelLock::key takes.
        return QByteArray::fromBase64(PasswordProtector(Key).reveal(stored).password.toLatin1());
    }

    QuorvaneTest::TestFolder dir;
    SettingsStore store;
    QuorvaneTest::ManualPostingTimer timer;
    std::unique_ptr<MainWindow> window;
    QString runId;
};

} // namespace

/** Correct and Withdraw from "Past Runs…" in the window, over the window's connection. */
class TestTakeBackInWindow : public QObject
{
    Q_OBJECT

private slots:
    void correctSupersedesEveryArticleOnce();
    void stoppedCorrectionIsFinishedByPost();
    void changesBeforePostDropTheCorrection_data();
    void changesBeforePostDropTheCorrection();
    void correctIsRefusedDuringARun();
    void withdrawAsksFirst_data();
    void withdrawAsksFirst();
    void withdrawAgainFinishesAStoppedOne();
};

void TestTakeBackInWindow::correctSupersedesEveryArticleOnce()
{
    ArticleServer server({"240 ok", "240 ok", "240 ok"});
    // Two articles went to alt.a; the one alt.c refused is not there to replace.
    Window w(server, {{u"alt.a"_s, 240}, {u"alt.b"_s, 240}, {u"alt.a"_s, 240}, {u"alt.c"_s, 441}});
    PastRunsDialog *dialog = w.openPastRuns();
    QVERIFY(dialog);
    w.dialogButton("cmdcorrect")->click();
    QTRY_VERIFY(!dialog->isVisible());

    // The run's article is back on the pages, its groups in the list, and the Post page says what Post does.
    QCOMPARE(w.child<QLineEdit>(u"txtsubject"_s)->text(), u"Meeting"_s);
    QCOMPARE(w.child<QPlainTextEdit>(u"txtbody"_s)->toPlainText(), u"Tuesday at 5."_s);
    // alt.c is left out because its article was refused with 441, while alt.a keeps both of its
    // entries.
    QCOMPARE(w.listed(), (QStringList{u"alt.a"_s, u"alt.b"_s, u"alt.a"_s}));
    QCOMPARE(w.posting().correctedRun(), w.runId);
    const QString notice = w.child<QLabel>(u"lblcorrection"_s)->text();
    // The notice names the run and counts three articles, the ones accepted with 240.
    QVERIFY2(notice.contains(w.runId) && notice.contains(u"3 article"_s), qPrintable(notice));

    w.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Wednesday at 6."_s);
    {
        ModalAnswer yes(QMessageBox::Yes);
        w.child<QPushButton>(u"cmdpost"_s)->click();
        QVERIFY(yes.wait());
        QVERIFY2(yes.seen().text.contains(u"Replace the article in 3 group(s)"_s), qPrintable(yes.seen().text));
    }
    // Cancel answers the box that appears once the run has ended.
    ModalAnswer done(QMessageBox::Cancel);
    QVERIFY(w.runToTheEnd());
    QVERIFY(done.wait());

    // Each earlier article is superseded exactly once, by an article to its own groups with its key.
    const QByteArray received = server.received();
    // Supersedes ids follow the journal's order, each earlier id exactly once.
    QCOMPARE(fieldOfEach(received, "Supersedes"), (QByteArrayList{oldId(1), oldId(2), oldId(3)}));
    QCOMPARE(fieldOfEach(received, "Newsgroups"), (QByteArrayList{"alt.a", "alt.b", "alt.a"}));
    const QByteArray secret = w.secret();
    // Each Cancel-Key is derived from the stored secret and the id being superseded.
    QCOMPARE(fieldOfEach(received, "Cancel-Key"),
             (QByteArrayList{CancelLock::key(secret, oldId(1)), CancelLock::key(secret, oldId(2)),
                             CancelLock::key(secret, oldId(3))}));
    QCOMPARE(received.count("\r\nWednesday at 6.\r\n"), 3);
    // No replacement lacks a Cancel-Lock field, since no entry is empty.
    QCOMPARE(fieldOfEach(received, "Cancel-Lock").count(QByteArray()), 0);

    // Done: the next Post is a new run; the correction is in the history and can be corrected again.
    QVERIFY(w.posting().correctedRun().isEmpty());
    QVERIFY(w.child<QWidget>(u"fracorrection"_s)->isHidden());
    const QList<PastRun> runs = RunHistory(w.dir.path()).runs();
    QCOMPARE(runs.size(), 2);
    // The history holds the original run and the correction; this picks whichever is not the
    // original.
    const PastRun &correction = runs.at(runs.at(0).id == w.runId ? 1 : 0);
    QCOMPARE(correction.state.article.takeBack.kind, TakeBack::Kind::Supersede);
    QCOMPARE(correction.state.article.takeBack.runId, w.runId);
    QCOMPARE(correction.posted(), 3);
    // prepare succeeding on the correction's own id shows the correction can itself be corrected.
    QVERIFY(TakeBackPlan::prepare(w.dir.path(), correction.id, TakeBack::Kind::Supersede));
}

// A correction stopped part way stays attached to the run; choosing Correct again resumes it, and
// Post sends only what is left, with the text it started with.
void TestTakeBackInWindow::stoppedCorrectionIsFinishedByPost()
{
    ArticleServer server({"240 ok", "240 ok", "240 ok"});
    Window w(server, {{u"alt.a"_s, 240}, {u"alt.b"_s, 240}, {u"alt.c"_s, 240}});
    QVERIFY(w.openPastRuns());
    w.dialogButton("cmdcorrect")->click();
    w.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Wednesday at 6."_s);
    {
        ModalAnswer yes(QMessageBox::Yes);
        w.child<QPushButton>(u"cmdpost"_s)->click();
        QVERIFY(yes.wait());
    }
    // The first replacement is answered; Stop ends the correction before the second goes.
    QTRY_COMPARE(w.posting().run()->phase(), PostingRun::Phase::Between);
    QVERIFY(!w.child<QPushButton>(u"cmdnewrun"_s)->isEnabled()); // nothing to drop while it runs
    w.child<QPushButton>(u"cmdstop"_s)->click();
    QTRY_VERIFY(!w.posting().isRunning());
    // Only the first replacement went out before Stop.
    QCOMPARE(fieldOfEach(server.received(), "Supersedes"), QByteArrayList{oldId(1)});
    QCOMPARE(w.posting().correctedRun(), w.runId);
    QVERIFY2(w.child<QLabel>(u"lblcorrection"_s)->text().contains(u"interrupted"_s),
             qPrintable(w.child<QLabel>(u"lblcorrection"_s)->text()));
    // Chosen again in Past Runs, it is that correction, never a new one beside it.
    QVERIFY(w.openPastRuns());
    w.dialogButton("cmdcorrect")->click();
    QCOMPARE(w.posting().correctedRun(), w.runId);
    QVERIFY(w.child<QLabel>(u"lblcorrection"_s)->text().contains(u"interrupted"_s));
    // The pages show the stopped correction's body again, not a fresh copy of the run's article.
    QCOMPARE(w.child<QPlainTextEdit>(u"txtbody"_s)->toPlainText(), u"Wednesday at 6."_s);

    // Post finishes it, with the text it began with, whatever the pages say now.
    w.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Something else"_s);
    {
        ModalAnswer yes(QMessageBox::Yes);
        w.child<QPushButton>(u"cmdpost"_s)->click();
        QVERIFY(yes.wait());
        // The confirmation counts the two replacements still owed.
        QVERIFY2(yes.seen().text.contains(u"send the 2 replacement(s) left"_s), qPrintable(yes.seen().text));
    }
    ModalAnswer done(QMessageBox::Cancel);
    QVERIFY(w.runToTheEnd());
    QVERIFY(done.wait());
    const QByteArray received = server.received();
    QCOMPARE(fieldOfEach(received, "Supersedes"), (QByteArrayList{oldId(1), oldId(2), oldId(3)}));
    QCOMPARE(received.count("\r\nWednesday at 6.\r\n"), 3);
    // The text typed after resuming is never sent.
    QVERIFY(!received.contains("Something else"));
    QVERIFY(w.posting().correctedRun().isEmpty());
}

void TestTakeBackInWindow::changesBeforePostDropTheCorrection_data()
{
    // Three ways of leaving a correction before Post: deleting a group, choosing crosspost, or the
    // new-run button.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("notice");
    // Removing one of the two groups leaves one article, crossposting sends one article to both,
    // and a new run keeps both groups for two.
    QTest::addColumn<int>("articles"); // of the new run that Post starts then
    QTest::newRow("a group deleted") << u"list"_s << true << 1;
    QTest::newRow("crosspost chosen") << u"mode"_s << true << 1;
    QTest::newRow("post as a new run") << u"button"_s << false << 2;
}

void TestTakeBackInWindow::changesBeforePostDropTheCorrection()
{
    QFETCH(QString, change);
    QFETCH(bool, notice);
    QFETCH(int, articles);
    ArticleServer server({"240 ok", "240 ok"});
    Window w(server, {{u"alt.a"_s, 240}, {u"alt.b"_s, 240}});
    QVERIFY(w.openPastRuns());
    w.dialogButton("cmdcorrect")->click();
    QCOMPARE(w.posting().correctedRun(), w.runId);
    {
        ModalAnswer told(QMessageBox::Ok);
        if (change == u"list")
            w.window->groups().model()->removeAt(1);
        else if (change == u"mode")
            w.child<QRadioButton>(u"optcrosspost"_s)->click();
        else
            w.child<QPushButton>(u"cmdnewrun"_s)->click();
        // When no notice is expected, 300 ms is enough to see none came, and wait then returns
        // false.
        QCOMPARE(told.wait(notice ? 5000 : 300), notice);
        if (notice)
            QVERIFY2(told.seen().text.contains(u"no longer corrects the run %1"_s.arg(w.runId)),
                     qPrintable(told.seen().text));
    }
    QVERIFY(w.posting().correctedRun().isEmpty());
    QVERIFY(w.child<QWidget>(u"fracorrection"_s)->isHidden());

    // Post is a new run now, to the list as it stands: nothing supersedes anything.
    ModalAnswer done(QMessageBox::Cancel);
    w.child<QPushButton>(u"cmdpost"_s)->click();
    QVERIFY(w.runToTheEnd());
    const QByteArrayList supersedes = fieldOfEach(server.received(), "Supersedes");
    QCOMPARE(supersedes.size(), articles);
    // Every entry is empty, so no article carries a Supersedes field.
    QCOMPARE(supersedes.count(QByteArray()), supersedes.size());
}

// While a run is going on, Past Runs greys Correct and Withdraw, a direct call to the controller
// is refused with a notice, and PostingController::correct returns false.
void TestTakeBackInWindow::correctIsRefusedDuringARun()
{
    ArticleServer server({"240 ok", "240 ok"});
    Window w(server, {{u"alt.a"_s, 240}});
    GroupNames names;
    names.append("alt.x");
    names.append("alt.y");
    // The group list is replaced so the run posts to groups that are not the earlier run's.
    w.window->groups().model()->replaceAll(std::move(names));
    w.child<QLineEdit>(u"txtfrom"_s)->setText(u"Alice"_s);
    w.child<QLineEdit>(u"txtemail"_s)->setText(u"alice@example.org"_s);
    w.child<QLineEdit>(u"txtsubject"_s)->setText(u"Other"_s);
    w.child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Text"_s);
    w.child<QPushButton>(u"cmdpost"_s)->click();
    QVERIFY(w.posting().isRunning());

    PastRunsDialog *dialog = w.openPastRuns();
    QVERIFY(dialog);
    QVERIFY(!w.dialogButton("cmdcorrect")->isEnabled());
    QVERIFY(!w.dialogButton("cmdwithdraw")->isEnabled());
    // A click that got through before the buttons were greyed is refused aloud.
    {
        ModalAnswer refused(QMessageBox::Ok);
        // Calls the controller directly, as a click that reached it before the buttons were greyed
        // would.
        w.window->findChild<PastRunsController *>()->correct(w.runId);
        QVERIFY(refused.wait());
        QVERIFY2(refused.seen().text.contains(u"A run is going on"_s), qPrintable(refused.seen().text));
    }
    QVERIFY(w.posting().correctedRun().isEmpty());
    const Result<TakeBackStart> start = TakeBackPlan::prepare(w.dir.path(), w.runId, TakeBack::Kind::Supersede);
    QVERIFY(start);
    // A plan prepared without the window is still refused by the running posting controller.
    QVERIFY(!w.posting().correct(*start));
    QCOMPARE(w.listed(), QStringList{u"alt.y"_s}); // the run's list, untouched
    QVERIFY(w.posting().correctedRun().isEmpty());
}

void TestTakeBackInWindow::withdrawAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
}

// Withdraw asks first; No sends nothing and logs nothing, Yes sends a single cancel for the one
// accepted article.
void TestTakeBackInWindow::withdrawAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    ArticleServer server({"240 cancel taken"});
    // alt.b was refused with 441, so only alt.a has an article to cancel.
    Window w(server, {{u"alt.a"_s, 240}, {u"alt.b"_s, 441}});
    PastRunsDialog *dialog = w.openPastRuns();
    QVERIFY(dialog);
    {
        ModalAnswer asked(answer);
        w.dialogButton("cmdwithdraw")->click();
        QVERIFY(asked.wait());
        QCOMPARE(asked.seen().text, u"Withdraw the article from 1 groups?"_s);
    }
    if (answer == QMessageBox::No) {
        // After No there is nothing to wait for, so a short pause shows no post command arrived.
        QTest::qWait(300);
        QVERIFY(!server.received().contains("post\r\n"));
        QVERIFY(!w.dir.read(u"log.txt"_s).contains("withdrawal"));
        return;
    }
    auto *status = dialog->findChild<QLabel *>(u"lblstatus"_s);
    QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(u"Withdrawal of %1: 1 cancel(s) sent"_s.arg(w.runId)), 10000);
    QCOMPARE(server.received().count("post\r\n"), 1);
    // The cancel names the article's id in its Control field and carries the key derived from the
    // stored secret.
    QCOMPARE(fieldOfEach(server.received(), "Control"), QByteArrayList{"cancel " + oldId(1)});
    QCOMPARE(fieldOfEach(server.received(), "Cancel-Key"), QByteArrayList{CancelLock::key(w.secret(), oldId(1))});
    // The log gets exactly one line for the withdrawal.
    QCOMPARE(w.dir.read(u"log.txt"_s).count("alt.a   Article Posted OK (withdrawal: cancel sent)\r\n"), 1);
}

// A withdrawal stopped by Disconnect is finished by a second Withdraw after reconnecting, which
// sends only the one cancel left.
void TestTakeBackInWindow::withdrawAgainFinishesAStoppedOne()
{
    ArticleServer server({"240 first", "240 second"});
    Window w(server, {{u"alt.a"_s, 240}, {u"alt.b"_s, 240}});
    PastRunsDialog *dialog = w.openPastRuns();
    QVERIFY(dialog);
    auto *status = dialog->findChild<QLabel *>(u"lblstatus"_s);
    {
        ModalAnswer yes(QMessageBox::Yes);
        w.dialogButton("cmdwithdraw")->click();
        QVERIFY(yes.wait());
    }
    // The first cancel has been answered before Disconnect is clicked.
    QTRY_VERIFY(status->text().startsWith(u"cancel sent"_s));
    // Disconnect stops it before the second cancel (the run's interval is 3 s).
    w.child<QPushButton>(u"cmddisconnect"_s)->click();
    QTRY_VERIFY2(status->text().contains(u"Withdraw again finishes it"_s), qPrintable(status->text()));
    w.child<QPushButton>(u"cmdconnect"_s)->click();
    NntpSession *session = w.window->connection().session();
    QVERIFY(QTest::qWaitFor([session] { return session->state() == NntpSession::State::Ready; }, 5000));
    // Withdraw becomes usable again only after the new session is Ready.
    QTRY_VERIFY(w.dialogButton("cmdwithdraw")->isEnabled());
    {
        ModalAnswer yes(QMessageBox::Yes);
        w.dialogButton("cmdwithdraw")->click();
        QVERIFY(yes.wait());
        QVERIFY2(yes.seen().text.contains(u"Finish it (1 article(s) left)?"_s), qPrintable(yes.seen().text));
    }
    // Completed this time: the one left, and only that one, was sent.
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains(u"Check tells whether the articles are gone"_s), 10000);
    // The status counts just the one cancel of this second attempt.
    QVERIFY2(status->text().startsWith(u"Withdrawal of %1: 1 cancel(s) sent"_s.arg(w.runId)),
             qPrintable(status->text()));
    // Across both attempts each article was cancelled once, in order.
    QCOMPARE(fieldOfEach(server.received(), "Control"), (QByteArrayList{"cancel " + oldId(1), "cancel " + oldId(2)}));
}

QTEST_MAIN(TestTakeBackInWindow)
#include "tst_TakeBackInWindow.moc"
