#include "nntp/DeflateCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Raw deflate: negative window bits mean no zlib header and no checksum, as RFC 8054 requires.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;
// zlib counts in unsigned int; larger buffers are handed over in pieces of this size.
constexpr qsizetype MaxPiece = INT_MAX / 2;

uInt pieceSize(qsizetype bytes)
{
    return uInt(std::min(bytes, MaxPiece));
}

QString zlibReason(const z_stream &stream, int code)
{
    if (stream.msg)
        return QString::fromLatin1(stream.msg);
    return QString::fromLatin1(zError(code));
}

} // namespace

struct DeflateCodec::Streams
{
    z_stream deflater{};
    z_stream inflater{};
    bool deflaterReady = false;
    bool inflaterReady = false;

    QByteArray input; ///< compressed bytes received and not yet inflated, from inputOffset on
    qsizetype inputOffset = 0;
    bool outputFull = false;  ///< the last inflate filled its buffer: more may be waiting
    bool streamEnded = false; ///< the peer closed its deflate stream with a final block
    std::optional<Problem> inflateProblem;

    ~Streams()
    {
        if (deflaterReady)
            deflateEnd(&deflater);
        if (inflaterReady)
            inflateEnd(&inflater);
    }
};

DeflateCodec::DeflateCodec(int level, qsizetype maxOutputPerCall)
    : m_streams(std::make_unique<Streams>())
    , m_maxOutputPerCall(std::max<qsizetype>(1, maxOutputPerCall))
{
    m_streams->deflaterReady =
        deflateInit2(&m_streams->deflater, level, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    m_streams->inflaterReady = inflateInit2(&m_streams->inflater, RawWindowBits) == Z_OK;
    if (!m_streams->inflaterReady)
        m_streams->inflateProblem = Problem{u"The decompressor could not be set up (out of memory)."_s};
}

DeflateCodec::~DeflateCodec() = default;

Result<QByteArray> DeflateCodec::compress(const QByteArray &plain)
{
    if (!m_streams->deflaterReady)
        return Problem{u"The compressor could not be set up (out of memory)."_s};
    if (plain.isEmpty())
        return QByteArray();

    z_stream &z = m_streams->deflater;
    QByteArray out;
    // Enough for incompressible input plus the flush marker in one go; the loop covers the rest.
    const qsizetype step = qsizetype(deflateBound(&z, uLong(std::min(plain.size(), MaxPiece)))) + 16;
    qsizetype consumed = 0;
    qsizetype produced = 0;
    for (;;) {
        out.resize(produced + step);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData() + consumed));
        z.avail_in = pieceSize(plain.size() - consumed);
        const uInt offeredIn = z.avail_in;
        z.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        z.avail_out = uInt(step);
        const bool lastPiece = plain.size() - consumed == qsizetype(offeredIn);
        const int code = deflate(&z, lastPiece ? Z_SYNC_FLUSH : Z_NO_FLUSH);
        if (code != Z_OK && code != Z_BUF_ERROR)
            return Problem{u"Compressing failed: %1."_s.arg(zlibReason(z, code))};
        consumed += offeredIn - z.avail_in;
        produced += step - z.avail_out;
        // With a sync flush, a call that leaves room in the buffer has written everything.
        if (lastPiece && consumed == plain.size() && z.avail_out != 0)
            break;
    }
    out.truncate(produced);
    return out;
}

Result<QByteArray> DeflateCodec::decompress(const QByteArray &compressed)
{
    Streams &s = *m_streams;
    if (s.inflateProblem)
        return *s.inflateProblem;

    if (!compressed.isEmpty()) {
        // On a fast link much more arrives than one call inflates: the consumed front is dropped
        // only once it is at least half of the buffer, so each byte is moved a bounded number of
        // times instead of once per call.
        if (s.inputOffset > 0 && s.inputOffset >= s.input.size() / 2) {
            s.input.remove(0, s.inputOffset);
            s.inputOffset = 0;
        }
        s.input.append(compressed);
    }
    const qsizetype waiting = s.input.size() - s.inputOffset;
    if (s.streamEnded) {
        if (waiting == 0)
            return QByteArray();
        s.inflateProblem = Problem{u"The compressed data stream went on after its end."_s};
        return *s.inflateProblem;
    }
    if (waiting == 0 && !s.outputFull)
        return QByteArray();

    z_stream &z = s.inflater;
    QByteArray out(m_maxOutputPerCall, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(s.input.data() + s.inputOffset);
    z.avail_in = pieceSize(waiting);
    const uInt offeredIn = z.avail_in;
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = pieceSize(m_maxOutputPerCall);
    const uInt offeredOut = z.avail_out;
    const int code = inflate(&z, Z_SYNC_FLUSH);
    s.inputOffset += offeredIn - z.avail_in;
    if (s.inputOffset == s.input.size()) {
        s.input.clear();
        s.inputOffset = 0;
    }
    switch (code) {
    case Z_OK:
    case Z_BUF_ERROR: // no progress possible: the input ends inside a block
        break;
    case Z_STREAM_END:
        s.streamEnded = true;
        if (s.inputOffset < s.input.size()) {
            s.inflateProblem = Problem{u"The compressed data stream went on after its end."_s};
            return *s.inflateProblem;
        }
        break;
    case Z_MEM_ERROR:
        s.inflateProblem = Problem{u"Out of memory while decompressing the data stream."_s};
        return *s.inflateProblem;
    default: // Z_DATA_ERROR, or Z_NEED_DICT, which a raw stream can never rightly ask for
        s.inflateProblem = Problem{u"The compressed data stream is corrupt (%1)."_s.arg(zlibReason(z, code))};
        return *s.inflateProblem;
    }
    s.outputFull = z.avail_out == 0 && !s.streamEnded;
    out.truncate(qsizetype(offeredOut - z.avail_out));
    return out;
}

bool DeflateCodec::hasPendingOutput() const
{
    const Streams &s = *m_streams;
    return !s.inflateProblem && !s.streamEnded && (s.outputFull || s.inputOffset < s.input.size());
}

} // namespace Quorvane
