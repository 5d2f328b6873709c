// Runs the real "quorvane" program the way a script or a timer does, against a small news server
// played by the test, and checks the bytes on the wire, the lines printed and the exit status.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_TEST_ASAN 1
#endif
#endif

#include "posting/RunJournal.h"

#include "ArticleServer.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using QuorvaneTest::ArticleServer;

struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/** A data folder with one stored server (127.0.0.1) and the files a post reads. */
class Setup
{
public:
    Setup()
    {
        m_folder.write(u"server.txt"_s, "127.0.0.1\r\n");
        m_folder.write(u"groups.txt"_s, "alt.test\r\nmisc.test\r\n");
        m_folder.write(u"body.txt"_s, "Hello\n.dotted\n");
    }
    QString path() const { return m_folder.path(); }
    QString file(const QString &name) const { return m_folder.file(name); }
    void write(const QString &name, const QByteArray &bytes) const { m_folder.write(name, bytes); }
    QByteArray read(const QString &name) const { return m_folder.read(name); }

    QStringList post(quint16 port, const QStringList &more = {}) const
    {
        return QStringList{u"post"_s, u"--data-dir"_s, m_folder.path(), u"--server"_s, u"127.0.0.1"_s, u"--port"_s,
                           QString::number(port), u"--groups"_s, file(u"groups.txt"_s), u"--from"_s,
                           u"Jane Doe <jane@example.org>"_s, u"--subject"_s, u"Test"_s, u"--body"_s,
                           file(u"body.txt"_s), u"--interval"_s, u"3"_s,
                           // The exact wire below has no Cancel-Lock; the lock has tests of its own.
                           u"--no-cancel-lock"_s} +
               more;
    }

    /** Starts the program; the caller waits for it. */
    void start(QProcess &process, const QStringList &arguments) const
    {
        process.setProgram(QStringLiteral(QUORVANE_PROGRAM));
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted());
    }

    Outcome run(const QStringList &arguments, int timeoutMs = 30000) const
    {
        QProcess process;
        start(process, arguments);
        QSignalSpy done(&process, &QProcess::finished);
        if (!done.wait(timeoutMs))
            process.kill();
        return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
    }

private:
    QuorvaneTest::TestFolder m_folder;
};

QByteArray article(const QByteArray &groups, const QByteArray &moreHeader = {})
{
    return "post\r\n"
           "From: \"Jane Doe\" <jane@example.org>\r\n"
           "Newsgroups: " +
           groups +
           "\r\n"
           "Subject: Test\r\n"
           "Message-ID: <ID>\r\n" +
           moreHeader +
           "\r\n"
           "Hello\r\n"
           "..dotted\r\n"
           ".\r\n";
}

} // namespace

class TestCommandLineRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The transcripts here are those of a connection without compression: the preference says so
        // (the same preference the window's check box writes).
        const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/Quorvane/Quorvane.conf"_s;
        QVERIFY(QDir().mkpath(QFileInfo(conf).path()));
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[options]\nCompress=0\n");
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("unknown server") << QStringList{u"--server"_s, u"news.nowhere"_s} << u"Unknown server"_s;
        QTest::newRow("unreadable groups file")
            << QStringList{u"--groups"_s, u"/nonexistent/list.txt"_s} << u"the file cannot be read"_s;
        QTest::newRow("empty subject") << QStringList{u"--subject"_s, u" "_s} << u"--subject TEXT is missing"_s;
        QTest::newRow("body with NUL") << QStringList{u"--body"_s, u"nul.txt"_s} << u"NUL byte"_s;
        QTest::newRow("interval out of range") << QStringList{u"--interval"_s, u"2"_s} << u"--interval must be"_s;
        QTest::newRow("sender without an address") << QStringList{u"--from"_s, u"Jane Doe"_s} << u"--from needs"_s;
        QTest::newRow("score over the limit") << QStringList{u"--groups"_s, u"many.txt"_s} << u"--yes"_s;
    }
    // Inputs without end or too large are refused with a message, in bounded memory (the program
    // runs under a 2 GiB address-space cap).
    void inputsAreBounded_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("standardInput");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("groups from /dev/zero")
            << u"--groups"_s << u"/dev/zero"_s << QString() << u"--groups /dev/zero: the input is larger than"_s;
        QTest::newRow("groups from a standard input without end")
            << u"--groups"_s << u"-"_s << u"/dev/zero"_s << u"--groups -: the input is larger than"_s;
        QTest::newRow("body from /dev/zero")
            << u"--body"_s << u"/dev/zero"_s << QString() << u"--body /dev/zero: the input is larger than"_s;
        QTest::newRow("large body") << u"--body"_s << u"large.txt"_s << QString() << u"Confirm with --yes"_s;
    }
    void inputsAreBounded()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, standardInput);
        QFETCH(QString, messagePart);
        Setup setup;
        setup.write(u"large.txt"_s, QByteArray("x").repeated(1'500'000));
        QStringList line = setup.post(119);
        line[line.indexOf(option) + 1] = value.endsWith(u".txt"_s) ? setup.file(value) : value;
        QProcess process;
        if (!standardInput.isEmpty())
            process.setStandardInputFile(standardInput);
#if defined(__SANITIZE_ADDRESS__) || defined(QUORVANE_TEST_ASAN)
        // AddressSanitizer reserves terabytes of address space at start, so no address-space cap
        // fits it; the bounds are still checked, only not under the cap.
        process.setProgram(QStringLiteral(QUORVANE_PROGRAM));
        process.setArguments(line);
#else
        process.setProgram(u"prlimit"_s);
        process.setArguments(QStringList{u"--as=2147483648"_s, u"--"_s, QStringLiteral(QUORVANE_PROGRAM)} + line);
#endif
        process.start();
        QVERIFY(process.waitForStarted());
        QSignalSpy done(&process, &QProcess::finished);
        if (!done.wait(60000))
            process.kill();
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains(messagePart.toUtf8()), err.constData());
        QCOMPARE(err.count('\n'), 1);
    }

    // A read that waits (a FIFO with no writer, a silent standard input) never holds off SIGTERM or
    // SIGINT: the program ends at once.
    void signalEndsAWaitingRead_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("groups from a FIFO, SIGTERM") << u"--groups"_s << SIGTERM;
        QTest::newRow("groups from a FIFO, SIGINT") << u"--groups"_s << SIGINT;
        QTest::newRow("body from a silent standard input, SIGTERM") << u"--body"_s << SIGTERM;
    }
    void signalEndsAWaitingRead()
    {
        QFETCH(QString, option);
        QFETCH(int, signalNumber);
        Setup setup;
        const QString fifo = setup.file(u"fifo"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QStringList line = setup.post(119);
        line[line.indexOf(option) + 1] = option == u"--groups" ? fifo : u"-"_s;
        QProcess process;
        setup.start(process, line); // standard input stays open and silent
        QTest::qWait(1500);         // well into the read
        QCOMPARE(process.state(), QProcess::Running);
        QSignalSpy done(&process, &QProcess::finished);
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY(done.wait(5000));
        QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, messagePart);
        Setup setup;
        setup.write(u"nul.txt"_s, QByteArray("a\0b", 3));
        QByteArray many;
        for (int i = 0; i < 21; ++i)
            many += "alt.test." + QByteArray::number(i) + "\n";
        setup.write(u"many.txt"_s, many);
        // The option given last wins, so each row changes one thing of a good command line.
        QStringList line = setup.post(119);
        for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
            const qsizetype at = line.indexOf(arguments.at(i));
            QString value = arguments.at(i + 1);
            if (value.endsWith(u".txt"_s) && !value.startsWith(u'/'))
                value = setup.file(value);
            line[at + 1] = value;
        }
        const Outcome outcome = setup.run(line);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(messagePart.toUtf8()), outcome.err.constData());
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }

    void helpNeedsNoWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("--help") << QStringList{u"--help"_s} << QByteArray("Commands:");
        QTest::newRow("post --help") << QStringList{u"post"_s, u"--help"_s} << QByteArray("--crosspost <N>");
    }
    void helpNeedsNoWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        Setup setup;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        setup.start(process, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains(expected));
    }

    void runs_data()
    {
        QTest::addColumn<QList<QByteArray>>("verdicts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QStringList>("options");
        const QByteArray both = article("alt.test") + article("misc.test") + "quit\r\n";
        QTest::newRow("all posted") << QList<QByteArray>{"240 ok", "240 fine"} << 0
                                    << QByteArray("posted alt.test 240 ok\nposted misc.test 240 fine\n") << both
                                    << QStringList();
        QTest::newRow("some refused") << QList<QByteArray>{"240 ok", "441 Posting failed\x1b[2J"} << 1
                                      << QByteArray("posted alt.test 240 ok\n"
                                                    "failed misc.test 441 Posting failed\\x1b[2J\n")
                                      << both << QStringList();
        // A connection that stays lost: lostRunIsResumed().
        QTest::newRow("crossposted with a Followup-To")
            << QList<QByteArray>{"240 both"} << 0 << QByteArray("posted alt.test,misc.test 240 both\n")
            << article("alt.test,misc.test", "Followup-To: alt.test\r\n") + "quit\r\n"
            << QStringList{u"--crosspost"_s, u"2"_s, u"--followup-to"_s, u"alt.test"_s};
    }
    void runs()
    {
        QFETCH(QList<QByteArray>, verdicts);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, wire);
        QFETCH(QStringList, options);
        Setup setup;
        ArticleServer server(verdicts);
        QProcess process;
        setup.start(process, setup.post(server.port(), options));
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(30000));
        const QByteArray stdOut = process.readAllStandardOutput();
        const QByteArray stdErr = process.readAllStandardError();
        QVERIFY2(process.exitCode() == exitCode, stdErr.constData());
        QVERIFY2(stdOut.startsWith(out), stdOut.constData());
        // The last line is the summary.
        QCOMPARE(stdOut.count('\n'), out.count('\n') + 1);
        QVERIFY2(stdOut.contains(QByteArray(" left; report: " + setup.file(u"log.txt"_s).toUtf8())),
                 stdOut.constData());
        QCOMPARE(server.transcript(), wire);
        const QByteArray report = setup.read(u"log.txt"_s);
        QVERIFY(report.contains(stdOut.startsWith("posted alt.test,") ? "alt.test,misc.test   Article Posted OK\r\n"
                                                                      : "alt.test   Article Posted OK\r\n"));
        if (exitCode == 1)
            QVERIFY(report.contains("misc.test   441 Posting failed\\x1b[2J\r\r\n"));
        // Progress goes to standard error, a line now and then when it is not a terminal.
        QVERIFY2(stdErr.contains(QByteArray("0/" + QByteArray::number(verdicts.size()) + " articles")),
                 stdErr.constData());
    }

    void lostConnectionIsMadeAgain()
    {
        Setup setup;
        ArticleServer server({"240 ok", "drop", "240 again"});
        const Outcome outcome = setup.run(setup.post(server.port()));
        // The run connects again as the window's does, looks the article without a verdict up and
        // sends it again: nothing is left to resume.
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        QVERIFY2(outcome.out.startsWith("posted alt.test 240 ok\nposted misc.test 240 again\n2 group(s) posted, 0 "
                                        "failed, 0 left; report: "),
                 outcome.out.constData());
        QVERIFY2(outcome.err.contains("Reconnecting\u2026 (attempt 1)"), outcome.err.constData());
        QVERIFY2(!outcome.err.contains("resume"), outcome.err.constData());
        QCOMPARE(server.connections(), 2);
        QCOMPARE(server.transcript(),
                 article("alt.test") + article("misc.test") + "stat <ID>\r\n" + article("misc.test") + "quit\r\n");
        const Outcome again = setup.run({u"resume"_s, u"--data-dir"_s, setup.path()});
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.err.startsWith("Nothing to resume"), again.err.constData());
    }

    void lostRunIsResumed()
    {
        Setup setup;
        ArticleServer server({"240 ok", "drop", "240 again"});
        // The server stays away after the drop: the run gives up after its last attempt (2, 5, 15
        // and 30 seconds), and only then.
        server.refuseAfterDrop(true);
        const Outcome lost = setup.run(setup.post(server.port()), 120000);
        QCOMPARE(lost.exitCode, 3);
        // The article without a verdict is said to be unknown, one line for each, then the summary.
        const QByteArray out("posted alt.test 240 ok\n"
                             "unknown misc.test No reply from the server: the connection ended before it came.\n");
        QVERIFY2(lost.out.startsWith(out), lost.out.constData());
        QCOMPARE(lost.out.count('\n'), out.count('\n') + 1);
        QVERIFY2(lost.out.contains(QByteArray(" left; report: " + setup.file(u"log.txt"_s).toUtf8())),
                 lost.out.constData());
        QCOMPARE(server.transcript(), article("alt.test") + article("misc.test"));
        QVERIFY(setup.read(u"log.txt"_s).contains("alt.test   Article Posted OK\r\n"));
        QVERIFY2(lost.err.contains("0/2 articles"), lost.err.constData());
        QVERIFY2(lost.err.contains("Reconnecting\u2026 (attempt 4)"), lost.err.constData());
        QVERIFY2(!lost.err.contains("(attempt 5)"), lost.err.constData());
        QVERIFY2(lost.err.contains("\"quorvane resume\" finishes it"), lost.err.constData());
        server.refuseAfterDrop(false);
        // The second article went without a verdict: it is looked up, then sent again.
        const Outcome resumed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--server"_s, u"127.0.0.1"_s,
                                           u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 again\n"), resumed.out.constData());
        QVERIFY2(resumed.err.contains("Resuming the run to 2 group(s) on 127.0.0.1: 1 posted, 0 failed, 1 left."),
                 resumed.err.constData());
        QCOMPARE(server.transcript(),
                 article("alt.test") + article("misc.test") + "stat <ID>\r\n" + article("misc.test") + "quit\r\n");
        const Outcome again = setup.run({u"resume"_s, u"--data-dir"_s, setup.path()});
        QCOMPARE(again.exitCode, 0);
        QVERIFY2(again.err.startsWith("Nothing to resume"), again.err.constData());
    }

    void killedWithdrawalSendsEachCancelOnce()
    {
        Setup setup;
        ArticleServer server({"240 cancel 1", "240 cancel 2", "240 cancel 3"});
        // A finished run of three articles, kept in the history, that went to this server.
        Quorvane::RunArticle posted;
        posted.inputs = Quorvane::PostInputs{u"Jane Doe"_s, u"jane@example.org"_s, u"Test"_s, u"Hello"_s};
        posted.server = Quorvane::RunServer{u"127.0.0.1"_s, server.port(), Quorvane::Security::None};
        posted.intervalSeconds = 3;
        posted.cancelLock = true;
        const QStringList groups{u"alt.a"_s, u"alt.b"_s, u"alt.c"_s};
        QString runId;
        {
            auto journal = Quorvane::RunJournal::create(setup.path(), posted, groups);
            QVERIFY(journal);
            runId = QFileInfo((*journal)->path()).fileName().mid(4).chopped(8);
            for (qsizetype i = 0; i < groups.size(); ++i) {
                QVERIFY((*journal)->sending("<old" + QByteArray::number(i) + "@example.org>", groups.at(i)));
                QVERIFY((*journal)->verdict(groups.at(i), 240, u"240 ok"_s));
            }
            QVERIFY((*journal)->finish());
        }
        const QStringList withdraw{u"withdraw"_s, runId, u"--data-dir"_s, setup.path(), u"--yes"_s};

        // Killed once a cancel is answered, before the next goes (the run's interval is 3 s); twice.
        for (int cancels = 1; cancels <= 2; ++cancels) {
            QProcess process;
            setup.start(process, withdraw);
            QVERIFY(QTest::qWaitFor([&] { return server.received().count("\r\n.\r\n") == cancels; }, 10000));
            QTest::qWait(500);
            QCOMPARE(process.state(), QProcess::Running);
            ::kill(pid_t(process.processId()), SIGKILL);
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        }

        // Run again, it finishes that withdrawal: the cancel left, and never one of the others again.
        const Outcome again = setup.run(withdraw);
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QVERIFY2(again.err.contains(
                     QByteArray("Resuming the withdrawal of the run " + runId.toUtf8() + ": 1 article(s) left.")),
                 again.err.constData());
        const QByteArray received = server.received();
        QCOMPARE(received.count("\r\nControl: cancel "), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                received.count(QByteArray("\r\nControl: cancel <old" + QByteArray::number(i) + "@example.org>\r\n")),
                1);
        const QByteArray report = setup.read(u"log.txt"_s);
        QCOMPARE(report.count("(withdrawal: cancel sent)"), 3);
    }

    void refusedMessageIdStopsTheRun()
    {
        Setup setup;
        const QByteArray refusal =
            "441 Post rejected, formatting error: Message-ID: header contains invalid domain name part.";
        ArticleServer server({refusal, "240 ok"});
        const Outcome first = setup.run(setup.post(server.port()));
        QVERIFY2(first.exitCode == 1, first.err.constData());
        QVERIFY2(first.out.startsWith(QByteArray("failed alt.test " + refusal + "\n")), first.out.constData());
        QVERIFY2(first.out.contains("0 group(s) posted, 1 failed, 1 left"), first.out.constData());
        QVERIFY2(first.err.contains("--message-id-domain DOMAIN"), first.err.constData());
        QVERIFY2(!first.err.contains("connection to the server was lost"), first.err.constData());
        QCOMPARE(server.transcript(), article("alt.test") + "quit\r\n");

        // With a domain given, the rest of the run goes out with ids at that domain.
        const Outcome resumed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--message-id-domain"_s,
                                           u"News.My-Isp.net"_s, u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 ok\n"), resumed.out.constData());
        QCOMPARE(server.received().count("Message-ID: <"), 2);
        QCOMPARE(server.received().count("@news.my-isp.net>\r\n"), 1);
    }

    void journalThatDisagreesWithTheStoredServerIsRefused()
    {
        Setup setup;
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part.",
                              "240 ok"});
        QCOMPARE(setup.run(setup.post(server.port())).exitCode, 1);
        const QString port = QString::number(server.port());

        // The journal names the run's port, the stored server has the default one: not resumed.
        const Outcome otherPort = setup.run({u"resume"_s, u"--data-dir"_s, setup.path()});
        QCOMPARE(otherPort.exitCode, 2);
        QVERIFY2(otherPort.err.contains(QByteArray("on port " + port.toUtf8() + ", security None")),
                 otherPort.err.constData());
        QVERIFY2(otherPort.err.contains("has port 119, security None"), otherPort.err.constData());
        QVERIFY2(otherPort.err.contains("remove its journal"), otherPort.err.constData());

        // The server is stored with TLS and an account now: a journal saying no encryption sends nothing.
        const QString config = setup.path() + u"/config"_s;
        QVERIFY(QDir().mkpath(config + u"/Quorvane"_s));
        setup.write(u"config/Quorvane/Quorvane.conf"_s, "[127.0.0.1]\nSecurity=TLS\nUser=jane\nPassword=s3cret\n");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config);
        process.setProcessEnvironment(environment);
        setup.start(process, {u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, port});
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(30000));
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains(QByteArray("on port " + port.toUtf8() +
                                         ", security None, but the stored server "
                                         "\"127.0.0.1\" has port " +
                                         port.toUtf8() + ", security TLS")),
                 err.constData());
        QCOMPARE(server.connections(), 1);
        QVERIFY(!server.received().contains("authinfo"));

        // With the run's port named, the run goes on.
        const Outcome resumed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, port,
                                           u"--message-id-domain"_s, u"News.My-Isp.net"_s});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
    }

    void resumedRunOverTheSpamScoreNeedsYes()
    {
        Setup setup;
        QByteArray groups;
        for (int i = 0; i < 21; ++i)
            groups += "alt.test." + QByteArray::number(i) + "\r\n";
        setup.write(u"groups.txt"_s, groups);
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part."});
        const Outcome first = setup.run(setup.post(server.port(), {u"--yes"_s}));
        QVERIFY2(first.exitCode == 1, first.err.constData());
        const QString port = QString::number(server.port());

        // The journal's 21 groups ask as a new run of 21 groups would: refused without --yes, nothing sent.
        const Outcome refused = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, port});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("Spam score (Breidbart Index): 21.00 for 21 article(s) to 21 group(s); the "
                                      "limit is 20."),
                 refused.err.constData());
        QVERIFY2(refused.err.contains("confirm with --yes"), refused.err.constData());
        QVERIFY2(!refused.err.contains("Resuming"), refused.err.constData());
        QCOMPARE(server.connections(), 1);

        // --yes answers the question; the other checks of a resume still hold (here: the port).
        const Outcome confirmed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--yes"_s});
        QCOMPARE(confirmed.exitCode, 2);
        QVERIFY2(!confirmed.err.contains("Spam score"), confirmed.err.constData());
        QVERIFY2(confirmed.err.contains("has port 119"), confirmed.err.constData());
    }

    void twoResumesAtOnceTakeTheRunOnce()
    {
        Setup setup;
        setup.write(u"groups.txt"_s, "alt.test.0\r\nalt.test.1\r\nalt.test.2\r\nalt.test.3\r\n");
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part.",
                              "240 ok", "240 ok", "240 ok", "240 again", "240 again", "240 again"});
        QCOMPARE(setup.run(setup.post(server.port())).exitCode, 1);

        // Both started from one point, before either has read the journal.
        const QStringList resume{u"resume"_s,
                                 u"--data-dir"_s,
                                 setup.path(),
                                 u"--port"_s,
                                 QString::number(server.port()),
                                 u"--message-id-domain"_s,
                                 u"News.My-Isp.net"_s};
        QProcess one;
        QProcess two;
        setup.start(one, resume);
        setup.start(two, resume);
        const qint64 ids[] = {one.processId(), two.processId()};
        QSignalSpy oneDone(&one, &QProcess::finished);
        QSignalSpy twoDone(&two, &QProcess::finished);
        QVERIFY(oneDone.count() > 0 || oneDone.wait(60000));
        QVERIFY(twoDone.count() > 0 || twoDone.wait(60000));
        const QByteArray errors[] = {one.readAllStandardError(), two.readAllStandardError()};
        const int resumed = errors[0].contains("Resuming the run") ? 0 : 1;
        const int refused = 1 - resumed;
        QVERIFY2(errors[resumed].contains("Resuming the run"), errors[resumed].constData());
        QCOMPARE((resumed == 0 ? one : two).exitCode(), 0);
        QCOMPARE((refused == 0 ? one : two).exitCode(), 2);
        QVERIFY2(errors[refused].contains(QByteArray("The unfinished run is being resumed already, by process " +
                                                     QByteArray::number(ids[resumed]) + ": wait until it ends.")),
                 errors[refused].constData());

        // Every group exactly once, over both runs.
        for (int i = 0; i < 4; ++i) {
            const QByteArray header = "Newsgroups: alt.test." + QByteArray::number(i) + "\r\n";
            QCOMPARE(server.received().count(header), 1);
        }
        QCOMPARE(server.connections(), 2);
    }

    void logonWantedStopsTheRun()
    {
        // No account is stored, and the server wants one before it takes articles.
        Setup setup;
        ArticleServer server({"480 Authentication required", "480 Authentication required"});
        const Outcome outcome = setup.run(setup.post(server.port()));
        QVERIFY2(outcome.exitCode == 3, outcome.err.constData());
        QVERIFY2(outcome.out.startsWith("failed alt.test 480 Authentication required\n"), outcome.out.constData());
        QVERIFY2(outcome.err.contains("The server wants a logon before it takes articles"), outcome.err.constData());
        QCOMPARE(server.transcript(), article("alt.test") + "quit\r\n");
    }

    void clearPasswordIsProtectedAtFirstUse()
    {
        Setup setup;
        // An older settings file with the password in clear text.
        const QString config = setup.path() + u"/config"_s;
        QVERIFY(QDir().mkpath(config + u"/Quorvane"_s));
        const QString settings = config + u"/Quorvane/Quorvane.conf"_s;
        setup.write(u"config/Quorvane/Quorvane.conf"_s, "[127.0.0.1]\nUser=jane\nPassword=s3cret\n");
        ArticleServer server({"240 ok", "240 fine"});
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config);
        process.setProcessEnvironment(environment);
        setup.start(process, setup.post(server.port()));
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QVERIFY2(server.received().contains("\r\nauthinfo user jane\r\nauthinfo pass s3cret\r\npost\r\n"),
                 server.received().constData());
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY2(!stored.contains("s3cret"), stored.constData());
        QVERIFY2(QRegularExpression(u"\nPassword=\"?enc1:[A-Za-z0-9+/=]+\"?\n"_s)
                     .match(QString::fromLatin1(stored))
                     .hasMatch(),
                 stored.constData());
        QVERIFY(stored.contains("User=jane\n"));
    }

    void terminationStopsAResumableRun()
    {
        Setup setup;
        ArticleServer server({"240 ok", "240 later"});
        QProcess process;
        setup.start(process, setup.post(server.port()));
        // The verdict line comes while the run goes on (the next article is three seconds away).
        QTRY_VERIFY_WITH_TIMEOUT(process.peek(4096).startsWith("posted alt.test 240 ok\n"), 10000);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(process.processId() > 0);
        ::kill(pid_t(process.processId()), SIGTERM);
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(process.exitCode(), 4);
        QVERIFY(process.readAllStandardError().contains("quorvane resume"));

        const Outcome resumed =
            setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 later\n"), resumed.out.constData());
        QCOMPARE(server.transcript(), article("alt.test") + "quit\r\n" + article("misc.test") + "quit\r\n");
    }

    void noWidgetLibraryLoaded()
    {
        Setup setup;
        ArticleServer server({"240 ok", "240 ok"}, false);
        QProcess process;
        setup.start(process, setup.post(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasClient(), 10000);
        // The program waits for the greeting now: everything it loads for a run is loaded.
        QFile maps(u"/proc/%1/maps"_s.arg(process.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6Network"));
        QVERIFY2(!loaded.contains("libQt6Widgets"), "the headless program loaded the widget library");
        server.greet();
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(30000));
        QCOMPARE(process.exitCode(), 0);
    }

    void dryRunSendsNothing()
    {
        Setup setup;
        ArticleServer server({});
        const Outcome outcome = setup.run(setup.post(server.port(), {u"--dry-run"_s, u"--crosspost"_s, u"2"_s}));
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(!server.hasClient());
        QVERIFY2(outcome.out.startsWith("From: \"Jane Doe\" <jane@example.org>\n"
                                        "Newsgroups: alt.test,misc.test\n"
                                        "Subject: Test\n\nHello\n.dotted\n\n"
                                        "Spam score (Breidbart Index): 1.41 "),
                 outcome.out.constData());
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }
};

QTEST_GUILESS_MAIN(TestCommandLineRun)
#include "tst_CommandLineRun.moc"
