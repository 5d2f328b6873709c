/*
 * Reads and writes each server's logon entries in the settings store, addressing every entry with
 * settingAddress() and the server name. Passwords go through the PasswordProtector on the way in
 * (storePassword(), protectClearPassword()) and on the way out (password()). profile() gathers the
 * stored entries into a ServerProfile without revealing the password.
 */
#include "LogonStore.h"

#include "app/SettingsStore.h"
#include "app/SettingsTable.h"

#include <QCoreApplication>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

LogonStore::LogonStore(SettingsStore &store, PasswordProtector protector)
    : m_store(store)
    , m_protector(std::move(protector))
{
}

ServerProfile LogonStore::profile(const QString &server) const
{
    ServerProfile profile;
    profile.name = server;
    profile.security = securityChoice(server);
    // The port is the default of the chosen security; this method reads no stored port.
    profile.port = defaultPort(profile.security);
    profile.user = user(server);
    // Copied in its stored form; nothing is revealed here, so building a profile cannot fail on an
    // unreadable password.
    profile.storedPassword = m_store.get(settingAddress(Setting::ServerPassword, server));
    profile.trustedFingerprint = trustedCertificate(server);
    return profile;
}

QString LogonStore::user(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerUser, server));
}

Result<QString> LogonStore::password(const QString &server) const
{
    const RevealedPassword revealed = m_protector.reveal(m_store.get(settingAddress(Setting::ServerPassword, server)));
    // Only an unreadable value is an error; for every other kind the method returns whatever
    // reveal() placed in revealed.password.
    if (revealed.kind == RevealedPassword::Kind::Unreadable)
        return Problem{
            QCoreApplication::translate("LogonStore", "The stored password for %1 could not be read.").arg(server)};
    return revealed.password;
}

QString LogonStore::security(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerSecurity, server));
}

Security LogonStore::securityChoice(const QString &server) const
{
    return securityFromText(security(server));
}

QString LogonStore::trustedCertificate(const QString &server) const
{
    return m_store.get(settingAddress(Setting::ServerTrustedCertificate, server));
}

void LogonStore::storeUser(const QString &server, const QString &user)
{
    m_store.save(settingAddress(Setting::ServerUser, server), user);
}

Result<void> LogonStore::storePassword(const QString &server, const QString &password)
{
    const std::optional<QString> stored = m_protector.protect(password);
    // Without a key nothing is written, so any value stored earlier stays as it was.
    if (!stored)
        return Problem{
            QCoreApplication::translate("LogonStore", "There is no password key to protect the password for %1 with.")
                .arg(server)};
    m_store.save(settingAddress(Setting::ServerPassword, server), *stored);
    return {};
}

void LogonStore::storeServerName(const QString &server)
{
    m_store.save(settingAddress(Setting::ServerName, server), server);
}

void LogonStore::storeSecurity(const QString &server, const QString &security)
{
    m_store.save(settingAddress(Setting::ServerSecurity, server), security);
}

void LogonStore::storeSecurity(const QString &server, Security security)
{
    // Stores the text form, so both overloads end up in the same entry.
    storeSecurity(server, securityText(security));
}

void LogonStore::protectClearPassword(const QString &server)
{
    const SettingAddress address = settingAddress(Setting::ServerPassword, server);
    const QString stored = m_store.get(address);
    // Empty entries and values already protected are left alone, so calling this before every use
    // protects a clear-text password only once.
    if (stored.isEmpty() || PasswordProtector::isProtected(stored))
        return;
    // With no key the clear-text value stays in place and no error is reported.
    if (const std::optional<QString> protectedForm = m_protector.protect(stored))
        m_store.save(address, *protectedForm);
}

void LogonStore::storeTrustedCertificate(const QString &server, const QString &fingerprint)
{
    m_store.save(settingAddress(Setting::ServerTrustedCertificate, server), fingerprint);
}

void LogonStore::forget(const QString &server)
{
    // Removes the whole section that the user entry's address lies in, so every entry kept in that
    // section goes with it.
    m_store.removeSection(settingAddress(Setting::ServerUser, server).section);
}

} // namespace Quorvane
