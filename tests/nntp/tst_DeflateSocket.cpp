/*
 * Checks the compressing socket wrapper: until startCompression() it passes bytes through, and
 * afterwards it deflates what is written and inflates what is read, handing the plain bytes on
 * through readyRead(). Each test builds a Harness, in which a FakeSocket plays the network and a
 * separate DeflateCodec plays the server's side of both compressed streams. fakeReading() pushes
 * bytes in, and writtenStuff() takes out what the client sent. The tests cover a start with bytes
 * already read past the 206 line, replies cut at every offset, a corrupt stream, bounded delivery
 * sizes, a close that waits for pending data, reconnecting, and signal forwarding.
 */
#include "FakeSocket.h"
#include "nntp/DeflateCodec.h"
#include "nntp/DeflateSocket.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

const QByteArray listReply = "215 Newsgroups in form \"group high low status\"\r\n"
                             "alt.test 0000000004 0000000001 y\r\ncomp.lang.c 0000000120 0000000002 y\r\n.\r\n";

/**
 * A compressing socket over a fake one, connected, with a reader that takes everything on each
 * readyRead() and notes the order of what it was told.
 */
class Harness
{
public:
    // The default bound is the codec's output limit per call. largeExpansionIsReadInBoundedPieces
    // and closeWaitsForTheLastReplies pass 4096 instead, so a large reply has to arrive in many
    // pieces. The slots are connected before connectToHost(), so no signal is missed.
    explicit Harness(qsizetype maxReadSize = DeflateCodec::DefaultMaxOutputPerCall)
        : fake(new FakeSocket)
        , socket(fake, nullptr, maxReadSize)
    {
        // Each readyRead() takes everything at once, so nothing stays buffered. received therefore
        // always holds the whole plain text delivered so far, and largestRead holds the biggest
        // single delivery.
        QObject::connect(&socket, &NntpSocket::readyRead, &socket, [this] {
            const QByteArray bytes = socket.readAll();
            largestRead = qMax(largestRead, bytes.size());
            received += bytes;
        });
        QObject::connect(
            &socket, &NntpSocket::errorOccurred, &socket,
            [this](QAbstractSocket::SocketError, const QString &description) { events << u"error: "_s + description; });
        // The byte count in the text shows whether disconnected came before or after the last
        // data. closeWaitsForTheLastReplies and corruptStreamIsAnError compare it.
        QObject::connect(&socket, &NntpSocket::disconnected, &socket,
                         [this] { events << u"disconnected after %1 bytes"_s.arg(received.size()); });
        socket.connectToHost(u"news.example"_s, 119, NntpSocket::Transport::Plain);
        fake->fakeConnect();
    }

    // Declared before socket because members are built in declaration order, so fake is already
    // set when socket's constructor takes it. The DeflateSocket becomes its parent (see
    // forwardsConnectionSignals), so nothing here deletes it.
    FakeSocket *fake;
    DeflateSocket socket;
    // Its streams run on across calls: the output of two consecutive compress() calls is inflated
    // by the socket as one stream, so the calls must follow the order of the wire.
    DeflateCodec server; ///< the server's side of the compressed streams
    QByteArray received;
    qsizetype largestRead = 0;
    QStringList events;
};

/** What the client wrote since the last call, inflated by the server's side. */
QByteArray serverHears(Harness &h)
{
    // writtenStuff() gives only what was written since it was last called; later tests expect it
    // to be empty after a draining call. Each call here therefore inflates the next piece of the
    // one client stream.
    return h.server.decompress(h.fake->writtenStuff()).value();
}

} // namespace

class TestDeflateSocket : public QObject
{
    Q_OBJECT

private slots:
    void passesThroughUntilStarted();
    void compressesBothWaysOnceStarted();
    void replySplitAtEveryOffset();
    void bytesAfterTheReplyLine_data();
    void bytesAfterTheReplyLine();
    void startingTwiceIsRefused();
    void corruptStreamIsAnError();
    void largeExpansionIsReadInBoundedPieces();
    void closeWaitsForTheLastReplies();
    void newConnectionStartsPlain();
    void forwardsConnectionSignals();
};

void TestDeflateSocket::passesThroughUntilStarted()
{
    Harness h;
    QVERIFY(!h.socket.isCompressing());
    h.socket.write("CAPABILITIES\r\n");
    // Before the start, bytes reach the wire unchanged.
    QCOMPARE(h.fake->writtenStuff(), QByteArray("CAPABILITIES\r\n"));
    h.fake->fakeReading("101 Capability list:\r\nCOMPRESS DEFLATE\r\n.\r\n");
    QCOMPARE(h.received, QByteArray("101 Capability list:\r\nCOMPRESS DEFLATE\r\n.\r\n"));
}

void TestDeflateSocket::compressesBothWaysOnceStarted()
{
    Harness h;
    h.socket.write("COMPRESS DEFLATE\r\n");
    QCOMPARE(h.fake->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
    // The 206 reply itself is still read plain; the client switches only after it.
    h.fake->fakeReading("206 Compression active\r\n");
    QVERIFY(h.socket.startCompression());
    QVERIFY(h.socket.isCompressing());

    h.socket.write("LIST\r\n");
    const QByteArray onTheWire = h.fake->writtenStuff();
    // Compressed output that equalled the plain command would mean nothing was compressed.
    QVERIFY(onTheWire != "LIST\r\n");
    QCOMPARE(h.server.decompress(onTheWire).value(), QByteArray("LIST\r\n"));

    h.fake->fakeReading(h.server.compress(listReply).value());
    // The plain 206 line and the inflated list arrive as one continuous stream in received.
    QCOMPARE(h.received, QByteArray("206 Compression active\r\n") + listReply);

    h.socket.write("QUIT\r\n");
    QCOMPARE(serverHears(h), QByteArray("QUIT\r\n"));
    h.fake->fakeReading(h.server.compress("205 Bye!\r\n").value());
    QVERIFY(h.received.endsWith(".\r\n205 Bye!\r\n"));
    // No error and no disconnect was reported along the way.
    QVERIFY(h.events.isEmpty());
}

void TestDeflateSocket::replySplitAtEveryOffset()
{
    DeflateCodec server;
    const QByteArray stream = server.compress(listReply).value() + server.compress("240 Article received\r\n").value();
    const QByteArray plain = listReply + "240 Article received\r\n";
    // cut runs from 0 to stream.size() inclusive, so either read may be empty. Every boundary is
    // tried on a fresh harness, including the one between the two compress() outputs.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        Harness h;
        QVERIFY(h.socket.startCompression());
        h.fake->fakeReading(stream.first(cut));
        h.fake->fakeReading(stream.sliced(cut));
        QVERIFY2(h.received == plain, qPrintable(u"cut at %1"_s.arg(cut)));
        QVERIFY(h.events.isEmpty());
    }
}

void TestDeflateSocket::bytesAfterTheReplyLine_data()
{
    QTest::addColumn<qsizetype>("cut");
    // The server's first compressed bytes arrive in the same read as "206", wholly or in part.
    DeflateCodec server;
    const qsizetype size = server.compress(listReply).value().size();
    // Steps by 1 over the first and last eight offsets and by 7 in between. For a size of 50 this
    // gives 0 to 8, then 15, 22, 29, 36, 43, then 44 to 50, because 43 > 42.
    for (qsizetype cut = 0; cut <= size; cut += (cut < 8 || cut > size - 8) ? 1 : 7)
        QTest::addRow("%lld compressed bytes with the 206 line", qlonglong(cut)) << cut;
}

void TestDeflateSocket::bytesAfterTheReplyLine()
{
    QFETCH(qsizetype, cut);
    Harness h;
    const QByteArray stream = h.server.compress(listReply).value();
    // One network read brings the 206 line and the first cut compressed bytes together.
    h.fake->fakeReading("206 Compression active\r\n" + stream.first(cut));
    // Everything after the first CRLF was delivered as if it were plain text. It is cut off
    // received and handed back to the socket to inflate.
    const qsizetype lineEnd = h.received.indexOf("\r\n") + 2;
    const QByteArray afterReply = h.received.sliced(lineEnd);
    h.received.truncate(lineEnd);

    QVERIFY(h.socket.startCompression(afterReply));
    // Nothing is handed over from inside the call: the reader is still busy with the 206 line.
    QCOMPARE(h.received, QByteArray("206 Compression active\r\n"));
    // When cut == stream.size(), everything came with the 206 line and nothing is left to send.
    if (cut < stream.size())
        h.fake->fakeReading(stream.sliced(cut));
    // QTRY_COMPARE runs the event loop, where the socket delivers the bytes it inflated from
    // afterReply.
    QTRY_COMPARE(h.received, "206 Compression active\r\n" + listReply);
    QVERIFY(h.events.isEmpty());
}

void TestDeflateSocket::startingTwiceIsRefused()
{
    Harness h;
    QVERIFY(h.socket.startCompression());
    // The refused second start must not feed "garbage" into the stream; the DATE exchange below
    // still works both ways.
    QVERIFY(!h.socket.startCompression("garbage"));
    h.socket.write("DATE\r\n");
    QCOMPARE(serverHears(h), QByteArray("DATE\r\n"));
    h.fake->fakeReading(h.server.compress("111 20260101000000\r\n").value());
    // Lets queued deliveries run before the check.
    QTest::qWait(0);
    QCOMPARE(h.received, QByteArray("111 20260101000000\r\n"));
}

void TestDeflateSocket::corruptStreamIsAnError()
{
    Harness h;
    QVERIFY(h.socket.startCompression());
    h.fake->fakeReading(h.server.compress("200 fine so far\r\n").value());
    // Bytes the inflater rejects, arriving after a good reply.
    h.fake->fakeReading(QByteArray("\x07\x00\x00", 3));
    QCOMPARE(h.received, QByteArray("200 fine so far\r\n"));
    // The good reply is kept. Then come exactly two events, error and disconnected; 17 is the size
    // of "200 fine so far\r\n", delivered before the disconnect.
    QCOMPARE(h.events.size(), 2);
    QVERIFY2(h.events.at(0).startsWith(u"error: The compressed data stream is corrupt"_s), qPrintable(h.events.at(0)));
    QCOMPARE(h.events.at(1), u"disconnected after 17 bytes"_s);
    QCOMPARE(h.socket.state(), QAbstractSocket::UnconnectedState);
    // Later bytes are ignored, and writing does not touch the broken stream.
    h.fake->fakeReading(h.server.compress("211 more\r\n").value());
    h.socket.write("QUIT\r\n");
    QCOMPARE(h.fake->writtenStuff(), QByteArray());
    QCOMPARE(h.events.size(), 2);
}

void TestDeflateSocket::largeExpansionIsReadInBoundedPieces()
{
    Harness h(4096);
    QVERIFY(h.socket.startCompression());
    const QByteArray plain = "215 list follows\r\n" + QByteArray(2 * 1024 * 1024, 'a') + "\r\n.\r\n";
    const QByteArray stream = h.server.compress(plain).value();
    // Two MiB of one letter deflate to under 16 KiB, so one network read expands more than a
    // hundredfold.
    QVERIFY(stream.size() < 16 * 1024);
    h.fake->fakeReading(stream);
    // One read from the network gives one bounded piece; the rest follows from the event loop.
    QCOMPARE(h.received.size(), qsizetype(4096));
    QTRY_COMPARE(h.received.size(), plain.size());
    QVERIFY(h.received == plain);
    // No single readAll() ever got more than the 4096-byte bound.
    QCOMPARE(h.largestRead, qsizetype(4096));
}

void TestDeflateSocket::closeWaitsForTheLastReplies()
{
    Harness h(4096);
    QVERIFY(h.socket.startCompression());
    const QByteArray plain = "215 list follows\r\n" + QByteArray(100 * 1024, 'b') + "\r\n.\r\n205 Bye!\r\n";
    h.fake->fakeReading(h.server.compress(plain).value());
    // The inner socket closes while 100 KiB is still to be inflated, which at 4096 bytes per
    // delivery is about 26 pieces.
    h.fake->fakeDisconnect();
    // The outer disconnected is held back until everything has been delivered; the event text
    // carries plain.size() to prove that order.
    QVERIFY(h.events.isEmpty());
    QTRY_COMPARE(h.events, QStringList{u"disconnected after %1 bytes"_s.arg(plain.size())});
    QVERIFY(h.received == plain);
}

void TestDeflateSocket::newConnectionStartsPlain()
{
    Harness h;
    QVERIFY(h.socket.startCompression());
    h.socket.write("QUIT\r\n");
    // Drains the compressed QUIT, so the check after reconnecting sees only what was written on
    // the new connection.
    h.fake->writtenStuff();
    // abort() drops the compression state, and the next connection starts plain in both
    // directions.
    h.socket.abort();
    QVERIFY(!h.socket.isCompressing());
    h.socket.connectToHost(u"news.example"_s, 119, NntpSocket::Transport::Plain);
    h.fake->fakeConnect();
    h.received.clear();
    h.fake->fakeReading("200 ready\r\n");
    QCOMPARE(h.received, QByteArray("200 ready\r\n"));
    h.socket.write("LIST\r\n");
    QCOMPARE(h.fake->writtenStuff(), QByteArray("LIST\r\n"));
}

void TestDeflateSocket::forwardsConnectionSignals()
{
    auto *fake = new FakeSocket;
    DeflateSocket socket(fake);
    // The wrapper takes ownership of the inner socket and exposes it through inner().
    QCOMPARE(fake->parent(), &socket);
    QCOMPARE(socket.inner(), fake);
    QSignalSpy connected(&socket, &NntpSocket::connected);
    QSignalSpy encrypted(&socket, &NntpSocket::encrypted);
    QSignalSpy errors(&socket, &NntpSocket::errorOccurred);
    QSignalSpy untrusted(&socket, &NntpSocket::tlsPeerUntrusted);

    socket.connectToHost(u"news.example"_s, 563, NntpSocket::Transport::Tls);
    QCOMPARE(fake->host(), u"news.example"_s);
    QCOMPARE(fake->port(), quint16(563));
    QCOMPARE(fake->transport(), NntpSocket::Transport::Tls);
    fake->fakeConnect();
    QCOMPARE(connected.size(), 1);
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);

    // A slot that accepts the certificate through the outer socket reaches the inner one.
    connect(&socket, &NntpSocket::tlsPeerUntrusted, &socket, [&socket] { socket.ignoreSslErrors(); });
    // The test expects fakeUntrustedPeer() to report true once the slot has called
    // ignoreSslErrors() on the outer socket.
    QVERIFY(fake->fakeUntrustedPeer(TlsPeerInfo{}));
    QCOMPARE(untrusted.size(), 1);
    fake->fakeEncrypted();
    QCOMPARE(encrypted.size(), 1);
    QVERIFY(socket.isEncrypted());

    socket.startClientEncryption();
    QVERIFY(fake->encryptionStarted());
    fake->fakeError(QAbstractSocket::RemoteHostClosedError, u"The remote host closed the connection"_s);
    QCOMPARE(errors.size(), 1);
    // The description is errorOccurred's second argument.
    QCOMPARE(errors.at(0).at(1).toString(), u"The remote host closed the connection"_s);
}

QTEST_GUILESS_MAIN(TestDeflateSocket)
#include "tst_DeflateSocket.moc"
