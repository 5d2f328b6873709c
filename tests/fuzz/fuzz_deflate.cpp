// The DEFLATE layer of a compressed connection, both ways, on any bytes and any cuts.
//
// Input: a mode byte and a seed, then the bytes.
// Properties:
// - inflate of deflate is the identity: the bytes compressed in random pieces (each call a sync
//   flush, as commands are sent), then the compressed stream inflated in other random pieces,
//   give back exactly the bytes, however both are cut;
// - any bytes taken as a compressed stream (a bomb, a corrupt stream) never give more than
//   maxOutputPerCall() bytes in one call: memory stays bounded, and a reader that stops after a
//   ceiling of output (as a download does) gets there with a bounded number of calls; a corrupt
//   stream is an error, and stays one.

#include "FuzzSupport.h"

#include "nntp/DeflateCodec.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

constexpr qsizetype MaxOutput = 4096; // small, so a bomb reaches it at once
constexpr qsizetype Ceiling = 1 << 20;

/** Inflates @p piece and drains what waits; false once the stream is broken. */
bool inflateAll(DeflateCodec &codec, const QByteArray &piece, QByteArray &out, const QByteArray &input)
{
    QByteArray next = piece;
    do {
        const Result<QByteArray> plain = codec.decompress(next);
        next.clear();
        if (!plain)
            return false;
        require(plain->size() <= codec.maxOutputPerCall(), "one call gives at most maxOutputPerCall() bytes", input);
        out += *plain;
        if (out.size() > Ceiling)
            return true; // the reader's ceiling: it stops here, as a download past its limit does
    } while (codec.hasPendingOutput());
    return true;
}

void checkRoundTrip(const QByteArray &plain, std::uint32_t seed)
{
    DeflateCodec sender(seed % 10 == 9 ? -1 : int(seed % 10));
    QByteArray stream;
    for (const QByteArray &piece : QuorvaneFuzz::randomChunks(plain, seed)) {
        const Result<QByteArray> compressed = sender.compress(piece);
        require(compressed.ok(), "compressing never fails", plain);
        stream += *compressed;
    }
    DeflateCodec receiver(-1, MaxOutput);
    QByteArray back;
    for (const QByteArray &piece : QuorvaneFuzz::randomChunks(stream, seed * 2654435761U + 1))
        require(inflateAll(receiver, piece, back, plain), "a stream we compressed inflates", plain);
    require(back == plain, "inflate of deflate gives the bytes back", plain);
}

void checkAnyStream(const QByteArray &stream, std::uint32_t seed)
{
    DeflateCodec receiver(-1, MaxOutput);
    QByteArray out;
    bool broken = false;
    for (const QByteArray &piece : QuorvaneFuzz::randomChunks(stream, seed)) {
        if (!inflateAll(receiver, piece, out, stream)) {
            broken = true;
            break;
        }
        if (out.size() > Ceiling)
            break;
    }
    if (broken) {
        require(!receiver.decompress(QByteArray("x")).ok(), "a broken stream stays broken", stream);
        require(!receiver.hasPendingOutput(), "a broken stream has nothing pending", stream);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool roundTrip = input.ConsumeBool();
    const auto seed = input.ConsumeIntegral<std::uint32_t>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));
    if (roundTrip)
        checkRoundTrip(bytes, seed);
    else
        checkAnyStream(bytes, seed);
    return 0;
}
