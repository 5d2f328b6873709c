// The command line against the real server: download the group list, post to three groups from a
// script and read the articles back; an account stored the way the window stores it (protected
// password, key file) logs on from the command line.
#include "InnTestServer.h"
#include "TestFolder.h"
#include "app/SettingsStore.h"
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordProtector.h"
#include "servers/LogonStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace QuorvaneTest;

namespace {

// The result of one run of the program, with both output streams kept apart.
struct Outcome
{
    // Stays -1 when the process crashed or had to be killed, so no exit code is mistaken for
    // success.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/** Runs the program with @p arguments, without a session bus (so the key file holds the key). */
Outcome runProgram(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a session bus there is no keyring to answer, so the program falls back to the key
    // file that storeAccount() fills.
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
    // A hung run is killed after 60 s; its exit status is then not normal, so the Outcome reports
    // -1.
    if (!process.waitForFinished(60000))
        process.kill();
    return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
}

/** The number of the article in @p group whose subject is @p subject, or an empty text. */
QByteArray articleNumber(const QByteArray &group, const QByteArray &subject)
{
    // Lists the subject of every article in the group over the anonymous port; each line of the
    // reply starts with the article number.
    const QByteArrayList lines =
        Inn::rawConversation(Inn::anonymousPort, {"group " + group, "xhdr Subject 1-"}).split('\n');
    for (const QByteArray &line : lines) {
        // The leading space ties the match to the whole subject, and trimmed() drops the CR so the
        // subject can end the line.
        if (line.trimmed().endsWith(QByteArray(" " + subject)))
            return line.left(line.indexOf(' '));
    }
    return {};
}

/**
 * Stores the test server's account for @p server the way the window does when no keyring answers:
 * the key in the key file, the password protected with it in the settings.
 */
bool storeAccount(const QString &server)
{
    // The key file lives under XDG_DATA_HOME, which the program also sees, because runProgram()
    // passes this process's environment on.
    const QString keyPath = qEnvironmentVariable("XDG_DATA_HOME") + u"/Quorvane/password.key"_s;
    QDir().mkpath(QFileInfo(keyPath).path());
    // Reads the existing key or creates one, so a second call in the same environment reuses the
    // key that protected the first password.
    const Quorvane::KeyFileResult key = Quorvane::PasswordKeyFile(keyPath).readOrCreate();
    if (!key.ok())
        return false;
    Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
    // The protector holds the key, so storePassword() writes the password in protected form rather
    // than as typed.
    Quorvane::LogonStore logons(store, Quorvane::PasswordProtector(key.key));
    logons.storeUser(server, QString::fromLatin1(Inn::account));
    return logons.storePassword(server, QString::fromLatin1(Inn::password)).ok();
}

/**
 * A relay between the program and the server on 127.0.0.1: forwards every byte both ways and counts
 * those the server sends, so a test sees what crossed the wire.
 */
class ByteCountingRelay : public QObject
{
public:
    // Each accepted client gets its own upstream socket, so several connections can be relayed at
    // the same time.
    explicit ByteCountingRelay(quint16 serverPort)
    {
        connect(&m_listener, &QTcpServer::newConnection, this, [this, serverPort] {
            QTcpSocket *client = m_listener.nextPendingConnection();
            // Making the client the parent deletes the upstream socket together with it.
            auto *server = new QTcpSocket(client);
            connect(client, &QTcpSocket::readyRead, server, [client, server] { server->write(client->readAll()); });
            connect(server, &QTcpSocket::readyRead, client, [this, client, server] {
                const QByteArray bytes = server->readAll();
                // Only bytes coming from the server are counted; what the program sends is
                // forwarded without being counted.
                m_fromServer += bytes.size();
                client->write(bytes);
            });
            // Closing either end closes the other, so the program sees the server hang up, and the
            // server sees the program leave.
            connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
            // The upstream connection is started only after the signal wiring is in place, so a
            // reply that arrives early is still forwarded.
            server->connectToHost(QHostAddress::LocalHost, serverPort);
        });
        // Port 0 lets the system choose a free port, which port() then reports to the test.
        QVERIFY(m_listener.listen(QHostAddress::LocalHost, 0));
    }
    quint16 port() const { return m_listener.serverPort(); }
    qint64 bytesFromServer() const { return m_fromServer; }

private:
    QTcpServer m_listener;
    qint64 m_fromServer = 0;
};

/** Runs the program with @p arguments while this process's event loop goes on (for the relay). */
Outcome runProgramAside(const QStringList &arguments)
{
    // Unlike runProgram(), this one waits through QSignalSpy, which keeps this process's event
    // loop turning; the relay's sockets could not move bytes while waitForFinished() blocked.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    process.setProcessEnvironment(environment);
    QSignalSpy done(&process, &QProcess::finished);
    process.start(QStringLiteral(QUORVANE_PROGRAM), arguments);
    if (!done.wait(60000))
        process.kill();
    return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray uniqueToken(const char *what)
{
    // The milliseconds in the token keep repeated runs against the same server from matching an
    // article left by an earlier run.
    return QByteArray("quorvane-cli-") + what + '-' + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

class TestInnCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }

    void downloadThenPostToThreeGroups()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "127.0.0.1\r\n");
        {
            // The anonymous access: no account stored for this server.
            Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
            Quorvane::LogonStore(store, Quorvane::PasswordProtector()).storeUser(u"127.0.0.1"_s, QString());
        }
        const QString port = QString::number(Inn::anonymousPort);
        const Outcome download = runProgram({u"download"_s, u"--data-dir"_s, folder.path(), u"--server"_s,
                                             u"127.0.0.1"_s, u"--port"_s, port, u"--format"_s, u"exclude-moderated"_s});
        // The error stream is printed on failure so the program's own message shows up in the test
        // log.
        QVERIFY2(download.exitCode == 0, download.err.constData());
        const QByteArray cache = folder.read(u"127.0.0.1.dat"_s);
        // Both groups are in the cache, moderated one included, with the space after the name
        // keeping it from matching a longer group name.
        QVERIFY(cache.contains("alt.test "));
        QVERIFY(cache.contains("test.moderated "));
        QVERIFY2(download.out.startsWith("Downloaded "), download.out.constData());

        // Three groups of the downloaded cache, as a script would pick them.
        folder.write(u"three.txt"_s, "alt.test\nmisc.test\ncomp.lang.c\n");
        const QByteArray token = uniqueToken("three");
        folder.write(u"body.txt"_s, "Posted from a script.\n.\n");
        const Outcome post = runProgram(
            {u"post"_s, u"--data-dir"_s, folder.path(), u"--server"_s, u"127.0.0.1"_s, u"--port"_s, port, u"--groups"_s,
             folder.file(u"three.txt"_s), u"--from"_s, u"Quorvane Test <test@example.invalid>"_s, u"--subject"_s,
             QString::fromLatin1(token), u"--body"_s, folder.file(u"body.txt"_s), u"--interval"_s, u"3"_s});
        QVERIFY2(post.exitCode == 0, post.err.constData());
        const QByteArrayList lines = post.out.split('\n');
        // At least one line per group and one more; the first three must report, in list order,
        // the group and the 240 reply that NNTP gives for an accepted article.
        QVERIFY2(lines.size() >= 4, post.out.constData());
        QVERIFY(lines.at(0).startsWith("posted alt.test 240 "));
        QVERIFY(lines.at(1).startsWith("posted misc.test 240 "));
        QVERIFY(lines.at(2).startsWith("posted comp.lang.c 240 "));

        for (const QByteArray group : {"alt.test", "misc.test", "comp.lang.c"}) {
            QByteArray number;
            // The article may not be listed at once after the 240 reply, so the lookup is retried
            // for up to 20 s; the assignment inside the lambda keeps the number that was found.
            QVERIFY2(QTest::qWaitFor([&] { return !(number = articleNumber(group, token)).isEmpty(); }, 20000),
                     group.constData());
            const QByteArray stored = Inn::rawConversation(Inn::anonymousPort, {"group " + group, "article " + number});
            QVERIFY(stored.contains(QByteArray("\r\nNewsgroups: " + group + "\r\n")));
            // The lone dot line of the body comes back dot-stuffed as "..", with every line now
            // ended by CR LF.
            QVERIFY(stored.contains("\r\n\r\nPosted from a script.\r\n..\r\n"));
        }
        // The program also writes a report record for each group to log.txt in the data folder.
        QVERIFY(folder.read(u"log.txt"_s).contains("comp.lang.c   Article Posted OK\r\n"));
    }

    void withdrawCorrectAndCheckFromTheCommandLine()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "127.0.0.1\r\n");
        {
            Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
            Quorvane::LogonStore(store, Quorvane::PasswordProtector()).storeUser(u"127.0.0.1"_s, QString());
        }
        const QString port = QString::number(Inn::anonymousPort);
        const QStringList data{u"--data-dir"_s, folder.path()};
        folder.write(u"three.txt"_s, "alt.test\nmisc.test\ncomp.lang.c\n");
        folder.write(u"body.txt"_s, "The meeting is on Tuesday.\n");
        folder.write(u"fixed.txt"_s, "The meeting is on Wednesday.\n");
        // Each call posts to the same three groups with a fresh subject made from what, and more
        // adds extra options such as --no-cancel-lock.
        const auto post = [&](const char *what, const QStringList &more = {}) {
            return runProgram(QStringList{u"post"_s} + data +
                              QStringList{u"--server"_s, u"127.0.0.1"_s, u"--port"_s, port, u"--groups"_s,
                                          folder.file(u"three.txt"_s), u"--from"_s,
                                          u"Quorvane Test <test@example.invalid>"_s, u"--subject"_s,
                                          QString::fromLatin1(uniqueToken(what)), u"--body"_s,
                                          folder.file(u"body.txt"_s), u"--interval"_s, u"3"_s} +
                              more);
        };
        // Takes the first word of the runs listing, which the later steps treat as the id of the
        // run just posted.
        const auto lastId = [&] {
            const Outcome runs = runProgram(QStringList{u"runs"_s} + data);
            return QString::fromLatin1(runs.out.left(runs.out.indexOf(' ')));
        };

        // Posted with a lock (the key file holds the key that keeps the secret).
        const Outcome posted = post("withdraw");
        QVERIFY2(posted.exitCode == 0, posted.err.constData());
        const Outcome runs = runProgram(QStringList{u"runs"_s} + data);
        QCOMPARE(runs.exitCode, 0);
        // The listing line shows the server, the counts of posted and failed groups, and the
        // subject.
        QVERIFY2(runs.out.contains("  127.0.0.1  3 posted, 0 failed  quorvane-cli-withdraw-"), runs.out.constData());
        const QString original = lastId();

        // Not on a terminal, the question needs --yes; nothing is sent without it.
        const Outcome asked = runProgram(QStringList{u"withdraw"_s, u"last"_s} + data);
        // Under QProcess there is no terminal to answer on, so without --yes the program prints
        // the question to stderr and stops with exit code 2.
        QCOMPARE(asked.exitCode, 2);
        QVERIFY2(asked.err.contains("Withdraw the article from 3 groups?"), asked.err.constData());
        const Outcome withdrawn = runProgram(QStringList{u"withdraw"_s, u"last"_s, u"--yes"_s} + data);
        QVERIFY2(withdrawn.exitCode == 0, withdrawn.err.constData());
        // One cancel per group of the run, and the error stream suggests the check command for
        // that run id.
        QCOMPARE(withdrawn.out.count("cancel sent "), 3);
        QVERIFY(withdrawn.err.contains(QByteArray("quorvane check " + original.toLatin1())));
        QVERIFY(folder.read(u"log.txt"_s).contains("alt.test   Article Posted OK (withdrawal: cancel sent)\r\n"));

        const Outcome gone = runProgram(QStringList{u"check"_s, original} + data);
        // check exits with 1 when the articles are gone and with 0 when all are present, as the
        // run without a lock shows below.
        QCOMPARE(gone.exitCode, 1);
        QCOMPARE(gone.out.count("gone  <"), 3);
        const Outcome noted = runProgram(QStringList{u"runs"_s} + data);
        QVERIFY2(noted.out.contains("(withdrawn (run "), noted.out.constData());
        // The result of the check is stored with the run and shown in the listing.
        QVERIFY(noted.out.contains("checked on 127.0.0.1: 0 present, 3 gone"));

        // Without a lock: the cancel goes, the server keeps the article, and Check says so.
        const Outcome unlocked = post("unlocked", {u"--no-cancel-lock"_s});
        QVERIFY2(unlocked.exitCode == 0, unlocked.err.constData());
        const QString unlockedId = lastId();
        const Outcome tried = runProgram(QStringList{u"withdraw"_s, unlockedId, u"--yes"_s} + data);
        // The withdrawal is still sent, but the program warns that the run had no Cancel-Lock, and
        // the check below finds all three articles still present.
        QVERIFY2(tried.err.contains("posted without a Cancel-Lock"), tried.err.constData());
        const Outcome still = runProgram(QStringList{u"check"_s, unlockedId} + data);
        QCOMPARE(still.exitCode, 0);
        QCOMPARE(still.out.count("present  <"), 3);

        // Corrected: new articles supersede the old ones, which are gone; the new run is the last one.
        const Outcome again = post("correct");
        QVERIFY2(again.exitCode == 0, again.err.constData());
        const QString toCorrect = lastId();
        const Outcome corrected = runProgram(
            QStringList{u"supersede"_s, u"last"_s, u"--body"_s, folder.file(u"fixed.txt"_s), u"--yes"_s} + data);
        QVERIFY2(corrected.exitCode == 0, corrected.err.constData());
        QCOMPARE(corrected.out.count("replacement sent "), 3);
        // The superseded run's articles are gone, while the run made by supersede is now "last"
        // and fully present.
        QCOMPARE(runProgram(QStringList{u"check"_s, toCorrect} + data).exitCode, 1);
        const Outcome fresh = runProgram(QStringList{u"check"_s, u"last"_s} + data);
        QCOMPARE(fresh.exitCode, 0);
        // Cuts out the first Message-ID of the check output, from '<' through '>' inclusive.
        const QByteArray id =
            fresh.out.mid(fresh.out.indexOf('<'), fresh.out.indexOf('>') - fresh.out.indexOf('<') + 1);
        // Asking for an article by its Message-ID needs no group command first.
        const QByteArray article = Inn::rawConversation(Inn::anonymousPort, {"article " + id});
        QVERIFY2(article.contains("\r\nSupersedes: <"), article.constData());
        QVERIFY(article.contains("\r\nCancel-Lock: sha256:"));
        QVERIFY(article.contains("The meeting is on Wednesday."));
    }

    // A saved posting run twice: the second run's article supersedes the first's in each group, so
    // every group holds exactly one copy.
    void savedPostingKeepsOneCopyPerGroup()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "127.0.0.1\r\n");
        {
            Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
            Quorvane::LogonStore(store, Quorvane::PasswordProtector()).storeUser(u"127.0.0.1"_s, QString());
        }
        const QStringList data{u"--data-dir"_s, folder.path()};
        const QStringList groups{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s};
        folder.write(u"three.txt"_s, groups.join(u'\n').toUtf8() + '\n');
        folder.write(u"body.txt"_s, "This month's list of answers.\n");
        const QByteArray subject = uniqueToken("periodic");
        /** Each group's article of the last run, from "quorvane check last". */
        const auto lastArticles = [&] {
            QHash<QString, QByteArray> ids;
            for (const QByteArray &line : runProgram(QStringList{u"check"_s, u"last"_s} + data).out.split('\n')) {
                const QByteArrayList fields = line.split(' ');
                // Fields are separated by two spaces, as in "present  <id>  group", so split(' ')
                // gives five fields with empty second and fourth ones; field 2 is the id and field
                // 4 is the group.
                if (fields.size() == 5 && fields.at(0) == "present")
                    ids.insert(QString::fromLatin1(fields.at(4)), fields.at(2));
            }
            return ids;
        };
        const auto copies = [&](const QString &group) {
            const QByteArray listed =
                Inn::rawConversation(Inn::anonymousPort, {"group " + group.toLatin1(), "xhdr Subject 1-"});
            // Counts the xhdr lines that end with the subject, which is how many copies of the
            // posting the group lists.
            return listed.count(QByteArray(" " + subject + "\r\n"));
        };

        // --save-as stores the posting under the name "monthly" while it is posted, so the second
        // run can repeat it by that name.
        const Outcome first = runProgram(
            QStringList{u"post"_s} + data +
            QStringList{u"--server"_s, u"127.0.0.1"_s, u"--port"_s, QString::number(Inn::anonymousPort), u"--groups"_s,
                        folder.file(u"three.txt"_s), u"--from"_s, u"Quorvane Test <test@example.invalid>"_s,
                        u"--subject"_s, QString::fromLatin1(subject), u"--body"_s, folder.file(u"body.txt"_s),
                        u"--save-as"_s, u"monthly"_s});
        QVERIFY2(first.exitCode == 0, first.err.constData());
        const QHash<QString, QByteArray> old = lastArticles();
        QCOMPARE(old.size(), 3);

        // The posting names the stored server; the test server's port is not the one stored for it.
        const Outcome second = runProgram(
            QStringList{u"post"_s, u"--posting"_s, u"monthly"_s, u"--port"_s, QString::number(Inn::anonymousPort)} +
            data);
        QVERIFY2(second.exitCode == 0, second.err.constData());
        QCOMPARE(second.out.count("posted "), 3);
        const QHash<QString, QByteArray> fresh = lastArticles();
        QCOMPARE(fresh.size(), 3);
        for (const QString &group : groups) {
            QVERIFY(fresh.value(group) != old.value(group));
            // The second run's article must be a different one, and a STAT for the old Message-ID
            // gets NNTP's 430 (no such article).
            QVERIFY2(Inn::rawConversation(Inn::anonymousPort, {"stat " + old.value(group)}).contains("\r\n430 "),
                     qPrintable(group));
            QCOMPARE(copies(group), 1);
            const QByteArray head = Inn::rawConversation(Inn::anonymousPort, {"head " + fresh.value(group)});
            // The header of the new article names the old article of the same group in Supersedes.
            QVERIFY2(head.contains(QByteArray("\r\nSupersedes: " + old.value(group) + "\r\n")), head.constData());
        }
    }

    void downloadCompressesAndKeepsDescriptions()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "127.0.0.1\r\n");
        {
            Quorvane::SettingsStore store(Quorvane::SettingsStore::defaultPath());
            Quorvane::LogonStore(store, Quorvane::PasswordProtector()).storeUser(u"127.0.0.1"_s, QString());
        }
        const auto download = [&](const QString &compression, qint64 *bytes) {
            // A new relay for each download, so each count covers that run alone.
            ByteCountingRelay relay(Inn::anonymousPort);
            const Outcome outcome =
                runProgramAside({u"download"_s, u"--data-dir"_s, folder.path(), u"--server"_s, u"127.0.0.1"_s,
                                 u"--port"_s, QString::number(relay.port()), compression});
            *bytes = relay.bytesFromServer();
            return outcome;
        };
        qint64 clear = 0;
        const Outcome plain = download(u"--no-compress"_s, &clear);
        QVERIFY2(plain.exitCode == 0, plain.err.constData());
        // The descriptions file is removed so that its presence after the compressed download
        // shows that run wrote it.
        QVERIFY(QFile::remove(folder.file(u"127.0.0.1.dsc"_s)));
        qint64 compressed = 0;
        const Outcome deflated = download(u"--compress"_s, &compressed);
        QVERIFY2(deflated.exitCode == 0, deflated.err.constData());
        // Fewer bytes from the server with compression than without shows that compression was
        // actually in use on the wire.
        QVERIFY2(compressed < clear, qPrintable(u"%1 bytes compressed, %2 in clear"_s.arg(compressed).arg(clear)));
        // The group descriptions, as the preference says by default, beside the cache.
        QVERIFY(folder.read(u"127.0.0.1.dat"_s).contains("alt.test "));
        QVERIFY(QFile::exists(folder.file(u"127.0.0.1.dsc"_s)));
        // --no-descriptions leaves them out.
        QVERIFY(QFile::remove(folder.file(u"127.0.0.1.dsc"_s)));
        // Goes straight to the server port; no byte count is needed here.
        const Outcome without =
            runProgramAside({u"download"_s, u"--data-dir"_s, folder.path(), u"--server"_s, u"127.0.0.1"_s, u"--port"_s,
                             QString::number(Inn::anonymousPort), u"--no-descriptions"_s});
        QVERIFY2(without.exitCode == 0, without.err.constData());
        QVERIFY(!QFile::exists(folder.file(u"127.0.0.1.dsc"_s)));
    }

    void accountStoredByTheWindowLogsOn()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "localhost\r\n");
        // The account is stored for the name "localhost", which the TLS certificate also covers.
        QVERIFY(storeAccount(u"localhost"_s));
        const QByteArray conf = [] {
            QFile file(Quorvane::SettingsStore::defaultPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // The settings file holds the password only in protected form, marked by "enc1:", never in
        // clear.
        QVERIFY(conf.contains("enc1:"));
        QVERIFY(!conf.contains(Inn::password));

        const Outcome servers = runProgram({u"servers"_s, u"--data-dir"_s, folder.path()});
        QCOMPARE(servers.exitCode, 0);
        // The servers command lists each server with a tab before its account, without the
        // password.
        QCOMPARE(servers.out, QByteArray("localhost\taccount tester\n"));

        const QByteArray token = uniqueToken("account");
        folder.write(u"one.txt"_s, "alt.test\n");
        folder.write(u"body.txt"_s, "Posted with the stored account.\n");
        const Outcome post =
            runProgram({u"post"_s, u"--data-dir"_s, folder.path(), u"--server"_s, u"localhost"_s, u"--port"_s,
                        QString::number(Inn::passwordPort), u"--groups"_s, folder.file(u"one.txt"_s), u"--from"_s,
                        u"Quorvane Test <test@example.invalid>"_s, u"--subject"_s, QString::fromLatin1(token),
                        u"--body"_s, folder.file(u"body.txt"_s)});
        QVERIFY2(post.exitCode == 0, post.err.constData());
        QVERIFY2(post.out.startsWith("posted alt.test 240 "), post.out.constData());
        // The password must not appear in either output stream of the post.
        QVERIFY(!post.out.contains(Inn::password));
        QVERIFY(!post.err.contains(Inn::password));
        QVERIFY(QTest::qWaitFor([&] { return !articleNumber("alt.test", token).isEmpty(); }, 20000));
    }

    // TLS to the server's plain port: its greeting breaks the handshake, and the advice comes at once.
    void tlsToThePlainPortGivesAdvice()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "localhost\r\n");
        const Outcome refused =
            runProgram({u"download"_s, u"--data-dir"_s, folder.path(), u"--server"_s, u"localhost"_s, u"--port"_s,
                        QString::number(Inn::anonymousPort), u"--security"_s, u"tls"_s});
        // A failed connection ends with exit code 3 and a message naming port 119.
        QCOMPARE(refused.exitCode, 3);
        QVERIFY2(refused.err.contains("quorvane: The connection failed: The server answered without encryption: "
                                      "choose no encryption or port 119.\n"),
                 refused.err.constData());
    }

    void untrustedCertificateIsRefusedUntilTrusted()
    {
        TestFolder folder;
        folder.write(u"server.txt"_s, "localhost\r\n");
        QVERIFY(storeAccount(u"localhost"_s));
        const QStringList download{u"download"_s,
                                   u"--data-dir"_s,
                                   folder.path(),
                                   u"--server"_s,
                                   u"localhost"_s,
                                   u"--port"_s,
                                   QString::number(Inn::tlsPort),
                                   u"--security"_s,
                                   u"tls"_s};
        // The fingerprint is lower-cased here because the program's advice is matched as it is
        // written.
        const QByteArray fingerprint = Inn::certificateFingerprint().toLower().toLatin1();

        const Outcome refused = runProgram(download);
        QCOMPARE(refused.exitCode, 3);
        QVERIFY2(refused.err.contains(QByteArray("--trust-fingerprint " + fingerprint)), refused.err.constData());
        // A refused certificate leaves no group cache behind.
        QVERIFY(!QFile::exists(folder.file(u"localhost.dat"_s)));

        const Outcome trusted =
            runProgram(download + QStringList{u"--trust-fingerprint"_s, QString::fromLatin1(fingerprint)});
        QVERIFY2(trusted.exitCode == 0, trusted.err.constData());
        QVERIFY(folder.read(u"localhost.dat"_s).contains("alt.test "));
        // Remembered for the server, as the window's choice is.
        const Outcome again = runProgram(download);
        QVERIFY2(again.exitCode == 0, again.err.constData());
    }
};

// No widgets are needed, since every test drives the program as a separate process.
QTEST_GUILESS_MAIN(TestInnCommandLine)
#include "tst_InnCommandLine.moc"
