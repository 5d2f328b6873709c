#pragma once

#include "app/Result.h"
#include "platform/PasswordProtector.h"

#include <QByteArray>

#include <utility>

namespace Quorvane {

class SettingsStore;

/**
 * @short The user's secret behind every Cancel-Lock: 32 random bytes, kept like the passwords.
 *
 * The secret is made at its first use and stored in the settings store protected as a password is
 * (PasswordProtector: the key lives in the desktop's secret service or the per-user key file), never
 * in clear text. A stored secret that cannot be opened (the key was lost) is never replaced: the
 * articles locked with it could then never be taken back, so the caller is told instead. Emits
 * nothing; the secret is never written to a log or a report.
 */
class CancelSecret
{
public:
    CancelSecret(SettingsStore &store, PasswordProtector protector);

    /** Puts @p protector in place (the password key arrived after the start). */
    void setProtector(PasswordProtector protector) { m_protector = std::move(protector); }

    /**
     * The secret, made and stored now when there is none; a Problem when it cannot be kept
     * protected (no key) or the stored one cannot be opened.
     */
    Result<QByteArray> secret();
    /** The stored secret; a Problem when there is none or it cannot be opened. Makes nothing. */
    Result<QByteArray> storedSecret() const;

private:
    SettingsStore &m_store;
    PasswordProtector m_protector;
};

} // namespace Quorvane
