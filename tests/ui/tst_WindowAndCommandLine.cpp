// One run, made once through the window's classes and once by the "quorvane" program, against the
// same kind of scripted news server: the bytes on the wire and the report's records must not differ.
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "nntp/NntpSession.h"
#include "posting/PostingRun.h"
#include "ui/ConnectionController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/MessagePage.h"
#include "ui/PostPage.h"
#include "ui/PostingController.h"

#include "ArticleServer.h"
#include "ManualPostingTimer.h"
#include "TestFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ArticleServer;

namespace {

/** A run: its groups, how they are posted, and what the server answers. */
struct Scenario
{
    QStringList groups;
    int crosspost = 0; ///< groups per article; 0 posts separately
    QString followupTo;
    // The server's answers to each posting in order, handed to ArticleServer; "drop" appears in
    // the rows named for a dropped or interrupted answer.
    QList<QByteArray> verdicts;
    // Answers for STAT lookups, given to the server alongside the verdicts; only the
    // unknown-verdict row sets one.
    QList<QByteArray> lookups;
};

/** What a run left: the wire's bytes (ids made alike) and the report's records without their times. */
struct Trace
{
    // Also carries a failure message when a run could not be made, so the comparison in sameRun
    // prints it.
    QByteArray wire;
    QByteArray report;
};

QByteArray recordsOf(const QByteArray &report)
{
    // Each record starts with its time (date, time and whatever the locale adds), then the group.
    static const QRegularExpression time(u"^(?:\\S+ )+?(?=(?:alt|misc)\\.)"_s, QRegularExpression::MultilineOption);
    return QString::fromUtf8(report).replace(time, u"<TIME> "_s).toUtf8();
}

Trace runInWindow(const Scenario &scenario)
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "127.0.0.1\r\n");
    SettingsStore store(dir.settingsFile());
    // Saved before the window is built from this store, so the window reads 0 for AskBeforeRun
    // from the start.
    store.save(settingAddress(Setting::AskBeforeRun), u"0"_s);
    ArticleServer server(scenario.verdicts);
    server.setLookups(scenario.lookups);
    MainWindow window(store, DataFolder(dir.path()));
    QuorvaneTest::ManualPostingTimer timer;
    // The posting controller waits on this timer instead of a real interval; it only advances when
    // the test fires it.
    window.posting().setPostingTimer(&timer);
    const auto child = [&window](const QString &name) { return window.findChild<QWidget *>(name); };
    qobject_cast<QLineEdit *>(child(u"txtfrom"_s))->setText(u"Jane Doe"_s);
    qobject_cast<QLineEdit *>(child(u"txtemail"_s))->setText(u"jane@example.org"_s);
    qobject_cast<QLineEdit *>(child(u"txtsubject"_s))->setText(u"Test"_s);
    // This body line starts with a dot, which NNTP escapes on the wire, so both paths' escaping
    // ends up in the compared bytes.
    qobject_cast<QPlainTextEdit *>(child(u"txtbody"_s))->setPlainText(u"Hello\n.dotted"_s);
    window.findChild<MessagePage *>()->setFollowupTo(scenario.followupTo);
    PostPage *post = window.findChild<PostPage *>();
    if (scenario.crosspost > 0)
        post->setPostingMode(PostingMode::Crosspost, scenario.crosspost);
    else
        post->setPostingMode(PostingMode::Separately, post->groupsPerArticle());
    window.posting().showRunOptions();
    GroupNames names;
    for (const QString &group : scenario.groups)
        names.append(group.toUtf8());
    // Groups go straight into the model in the order given, just as the command line reads them
    // from groups.txt.
    window.groups().model()->replaceAll(std::move(names));

    qobject_cast<QComboBox *>(child(u"cboserver"_s))->setCurrentIndex(0);
    qobject_cast<QLineEdit *>(child(u"txtport"_s))->setText(QString::number(server.port()));
    qobject_cast<QPushButton *>(child(u"cmdconnect"_s))->click();
    NntpSession *session = window.connection().session();
    if (!QTest::qWaitFor([session] { return session->state() == NntpSession::State::Ready; }, 5000))
        return {"no connection", {}};
    window.connection().updateStatus();
    qobject_cast<QPushButton *>(child(u"cmdpost"_s))->click();
    PostingRun *run = window.posting().run();
    // The window's timer is the test's: each step comes once the run waits for it.
    const bool ended = QTest::qWaitFor(
        [&] {
            // Fires only while the run is between articles and the timer is started, so each wait
            // is ended once and in order.
            if (run->phase() == PostingRun::Phase::Between && timer.isActive())
                timer.fire();
            return !run->isRunning();
        },
        30000);
    if (!ended)
        return {"the run did not end", {}};
    // The window says "quit" at exit; the command line after the run.
    session->quit();
    (void)QTest::qWaitFor([session] { return session->state() == NntpSession::State::Closed; }, 5000);
    return {server.transcript(), recordsOf(dir.read(u"log.txt"_s))};
}

Trace runOnCommandLine(const Scenario &scenario)
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "127.0.0.1\r\n");
    // One group per CRLF line, ending with a CRLF; with the two-group rows this is alt.test, then
    // misc.test.
    dir.write(u"groups.txt"_s, scenario.groups.join(u"\r\n"_s).toUtf8() + "\r\n");
    dir.write(u"body.txt"_s, "Hello\n.dotted\n");
    ArticleServer server(scenario.verdicts);
    server.setLookups(scenario.lookups);
    // The From value joins the name and address the window gets in its two separate fields.
    QStringList arguments{u"post"_s,
                          u"--data-dir"_s,
                          dir.path(),
                          u"--server"_s,
                          u"127.0.0.1"_s,
                          u"--port"_s,
                          QString::number(server.port()),
                          u"--groups"_s,
                          dir.file(u"groups.txt"_s),
                          u"--from"_s,
                          u"Jane Doe <jane@example.org>"_s,
                          u"--subject"_s,
                          u"Test"_s,
                          u"--body"_s,
                          dir.file(u"body.txt"_s),
                          u"--interval"_s,
                          u"3"_s};
    if (scenario.crosspost > 0)
        arguments << u"--crosspost"_s << QString::number(scenario.crosspost);
    if (!scenario.followupTo.isEmpty())
        arguments << u"--followup-to"_s << scenario.followupTo;
    QProcess process;
    process.setProgram(QStringLiteral(QUORVANE_PROGRAM));
    process.setArguments(arguments);
    process.start();
    QSignalSpy done(&process, &QProcess::finished);
    // Gives the program up to 60 seconds to end; a hang is killed and reported as the trace.
    if (!process.waitForStarted() || !done.wait(60000)) {
        process.kill();
        return {"the program did not end", {}};
    }
    // Codes 0 and 1 both go on to compare traces; a higher code returns itself and the program's
    // standard error as the wire.
    if (process.exitCode() > 1)
        return {"exit " + QByteArray::number(process.exitCode()) + ": " + process.readAllStandardError(), {}};
    return {server.transcript(), recordsOf(dir.read(u"log.txt"_s))};
}

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestWindowAndCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void sameRun_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QByteArray>("expectedRecords"); // a part the report must hold

        const QStringList two{u"alt.test"_s, u"misc.test"_s};
        QTest::newRow("separately") << Scenario{two, 0, {}, {"240 ok", "240 ok"}, {}}
                                    << QByteArray("<TIME> misc.test   Article Posted OK\r\n");
        QTest::newRow("crosspost")
            << Scenario{{u"alt.test"_s, u"alt.test.a"_s, u"misc.test"_s}, 2, {}, {"240 ok", "240 ok"}, {}}
            << QByteArray("<TIME> alt.test,alt.test.a   Article Posted OK\r\n");
        QTest::newRow("Followup-To") << Scenario{two, 0, u"misc.test"_s, {"240 ok", "240 ok"}, {}}
                                     << QByteArray("<TIME> alt.test   Article Posted OK\r\n");
        QTest::newRow("a 441 group") << Scenario{two, 0, {}, {"240 ok", "441 Posting failed"}, {}}
                                     << QByteArray("<TIME> misc.test   441 Posting failed\r\r\n");
        QTest::newRow("unknown verdict found by STAT")
            << Scenario{two, 0, {}, {"240 ok", "drop"}, {"223 0 <x@example.org> article exists"}}
            << QByteArray("misc.test   Article Posted OK (confirmed on the server after an interruption)\r\n");
        QTest::newRow("dropped, then connected again") << Scenario{two, 0, {}, {"240 ok", "drop", "240 again"}, {}}
                                                       << QByteArray("<TIME> misc.test   Article Posted OK\r\n");
    }

    void sameRun()
    {
        QFETCH(Scenario, scenario);
        QFETCH(QByteArray, expectedRecords);
        const Trace window = runInWindow(scenario);
        const Trace commandLine = runOnCommandLine(scenario);
        // Checked on the window's trace only; the equality below carries it over to the command
        // line's.
        QVERIFY2(window.wire.startsWith("capabilities\r\npost\r\n"), window.wire.constData());
        QCOMPARE(commandLine.wire, window.wire);
        QCOMPARE(commandLine.report, window.report);
        // The expected text is only a part of the report, checked after both reports are shown
        // equal.
        QVERIFY2(window.report.contains(expectedRecords), window.report.constData());
    }
};

QTEST_MAIN(TestWindowAndCommandLine)
#include "tst_WindowAndCommandLine.moc"
