/*
 * Seals and opens stored passwords with libsodium's secretbox. The constructor keeps the primary
 * key first and appends distinct further keys of the right size; protect() seals with the first,
 * and reveal() tries them in order. Each entry point checks that sodium initialised. Without it
 * the key list stays empty, so protect() gives nothing and every protected value is Unreadable.
 */
#include "PasswordProtector.h"

#include <QStringDecoder>

#include <sodium.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

const QString mark = u"enc1:"_s;

bool sodiumReady()
{
    // Initialised once per process; the static keeps the first result, success or failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

PasswordProtector::PasswordProtector(const QByteArray &key, const QList<QByteArray> &furtherKeys)
{
    if (!sodiumReady())
        return;
    if (key.size() == keySize)
        m_keys.append(key);
    else
        return; // without a primary key, nothing is protected and nothing is opened
    for (const QByteArray &further : furtherKeys) {
        // Duplicates are skipped so reveal() does not try the same key twice.
        if (further.size() == keySize && !m_keys.contains(further))
            m_keys.append(further);
    }
}

QByteArray PasswordProtector::newKey()
{
    if (!sodiumReady())
        return {};
    QByteArray key(keySize, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    return key;
}

bool PasswordProtector::isProtected(const QString &stored)
{
    return stored.startsWith(mark);
}

std::optional<QString> PasswordProtector::protect(const QString &password) const
{
    if (m_keys.isEmpty())
        return std::nullopt;
    const QByteArray clear = password.toUtf8();
    // Layout: a 24-byte nonce, then the 16-byte MAC and the ciphertext. A 3-byte password gives 43
    // bytes, which become 60 base64 characters after the mark.
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + clear.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(clear.constData()), quint64(clear.size()), nonce,
                          reinterpret_cast<const unsigned char *>(m_keys.first().constData()));
    return mark + QString::fromLatin1(box.toBase64());
}

RevealedPassword PasswordProtector::reveal(const QString &stored) const
{
    using Kind = RevealedPassword::Kind;
    // An empty string is Empty, even for a protector with no keys.
    if (stored.isEmpty())
        return {};
    if (!isProtected(stored))
        return {Kind::ClearText, stored, {}};

    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(mark.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Anything shorter than nonce plus MAC cannot hold even an empty password.
    if (!decoded || decoded.decoded.size() < overhead)
        return {Kind::Unreadable, {}, Problem{u"The stored password is damaged."_s}};

    const QByteArray &box = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const auto *cipher = nonce + crypto_secretbox_NONCEBYTES;
    // The length passed to open includes the MAC, so clear gets 40 bytes fewer than the box.
    const auto cipherSize = quint64(box.size() - qsizetype(crypto_secretbox_NONCEBYTES));
    QByteArray clear(box.size() - overhead, Qt::Uninitialized);
    for (const QByteArray &key : m_keys) {
        if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(clear.data()), cipher, cipherSize, nonce,
                                       reinterpret_cast<const unsigned char *>(key.constData())) == 0) {
            // A password that is not valid UTF-8 was never written by us: treat it as tampered.
            // Decoded exactly, a leading byte-order mark included, so it opens to what was sealed;
            // stateless, so a character cut off at the end is an error, not a silent loss.
            QStringDecoder toUtf16(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            QString password = toUtf16(clear);
            if (toUtf16.hasError())
                return {Kind::Unreadable, {}, Problem{u"The stored password is not valid UTF-8 text."_s}};
            return {Kind::Opened, password, {}};
        }
    }
    // Also reached when the protector has no keys at all.
    return {Kind::Unreadable, {}, Problem{u"None of the keys opens the stored password."_s}};
}

} // namespace Quorvane
