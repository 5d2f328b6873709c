#pragma once

#include "nntp/DeflateCodec.h"
#include "nntp/NntpSocket.h"

#include <memory>

namespace Quorvane {

/**
 * An NntpSocket that can compress the conversation (RFC 8054, COMPRESS DEFLATE) on top of another
 * NntpSocket, which it owns. Until startCompression() it passes everything through unchanged; from
 * then on every write() is compressed (with a sync flush, so each command leaves at once) and every
 * read is inflated, so whoever reads lines above it sees the same plain bytes as before.
 *
 * The server compresses from the first byte after the CR LF of its "206" line. Bytes that arrived in
 * the same read as that line are already in the reader's hands: it passes them to
 * startCompression(), which inflates them before anything that follows. A read hands out at most
 * DeflateCodec::maxOutputPerCall() bytes; when more is waiting, readyRead() is emitted again from
 * the event loop, so a small input that inflates to a huge one never fills memory or holds the loop.
 * A corrupt stream emits errorOccurred() with a readable description and drops the connection.
 * Connection, TLS and error signals of the wrapped socket are passed on as they are.
 */
class DeflateSocket : public NntpSocket
{
    Q_OBJECT

public:
    /** Wraps @p inner and takes it as a child. */
    explicit DeflateSocket(NntpSocket *inner, QObject *parent = nullptr,
                           qsizetype maxReadSize = DeflateCodec::DefaultMaxOutputPerCall);
    ~DeflateSocket() override;

    /**
     * Compresses both directions from now on. @p receivedAfterReply are the bytes that came after the
     * "206" line's CR LF in the read that carried it (the server's first compressed bytes); they are
     * inflated and offered through readyRead() from the event loop, never from inside this call.
     * Returns false, and changes nothing, when compression is already on.
     */
    bool startCompression(const QByteArray &receivedAfterReply = QByteArray());
    bool isCompressing() const { return m_codec != nullptr; }
    /** True from the moment a corrupt stream was met until the next connection (or abort()). */
    bool compressionFailed() const { return m_failed; }

    /** The wrapped socket. */
    NntpSocket *inner() const { return m_inner; }

    void connectToHost(const QString &host, quint16 port, Transport transport) override;
    void startClientEncryption() override;
    void ignoreSslErrors() override;
    void write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    void disconnectFromHost() override;
    void abort() override;
    QAbstractSocket::SocketState state() const override;
    bool isEncrypted() const override;

private:
    void onInnerReadyRead();
    void onInnerDisconnected();
    /**
     * When the reader has taken everything inflated so far, inflates the next chunk and emits
     * readyRead(); emits a deferred disconnected() once nothing is left to read.
     */
    void deliver();
    void scheduleDeliver();
    bool hasUndelivered() const;
    void fail(const Problem &problem);
    /** Back to pass-through, with nothing buffered: for a new connection or a dropped one. */
    void reset();

    NntpSocket *m_inner;
    qsizetype m_maxReadSize;
    std::unique_ptr<DeflateCodec> m_codec; ///< set while compressing
    QByteArray m_compressed;               ///< received, not yet handed to the codec
    QByteArray m_plain;                    ///< inflated, not yet read
    bool m_deliverScheduled = false;
    bool m_disconnectPending = false; ///< the link is gone, but inflated bytes are still to be read
    bool m_failed = false;
};

} // namespace Quorvane
