#pragma once

#include <QString>

namespace Quorvane {

/** Every entry the program keeps in the settings store. */
enum class Setting {
    Format,                   ///< "options"/"Format": the group list format
    PostSeconds,              ///< "options"/"Post-Seconds": seconds between two posts
    ReplyTimeout,             ///< "options"/"Reply-Timeout": seconds to wait for the server
    CompressConnection,       ///< "options"/"Compress": "1" asks for a compressed connection, "0" never
    DownloadDescriptions,     ///< "options"/"Download-Descriptions": "1" fetches group descriptions, "0" not
    SenderName,               ///< "User-info"/"From"
    SenderEmail,              ///< "User-info"/"Email"
    ColumnPosition,           ///< "Settings"/"Col<n>": display position of group list column n
    ColumnWidth,              ///< "Settings"/"ColWidth<n>": width of group list column n
    ServerUser,               ///< <server>/"User": logon account name
    ServerPassword,           ///< <server>/"Password": logon password, protected
    ServerName,               ///< <server>/"Server": the server name itself
    ServerSecurity,           ///< <server>/"Security": "None", "TLS" or "STARTTLS"
    ServerTrustedCertificate, ///< <server>/"TrustedCertificate": SHA-256 fingerprint the user trusted
    ServerPort,               ///< <server>/"Port": the port; empty: the usual one for the security choice
    ServerPasswordKeyFile,    ///< <server>/"Password-Key-File": the key file chosen for the password; empty: none
    LastServer,               ///< "Last-Session"/"Server": the server chosen when the program last ended
    LastPort,                 ///< "Last-Session"/"Port": the port shown then
    LastSubject,              ///< "Last-Session"/"Subject": the subject typed then
    LastBody,                 ///< "Last-Session"/"Body": the message body typed then (any length, any text)
    PostingMode,              ///< "options"/"Posting-Mode": "Separately" or "Crosspost"
    GroupsPerArticle,         ///< "options"/"Groups-Per-Article": groups one crossposted article names
    AskBeforeRun,             ///< "options"/"Ask-Before-Run": "1" asks before a run starts, "0" does not
    MessageIdDomain,  ///< "options"/"Message-ID-Domain": the domain of Message-IDs when the sender's is reserved
    CancelLock,       ///< "options"/"Cancel-Lock": "1" gives every article a Cancel-Lock, "0" does not
    CancelLockSecret, ///< "User-info"/"Cancel-Lock-Secret": the secret behind the locks, protected
    LastSignature,    ///< "Last-Session"/"Signature": the signature typed when the program last ended
    LastOrganization, ///< "Last-Session"/"Organization": the Organization field then
    LastReplyTo,      ///< "Last-Session"/"Reply-To": the Reply-To field then
    LastExpires,      ///< "Last-Session"/"Expires": the expiry then (ISO 8601 UTC; empty: none)
    LastHeaders,      ///< "Last-Session"/"Headers": the further headers then, one "Name: value" a line
    LastNoArchive,    ///< "Last-Session"/"No-Archive": "1" when archives were asked not to keep the article
};

/** Where an entry lives and what a read gives when it is missing. */
struct SettingAddress
{
    QString section;
    QString key;
    QString defaultValue;
};

/**
 * The address of @p setting. @p scope is the server name for the per-server entries and the
 * column index (decimal) for the column entries; the other entries ignore it.
 */
SettingAddress settingAddress(Setting setting, const QString &scope = {});

} // namespace Quorvane
