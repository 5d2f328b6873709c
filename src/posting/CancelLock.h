#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Quorvane {

/**
 * @short The Cancel-Lock and Cancel-Key elements of RFC 8315 (scheme "sha256").
 *
 * K = HMAC-SHA256(secret, uid + Message-ID), the Message-ID with its angle brackets. The key
 * element is "sha256:" and Base64(K); the lock element is "sha256:" and Base64(SHA-256(Base64(K))),
 * the hash taken over the Base64 text. The uid is empty for a secret that belongs to one user, as
 * ours does. Pure functions; nothing is kept.
 */
class CancelLock
{
public:
    static constexpr qsizetype secretSize = 32;

    /** The Cancel-Key element that opens the lock of the article @p messageId. */
    static QByteArray key(QByteArrayView secret, QByteArrayView messageId, QByteArrayView uid = {});
    /** The Cancel-Lock element for the article @p messageId. */
    static QByteArray lock(QByteArrayView secret, QByteArrayView messageId, QByteArrayView uid = {});
    /** The lock element that the key element @p key opens; empty when @p key is no sha256 element. */
    static QByteArray lockForKey(QByteArrayView key);
};

} // namespace Quorvane
