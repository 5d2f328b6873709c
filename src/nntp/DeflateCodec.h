#pragma once

#include "app/Result.h"

#include <QByteArray>

#include <memory>

namespace Quorvane {

/**
 * The two raw deflate streams (RFC 1951, no zlib or gzip framing) of a compressed NNTP connection
 * (RFC 8054): one that compresses what we send and one that inflates what we receive. Each stream
 * lives as long as the codec, so the history of the whole conversation is shared, as the protocol
 * requires.
 *
 * compress() ends every call with a sync flush: the peer can inflate all of it at once, so a
 * command never waits inside the compressor. decompress() hands out at most maxOutputPerCall()
 * bytes per call and keeps the rest of the input; hasPendingOutput() says whether another call
 * (with no new bytes) can give more. A small input that inflates to a huge output therefore only
 * ever costs one bounded chunk at a time. A corrupt stream is reported as a Problem, after which
 * the inflating side stays failed.
 */
class DeflateCodec
{
public:
    static constexpr qsizetype DefaultMaxOutputPerCall = 256 * 1024;

    /** @p level is zlib's compression level (0-9, or -1 for its default, 6). */
    explicit DeflateCodec(int level = -1, qsizetype maxOutputPerCall = DefaultMaxOutputPerCall);
    ~DeflateCodec();
    DeflateCodec(const DeflateCodec &) = delete;
    DeflateCodec &operator=(const DeflateCodec &) = delete;

    /** Compresses @p plain and flushes: the result holds everything needed to inflate it. */
    Result<QByteArray> compress(const QByteArray &plain);

    /**
     * Adds @p compressed to the input and returns the plain bytes now available, at most
     * maxOutputPerCall() of them (possibly none: a partial block needs more input).
     */
    Result<QByteArray> decompress(const QByteArray &compressed);

    /** True when input is left that decompress() has not turned into output yet. */
    bool hasPendingOutput() const;

    qsizetype maxOutputPerCall() const { return m_maxOutputPerCall; }

private:
    struct Streams;

    std::unique_ptr<Streams> m_streams;
    qsizetype m_maxOutputPerCall;
};

} // namespace Quorvane
