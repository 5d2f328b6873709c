// The password decoder: opening a stored password value.
//
// Input: one byte that chooses the case, then its bytes.
// - any stored value: opening never crashes, and never opens (only a value sealed with the key can be
//   opened, and the key is not in the input); a value without the protection mark is clear text, given
//   back as it is;
// - any bytes sealed with the key (as a value of ours, or one whose clear text we never wrote): the
//   value opens exactly when the clear text is what protecting a password makes (valid UTF-8), and then
//   to exactly that password; other clear text is refused, never altered;
// - any password: protected and opened again, it is the same password; another key does not open it.

#include "FuzzSupport.h"

#include "platform/PasswordProtector.h"

#include <sodium.h>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

using Kind = RevealedPassword::Kind;

const QByteArray key(PasswordProtector::keySize, '\x5a');
const QByteArray otherKey(PasswordProtector::keySize, '\xa5');

/**
 * True when @p bytes are well-formed UTF-8 (RFC 3629: shortest forms, no surrogates, nothing above
 * U+10FFFF): the bytes of some password's text. Checked here byte by byte, as Qt's decoders drop a
 * leading byte-order mark.
 */
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    auto within = [](unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; };
    while (p < end) {
        const unsigned char lead = *p;
        int trail = 0;
        unsigned char low = 0x80, high = 0xbf; // the range of the first trailing byte
        if (lead < 0x80) {
            ++p;
            continue;
        }
        if (within(lead, 0xc2, 0xdf)) {
            trail = 1;
        } else if (within(lead, 0xe0, 0xef)) {
            trail = 2;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (within(lead, 0xf0, 0xf4)) {
            trail = 3;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        if (end - p <= trail || !within(p[1], low, high))
            return false;
        for (int i = 2; i <= trail; ++i) {
            if (!within(p[i], 0x80, 0xbf))
                return false;
        }
        p += trail + 1;
    }
    return true;
}

/** @p clear sealed with @p sealKey and nonce @p nonce, in the stored form. */
QString sealed(const QByteArray &clear, const QByteArray &sealKey, const QByteArray &nonce)
{
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + clear.size(), '\0');
    auto *start = reinterpret_cast<unsigned char *>(box.data());
    std::copy(nonce.begin(), nonce.end(), start);
    crypto_secretbox_easy(start + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(clear.data()),
                          quint64(clear.size()), start, reinterpret_cast<const unsigned char *>(sealKey.data()));
    return u"enc1:"_s + QString::fromLatin1(box.toBase64());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const PasswordProtector protector(key);
    require(protector.canProtect(), "the protector takes the key");

    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        const std::string value = input.ConsumeRemainingBytesAsString();
        const QString stored = QString::fromUtf8(value.data(), qsizetype(value.size()));
        const RevealedPassword revealed = protector.reveal(stored);
        require(revealed.kind != Kind::Opened, "a value not sealed with the key never opens", stored.toUtf8());
        if (!PasswordProtector::isProtected(stored) && !stored.isEmpty())
            require(revealed.kind == Kind::ClearText && revealed.password == stored,
                    "a value without the mark is clear text, as it is", stored.toUtf8());
        break;
    }
    case 1: {
        const std::string nonce = input.ConsumeBytesAsString(crypto_secretbox_NONCEBYTES);
        const std::string rest = input.ConsumeRemainingBytesAsString();
        const QByteArray clear(rest.data(), qsizetype(rest.size()));
        QByteArray nonceBytes(nonce.data(), qsizetype(nonce.size()));
        nonceBytes = nonceBytes.leftJustified(crypto_secretbox_NONCEBYTES, '\0');
        const RevealedPassword revealed = protector.reveal(sealed(clear, key, nonceBytes));
        if (isWellFormedUtf8(clear)) {
            require(revealed.kind == Kind::Opened && revealed.password.toUtf8() == clear,
                    "a sealed password opens to exactly its text", clear);
        } else {
            require(revealed.kind == Kind::Unreadable, "sealed bytes that are no password of ours are refused", clear);
        }
        break;
    }
    default: {
        const std::string text = input.ConsumeRemainingBytesAsString();
        const QString password = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const std::optional<QString> stored = protector.protect(password);
        require(stored.has_value(), "a password can be protected");
        const RevealedPassword revealed = protector.reveal(*stored);
        if (password.isEmpty())
            break;
        require(revealed.kind == Kind::Opened && revealed.password == password, "a protected password opens to itself",
                password.toUtf8());
        require(PasswordProtector(otherKey).reveal(*stored).kind == Kind::Unreadable, "another key does not open it",
                password.toUtf8());
        break;
    }
    }
    return 0;
}
