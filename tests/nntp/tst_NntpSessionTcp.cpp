#include "ScriptedServer.h"

#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ScriptedServer;

namespace {

ConnectionSettings local(quint16 port, const QString &user = {})
{
    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = port;
    settings.user = user;
    settings.password = user.isEmpty() ? QString() : u"secret"_s;
    return settings;
}

} // namespace

/** The session over a real socket against a scripted server on 127.0.0.1. */
class TestNntpSessionTcp : public QObject
{
    Q_OBJECT

private slots:
    void wholeConversationIsByteExact();
    void serverClosingMidListIsReported();
    void refusedConnectionIsANetworkError();
};

void TestNntpSessionTcp::wholeConversationIsByteExact()
{
    QByteArray listReply = "215 Newsgroups in form \"group high low status\"\r\n";
    for (int i = 0; i < 20000; ++i)
        listReply += "alt.group" + QByteArray::number(i) + " 0000000010 0000000001 y\r\n";
    listReply += "..dotted 1 1 m\r\n.\r\n";
    const QByteArray article = "From: \"A\" <a@b.example>\r\nNewsgroups: alt.test\r\nSubject: s\r\n\r\nbody\r\n.\r\n";
    ScriptedServer server("200 scripted ready\r\n", {{"authinfo user tester\r\n", "381 Enter password\r\n"},
                                                     {"authinfo pass secret\r\n", "281 Authentication succeeded\r\n"},
                                                     {"list\r\n", listReply},
                                                     {"post\r\n", "340 Ok\r\n"},
                                                     {article, "240 Article received <x@y>\r\n"},
                                                     {"quit\r\n", "205 Bye!\r\n", true}});
    server.setPieceSize(997); // replies reach the client in odd pieces

    NntpSession session(new SslSocketAdapter);
    QSignalSpy ready(&session, &NntpSession::ready);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy verdicts(&session, &NntpSession::postVerdict);
    QSignalSpy quitAnswer(&session, &NntpSession::quitAnswered);
    QSignalSpy disconnected(&session, &NntpSession::disconnected);
    QByteArrayList groups;
    connect(&session, &NntpSession::listLines, this, [&groups](const QByteArrayList &lines) { groups += lines; });

    QCOMPARE(session.connectToServer(local(server.port(), u"tester"_s)), QString());
    QVERIFY(session.list());
    const quint64 id = session.post(article);
    QVERIFY(session.quit());
    QTRY_COMPARE(disconnected.size(), 1);

    QCOMPARE(ready.size(), 1);
    QVERIFY(server.finished());
    QCOMPARE(server.received(),
             "authinfo user tester\r\nauthinfo pass secret\r\nlist\r\npost\r\n" + article + "quit\r\n");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toLongLong(), 20001);
    QCOMPARE(groups.size(), 20001);
    QCOMPARE(groups.first(), QByteArray("alt.group0 0000000010 0000000001 y"));
    QCOMPARE(groups.last(), QByteArray(".dotted 1 1 m"));
    QCOMPARE(verdicts.size(), 1);
    QCOMPARE(verdicts.at(0).at(0).toULongLong(), id);
    QCOMPARE(verdicts.at(0).at(1).toInt(), 240);
    QCOMPARE(quitAnswer.at(0).at(1).toString(), u"205 Bye!"_s);
    QCOMPARE(session.state(), NntpSession::State::Closed);
    QTRY_COMPARE(session.linkStatus(), NntpSession::LinkStatus::Closed);
}

void TestNntpSessionTcp::serverClosingMidListIsReported()
{
    ScriptedServer server("200 ready\r\n", {{"list\r\n", "215 list\r\nalt.test 1 1 y\r\nmisc.te", true}});
    NntpSession session(new SslSocketAdapter);
    QSignalSpy finished(&session, &NntpSession::listFinished);
    QSignalSpy disconnected(&session, &NntpSession::disconnected);
    QSignalSpy errors(&session, &NntpSession::networkError);
    qint64 lines = 0;
    connect(&session, &NntpSession::listLines, this, [&lines](const QByteArrayList &, qint64 total) { lines = total; });
    QCOMPARE(session.connectToServer(local(server.port())), QString());
    QVERIFY(session.list());
    QTRY_COMPARE(disconnected.size(), 1);
    QCOMPARE(lines, 1);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(session.state(), NntpSession::State::Closed);
}

void TestNntpSessionTcp::refusedConnectionIsANetworkError()
{
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } // closed again: nothing listens on the port now
    NntpSession session(new SslSocketAdapter);
    QSignalSpy errors(&session, &NntpSession::networkError);
    QCOMPARE(session.connectToServer(local(port)), QString());
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY(!errors.at(0).at(0).toString().isEmpty());
    QCOMPARE(session.state(), NntpSession::State::Closed);
    QCOMPARE(session.linkStatus(), NntpSession::LinkStatus::Closed);
}

QTEST_GUILESS_MAIN(TestNntpSessionTcp)
#include "tst_NntpSessionTcp.moc"
