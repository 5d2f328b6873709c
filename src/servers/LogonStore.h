#pragma once

#include "ServerProfile.h"
#include "app/Result.h"
#include "platform/PasswordProtector.h"

#include <QString>

#include <optional>
#include <utility>

namespace Quorvane {

class SettingsStore;

/**
 * @short The logon details and connection choices stored for each server.
 *
 * Each server has a section of the settings store named by the server name exactly as the list
 * shows it (repeated names share one section): "User", "Password" (always written protected),
 * "Server", "Security", "Port", "TrustedCertificate" and "Password-Key-File". A password is protected
 * with the per-user key, or, when the user chose one for the server, with the key in that server's
 * key file: such a password opens wherever the file can be read, with no keyring at hand. The empty server name is no
 * section: reads give the defaults and writes store nothing. Emits nothing; every write reaches the store at once.
 */
class LogonStore
{
public:
    LogonStore(SettingsStore &store, PasswordProtector protector);

    /** Everything stored for @p server, the password in its stored form. */
    ServerProfile profile(const QString &server) const;

    QString user(const QString &server) const;
    /**
     * The stored password turned back from its protected form (empty when none is stored); clear
     * text is given as it is. A protected value that cannot be opened is a Problem ("The stored
     * password for NAME could not be read.").
     */
    Result<QString> password(const QString &server) const;
    QString security(const QString &server) const;
    Security securityChoice(const QString &server) const;
    QString trustedCertificate(const QString &server) const;
    /** The port stored for @p server; nothing when none is (the security's usual port applies). */
    std::optional<quint16> storedPort(const QString &server) const;
    /** The key file chosen for the password of @p server; empty when it uses the per-user key. */
    QString passwordKeyFile(const QString &server) const;

    void storeUser(const QString &server, const QString &user);
    /**
     * Stores @p password in protected form, with the per-user key (a key file chosen earlier is
     * forgotten). Fails, storing nothing, when there is no key to protect it with (a password is never
     * written in clear text).
     */
    Result<void> storePassword(const QString &server, const QString &password);
    /**
     * Stores @p password protected with the key in @p keyFile (created, owner-only, when it does not
     * exist), and remembers the file for @p server. Fails, storing nothing, when the file is refused.
     */
    Result<void> storePasswordWithKeyFile(const QString &server, const QString &password, const QString &keyFile);
    void storePort(const QString &server, quint16 port);
    void storeServerName(const QString &server);
    void storeSecurity(const QString &server, const QString &security);
    void storeSecurity(const QString &server, Security security);
    /**
     * The password of @p server is about to be used: a clear-text value found in the settings is
     * replaced by its protected form (when there is a key to protect it with).
     */
    void protectClearPassword(const QString &server);
    void storeTrustedCertificate(const QString &server, const QString &fingerprint);
    /**
     * Removes everything stored for @p server: account, protected password, security and trusted
     * certificate. (The secret service holds only the one key that protects every password; there is
     * no entry of the server there.)
     */
    void forget(const QString &server);

    bool canStorePasswords() const { return m_protector.canProtect(); }
    /** Puts @p protector in place (the password key arrived after the start). */
    void setProtector(PasswordProtector protector) { m_protector = std::move(protector); }

private:
    SettingsStore &m_store;
    PasswordProtector m_protector;
};

} // namespace Quorvane
