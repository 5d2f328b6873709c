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
#include "version.h"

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
    // Writes a list with one stored server, two groups in CRLF lines, and a body whose second line
    // starts with a dot; article() expects that line on the wire with its dot doubled.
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
        // QVERIFY returns from this helper, not from the calling test, so after a failed start the
        // caller goes on with a process that never ran.
        process.setProgram(QStringLiteral(QUORVANE_PROGRAM));
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted());
    }

    // Waits for the finished signal through a spy, which keeps the event loop turning; after
    // timeoutMs the process is killed and the Outcome reports -1.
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

    /** Settings of this folder's own (config/), as a timer's job would have them. */
    QString settings() const { return file(u"config/Quorvane/Quorvane.conf"_s); }

    /**
     * Runs the program with the settings and per-user data of this folder, no session bus (no keyring
     * can answer, as under cron), and @p input on standard input.
     */
    Outcome runAlone(const QStringList &arguments, const QByteArray &input = {}, int timeoutMs = 30000) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Settings and per-user data move into the folder, so neither the host's settings nor the
        // file written by initTestCase is read.
        environment.insert(u"XDG_CONFIG_HOME"_s, file(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, file(u"data"_s));
        // Without a session bus address no keyring service can be reached, as under cron.
        environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        process.setProcessEnvironment(environment);
        start(process, arguments);
        process.write(input);
        // The input is written and standard input closed at once, so a program reading a password
        // meets end of input after it instead of waiting.
        process.closeWriteChannel();
        QSignalSpy done(&process, &QProcess::finished);
        if (!done.wait(timeoutMs))
            process.kill();
        return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                       process.readAllStandardOutput(), process.readAllStandardError()};
    }

private:
    QuorvaneTest::TestFolder m_folder;
};

/** A stored password that no key at hand opens (its key is in a keyring that cannot be reached). */
const QByteArray kKeyringPassword = "enc1:" + QByteArray(72, 'A');

// The exact bytes of one POST as the server's transcript records them: the command, the header
// lines, a blank line, the body with CRLF ends and its leading dot doubled, then the lone dot.
// transcript() shows <ID> where received() holds the real generated id. moreHeader goes after the
// Message-ID line, for example a Followup-To line.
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
        // Setup::run inherits this process's environment, so every run it starts reads this file;
        // runAlone and the tests that set XDG_CONFIG_HOME read other settings instead.
        QVERIFY(QDir().mkpath(QFileInfo(conf).path()));
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[options]\nCompress=0\n");
        // The same four reconnection attempts as ever, a second apart instead of 2, 5, 15 and 30.
        qputenv("QUORVANE_TEST_RECONNECT_WAITS", "1,1,1,1");
    }

    void usageErrors_data()
    {
        // Each row holds option and value pairs that replace values in the good post line. A value
        // ending in .txt without a leading slash names a file in the data folder.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("unknown server") << QStringList{u"--server"_s, u"news.nowhere"_s} << u"Unknown server"_s;
        QTest::newRow("unreadable groups file")
            << QStringList{u"--groups"_s, u"/nonexistent/list.txt"_s} << u"the file cannot be read"_s;
        // A subject of blanks only counts as missing.
        QTest::newRow("empty subject") << QStringList{u"--subject"_s, u" "_s} << u"--subject TEXT is missing"_s;
        QTest::newRow("body with NUL") << QStringList{u"--body"_s, u"nul.txt"_s} << u"NUL byte"_s;
        // 2 is outside the accepted range; post() itself uses 3.
        QTest::newRow("interval out of range") << QStringList{u"--interval"_s, u"2"_s} << u"--interval must be"_s;
        QTest::newRow("sender without an address") << QStringList{u"--from"_s, u"Jane Doe"_s} << u"--from needs"_s;
        // many.txt holds 21 groups, one over the limit of 20 that the spam-score message names, so
        // the run asks for --yes.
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
        // /dev/zero never ends, so the program must stop reading at its size limit rather than run
        // out of memory.
        QTest::newRow("groups from /dev/zero")
            << u"--groups"_s << u"/dev/zero"_s << QString() << u"--groups /dev/zero: the input is larger than"_s;
        // For "-" the standard input is fed from /dev/zero, an input without end.
        QTest::newRow("groups from a standard input without end")
            << u"--groups"_s << u"-"_s << u"/dev/zero"_s << u"--groups -: the input is larger than"_s;
        QTest::newRow("body from /dev/zero")
            << u"--body"_s << u"/dev/zero"_s << QString() << u"--body /dev/zero: the input is larger than"_s;
        // 1,500,000 bytes is over the size the program accepts without confirmation, so it asks
        // for --yes instead of refusing outright.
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
        // The value after the option is swapped; names ending in .txt become paths in the folder,
        // while /dev/zero and "-" stay as they are.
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
        // prlimit --as caps the address space at 2147483648 bytes (2 GiB), so an input read whole
        // into memory would fail instead of exhausting the machine.
        process.setArguments(QStringList{u"--as=2147483648"_s, u"--"_s, QStringLiteral(QUORVANE_PROGRAM)} + line);
#endif
        process.start();
        QVERIFY(process.waitForStarted());
        QSignalSpy done(&process, &QProcess::finished);
        // 60 seconds leaves room for a slow read of the capped inputs before the kill.
        if (!done.wait(60000))
            process.kill();
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains(messagePart.toUtf8()), err.constData());
        // Status 2 with a single line on standard error means an orderly refusal, not a crash or
        // an allocation failure under the cap.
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
        // A FIFO with no writer: opening it for reading blocks until a writer comes, and none ever
        // does.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QStringList line = setup.post(119);
        // --groups reads the FIFO; --body reads "-", the standard input, which start() leaves open
        // and never writes.
        line[line.indexOf(option) + 1] = option == u"--groups" ? fifo : u"-"_s;
        QProcess process;
        setup.start(process, line); // standard input stays open and silent
        QTest::qWait(1500);         // well into the read
        // Still running after 1.5 s shows the read is blocked rather than failed.
        QCOMPARE(process.state(), QProcess::Running);
        QSignalSpy done(&process, &QProcess::finished);
        ::kill(pid_t(process.processId()), signalNumber);
        QVERIFY(done.wait(5000));
        // Either the signal killed the process or it exited with a non-zero status; both count as
        // ending at once.
        QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
        // No report file: the run never reached sending.
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, messagePart);
        Setup setup;
        // The explicit length keeps the NUL in the middle; a plain literal would end at it.
        setup.write(u"nul.txt"_s, QByteArray("a\0b", 3));
        QByteArray many;
        // 21 groups, one over the limit of 20.
        for (int i = 0; i < 21; ++i)
            many += "alt.test." + QByteArray::number(i) + "\n";
        setup.write(u"many.txt"_s, many);
        // The option given last wins, so each row changes one thing of a good command line.
        QStringList line = setup.post(119);
        // Walks the pairs two at a time: arguments[i] is an option found in the good line,
        // arguments[i + 1] its new value, written into the entry after it.
        for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
            const qsizetype at = line.indexOf(arguments.at(i));
            QString value = arguments.at(i + 1);
            // Relative .txt names become files of the data folder; absolute paths such as
            // /nonexistent/list.txt are kept as given.
            if (value.endsWith(u".txt"_s) && !value.startsWith(u'/'))
                value = setup.file(value);
            line[at + 1] = value;
        }
        const Outcome outcome = setup.run(line);
        // A usage error: status 2, one line on standard error, nothing on standard output, and no
        // report written, since nothing was sent.
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(messagePart.toUtf8()), outcome.err.constData());
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }

    void helpNeedsNoWindow_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        const QString quorvane = QStringLiteral(QUORVANE_PROGRAM);
        // The window program is looked for in the same directory as the command-line program.
        const QString window = QFileInfo(quorvane).dir().filePath(u"quorvane-window"_s);
        // The version of the build, as the package carries it: "Quorvane 1.1.0", one line.
        const QByteArray version = "Quorvane " + QByteArray(Quorvane::Version::string) + '\n';
        QTest::newRow("--help") << quorvane << QStringList{u"--help"_s} << QByteArray("Commands:");
        QTest::newRow("post --help") << quorvane << QStringList{u"post"_s, u"--help"_s}
                                     << QByteArray("--crosspost <N>");
        QTest::newRow("--version") << quorvane << QStringList{u"--version"_s} << version;
        QTest::newRow("-V") << quorvane << QStringList{u"-V"_s} << version;
        QTest::newRow("window --version") << window << QStringList{u"--version"_s} << version;
        QTest::newRow("window -V") << window << QStringList{u"-V"_s} << version;
        QTest::newRow("post -h") << quorvane << QStringList{u"post"_s, u"-h"_s} << QByteArray("--crosspost <N>");
        QTest::newRow("servers -h") << quorvane << QStringList{u"servers"_s, u"-h"_s}
                                    << QByteArray("set-password NAME");
    }
    void helpNeedsNoWindow()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        Setup setup;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display and no platform plugin chosen there is no graphical session to open;
        // help and version must still exit with 0.
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.setProgram(program);
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QByteArray out = process.readAllStandardOutput();
        // Version rows end in a line break and must be the whole output, while help rows only give
        // a fragment that has to appear somewhere.
        if (expected.endsWith('\n'))
            QCOMPARE(out, expected); // a whole line: all there is
        else
            QVERIFY2(out.contains(expected), out.constData());
    }

    void serversCommands_data()
    {
        // Each row gives the server list to start with, the servers command, its standard input,
        // the expected status and exact standard output, a part of standard error, the list
        // afterwards, and fragments the settings must and must not contain.
        QTest::addColumn<QByteArray>("serverList");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("errPart");
        QTest::addColumn<QByteArray>("listAfter");
        QTest::addColumn<QByteArrayList>("settingsHave");
        QTest::addColumn<QByteArrayList>("settingsLack");
        // Both lists use CRLF line ends, as the program writes them back.
        const QByteArray stored = "127.0.0.1\r\n";
        const QByteArray two = "127.0.0.1\r\nnews.example\r\n";
        // The account shown comes from the settings that serversCommands writes for 127.0.0.1.
        QTest::newRow("list") << stored << QStringList{u"servers"_s} << QByteArray() << 0
                              << QByteArray("127.0.0.1\taccount jane\n") << QByteArray() << stored << QByteArrayList()
                              << QByteArrayList();
        QTest::newRow("list of none says so")
            << QByteArray() << QStringList{u"servers"_s} << QByteArray() << 0 << QByteArray()
            << QByteArray("No server is stored; add one with \"quorvane servers add HOST\".") << QByteArray()
            << QByteArrayList() << QByteArrayList();
        // The password arrives on standard input; the settings keep it only in an enc1: form and
        // never in clear text.
        QTest::newRow("add with port, security and account")
            << stored << QStringList{u"servers"_s,    u"add"_s, u"news.example"_s, u"--port"_s, u"1563"_s,
                                     u"--security"_s, u"tls"_s, u"--user"_s,       u"joe"_s}
            << QByteArray("n3w-secret\n") << 0 << QByteArray()
            << QByteArray("Added the server news.example: port 1563, TLS, account joe.") << two
            << QByteArrayList{"[news.example]", "Port=1563", "Security=TLS", "User=joe", "Password=\"enc1:"}
            << QByteArrayList{"n3w-secret"};
        // Without --user no password is asked for, and the default port is not written into the
        // settings.
        QTest::newRow("add without an account asks for no password")
            << stored << QStringList{u"servers"_s, u"add"_s, u"news.example"_s} << QByteArray() << 0 << QByteArray()
            << QByteArray("port 119, no encryption") << two << QByteArrayList{"[news.example]"}
            << QByteArrayList{"Port="};
        // --user with empty input is refused with status 2, and neither the list nor the settings
        // gain the new server.
        QTest::newRow("add without the password changes nothing")
            << stored << QStringList{u"servers"_s, u"add"_s, u"news.example"_s, u"--user"_s, u"joe"_s} << QByteArray()
            << 2 << QByteArray() << QByteArray("quorvane: No password was given") << stored << QByteArrayList()
            << QByteArrayList{"news.example", "joe"};
        QTest::newRow("add of a stored one")
            << stored << QStringList{u"servers"_s, u"add"_s, u"127.0.0.1"_s} << QByteArray() << 2 << QByteArray()
            << QByteArray("quorvane: The server 127.0.0.1 is stored already") << stored << QByteArrayList()
            << QByteArrayList();
        // Removing a server also drops its settings section with user and password; the other
        // server stays in the list.
        QTest::newRow("remove takes the account and password with it")
            << two << QStringList{u"servers"_s, u"remove"_s, u"127.0.0.1"_s} << QByteArray() << 0 << QByteArray()
            << QByteArray("Removed the server 127.0.0.1") << QByteArray("news.example\r\n") << QByteArrayList()
            << QByteArrayList{"[127.0.0.1]", "User=jane", "Password="};
        QTest::newRow("remove of an unknown one")
            << stored << QStringList{u"servers"_s, u"remove"_s, u"news.example"_s} << QByteArray() << 2 << QByteArray()
            << QByteArray("quorvane: Unknown server \"news.example\"") << stored << QByteArrayList()
            << QByteArrayList();
        // KEY is replaced by a path inside the folder before the run, and the key file is created
        // there.
        QTest::newRow("set-password with a key file")
            << stored << QStringList{u"servers"_s, u"set-password"_s, u"127.0.0.1"_s, u"--key-file"_s, u"KEY"_s}
            << QByteArray("n3w-secret\r\n") << 0 << QByteArray()
            << QByteArray("Stored the password of jane for 127.0.0.1; the password opens with the key file ") << stored
            << QByteArrayList{"enc1:", "Password-Key-File="} << QByteArrayList{"n3w-secret", kKeyringPassword};
        // set-password needs an account already stored, or one given with --user.
        QTest::newRow("set-password of a server without account")
            << two << QStringList{u"servers"_s, u"set-password"_s, u"news.example"_s} << QByteArray("x\n") << 2
            << QByteArray() << QByteArray("quorvane: The server news.example has no account: give it with --user")
            << two << QByteArrayList() << QByteArrayList{"[news.example]"};
        // -q leaves both standard output and standard error empty on success.
        QTest::newRow("quiet") << stored << QStringList{u"servers"_s, u"add"_s, u"news.example"_s, u"-q"_s}
                               << QByteArray() << 0 << QByteArray() << QByteArray() << two
                               << QByteArrayList{"[news.example]"} << QByteArrayList();
    }
    void serversCommands()
    {
        QFETCH(QByteArray, serverList);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, errPart);
        QFETCH(QByteArray, listAfter);
        QFETCH(QByteArrayList, settingsHave);
        QFETCH(QByteArrayList, settingsLack);
        Setup setup;
        setup.write(u"server.txt"_s, serverList);
        setup.write(u"config/Quorvane/Quorvane.conf"_s,
                    "[127.0.0.1]\nServer=127.0.0.1\nUser=jane\nPassword=" + kKeyringPassword + "\n");
        const QString keyFile = setup.file(u"keys/news.key"_s);
        arguments.replaceInStrings(u"KEY"_s, keyFile);
        // --data-dir is appended after the command's own arguments.
        const Outcome outcome = setup.runAlone(arguments + QStringList{u"--data-dir"_s, setup.path()}, input);
        QVERIFY2(outcome.exitCode == exitCode, outcome.err.constData());
        QCOMPARE(outcome.out, out);
        // An empty errPart means nothing at all may reach standard error.
        if (errPart.isEmpty())
            QCOMPARE(outcome.err, QByteArray());
        QVERIFY2(outcome.err.contains(errPart), outcome.err.constData());
        QCOMPARE(setup.read(u"server.txt"_s), listAfter);
        const QByteArray settings = setup.read(u"config/Quorvane/Quorvane.conf"_s);
        for (const QByteArray &part : settingsHave)
            QVERIFY2(settings.contains(part), settings.constData());
        for (const QByteArray &part : settingsLack)
            QVERIFY2(!settings.contains(part), settings.constData());
        // When a key file is recorded, it must be the exact path given, without any group or other
        // read or write bit, and 32 bytes long.
        if (settings.contains("Password-Key-File=")) {
            QVERIFY2(settings.contains(QByteArray("Password-Key-File=" + keyFile.toUtf8())), settings.constData());
            QCOMPARE(QFileInfo(keyFile).permissions() &
                         (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFileDevice::Permissions());
            QCOMPARE(QFileInfo(keyFile).size(), 32);
        }
    }

    // Cron: no keyring can be reached. The error names the fix, and once the password is stored with a
    // key file of its own, the same command posts with the account.
    void accountWorksWithoutAKeyring()
    {
        Setup setup;
        // runAlone's settings replace the file from initTestCase, so Compress=0 is written here
        // again to keep the plain transcript.
        setup.write(u"config/Quorvane/Quorvane.conf"_s,
                    "[options]\nCompress=0\n[127.0.0.1]\nServer=127.0.0.1\nUser=jane\nPassword=" + kKeyringPassword +
                        "\n");
        ArticleServer server({"240 ok", "240 fine"});
        const Outcome refused = setup.runAlone(setup.post(server.port()));
        // Status 3, and connections() stays 0: the unreadable password is found before any
        // connection is made.
        QVERIFY2(refused.exitCode == 3, refused.err.constData());
        QVERIFY2(refused.err.startsWith("quorvane: The password stored for 127.0.0.1 cannot be read"),
                 refused.err.constData());
        QVERIFY2(refused.err.contains("\"quorvane servers set-password 127.0.0.1 --key-file FILE\""),
                 refused.err.constData());
        // The message points at the command line, not at the window program.
        QVERIFY(!refused.err.contains("window"));
        QCOMPARE(server.connections(), 0);

        const QString keyFile = setup.file(u"keys/news.key"_s);
        const Outcome stored = setup.runAlone(
            {u"servers"_s, u"set-password"_s, u"127.0.0.1"_s, u"--key-file"_s, keyFile, u"--data-dir"_s, setup.path()},
            "s3cret\n");
        QVERIFY2(stored.exitCode == 0, stored.err.constData());
        // The password typed on standard input must not appear in clear in the settings.
        QVERIFY(!setup.read(u"config/Quorvane/Quorvane.conf"_s).contains("s3cret"));

        const Outcome posted = setup.runAlone(setup.post(server.port()));
        QVERIFY2(posted.exitCode == 0, posted.err.constData());
        // The logon goes first, with the stored user and the password opened by the key file, then
        // the POST.
        QVERIFY2(server.received().startsWith("authinfo user jane\r\nauthinfo pass s3cret\r\npost\r\n"),
                 server.received().constData());
        QVERIFY(!posted.err.contains("s3cret"));
        QVERIFY(!posted.out.contains("s3cret"));

        // Without its key file the password cannot be read, and the message says how to store it again.
        QVERIFY(QFile::remove(keyFile));
        const Outcome lost = setup.runAlone(setup.post(server.port()));
        // With the key file gone the run fails with status 3 again, and the message tells how to
        // store the password anew.
        QVERIFY2(lost.exitCode == 3, lost.err.constData());
        QVERIFY2(lost.err.contains("\"quorvane servers set-password 127.0.0.1 --key-file FILE\" stores it again"),
                 lost.err.constData());
    }

    // What -q and -v show around a run; errors always, and always after "quorvane: ".
    void verbosity_data()
    {
        // errHas and errLacks are fragments of standard error; "0/2 articles" is the progress line
        // a normal run prints.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<QByteArray>>("verdicts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArrayList>("errHas");
        QTest::addColumn<QByteArrayList>("errLacks");
        const QList<QByteArray> good{"240 ok", "240 fine"};
        QTest::newRow("normal") << QStringList() << good << 0 << QByteArrayList{"0/2 articles"}
                                << QByteArrayList{"Connecting to", "greets"};
        QTest::newRow("quiet") << QStringList{u"-q"_s} << good << 0 << QByteArrayList()
                               << QByteArrayList{"articles", "Connecting to"};
        // --verbose adds the connection steps: the address and port, the security, the greeting
        // and the server's readiness.
        QTest::newRow("verbose") << QStringList{u"--verbose"_s} << good << 0
                                 << QByteArrayList{"Connecting to 127.0.0.1 on port ", "(None)",
                                                   "The server greets: ", "The server takes commands."}
                                 << QByteArrayList();
        // A 480 answer ends the run with status 3; -q still prints the reason after the prefix but
        // hides the progress line.
        QTest::newRow("quiet still says why it failed")
            << QStringList{u"-q"_s} << QList<QByteArray>{"480 Authentication required"} << 3
            << QByteArrayList{"quorvane: The server wants a logon"} << QByteArrayList{"0/1 articles"};
    }
    void verbosity()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<QByteArray>, verdicts);
        QFETCH(int, exitCode);
        QFETCH(QByteArrayList, errHas);
        QFETCH(QByteArrayList, errLacks);
        Setup setup;
        ArticleServer server(verdicts);
        const Outcome outcome = setup.run(setup.post(server.port(), options));
        QVERIFY2(outcome.exitCode == exitCode, outcome.err.constData());
        // Only a successful run must list the first group's verdict on standard output.
        QVERIFY(outcome.out.contains("posted alt.test 240 ok\n") || exitCode != 0);
        for (const QByteArray &part : errHas)
            QVERIFY2(outcome.err.contains(part), outcome.err.constData());
        for (const QByteArray &part : errLacks)
            QVERIFY2(!outcome.err.contains(part), outcome.err.constData());
        // Quiet and successful: standard error must be completely empty.
        if (options == QStringList{u"-q"_s} && exitCode == 0)
            QCOMPARE(outcome.err, QByteArray());
    }

    // Every error of a command that connects starts with "quorvane: ", whichever command meets it.
    void connectionErrorsArePrefixed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("post") << QStringList{u"post"_s};
        QTest::newRow("download") << QStringList{u"download"_s, u"--server"_s, u"127.0.0.1"_s, u"--port"_s, u"PORT"_s};
    }
    void connectionErrorsArePrefixed()
    {
        QFETCH(QStringList, arguments);
        Setup setup;
        // A port that nothing listens on: take one, then let it go.
        quint16 port = 0;
        {
            // probe is destroyed at the end of this block, which closes the port before the
            // program tries it.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            port = probe.serverPort();
        }
        // The post row gets a complete post line; the download row gets PORT replaced and the data
        // folder appended.
        if (arguments == QStringList{u"post"_s})
            arguments = setup.post(port);
        else
            arguments.replaceInStrings(u"PORT"_s, QString::number(port)) << u"--data-dir"_s << setup.path();
        const Outcome outcome = setup.run(arguments);
        QVERIFY2(outcome.exitCode == 3, outcome.err.constData());
        // Other lines may come first; only the line that reports the failed connection is checked
        // for the prefix.
        const QByteArrayList lines = outcome.err.trimmed().split('\n');
        const auto failed = std::find_if(lines.cbegin(), lines.cend(),
                                         [](const QByteArray &line) { return line.contains("connection failed"); });
        QVERIFY2(failed != lines.cend(), outcome.err.constData());
        QVERIFY2(failed->startsWith("quorvane: The connection failed: "), outcome.err.constData());
    }

    // Two posts on one data folder: the second says at once who holds the folder; no group gets two articles.
    void twoPostsAtOnceRunOnce()
    {
        Setup setup;
        ArticleServer server({"240 ok", "240 fine"});
        QProcess one;
        QProcess two;
        // Both start before either finishes; the lock on the data folder lets only one of them
        // post.
        setup.start(one, setup.post(server.port()));
        setup.start(two, setup.post(server.port()));
        // The ids are taken now, while both processes run, since the message checked below names
        // the holder's id.
        const qint64 ids[] = {one.processId(), two.processId()};
        QSignalSpy oneDone(&one, &QProcess::finished);
        QSignalSpy twoDone(&two, &QProcess::finished);
        // count() covers a finish that came before wait() was called.
        QVERIFY(oneDone.count() > 0 || oneDone.wait(30000));
        QVERIFY(twoDone.count() > 0 || twoDone.wait(30000));
        // The one that exited with 2 lost the race; the other must have posted.
        const int refused = one.exitCode() == 2 ? 0 : 1;
        QProcess &loser = refused == 0 ? one : two;
        QProcess &winner = refused == 0 ? two : one;
        const QByteArray err = loser.readAllStandardError();
        QCOMPARE(loser.exitCode(), 2);
        QVERIFY2(winner.exitCode() == 0, winner.readAllStandardError().constData());
        // The loser names the winner's process id, ids[1 - refused], and the command it runs.
        QVERIFY2(
            err.contains(QByteArray("quorvane: The data folder " + setup.path().toUtf8() + " is in use by process " +
                                    QByteArray::number(ids[1 - refused]) + " (quorvane post): wait until it ends")),
            err.constData());
        QCOMPARE(loser.readAllStandardOutput(), QByteArray());
        // Each group once and a single connection: the loser sent nothing.
        QCOMPARE(server.received().count("Newsgroups: alt.test\r\n"), 1);
        QCOMPARE(server.received().count("Newsgroups: misc.test\r\n"), 1);
        QCOMPARE(server.connections(), 1);
    }

    void runs_data()
    {
        // verdicts are the server's answers in order, one for each article; wire is the exact
        // transcript expected.
        QTest::addColumn<QList<QByteArray>>("verdicts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QStringList>("options");
        // Two articles, one for each group, then quit.
        const QByteArray both = article("alt.test") + article("misc.test") + "quit\r\n";
        QTest::newRow("all posted") << QList<QByteArray>{"240 ok", "240 fine"} << 0
                                    << QByteArray("posted alt.test 240 ok\nposted misc.test 240 fine\n") << both
                                    << QStringList();
        // The escape character in the server's answer is printed as the four characters \x1b, so
        // it never reaches a terminal; a failed group gives status 1.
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
        // The summary line ends with the path of the report file.
        QVERIFY2(stdOut.contains(QByteArray(" left; report: " + setup.file(u"log.txt"_s).toUtf8())),
                 stdOut.constData());
        QCOMPARE(server.transcript(), wire);
        const QByteArray report = setup.read(u"log.txt"_s);
        // The report's first line depends on whether both groups went out as one article; the
        // group and the result are separated by three spaces.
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
        // "drop" makes the server end the connection instead of answering the second article; the
        // third verdict answers on the new connection.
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
        // Two connections, and the transcript shows a stat for the article without a verdict
        // before it is sent again.
        QCOMPARE(server.connections(), 2);
        QCOMPARE(server.transcript(),
                 article("alt.test") + article("misc.test") + "stat <ID>\r\n" + article("misc.test") + "quit\r\n");
        // The journal holds nothing unfinished, so resume ends at once with status 0.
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
        // 120 seconds leaves room for all four reconnection attempts before the run gives up.
        const Outcome lost = setup.run(setup.post(server.port()), 120000);
        // Giving up after the last attempt ends with status 3.
        QCOMPARE(lost.exitCode, 3);
        // The article without a verdict is said to be unknown, one line for each, then the summary.
        const QByteArray out("posted alt.test 240 ok\n"
                             "unknown misc.test No reply from the server: the connection ended before it came.\n");
        QVERIFY2(lost.out.startsWith(out), lost.out.constData());
        QCOMPARE(lost.out.count('\n'), out.count('\n') + 1);
        QVERIFY2(lost.out.contains(QByteArray(" left; report: " + setup.file(u"log.txt"_s).toUtf8())),
                 lost.out.constData());
        // The transcript ends without quit, since the connection was gone.
        QCOMPARE(server.transcript(), article("alt.test") + article("misc.test"));
        QVERIFY(setup.read(u"log.txt"_s).contains("alt.test   Article Posted OK\r\n"));
        QVERIFY2(lost.err.contains("0/2 articles"), lost.err.constData());
        // Exactly four attempts: the fourth is reported and a fifth never.
        QVERIFY2(lost.err.contains("Reconnecting\u2026 (attempt 4)"), lost.err.constData());
        QVERIFY2(!lost.err.contains("(attempt 5)"), lost.err.constData());
        QVERIFY2(lost.err.contains("\"quorvane resume\" finishes it"), lost.err.constData());
        // The server accepts connections again before the resume.
        server.refuseAfterDrop(false);
        // The second article went without a verdict: it is looked up, then sent again.
        const Outcome resumed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--server"_s, u"127.0.0.1"_s,
                                           u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 again\n"), resumed.out.constData());
        QVERIFY2(resumed.err.contains("Resuming the run to 2 group(s) on 127.0.0.1: 1 posted, 0 failed, 1 left."),
                 resumed.err.constData());
        // transcript() covers the connections of both processes: the lost run, then the resume
        // with its stat and the article sent again.
        QCOMPARE(server.transcript(),
                 article("alt.test") + article("misc.test") + "stat <ID>\r\n" + article("misc.test") + "quit\r\n");
        // After a finished resume the journal holds nothing more to resume.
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
            // mid(4) drops the first four characters of the journal file name and chopped(8) the
            // last eight, leaving the run id that the withdraw command takes.
            runId = QFileInfo((*journal)->path()).fileName().mid(4).chopped(8);
            for (qsizetype i = 0; i < groups.size(); ++i) {
                // Each group gets a recorded Message-ID and a 240 verdict, as if posted.
                QVERIFY((*journal)->sending("<old" + QByteArray::number(i) + "@example.org>", groups.at(i)));
                QVERIFY((*journal)->verdict(groups.at(i), 240, u"240 ok"_s));
            }
            // The journal is finished and closed when this block ends, before withdraw reads it.
            QVERIFY((*journal)->finish());
        }
        const QStringList withdraw{u"withdraw"_s, runId, u"--data-dir"_s, setup.path(), u"--yes"_s};

        // Killed once a cancel is answered, before the next goes (the run's interval is 3 s); twice.
        for (int cancels = 1; cancels <= 2; ++cancels) {
            QProcess process;
            setup.start(process, withdraw);
            // A cancel article ends with CRLF dot CRLF; counting those gives the cancels the
            // server got over all processes: 1 in the first pass, 2 in the second.
            QVERIFY(QTest::qWaitFor([&] { return server.received().count("\r\n.\r\n") == cancels; }, 10000));
            // Half a second later the next cancel, three seconds away, has not gone yet.
            QTest::qWait(500);
            QCOMPARE(process.state(), QProcess::Running);
            ::kill(pid_t(process.processId()), SIGKILL);
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        }

        // Run again, it finishes that withdrawal: the cancel left, and never one of the others again.
        const Outcome again = setup.run(withdraw);
        QVERIFY2(again.exitCode == 0, again.err.constData());
        // One article left: the journal kept both cancels sent before the kills.
        QVERIFY2(again.err.contains(
                     QByteArray("Resuming the withdrawal of the run " + runId.toUtf8() + ": 1 article(s) left.")),
                 again.err.constData());
        const QByteArray received = server.received();
        // Three cancel headers in all and one per old id, so no cancel went twice.
        QCOMPARE(received.count("\r\nControl: cancel "), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(
                received.count(QByteArray("\r\nControl: cancel <old" + QByteArray::number(i) + "@example.org>\r\n")),
                1);
        const QByteArray report = setup.read(u"log.txt"_s);
        // The report has a line for each of the three cancels.
        QCOMPARE(report.count("(withdrawal: cancel sent)"), 3);
    }

    void refusedMessageIdStopsTheRun()
    {
        Setup setup;
        const QByteArray refusal =
            "441 Post rejected, formatting error: Message-ID: header contains invalid domain name part.";
        // The first article is refused for its Message-ID domain, and the run stops rather than
        // send the second with the same kind of id.
        ArticleServer server({refusal, "240 ok"});
        const Outcome first = setup.run(setup.post(server.port()));
        QVERIFY2(first.exitCode == 1, first.err.constData());
        QVERIFY2(first.out.startsWith(QByteArray("failed alt.test " + refusal + "\n")), first.out.constData());
        // The refused group counts as failed and the other as left.
        QVERIFY2(first.out.contains("0 group(s) posted, 1 failed, 1 left"), first.out.constData());
        // The error names the option that supplies a domain.
        QVERIFY2(first.err.contains("--message-id-domain DOMAIN"), first.err.constData());
        QVERIFY2(!first.err.contains("connection to the server was lost"), first.err.constData());
        // Only the first article and quit went over the wire.
        QCOMPARE(server.transcript(), article("alt.test") + "quit\r\n");

        // With a domain given, the rest of the run goes out with ids at that domain.
        const Outcome resumed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--message-id-domain"_s,
                                           u"News.My-Isp.net"_s, u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 ok\n"), resumed.out.constData());
        // Two Message-IDs over both runs; only the resumed article's id carries the given domain,
        // in lower case.
        QCOMPARE(server.received().count("Message-ID: <"), 2);
        QCOMPARE(server.received().count("@news.my-isp.net>\r\n"), 1);
    }

    void journalThatDisagreesWithTheStoredServerIsRefused()
    {
        Setup setup;
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part.",
                              "240 ok"});
        // The first run fails with status 1 and leaves a journal that names the server's real
        // port.
        QCOMPARE(setup.run(setup.post(server.port())).exitCode, 1);
        const QString port = QString::number(server.port());

        // The journal names the run's port, the stored server has the default one: not resumed.
        const Outcome otherPort = setup.run({u"resume"_s, u"--data-dir"_s, setup.path()});
        // A mismatch is a usage error with status 2, and the message quotes both sides.
        QCOMPARE(otherPort.exitCode, 2);
        QVERIFY2(otherPort.err.contains(QByteArray("on port " + port.toUtf8() + ", security None")),
                 otherPort.err.constData());
        QVERIFY2(otherPort.err.contains("has port 119, security None"), otherPort.err.constData());
        QVERIFY2(otherPort.err.contains("remove its journal"), otherPort.err.constData());

        // The server is stored with TLS and an account now: a journal saying no encryption sends nothing.
        const QString config = setup.path() + u"/config"_s;
        QVERIFY(QDir().mkpath(config + u"/Quorvane"_s));
        // A section with TLS and an account in clear; XDG_CONFIG_HOME points at it, so only this
        // run reads it.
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
        // Still the one connection of the first run, and no logon: the mismatch is found before
        // connecting.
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
        // 21 groups, one over the limit of 20.
        for (int i = 0; i < 21; ++i)
            groups += "alt.test." + QByteArray::number(i) + "\r\n";
        setup.write(u"groups.txt"_s, groups);
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part."});
        // --yes lets the first run start; its first article is refused, so the run stops with
        // status 1 and a journal.
        const Outcome first = setup.run(setup.post(server.port(), {u"--yes"_s}));
        QVERIFY2(first.exitCode == 1, first.err.constData());
        const QString port = QString::number(server.port());

        // The journal's 21 groups ask as a new run of 21 groups would: refused without --yes, nothing sent.
        const Outcome refused = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, port});
        QCOMPARE(refused.exitCode, 2);
        // 21 articles to 21 groups score 21.00, over the limit of 20.
        QVERIFY2(refused.err.contains("Spam score (Breidbart Index): 21.00 for 21 article(s) to 21 group(s); the "
                                      "limit is 20."),
                 refused.err.constData());
        QVERIFY2(refused.err.contains("confirm with --yes"), refused.err.constData());
        QVERIFY2(!refused.err.contains("Resuming"), refused.err.constData());
        // Still one connection: the refusal comes before connecting.
        QCOMPARE(server.connections(), 1);

        // --yes answers the question; the other checks of a resume still hold (here: the port).
        const Outcome confirmed = setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--yes"_s});
        // Without --port the stored default 119 disagrees with the journal, so status 2 again, now
        // for the port and not the score.
        QCOMPARE(confirmed.exitCode, 2);
        QVERIFY2(!confirmed.err.contains("Spam score"), confirmed.err.constData());
        QVERIFY2(confirmed.err.contains("has port 119"), confirmed.err.constData());
    }

    void twoResumesAtOnceTakeTheRunOnce()
    {
        Setup setup;
        // Four groups, one article each.
        setup.write(u"groups.txt"_s, "alt.test.0\r\nalt.test.1\r\nalt.test.2\r\nalt.test.3\r\n");
        // The first verdict refuses alt.test.0 and stops the first run; the resume that wins gets
        // the next answers.
        ArticleServer server({"441 Post rejected, formatting error: Message-ID: header contains invalid domain "
                              "name part.",
                              "240 ok", "240 ok", "240 ok", "240 again", "240 again", "240 again"});
        // The first run fails at once, leaving three groups for the resume.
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
        // The process whose standard error says it is resuming won; the other must have been
        // refused.
        const int resumed = errors[0].contains("Resuming the run") ? 0 : 1;
        const int refused = 1 - resumed;
        QVERIFY2(errors[resumed].contains("Resuming the run"), errors[resumed].constData());
        QCOMPARE((resumed == 0 ? one : two).exitCode(), 0);
        QCOMPARE((refused == 0 ? one : two).exitCode(), 2);
        // The refused process names the winner's id and sends nothing.
        QVERIFY2(errors[refused].contains(QByteArray("The unfinished run is being resumed already, by process " +
                                                     QByteArray::number(ids[resumed]) + ": wait until it ends.")),
                 errors[refused].constData());

        // Every group exactly once, over both runs.
        for (int i = 0; i < 4; ++i) {
            const QByteArray header = "Newsgroups: alt.test." + QByteArray::number(i) + "\r\n";
            QCOMPARE(server.received().count(header), 1);
        }
        // Two connections: the first run and the winning resume.
        QCOMPARE(server.connections(), 2);
    }

    void logonWantedStopsTheRun()
    {
        // No account is stored, and the server wants one before it takes articles.
        Setup setup;
        ArticleServer server({"480 Authentication required", "480 Authentication required"});
        const Outcome outcome = setup.run(setup.post(server.port()));
        // A logon demand ends the run with status 3.
        QVERIFY2(outcome.exitCode == 3, outcome.err.constData());
        QVERIFY2(outcome.out.startsWith("failed alt.test 480 Authentication required\n"), outcome.out.constData());
        QVERIFY2(outcome.err.contains("The server wants a logon before it takes articles"), outcome.err.constData());
        // Only the first article and quit went: the run stops at the first 480.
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
        // The clear password still logs on for this run.
        QVERIFY2(server.received().contains("\r\nauthinfo user jane\r\nauthinfo pass s3cret\r\npost\r\n"),
                 server.received().constData());
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY2(!stored.contains("s3cret"), stored.constData());
        // Afterwards the settings hold no clear text, only an enc1: value made of base64
        // characters, quoted or not.
        QVERIFY2(QRegularExpression(u"\nPassword=\"?enc1:[A-Za-z0-9+/=]+\"?\n"_s)
                     .match(QString::fromLatin1(stored))
                     .hasMatch(),
                 stored.constData());
        // The user name is left as it was.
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
        // SIGTERM during the run ends it with status 4 and a hint to resume.
        QCOMPARE(process.exitCode(), 4);
        QVERIFY(process.readAllStandardError().contains("quorvane resume"));

        const Outcome resumed =
            setup.run({u"resume"_s, u"--data-dir"_s, setup.path(), u"--port"_s, QString::number(server.port())});
        QVERIFY2(resumed.exitCode == 0, resumed.err.constData());
        QVERIFY2(resumed.out.startsWith("posted misc.test 240 later\n"), resumed.out.constData());
        // The first process still ended its connection with quit after SIGTERM; the resume sent
        // the remaining article on a connection of its own.
        QCOMPARE(server.transcript(), article("alt.test") + "quit\r\n" + article("misc.test") + "quit\r\n");
    }

    void noWidgetLibraryLoaded()
    {
        Setup setup;
        // false keeps the server from greeting, so the program sits waiting until greet() is
        // called.
        ArticleServer server({"240 ok", "240 ok"}, false);
        QProcess process;
        setup.start(process, setup.post(server.port()));
        QTRY_VERIFY_WITH_TIMEOUT(server.hasClient(), 10000);
        // The program waits for the greeting now: everything it loads for a run is loaded.
        QFile maps(u"/proc/%1/maps"_s.arg(process.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6Network"));
        // The network library must be loaded and the widget library must not.
        QVERIFY2(!loaded.contains("libQt6Widgets"), "the headless program loaded the widget library");
        server.greet();
        QSignalSpy done(&process, &QProcess::finished);
        QVERIFY(done.wait(30000));
        QCOMPARE(process.exitCode(), 0);
    }

    // A saved posting made by --save-as runs again with --posting alone; its articles supersede
    // those of its last run, one each, with the Cancel-Key that opens their lock.
    void savedPostingReplacesItsLastRun()
    {
        Setup setup;
        // Collects the value of every line that starts with header; split on '\n' leaves the CR,
        // which trimmed() removes.
        const auto idsOf = [](const QByteArray &received, const QByteArray &header) {
            QByteArrayList ids;
            for (const QByteArray &line : received.split('\n')) {
                if (line.startsWith(header))
                    ids.append(line.mid(header.size()).trimmed());
            }
            return ids;
        };
        QByteArrayList first;
        {
            ArticleServer server({"240 ok", "240 fine"});
            QStringList line = setup.post(server.port(), {u"--save-as"_s, u"faq"_s});
            // The Cancel-Lock is turned on here, since the next run's Cancel-Key must open it.
            line.removeAll(u"--no-cancel-lock"_s);
            const Outcome outcome = setup.run(line);
            QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
            QVERIFY(outcome.err.contains("Saved as the posting \"faq\"."));
            first = idsOf(server.received(), "Message-ID: ");
            QCOMPARE(first.size(), 2);
            // A first run supersedes nothing.
            QCOMPARE(idsOf(server.received(), "Supersedes: "), QByteArrayList());
        }
        const QByteArray saved = setup.read(u"postings/faq.posting"_s);
        // The saved posting records its last run and its server.
        QVERIFY2(saved.contains("\nLast-Run: "), saved.constData());
        QVERIFY(saved.contains("\nServer: 127.0.0.1\n"));

        // The list ends with --port, so each use appends the port value next.
        const QStringList again{u"post"_s, u"--data-dir"_s, setup.path(), u"--posting"_s,
                                u"faq"_s,  u"--subject"_s,  u"Test 2"_s,  u"--port"_s};
        // A dry run connects nowhere, so port 1 is never tried.
        const Outcome dry = setup.run(again + QStringList{u"1"_s, u"--dry-run"_s});
        QVERIFY2(dry.exitCode == 0, dry.err.constData());
        // The dry run prints the header with LF line ends and supersedes the first run's articles.
        QVERIFY2(dry.out.contains(QByteArray("Supersedes: " + first.at(0) + "\n")), dry.out.constData());
        QVERIFY(dry.err.contains("2 article(s) supersede an earlier one"));

        ArticleServer server({"240 ok", "240 fine"});
        const Outcome outcome = setup.run(again + QStringList{QString::number(server.port())});
        QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
        const QByteArray wire = server.received();
        QCOMPARE(idsOf(wire, "Supersedes: "), first);
        // Each superseding article carries a Cancel-Key, and the new subject replaces the saved
        // one.
        QCOMPARE(idsOf(wire, "Cancel-Key: ").size(), 2);
        QCOMPARE(wire.count("Subject: Test 2\r\n"), 2);
        const QByteArrayList second = idsOf(wire, "Message-ID: ");
        // The posting now names the second run: a third would replace the second's copies.
        QVERIFY(setup.read(u"postings/faq.posting"_s) != saved);
        const Outcome third = setup.run(again + QStringList{u"1"_s, u"--dry-run"_s});
        QVERIFY2(third.out.contains(QByteArray("Supersedes: " + second.at(1) + "\n")), third.out.constData());

        const Outcome listed = setup.run({u"postings"_s, u"--data-dir"_s, setup.path()});
        // The saved posting is listed by its name alone.
        QCOMPARE(listed.out, QByteArray("faq\n"));
    }

    void dryRunSendsNothing()
    {
        Setup setup;
        // No verdicts at all, and hasClient() stays false: nothing connected.
        ArticleServer server({});
        const Outcome outcome = setup.run(setup.post(server.port(), {u"--dry-run"_s, u"--crosspost"_s, u"2"_s}));
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(!server.hasClient());
        // Dry-run output shows the article with LF ends, with the body's leading dot not doubled,
        // then the spam score of the one crossposted article.
        QVERIFY2(outcome.out.startsWith("From: \"Jane Doe\" <jane@example.org>\n"
                                        "Newsgroups: alt.test,misc.test\n"
                                        "Subject: Test\n\nHello\n.dotted\n\n"
                                        "Spam score (Breidbart Index): 1.41 "),
                 outcome.out.constData());
        // No report, since nothing was sent.
        QVERIFY(!QFile::exists(setup.file(u"log.txt"_s)));
    }
};

// The test itself opens no window, so it needs no GUI application.
QTEST_GUILESS_MAIN(TestCommandLineRun)
#include "tst_CommandLineRun.moc"
