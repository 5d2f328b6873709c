#pragma once

#include "app/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Quorvane {

/** What reading a stored password gave. */
struct RevealedPassword
{
    enum class Kind {
        Empty,      ///< nothing stored
        ClearText,  ///< stored without the protection mark: used as it is
        Opened,     ///< a protected value, opened with one of the keys
        Unreadable, ///< a protected value that none of the keys opens (another user's, lost key, tampered)
    };
    Kind kind = Kind::Empty;
    QString password; ///< empty unless ClearText or Opened
    Problem problem;  ///< why an Unreadable value was refused; empty otherwise
};

/**
 * @short Turns a password into its stored, protected form and back.
 *
 * The protected form is "enc1:" followed by base64 of a fresh random nonce and the secretbox
 * ciphertext (XSalsa20-Poly1305, libsodium) of the UTF-8 password. Protection uses the primary key;
 * opening tries the primary key and then any further keys (a key kept earlier in another place).
 * A value without the mark is clear text and is given back unchanged. An opened value must be
 * valid UTF-8 and is decoded as it is (a leading byte-order mark stays U+FEFF); anything else was
 * not written by us and is refused as Unreadable rather than opened to altered text. Holds no
 * QObject state and emits nothing; without a primary key nothing can be protected.
 */
class PasswordProtector
{
public:
    static constexpr qsizetype keySize = 32;

    /** A protector without keys: protect() fails, protected values are unreadable. */
    PasswordProtector() = default;
    /** @p key must be keySize bytes; a key of any other size is ignored. */
    explicit PasswordProtector(const QByteArray &key, const QList<QByteArray> &furtherKeys = {});

    /** A new random key of keySize bytes. */
    static QByteArray newKey();
    /** True when @p stored carries the protection mark. */
    static bool isProtected(const QString &stored);

    bool canProtect() const { return !m_keys.isEmpty(); }

    /** The stored form of @p password; nothing when there is no key. */
    std::optional<QString> protect(const QString &password) const;
    RevealedPassword reveal(const QString &stored) const;

private:
    QList<QByteArray> m_keys; // the first one protects
};

} // namespace Quorvane
