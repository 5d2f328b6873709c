#include "nntp/DeflateCodec.h"

#include <QTest>

#include <zlib.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** A conversation as a news client and server would have it, in the order it happens. */
struct Turn
{
    bool fromClient;
    QByteArray bytes;
};

QList<Turn> recordedConversation()
{
    return {
        {true, "CAPABILITIES\r\n"},
        {false, "101 Capability list:\r\nVERSION 2\r\nREADER\r\nPOST\r\nLIST ACTIVE NEWSGROUPS\r\n.\r\n"},
        {true, "LIST\r\n"},
        {false, "215 Newsgroups in form \"group high low status\"\r\nalt.test 0000000004 0000000001 y\r\n"
                "comp.lang.c 0000000120 0000000002 y\r\ncomp.lang.c++ 0000000099 0000000001 m\r\n.\r\n"},
        {true, "POST\r\n"},
        {false, "340 Ok, recommended Message-ID <a1@test.invalid>\r\n"},
        {true, "From: \"A\" <a@b.example>\r\nNewsgroups: alt.test\r\nSubject: hi\r\n\r\nline one\r\n..dot\r\n.\r\n"},
        {false, "240 Article received <a1@test.invalid>\r\n"},
        {true, "QUIT\r\n"},
        {false, "205 Bye!\r\n"},
    };
}

/** Inflates @p compressed completely, asking again as long as output is pending. */
Result<QByteArray> inflateAll(DeflateCodec &codec, const QByteArray &compressed)
{
    Result<QByteArray> first = codec.decompress(compressed);
    if (!first)
        return first;
    QByteArray plain = std::move(*first);
    while (codec.hasPendingOutput()) {
        const Result<QByteArray> more = codec.decompress(QByteArray());
        if (!more)
            return more;
        plain += *more;
    }
    return plain;
}

/** The server's replies of recordedConversation(), each compressed by one codec, as one stream. */
QByteArray compressedReplies(QByteArray *plain)
{
    DeflateCodec server;
    QByteArray stream;
    for (const Turn &turn : recordedConversation()) {
        if (turn.fromClient)
            continue;
        stream += *server.compress(turn.bytes);
        *plain += turn.bytes;
    }
    return stream;
}

/** A LIST reply of about @p bytes bytes, with names like a real server's. */
QByteArray listReply(qsizetype bytes)
{
    static const char *const words[] = {"alt", "comp", "binaries", "lang", "linux", "test", "misc", "answers"};
    QByteArray reply = "215 Newsgroups in form \"group high low status\"\r\n";
    reply.reserve(bytes + 64);
    for (int i = 0; reply.size() < bytes; ++i) {
        reply += words[i % 8];
        reply += '.';
        reply += words[(i / 8) % 8];
        reply += '.';
        reply += words[(i / 64) % 8];
        reply += QByteArray::number(i);
        reply += ' ' + QByteArray::number(1000000 + i * 7).rightJustified(10, '0') + ' ' +
                 QByteArray::number(i % 5000).rightJustified(10, '0') + (i % 7 ? " y\r\n" : " m\r\n");
    }
    reply += ".\r\n";
    return reply;
}

/** Raw deflate of @p plain closed with a final block, the way a peer ends its stream. */
QByteArray finishedStream(const QByteArray &plain)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(plain.size()))) + 16, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(out.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return out;
}

} // namespace

class TestDeflateCodec : public QObject
{
    Q_OBJECT

private slots:
    void conversationRoundTrip_data();
    void conversationRoundTrip();
    void splitAtEveryOffset();
    void oneByteAtATime();
    void corruptStream_data();
    void corruptStream();
    void emptyReads();
    void largeListInChunks();
    void hugeExpansionComesInBoundedChunks();
};

void TestDeflateCodec::conversationRoundTrip_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("default level") << -1;
    QTest::newRow("stored only") << 0;
    QTest::newRow("fastest") << 1;
    QTest::newRow("best") << 9;
}

void TestDeflateCodec::conversationRoundTrip()
{
    QFETCH(int, level);
    DeflateCodec client(level);
    DeflateCodec server(level);
    for (const Turn &turn : recordedConversation()) {
        DeflateCodec &sender = turn.fromClient ? client : server;
        DeflateCodec &receiver = turn.fromClient ? server : client;
        const Result<QByteArray> compressed = sender.compress(turn.bytes);
        QVERIFY(compressed);
        QVERIFY(!compressed->isEmpty());
        // The sync flush makes every message complete by itself: nothing waits for a later one.
        const Result<QByteArray> plain = receiver.decompress(*compressed);
        QVERIFY2(plain, qPrintable(plain.errorString()));
        QCOMPARE(*plain, turn.bytes);
        QVERIFY(!receiver.hasPendingOutput());
    }
}

void TestDeflateCodec::splitAtEveryOffset()
{
    QByteArray plain;
    const QByteArray stream = compressedReplies(&plain);
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        DeflateCodec client;
        const Result<QByteArray> head = inflateAll(client, stream.first(cut));
        const Result<QByteArray> tail = inflateAll(client, stream.sliced(cut));
        QVERIFY2(head && tail, qPrintable(u"cut at %1"_s.arg(cut)));
        QVERIFY2(*head + *tail == plain, qPrintable(u"cut at %1"_s.arg(cut)));
        // What came before the cut is a prefix of the plain stream: nothing is made up or reordered.
        QVERIFY(plain.startsWith(*head));
    }
}

void TestDeflateCodec::oneByteAtATime()
{
    QByteArray plain;
    const QByteArray stream = compressedReplies(&plain);
    DeflateCodec client;
    QByteArray got;
    for (const char byte : stream) {
        const Result<QByteArray> piece = inflateAll(client, QByteArray(1, byte));
        QVERIFY(piece);
        got += *piece;
    }
    QCOMPARE(got, plain);
}

void TestDeflateCodec::corruptStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("reason");

    QByteArray ignored;
    const QByteArray good = compressedReplies(&ignored);
    // Block type 3 does not exist.
    QTest::newRow("reserved block type") << QByteArray("\x07\x00\x00", 3) << u"corrupt"_s;
    // A stored block whose length and its complement disagree.
    QTest::newRow("stored length mismatch") << QByteArray("\x00\x05\x00\x00\x00hello", 10) << u"corrupt"_s;
    QTest::newRow("good start then garbage") << good + QByteArray("\xff\xff\xff\xff\xff\xff", 6) << u"corrupt"_s;
    QTest::newRow("text instead of deflate") << QByteArray("215 Newsgroups follow\r\n") << u"corrupt"_s;
    QTest::newRow("bytes after the final block") << finishedStream("205 Bye!\r\n") + "more" << u"after its end"_s;
}

void TestDeflateCodec::corruptStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, reason);

    DeflateCodec client;
    const Result<QByteArray> plain = inflateAll(client, stream);
    QVERIFY(!plain);
    QVERIFY2(plain.errorString().contains(reason), qPrintable(plain.errorString()));
    // Once broken, the stream stays broken, even for good bytes.
    const Result<QByteArray> again = client.decompress(DeflateCodec().compress("200 ok\r\n").value());
    QVERIFY(!again);
    QCOMPARE(again.errorString(), plain.errorString());
    QVERIFY(!client.hasPendingOutput());
}

void TestDeflateCodec::emptyReads()
{
    DeflateCodec codec;
    Result<QByteArray> nothing = codec.decompress(QByteArray());
    QVERIFY(nothing);
    QVERIFY(nothing->isEmpty());
    QVERIFY(!codec.hasPendingOutput());
    QVERIFY(codec.compress(QByteArray()).value().isEmpty());

    // A block cut short after its first byte (three header bits, no whole code yet) gives
    // nothing yet, and no error; the rest completes it.
    const QByteArray stream = *DeflateCodec().compress("200 server ready\r\n");
    nothing = codec.decompress(stream.first(1));
    QVERIFY(nothing);
    QVERIFY(nothing->isEmpty());
    QCOMPARE(codec.decompress(QByteArray()).value(), QByteArray());
    QCOMPARE(inflateAll(codec, stream.sliced(1)).value(), QByteArray("200 server ready\r\n"));

    // A finished stream followed by nothing is fine.
    DeflateCodec ended;
    QCOMPARE(inflateAll(ended, finishedStream("205 Bye!\r\n")).value(), QByteArray("205 Bye!\r\n"));
    QVERIFY(ended.decompress(QByteArray()));
}

void TestDeflateCodec::largeListInChunks()
{
    const QByteArray reply = listReply(10 * 1024 * 1024);
    DeflateCodec server;
    DeflateCodec client;
    // The server compresses as it produces (64 KiB at a time), the client reads what TCP hands over.
    QByteArray stream;
    for (qsizetype pos = 0; pos < reply.size(); pos += 64 * 1024)
        stream += server.compress(reply.sliced(pos, qMin<qsizetype>(64 * 1024, reply.size() - pos))).value();
    QVERIFY2(stream.size() < reply.size() / 3, qPrintable(u"%1 of %2"_s.arg(stream.size()).arg(reply.size())));

    QByteArray got;
    got.reserve(reply.size());
    for (qsizetype pos = 0; pos < stream.size(); pos += 95000) {
        Result<QByteArray> piece = client.decompress(stream.sliced(pos, qMin<qsizetype>(95000, stream.size() - pos)));
        QVERIFY(piece);
        QVERIFY(piece->size() <= client.maxOutputPerCall());
        got += *piece;
        while (client.hasPendingOutput()) {
            piece = client.decompress(QByteArray());
            QVERIFY(piece);
            QVERIFY(piece->size() <= client.maxOutputPerCall());
            got += *piece;
        }
    }
    QCOMPARE(got.size(), reply.size());
    QVERIFY(got == reply);
}

void TestDeflateCodec::hugeExpansionComesInBoundedChunks()
{
    // 16 MB of zeros deflate to a few KB: one read of them must not become one 16 MB buffer.
    const qsizetype plainSize = 16 * 1024 * 1024;
    const QByteArray bomb = DeflateCodec(9).compress(QByteArray(plainSize, '\0')).value();
    QVERIFY(bomb.size() < 64 * 1024);

    DeflateCodec client(-1, 4096);
    qsizetype total = 0;
    Result<QByteArray> piece = client.decompress(bomb);
    QVERIFY(piece);
    QCOMPARE(piece->size(), qsizetype(4096));
    QVERIFY(client.hasPendingOutput());
    total += piece->size();
    while (client.hasPendingOutput()) {
        piece = client.decompress(QByteArray());
        QVERIFY(piece);
        QVERIFY(piece->size() <= 4096);
        QVERIFY(piece->count('\0') == piece->size());
        total += piece->size();
    }
    QCOMPARE(total, plainSize);
}

QTEST_GUILESS_MAIN(TestDeflateCodec)
#include "tst_DeflateCodec.moc"
