#include "FakeSocket.h"
#include "ScriptedServer.h"

#include "nntp/DeflateCodec.h"
#include "nntp/ListDownload.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ScriptedServer;

namespace {

// Builds loopback settings. A password is set only when a user is given, so tests without a user
// script no authinfo exchange.
ConnectionSettings local(quint16 port, const QString &user = {})
{
    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = port;
    settings.user = user;
    // Must equal the password in the scripts' "authinfo pass secret" line.
    settings.password = user.isEmpty() ? QString() : u"secret"_s;
    return settings;
}

/**
 * @p head, then @p lines lines made by @p line (from their number), then @p tail, deflated by @p codec
 * a megabyte of text at a time: a flood of hundreds of megabytes is never held whole, only its few
 * compressed megabytes.
 */
QByteArray deflatedReply(DeflateCodec &codec, const QByteArray &head, qsizetype lines,
                         const std::function<QByteArray(qsizetype)> &line, const QByteArray &tail = {})
{
    // All compress calls go to the one codec, so every chunk continues the same deflate stream and
    // the parts join into one valid compressed reply.
    QByteArray deflated;
    QByteArray plain = head;
    for (qsizetype i = 0; i < lines; ++i) {
        plain += line(i);
        // 1 << 20 is 1,048,576 bytes; once the plain buffer reaches that, it is compressed and
        // dropped.
        if (plain.size() >= (1 << 20)) {
            deflated += *codec.compress(plain);
            plain.clear();
        }
    }
    // Runs even if the loop flushed everything, so the tail (for example ".\r\n") and any leftover
    // lines always end the stream.
    deflated += *codec.compress(plain + tail);
    return deflated;
}

} // namespace

// Needed so QList<ScriptedServer::Exchange> can be a QTest data column read back through QFETCH.
Q_DECLARE_METATYPE(QuorvaneTest::ScriptedServer::Exchange)

/** The session over a real socket against a scripted server on 127.0.0.1. */
class TestNntpSessionTcp : public QObject
{
    Q_OBJECT

private slots:
    void wholeConversationIsByteExact();
    void compressionOfferedOnlyAfterTheLogon();
    // Each slot ending in _data supplies the rows for the test slot of the same name.
    void deflatedFloodIsStopped_data();
    void deflatedFloodIsStopped();
    void deflatedDescriptionsFloodIsCut();
    void serverClosingMidListIsReported();
    void refusedConnectionIsANetworkError();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
    void idleConnectionIsNotTimedOut();
    void tlsToAPlainServerFailsAtOnce();
    void plainToTheTlsPortFailsSoon_data();
    void plainToTheTlsPortFailsSoon();
};

void TestNntpSessionTcp::wholeConversationIsByteExact()
{
    // 20,000 groups plus one dot-stuffed line give 20,001 groups once "..dotted" is unstuffed to
    // ".dotted".
    QByteArray listReply = "215 Newsgroups in form \"group high low status\"\r\n";
    for (int i = 0; i < 20000; ++i)
        listReply += "alt.group" + QByteArray::number(i) + " 0000000010 0000000001 y\r\n";
    listReply += "..dotted 1 1 m\r\n.\r\n";
    const QByteArray article = "From: \"A\" <a@b.example>\r\nNewsgroups: alt.test\r\nSubject: s\r\n\r\nbody\r\n.\r\n";
    // The third field of the last exchange makes the server hang up after "205 Bye!", which
    // produces the disconnected signal the test waits for.
    ScriptedServer server("200 scripted ready\r\n", {{"authinfo user tester\r\n", "381 Enter password\r\n"},
                                                     {"authinfo pass secret\r\n", "281 Authentication succeeded\r\n"},
                                                     {"list\r\n", listReply},
                                                     {"post\r\n", "340 Ok\r\n"},
                                                     {article, "240 Article received <x@y>\r\n"},
                                                     {"quit\r\n", "205 Bye!\r\n", true}});
    // With a 20,000-line reply, 997-byte pieces split many lines, and possibly the terminator,
    // across reads, so the session must reassemble them.
    server.setPieceSize(997); // replies reach the client in odd pieces

    NntpSession session(new SslSocketAdapter);
    QSignalSpy ready(&session, &NntpSession::ready);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy verdicts(&session, &NntpSession::postVerdict);
    QSignalSpy quitAnswer(&session, &NntpSession::quitAnswered);
    QSignalSpy disconnected(&session, &NntpSession::disconnected);
    QByteArrayList groups;
    // listLines may arrive in several batches; they are gathered here to check the count and the
    // ends.
    connect(&session, &NntpSession::listLines, this, [&groups](const QByteArrayList &lines) { groups += lines; });

    // list, post and quit are all queued before the greeting and logon finish; the received bytes
    // below show they still go out in order, after authinfo.
    QCOMPARE(session.connectToServer(local(server.port(), u"tester"_s)).errorString(), QString());
    QVERIFY(session.list());
    const quint64 id = session.post(article);
    QVERIFY(session.quit());
    QTRY_COMPARE(disconnected.size(), 1);

    QCOMPARE(ready.size(), 1);
    QVERIFY(server.finished());
    // Byte-exact: lowercase commands, and the article passed on unchanged with its own terminating
    // dot line.
    QCOMPARE(server.received(),
             "authinfo user tester\r\nauthinfo pass secret\r\nlist\r\npost\r\n" + article + "quit\r\n");
    QCOMPARE(finished.size(), 1);
    // The count from listFinished includes the unstuffed last line.
    QCOMPARE(finished.at(0).at(0).toLongLong(), 20001);
    QCOMPARE(groups.size(), 20001);
    QCOMPARE(groups.first(), QByteArray("alt.group0 0000000010 0000000001 y"));
    QCOMPARE(groups.last(), QByteArray(".dotted 1 1 m"));
    QCOMPARE(verdicts.size(), 1);
    QCOMPARE(verdicts.at(0).at(0).toULongLong(), id);
    // post() returned the id that now comes back with the 240 verdict, which ties the answer to
    // the article.
    QCOMPARE(verdicts.at(0).at(1).value<Reply>().code, 240);
    QCOMPARE(quitAnswer.at(0).at(0).value<Reply>().line, QByteArray("205 Bye!"));
    // The state is already Closed when disconnected fires, but the link status may change later,
    // hence QTRY.
    QCOMPARE(session.state(), NntpSession::State::Closed);
    QTRY_COMPARE(session.linkStatus(), NntpSession::LinkStatus::Closed);
}

void TestNntpSessionTcp::compressionOfferedOnlyAfterTheLogon()
{
    // The server lists COMPRESS only once the logon is done: the session reads the list again after
    // 281 and compresses from the 206 on. The compressed bytes each side expects come from codecs
    // of its own, each carrying its direction's stream like the peer's.
    DeflateCodec client;
    DeflateCodec server;
    // Compressed first and in the same order as the session sends, so quitCommand continues the
    // stream after list.
    const QByteArray listCommand = *client.compress("list\r\n");
    const QByteArray quitCommand = *client.compress("quit\r\n");
    // The first capability list has no COMPRESS, so compression can only start from the second
    // list, read after 281.
    ScriptedServer scripted(
        "200 scripted ready\r\n",
        {{"capabilities\r\n", "101 Capability list:\r\nVERSION 2\r\nAUTHINFO USER\r\nREADER\r\n.\r\n"},
         {"authinfo user tester\r\n", "381 Enter password\r\n"},
         {"authinfo pass secret\r\n", "281 Authentication succeeded\r\n"},
         {"capabilities\r\n", "101 Capability list:\r\nVERSION 2\r\nREADER\r\nCOMPRESS DEFLATE\r\n.\r\n"},
         {"COMPRESS DEFLATE\r\n", "206 Compression active\r\n"},
         {listCommand, *server.compress("215 list\r\nalt.test 1 1 y\r\n..dotted 1 1 m\r\n.\r\n")},
         {quitCommand, *server.compress("205 Bye!\r\n"), true}});

    NntpSession session(new SslSocketAdapter);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy disconnected(&session, &NntpSession::disconnected);
    QSignalSpy failures(&session, &NntpSession::protocolError);
    QByteArrayList groups;
    connect(&session, &NntpSession::listLines, this, [&groups](const QByteArrayList &lines) { groups += lines; });
    ConnectionSettings settings = local(scripted.port(), u"tester"_s);
    // Asks for compression; the session takes it only if the server lists COMPRESS DEFLATE.
    settings.compress = true;
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    QVERIFY(session.list());
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(session.isCompressed());
    QCOMPARE(groups, (QByteArrayList{"alt.test 1 1 y", ".dotted 1 1 m"}));
    QVERIFY(session.quit());
    QTRY_COMPARE(disconnected.size(), 1);
    QVERIFY(scripted.finished());
    // No protocolError: the compressed replies decoded cleanly in the session's stream.
    QCOMPARE(failures.size(), 0);
    // Everything up to COMPRESS DEFLATE travels plain; only list and quit are deflated.
    QCOMPARE(scripted.received(), "capabilities\r\nauthinfo user tester\r\nauthinfo pass secret\r\ncapabilities\r\n"
                                  "COMPRESS DEFLATE\r\n" +
                                      listCommand + quitCommand);
}

void TestNntpSessionTcp::deflatedFloodIsStopped_data()
{
    QTest::addColumn<qsizetype>("floodLines");
    QTest::addColumn<bool>("sameName"); ///< every line names one group; otherwise each a group of its own
    // The line limit set on the ListDownload for the row.
    QTest::addColumn<qint64>("lineLimit");
    QTest::addColumn<QString>("error");
    // Two million identical lines are 34 MB of text and some tens of KB on the wire.
    QTest::newRow("one line again and again")
        << qsizetype(2'000'000) << true << ListDownload::MaxListLines
        << u"The server sent the group \"alt.flood\" twice in its list, so the list was stopped there. The earlier "
           "list was kept."_s;
    // Distinct names pass the duplicate check, so only the 100,000 limit stops them. The number is
    // formatted with QLocale so the expected text matches under any locale.
    QTest::newRow("more groups than the limit")
        << qsizetype(300'000) << false << qint64(100'000)
        << u"The group list passed %1 groups and was stopped there: no server has that many. The earlier list was "
           "kept."_s.arg(QLocale().toString(100'000));
}

void TestNntpSessionTcp::deflatedFloodIsStopped()
{
    // A compressed LIST that inflates to far more than it weighs on the wire: the download stops at
    // the first repeated group (or at the line limit), drops the connection and keeps the earlier
    // cache; it has taken no more than the lines up to there, not the flood.
    QFETCH(qsizetype, floodLines);
    QFETCH(bool, sameName);
    QFETCH(qint64, lineLimit);
    QFETCH(QString, error);
    DeflateCodec client;
    DeflateCodec server;
    const QByteArray listCommand = *client.compress("list\r\n");
    // For the repeated row, two million lines of "alt.flood 1 1 y\r\n" inflate to 34 MB.
    const QByteArray reply = deflatedReply(server, "215 list\r\n", floodLines, [sameName](qsizetype i) -> QByteArray {
        return sameName ? QByteArray("alt.flood 1 1 y\r\n") : "alt.flood." + QByteArray::number(i) + " 1 1 y\r\n";
    });
    // For 2,000,000 lines the compressed reply must stay under 100,000 bytes, which shows the
    // flood is small on the wire.
    if (sameName)
        QVERIFY2(reply.size() < floodLines / 20,
                 qPrintable(QString::number(reply.size()))); // a twentieth of a byte a line
    // The script has no quit exchange: the download itself must drop the connection after the
    // stop.
    ScriptedServer scripted("200 scripted ready\r\n",
                            {{"capabilities\r\n", "101 Capability list:\r\nVERSION 2\r\nCOMPRESS DEFLATE\r\n.\r\n"},
                             {"COMPRESS DEFLATE\r\n", "206 Compression active\r\n"},
                             {listCommand, reply}});

    QTemporaryDir dir;
    const QString cache = dir.filePath(u"news.example.dat"_s);
    {
        QFile earlier(cache);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("alt.earlier 1 1 y\r\n");
    }
    NntpSession session(new SslSocketAdapter);
    ListDownload download(&session, cache);
    download.setLineLimit(lineLimit);
    QString failure;
    connect(&download, &ListDownload::failed, this, [&failure](const QString &text) { failure = text; });
    ConnectionSettings settings = local(scripted.port());
    settings.compress = true;
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    // start() waits for Ready, so the capabilities and COMPRESS exchange is over and the list
    // request is deflated.
    QTRY_COMPARE(session.state(), NntpSession::State::Ready);
    QVERIFY(session.isCompressed());
    QCOMPARE(download.start().errorString(), QString());
    // A generous 20 s, since the flood is inflated up to the stop point.
    QTRY_COMPARE_WITH_TIMEOUT(failure, error, 20000);
    // The download must have taken at most the row's limit and no more than 100,000 lines, not the
    // millions sent.
    QVERIFY2(download.lineCount() <= std::min<qint64>(lineLimit, 100'000),
             qPrintable(QString::number(download.lineCount())));
    QFile kept(cache);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The failed download left the earlier cache byte for byte.
    QCOMPARE(kept.readAll(), QByteArray("alt.earlier 1 1 y\r\n"));
    // Hidden files are included, so a leftover temporary file of any name would make this list
    // longer.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestNntpSessionTcp::deflatedDescriptionsFloodIsCut()
{
    // 2,000 descriptions of 60 KB each: 120 MB of text, a few hundred KB on the wire. Each is cut at
    // 512 bytes, so the descriptions file stays near a megabyte.
    constexpr qsizetype Descriptions = 2000;
    DeflateCodec client;
    DeflateCodec server;
    // Compressed in sending order, list then list newsgroups, on the client stream.
    const QByteArray listCommand = *client.compress("list\r\n");
    const QByteArray newsgroupsCommand = *client.compress("list newsgroups\r\n");
    // The list reply is compressed before the descriptions, matching the order the server sends
    // them on its stream.
    const QByteArray listReply = *server.compress("215 list\r\nalt.test 1 1 y\r\n.\r\n");
    const QByteArray descriptions = deflatedReply(
        server, "215 descriptions\r\n", Descriptions,
        [](qsizetype i) -> QByteArray {
            // Each description is 60,000 bytes; 2,000 of them make 120 MB of text.
            return "alt.d" + QByteArray::number(i) + '\t' + QByteArray(60000, 'x') + "\r\n";
        },
        ".\r\n");
    // Under 2,000,000 bytes on the wire for 120 MB inflated.
    QVERIFY(descriptions.size() < Descriptions * 1000);
    ScriptedServer scripted("200 scripted ready\r\n",
                            {{"capabilities\r\n", "101 Capability list:\r\nVERSION 2\r\nCOMPRESS DEFLATE\r\n.\r\n"},
                             {"COMPRESS DEFLATE\r\n", "206 Compression active\r\n"},
                             {listCommand, listReply},
                             {newsgroupsCommand, descriptions}});

    QTemporaryDir dir;
    NntpSession session(new SslSocketAdapter);
    ListDownload download(&session, dir.filePath(u"news.example.dat"_s));
    // Setting a descriptions path adds the LIST NEWSGROUPS download after the LIST.
    download.setDescriptionsPath(dir.filePath(u"news.example.dsc"_s));
    QSignalSpy written(&download, &ListDownload::written);
    ConnectionSettings settings = local(scripted.port());
    settings.compress = true;
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    QTRY_COMPARE(session.state(), NntpSession::State::Ready);
    QCOMPARE(download.start().errorString(), QString());
    // One written signal, after both the list and the descriptions file are done.
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, 20000);
    QVERIFY(download.descriptionsWritten());
    QCOMPARE(download.descriptionLineCount(), Descriptions);
    QFile file(dir.filePath(u"news.example.dsc"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');
    // Splitting on '\n' gives 2,001 pieces, the last empty after the final line's end.
    QCOMPARE(lines.size(), Descriptions + 1); // the last line ends the file
    // Cut to 512 bytes of text with the CRLF kept.
    QCOMPARE(lines.first(), "alt.d0\t" + QByteArray(512, 'x') + '\r');
    QCOMPARE(lines.at(Descriptions - 1), "alt.d1999\t" + QByteArray(512, 'x') + '\r');
    // The longest line, "alt.d1999\t" plus 512 bytes plus CRLF, is 524 bytes, so 2,000 lines stay
    // under 1,060,000.
    QVERIFY(file.size() < Descriptions * 530);
}

void TestNntpSessionTcp::serverClosingMidListIsReported()
{
    // One whole group line, then a fragment without a line end, then the server hangs up.
    ScriptedServer server("200 ready\r\n", {{"list\r\n", "215 list\r\nalt.test 1 1 y\r\nmisc.te", true}});
    NntpSession session(new SslSocketAdapter);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy disconnected(&session, &NntpSession::disconnected);
    QSignalSpy errors(&session, &NntpSession::networkError);
    qint64 lines = 0;
    // The second argument is the running total of lines so far.
    connect(&session, &NntpSession::listLines, this, [&lines](const QByteArrayList &, qint64 total) { lines = total; });
    QCOMPARE(session.connectToServer(local(server.port())).errorString(), QString());
    QVERIFY(session.list());
    QTRY_COMPARE(disconnected.size(), 1);
    // The unfinished "misc.te" fragment is not counted as a line.
    QCOMPARE(lines, 1);
    QCOMPARE(finished.size(), 0);
    // A server close mid-reply shows up as disconnected with no listFinished and no networkError.
    QCOMPARE(errors.size(), 0);
    QCOMPARE(session.state(), NntpSession::State::Closed);
}

void TestNntpSessionTcp::refusedConnectionIsANetworkError()
{
    // A port the system hands out and that is then closed, so a connect to it is refused.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } // closed again: nothing listens on the port now
    NntpSession session(new SslSocketAdapter);
    QSignalSpy errors(&session, &NntpSession::networkError);
    // connectToServer reports nothing at once; the refusal arrives later as a networkError signal.
    QCOMPARE(session.connectToServer(local(port)).errorString(), QString());
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY(!errors.at(0).at(0).toString().isEmpty());
    QCOMPARE(session.state(), NntpSession::State::Closed);
    QCOMPARE(session.linkStatus(), NntpSession::LinkStatus::Closed);
}

void TestNntpSessionTcp::silentServerTimesOut_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QList<ScriptedServer::Exchange>>("script");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("list");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("message");

    // A 300 ms limit is shown as "1 second", so a limit under one second is shown as one second.
    const QString oneSecond = u"The server did not answer within 1 second."_s;
    // An empty greeting: the server accepts the connection and says nothing.
    QTest::newRow("no greeting") << QByteArray() << QList<ScriptedServer::Exchange>{} << QString() << false << 300
                                 << oneSecond;
    // An empty script: the authinfo command gets no answer.
    QTest::newRow("greets, then says nothing to the logon")
        << QByteArray("200 ready\r\n") << QList<ScriptedServer::Exchange>{} << u"tester"_s << false << 300 << oneSecond;
    QTest::newRow("stops in the middle of the list")
        << QByteArray("200 ready\r\n")
        << QList<ScriptedServer::Exchange>{{"list\r\n", "215 list\r\nalt.test 1 1 y\r\n"}} << QString() << true << 300
        << oneSecond;
    // 2,000 ms appears in the message as "2 seconds".
    QTest::newRow("the limit in the message")
        << QByteArray("200 ready\r\n") << QList<ScriptedServer::Exchange>{} << u"tester"_s << false << 2000
        << u"The server did not answer within 2 seconds."_s;
}

void TestNntpSessionTcp::silentServerTimesOut()
{
    QFETCH(QByteArray, greeting);
    QFETCH(QList<ScriptedServer::Exchange>, script);
    QFETCH(QString, user);
    QFETCH(bool, list);
    QFETCH(int, timeoutMs);
    QFETCH(QString, message);

    ScriptedServer server(greeting, script);
    NntpSession session(new SslSocketAdapter);
    session.setReplyTimeout(std::chrono::milliseconds(timeoutMs));
    QSignalSpy errors(&session, &NntpSession::networkError);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(session.connectToServer(local(server.port(), user)).errorString(), QString());
    if (list)
        QVERIFY(session.list());
    // The limit plus 10 s of slack for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, timeoutMs + 10000);
    // The error must not come earlier than the limit.
    QVERIFY(clock.elapsed() >= timeoutMs);
    QCOMPARE(errors.at(0).at(0).toString(), message);
    QCOMPARE(session.state(), NntpSession::State::Closed);
    QCOMPARE(session.linkStatus(), NntpSession::LinkStatus::Closed);
    // The server saw its script through: an empty script, or the one list exchange.
    QVERIFY(server.finished());
}

void TestNntpSessionTcp::idleConnectionIsNotTimedOut()
{
    // Waiting for the user is not waiting for the server: a ready session with nothing asked stays.
    ScriptedServer server("200 ready\r\n", {{"list\r\n", "215 list\r\n.\r\n"}});
    NntpSession session(new SslSocketAdapter);
    // 200 ms, four times shorter than each idle wait below.
    session.setReplyTimeout(std::chrono::milliseconds(200));
    QSignalSpy errors(&session, &NntpSession::networkError);
    QSignalSpy ready(&session, &NntpSession::ready);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QCOMPARE(session.connectToServer(local(server.port())).errorString(), QString());
    QTRY_COMPARE(ready.size(), 1);
    // Idle while Ready before any command: no reply timeout runs.
    QTest::qWait(800);
    QCOMPARE(session.state(), NntpSession::State::Ready);
    QVERIFY(session.list());
    QTRY_COMPARE(finished.size(), 1);
    // Idle again after the list finished: the timeout does not carry over from the finished
    // command.
    QTest::qWait(800);
    QCOMPARE(session.state(), NntpSession::State::Ready);
    QCOMPARE(errors.size(), 0);
}

void TestNntpSessionTcp::tlsToAPlainServerFailsAtOnce()
{
    // A plain news server greets at once; TLS reads its "200" where the handshake's answer belongs.
    ScriptedServer server("200 scripted ready\r\n", {});
    NntpSession session(new SslSocketAdapter);
    QSignalSpy errors(&session, &NntpSession::networkError);
    QSignalSpy ready(&session, &NntpSession::ready);
    ConnectionSettings settings = local(server.port(), u"tester"_s);
    // TLS from the first byte, not STARTTLS.
    settings.security = Security::Tls;
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    // Well within the reply timeout (60 s): the handshake fails on the first bytes.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 20000);
    QCOMPARE(errors.at(0).at(0).toString(),
             u"The server answered without encryption: choose no encryption or port 119."_s);
    QCOMPARE(ready.size(), 0);
    QCOMPARE(session.state(), NntpSession::State::Closed);
    // No authinfo: the credentials were never sent in clear to the plain server.
    QVERIFY(!server.received().contains("authinfo")); // only the handshake went out: no logon in clear
}

void TestNntpSessionTcp::plainToTheTlsPortFailsSoon_data()
{
    QTest::addColumn<quint16>("port");
    QTest::addColumn<int>("securityValue");
    QTest::addColumn<int>("replyTimeoutMs"); // 0: the default (60 s)
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QString>("error"); // empty: the session becomes ready
    const QString advice = u"The server sent no greeting within %1 on port 563, the port of encrypted connections: "
                           u"choose TLS, or port 119 for no encryption."_s;
    // No greeting on port 563 without TLS fails after 3 s, not after the 60 s default.
    QTest::newRow("port 563 without TLS: the short wait")
        << quint16(563) << int(Security::None) << 0 << QByteArray() << advice.arg(u"3 second(s)"_s);
    // STARTTLS also needs a plain greeting first, so port 563 gets the same short wait.
    QTest::newRow("port 563 with STARTTLS")
        << quint16(563) << int(Security::StartTls) << 0 << QByteArray() << advice.arg(u"3 second(s)"_s);
    // A 300 ms reply timeout shortens the wait, and the message shows "1 second(s)".
    QTest::newRow("never longer than the reply timeout")
        << quint16(563) << int(Security::None) << 300 << QByteArray() << advice.arg(u"1 second(s)"_s);
    // Port 119 gets no short wait: only the ordinary reply-timeout message.
    QTest::newRow("another port: the reply timeout, as ever")
        << quint16(119) << int(Security::None) << 300 << QByteArray()
        << u"The server did not answer within 1 second."_s;
    // A greeting on 563 cancels the short wait, and no error follows.
    QTest::newRow("a plain server on port 563 that greets")
        << quint16(563) << int(Security::None) << 0 << QByteArray("200 ready\r\n") << QString();
}

void TestNntpSessionTcp::plainToTheTlsPortFailsSoon()
{
    QFETCH(quint16, port);
    QFETCH(int, securityValue);
    const auto security = Security(securityValue);
    QFETCH(int, replyTimeoutMs);
    QFETCH(QByteArray, greeting);
    QFETCH(QString, error);
    // FakeSocket: nothing listens, and the test controls when the connection and the greeting
    // happen.
    auto *socket = new QuorvaneTest::FakeSocket;
    NntpSession session(socket);
    if (replyTimeoutMs > 0)
        session.setReplyTimeout(std::chrono::milliseconds(replyTimeoutMs));
    QSignalSpy errors(&session, &NntpSession::networkError);
    QSignalSpy ready(&session, &NntpSession::ready);
    ConnectionSettings settings = local(port);
    settings.security = security;
    QCOMPARE(session.connectToServer(settings).errorString(), QString());
    // Simulates the connection being established, which starts the wait for a greeting.
    socket->fakeConnect();
    if (!greeting.isEmpty())
        socket->fakeReading(greeting);
    if (error.isEmpty()) {
        // With STARTTLS the greeting does not yet make the session ready, so the two terms add up
        // to 1 in either case.
        QCOMPARE(ready.size() + int(security == Security::StartTls), 1);
        // Waits past PlainGreetingWait to show the short timer did not fire after the greeting.
        QTest::qWait(int(NntpSession::PlainGreetingWait.count()) + 500);
        QCOMPARE(errors.size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
    QCOMPARE(errors.at(0).at(0).toString(), error);
    QCOMPARE(session.state(), NntpSession::State::Closed);
    // Nothing was written before the greeting, so no command went out in clear.
    QCOMPARE(socket->writtenStuff(), QByteArray()); // nothing was sent in clear
}

// A QCoreApplication main with no GUI, enough for sockets and timers.
QTEST_GUILESS_MAIN(TestNntpSessionTcp)
#include "tst_NntpSessionTcp.moc"
