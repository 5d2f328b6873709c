/*
 * Makes, protects, stores and reads back the Cancel-Lock secret. secret() returns the stored one
 * when the setting holds any text; otherwise it makes a new key, seals its Base64 with the
 * protector, saves it and reads it back through storedSecret(). storedSecret() opens and decodes
 * the value and accepts it only when it has exactly secretSize bytes.
 */
#include "posting/CancelSecret.h"

#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "posting/CancelLock.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

CancelSecret::CancelSecret(SettingsStore &store, PasswordProtector protector)
    : m_store(store)
    , m_protector(std::move(protector))
{
}

Result<QByteArray> CancelSecret::storedSecret() const
{
    const QString stored = m_store.get(settingAddress(Setting::CancelLockSecret));
    if (stored.isEmpty())
        return Problem{QCoreApplication::translate("CancelSecret", "No Cancel-Lock secret has been made yet.")};
    const RevealedPassword revealed = m_protector.reveal(stored);
    // Only a value we protected ourselves counts: a clear-text value was never written by us.
    const QByteArray secret = revealed.kind == RevealedPassword::Kind::Opened
                                  ? QByteArray::fromBase64(revealed.password.toLatin1())
                                  : QByteArray();
    // A wrong length covers both a value that did not open (empty) and Base64 that decodes to
    // other than 32 bytes.
    if (secret.size() != CancelLock::secretSize)
        return Problem{QCoreApplication::translate(
            "CancelSecret", "The stored Cancel-Lock secret cannot be opened (the password key may have changed), so "
                            "articles cannot be locked or taken back with it.")};
    return secret;
}

Result<QByteArray> CancelSecret::secret()
{
    // Any stored text, even text that cannot be opened, goes to storedSecret() and its Problem
    // rather than being replaced.
    if (!m_store.get(settingAddress(Setting::CancelLockSecret)).isEmpty())
        return storedSecret();
    const QByteArray secret = PasswordProtector::newKey();
    // A new key of the wrong size is handled like a missing protector, so nothing is stored.
    const std::optional<QString> sealed = secret.size() == CancelLock::secretSize
                                              ? m_protector.protect(QString::fromLatin1(secret.toBase64()))
                                              : std::nullopt;
    if (!sealed)
        return Problem{QCoreApplication::translate("CancelSecret",
                                                   "There is no password key to keep a Cancel-Lock secret protected.")};
    m_store.save(settingAddress(Setting::CancelLockSecret), *sealed);
    // Read back: a save that failed must not leave articles locked with a secret nobody kept.
    Result<QByteArray> kept = storedSecret();
    if (!kept || *kept != secret)
        return Problem{QCoreApplication::translate("CancelSecret", "The Cancel-Lock secret could not be stored.")};
    return kept;
}

} // namespace Quorvane
