// Prints how long the session takes to consume a LIST reply of 1,000,000 group lines (~50 MB):
// once fed straight from memory in 64 KiB reads (the client's own cost), once over a loopback TCP
// connection from an in-process server (adds the socket). Not a test: it prints figures.
#include "FakeSocket.h"
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"

#include "ProcStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

// Each group line after the status line is the same fixed text plus the index, so a line runs from
// 53 bytes (index 0) to 58 bytes (six-digit index). The reserve of 50 per line is therefore below
// the final size, and appending can still reallocate.
QByteArray listReply(int lines)
{
    QByteArray reply = "215 Newsgroups in form \"group high low status\"\r\n";
    reply.reserve(qsizetype(lines) * 50);
    for (int i = 0; i < lines; ++i)
        reply += "alt.binaries.example.group" + QByteArray::number(i) + " 0000230856 0000004790 y\r\n";
    reply += ".\r\n";
    return reply;
}

// The listLines handler stores the session's running total, not a sum of batch sizes, so `lines`
// ends as the last total reported. It is then compared with @p expected to print "all" or
// "MISSING".
void fromMemory(const QByteArray &reply, int expected)
{
    auto *socket = new FakeSocket;
    NntpSession session(socket);
    qint64 lines = 0;
    qint64 bytes = 0;
    int batches = 0;
    QObject::connect(&session, &NntpSession::listLines, &session, [&](const QByteArrayList &batch, qint64 total) {
        ++batches;
        lines = total;
        for (const QByteArray &line : batch)
            bytes += line.size();
    });
    ConnectionSettings settings;
    settings.host = u"bench"_s;
    if (!session.connectToServer(settings))
        qFatal("bench: the session did not start");
    // The fake connection and the "200 ready" greeting come before list(), so the timer that
    // follows covers only the feeding of the reply.
    socket->fakeConnect();
    socket->fakeReading("200 ready\r\n");
    session.list();

    QElapsedTimer timer;
    timer.start();
    constexpr qsizetype chunk = 64 * 1024;
    // Feeds ceil(size / 65536) slices; mid() clamps the last one, so a reply of 100,000 bytes goes
    // in as one slice of 65,536 bytes and one of 34,464.
    for (qsizetype pos = 0; pos < reply.size(); pos += chunk)
        socket->fakeReading(reply.mid(pos, chunk));
    const double ms = timer.nsecsElapsed() / 1e6;
    QTextStream(stdout) << "from memory, 64 KiB reads: " << lines << " lines ("
                        << (lines == expected ? "all" : "MISSING") << "), " << reply.size() / 1e6 << " MB, " << batches
                        << " batches, " << ms << " ms\n";
}

// Port 0 lets the system pick a free port, which serverPort() then hands to the session. The
// server answers the greeting on connect and writes the whole reply when a read contains
// "list\r\n".
void overLoopback(const QByteArray &reply, int expected)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket *client = server.nextPendingConnection();
        client->write("200 bench ready\r\n");
        QObject::connect(client, &QTcpSocket::readyRead, client, [client, &reply] {
            if (client->readAll().contains("list\r\n"))
                client->write(reply);
        });
    });

    NntpSession session(new SslSocketAdapter);
    qint64 lines = 0;
    int batches = 0;
    QElapsedTimer timer;
    QObject::connect(&session, &NntpSession::listLines, &session, [&](const QByteArrayList &, qint64 total) {
        ++batches;
        lines = total;
    });
    // Timing starts on ready, just before list(), and ends in listFinished, so it spans from the
    // command to the "." line.
    QObject::connect(&session, &NntpSession::ready, &session, [&] {
        timer.start();
        session.list();
    });
    QObject::connect(&session, &NntpSession::listFinished, &session, [&] {
        const double ms = timer.nsecsElapsed() / 1e6;
        QTextStream(stdout) << "over loopback TCP: " << lines << " lines (" << (lines == expected ? "all" : "MISSING")
                            << "), " << batches << " reads, " << ms << " ms from \"list\" to the \".\" line\n";
        QCoreApplication::quit();
    });
    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = server.serverPort();
    if (!session.connectToServer(settings))
        qFatal("bench: the session did not start");
    QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int lines = 1000000;
    const QByteArray reply = listReply(lines);
    fromMemory(reply, lines);
    overLoopback(reply, lines);
    // VmHWM comes in kB, so dividing by 1024 gives MiB; the reply buffer stays alive through both
    // runs and counts in the peak.
    QTextStream(stdout) << "peak resident memory: " << QuorvaneBench::procStatusKiB("VmHWM") / 1024
                        << " MiB (the 50 MB reply itself included)\n";
    return 0;
}
