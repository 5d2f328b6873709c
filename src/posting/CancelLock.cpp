/*
 * Derives the sha256 key and lock elements of RFC 8315 from one Base64 HMAC: key() puts the scheme
 * in front of it, and lock() hashes it once more. That lets lockForKey() rebuild a lock from a key
 * alone by stripping the prefix.
 */
#include "posting/CancelLock.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QStringBuilder>

namespace Quorvane {

namespace {

constexpr QByteArrayView scheme = "sha256:";

/** Base64 of K = HMAC-SHA256(secret, uid + mid). */
QByteArray base64Key(QByteArrayView secret, QByteArrayView messageId, QByteArrayView uid)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret.toByteArray());
    // The uid goes in before the Message-ID, as K = HMAC(secret, uid + mid) needs.
    mac.addData(uid.data(), uid.size());
    mac.addData(messageId.data(), messageId.size());
    return mac.result().toBase64();
}

QByteArray lockOf(const QByteArray &base64Key)
{
    return scheme.toByteArray() + QCryptographicHash::hash(base64Key, QCryptographicHash::Sha256).toBase64();
}

} // namespace

QByteArray CancelLock::key(QByteArrayView secret, QByteArrayView messageId, QByteArrayView uid)
{
    return scheme.toByteArray() + base64Key(secret, messageId, uid);
}

QByteArray CancelLock::lock(QByteArrayView secret, QByteArrayView messageId, QByteArrayView uid)
{
    return lockOf(base64Key(secret, messageId, uid));
}

QByteArray CancelLock::lockForKey(QByteArrayView key)
{
    // The scheme name is case-insensitive.
    if (key.size() <= scheme.size() || key.first(scheme.size()).toByteArray().toLower() != scheme)
        return {};
    // The Base64 text after the prefix is hashed exactly as lock() hashes it.
    return lockOf(key.sliced(scheme.size()).toByteArray());
}

} // namespace Quorvane
