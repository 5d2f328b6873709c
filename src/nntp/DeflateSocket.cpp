/*
 * Wraps an inner socket and, once startCompression() creates a codec, moves received bytes through
 * m_compressed into the codec and out to m_plain one bounded chunk at a time. Each chunk is
 * announced by readyRead(), and the reader's readAll() empties m_plain and schedules the next
 * chunk through the event loop. A disconnect that arrives while data is still undelivered is held
 * back until the last chunk is read. A codec error clears the buffers and ends the connection.
 */
#include "nntp/DeflateSocket.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

namespace Quorvane {

DeflateSocket::DeflateSocket(NntpSocket *inner, QObject *parent, qsizetype maxReadSize)
    : NntpSocket(parent)
    , m_inner(inner)
    , m_maxReadSize(maxReadSize)
{
    // As a child, the inner socket is deleted together with this one.
    m_inner->setParent(this);
    connect(m_inner, &NntpSocket::connected, this, &NntpSocket::connected);
    connect(m_inner, &NntpSocket::encrypted, this, &NntpSocket::encrypted);
    // readyRead and disconnected go through handlers instead of straight through, because once
    // compressing both must wait for inflated data.
    connect(m_inner, &NntpSocket::readyRead, this, &DeflateSocket::onInnerReadyRead);
    connect(m_inner, &NntpSocket::disconnected, this, &DeflateSocket::onInnerDisconnected);
    connect(m_inner, &NntpSocket::errorOccurred, this, &NntpSocket::errorOccurred);
    connect(m_inner, &NntpSocket::tlsPeerUntrusted, this, &NntpSocket::tlsPeerUntrusted);
}

DeflateSocket::~DeflateSocket() = default;

bool DeflateSocket::startCompression(const QByteArray &receivedAfterReply)
{
    if (m_codec)
        return false;
    // The codec's per-call output limit is the read size given at construction, so each
    // readyRead() offers at most that many bytes.
    m_codec = std::make_unique<DeflateCodec>(-1, m_maxReadSize);
    m_compressed = receivedAfterReply;
    // The caller is in the middle of handling a read: what these bytes hold comes later.
    if (!m_compressed.isEmpty())
        scheduleDeliver();
    return true;
}

void DeflateSocket::connectToHost(const QString &host, quint16 port, Transport transport)
{
    reset();
    m_inner->connectToHost(host, port, transport);
}

void DeflateSocket::startClientEncryption()
{
    m_inner->startClientEncryption();
}

void DeflateSocket::ignoreSslErrors()
{
    m_inner->ignoreSslErrors();
}

void DeflateSocket::write(const QByteArray &bytes)
{
    if (!m_codec) {
        m_inner->write(bytes);
        return;
    }
    if (m_failed)
        return;
    const Result<QByteArray> compressed = m_codec->compress(bytes);
    if (!compressed) {
        fail(compressed.problem());
        return;
    }
    if (!compressed->isEmpty())
        m_inner->write(*compressed);
}

QByteArray DeflateSocket::readAll()
{
    if (!m_codec)
        return m_inner->readAll();
    // deliver() only inflates into an empty m_plain, so emptying it here is what lets the next
    // chunk come.
    QByteArray plain = std::exchange(m_plain, QByteArray());
    if (hasUndelivered() || m_disconnectPending)
        scheduleDeliver();
    return plain;
}

void DeflateSocket::disconnectFromHost()
{
    m_inner->disconnectFromHost();
}

void DeflateSocket::abort()
{
    reset();
    m_inner->abort();
}

QAbstractSocket::SocketState DeflateSocket::state() const
{
    return m_inner->state();
}

bool DeflateSocket::isEncrypted() const
{
    return m_inner->isEncrypted();
}

void DeflateSocket::onInnerReadyRead()
{
    if (!m_codec) {
        emit readyRead();
        return;
    }
    // The inner socket is drained even after a failure, and what it held is dropped.
    const QByteArray received = m_inner->readAll();
    if (m_failed)
        return;
    m_compressed.append(received);
    deliver();
}

void DeflateSocket::onInnerDisconnected()
{
    if (m_codec && !m_failed && hasUndelivered()) {
        // The last replies are still in the codec: the reader gets them before the news of the end.
        m_disconnectPending = true;
        return;
    }
    emit disconnected();
}

void DeflateSocket::deliver()
{
    if (!m_codec || m_failed || !m_plain.isEmpty())
        return; // the next readAll() comes back here
    if (!m_compressed.isEmpty() || m_codec->hasPendingOutput()) {
        // One call handles both the new input and any output left in the codec, returning at most
        // one chunk, or nothing while a block is incomplete.
        Result<QByteArray> plain = m_codec->decompress(std::exchange(m_compressed, QByteArray()));
        if (!plain) {
            fail(plain.problem());
            return;
        }
        m_plain = std::move(*plain);
        if (!m_plain.isEmpty()) {
            emit readyRead();
            return;
        }
    }
    if (m_disconnectPending && !hasUndelivered()) {
        m_disconnectPending = false;
        emit disconnected();
    }
}

void DeflateSocket::scheduleDeliver()
{
    // Several requests made before the queued call runs collapse into one delivery.
    if (m_deliverScheduled)
        return;
    m_deliverScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_deliverScheduled = false;
            deliver();
        },
        Qt::QueuedConnection);
}

bool DeflateSocket::hasUndelivered() const
{
    return !m_plain.isEmpty() || !m_compressed.isEmpty() || (m_codec && m_codec->hasPendingOutput());
}

void DeflateSocket::fail(const Problem &problem)
{
    m_failed = true;
    m_compressed.clear();
    m_plain.clear();
    const bool wasPending = std::exchange(m_disconnectPending, false);
    // A slot connected to errorOccurred() may delete this socket, and the guard stops any use of
    // it afterwards.
    const QPointer<DeflateSocket> alive(this);
    emit errorOccurred(QAbstractSocket::UnknownSocketError, problem.message);
    if (!alive)
        return;
    // If the link had already gone, the held-back disconnected() is emitted now; otherwise the
    // inner connection is cut.
    if (wasPending)
        emit disconnected();
    else
        m_inner->abort();
}

void DeflateSocket::reset()
{
    m_codec.reset();
    m_compressed.clear();
    m_plain.clear();
    m_disconnectPending = false;
    m_failed = false;
}

} // namespace Quorvane
