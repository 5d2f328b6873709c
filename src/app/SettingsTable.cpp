/*
 * Maps each Setting to the section, key and default value it is stored under, using one constexpr
 * table. settingAddress() finds the setting's row and builds its address from the row's scope. A
 * fixed entry uses the row's section and key as they stand. A per-server entry takes the caller's
 * scope string as its section. A column entry appends the scope string to the row's key prefix.
 */
#include "SettingsTable.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// Selects how settingAddress() combines a row with the caller's scope string: Fixed ignores it,
// Server makes it the section, Column appends it to the key.
enum class Scope { Fixed, Server, Column };

// One row of the table. Its string views refer to u"" literals, which have static storage, so the
// constexpr array can hold them without owning any strings.
struct Entry
{
    Setting setting;
    Scope scope;
    QStringView section; // empty for per-server entries: the server name is the section
    QStringView key;     // for column entries: the prefix the column index follows
    QStringView defaultValue;
};

// The complete table of entries. Defaults are what a read of a missing entry gives; start-up
// writes the ones that must exist ("Format", "Post-Seconds").
constexpr std::array entries{
    Entry{Setting::Format, Scope::Fixed, u"options", u"Format", u""},
    Entry{Setting::PostSeconds, Scope::Fixed, u"options", u"Post-Seconds", u""},
    Entry{Setting::ReplyTimeout, Scope::Fixed, u"options", u"Reply-Timeout", u"60"},
    Entry{Setting::CompressConnection, Scope::Fixed, u"options", u"Compress", u"1"},
    Entry{Setting::DownloadDescriptions, Scope::Fixed, u"options", u"Download-Descriptions", u"1"},
    Entry{Setting::SenderName, Scope::Fixed, u"User-info", u"From", u""},
    Entry{Setting::SenderEmail, Scope::Fixed, u"User-info", u"Email", u""},
    Entry{Setting::ColumnPosition, Scope::Column, u"Settings", u"Col", u""},
    Entry{Setting::ColumnWidth, Scope::Column, u"Settings", u"ColWidth", u""},
    Entry{Setting::ServerUser, Scope::Server, u"", u"User", u""},
    Entry{Setting::ServerPassword, Scope::Server, u"", u"Password", u""},
    Entry{Setting::ServerName, Scope::Server, u"", u"Server", u""},
    Entry{Setting::ServerSecurity, Scope::Server, u"", u"Security", u"None"},
    Entry{Setting::ServerTrustedCertificate, Scope::Server, u"", u"TrustedCertificate", u""},
    Entry{Setting::ServerPort, Scope::Server, u"", u"Port", u""},
    Entry{Setting::ServerPasswordKeyFile, Scope::Server, u"", u"Password-Key-File", u""},
    Entry{Setting::LastServer, Scope::Fixed, u"Last-Session", u"Server", u""},
    Entry{Setting::LastPort, Scope::Fixed, u"Last-Session", u"Port", u""},
    Entry{Setting::LastSubject, Scope::Fixed, u"Last-Session", u"Subject", u""},
    Entry{Setting::LastBody, Scope::Fixed, u"Last-Session", u"Body", u""},
    Entry{Setting::PostingMode, Scope::Fixed, u"options", u"Posting-Mode", u"Separately"},
    Entry{Setting::GroupsPerArticle, Scope::Fixed, u"options", u"Groups-Per-Article", u"5"},
    Entry{Setting::AskBeforeRun, Scope::Fixed, u"options", u"Ask-Before-Run", u"1"},
    Entry{Setting::MessageIdDomain, Scope::Fixed, u"options", u"Message-ID-Domain", u""},
    Entry{Setting::CancelLock, Scope::Fixed, u"options", u"Cancel-Lock", u"1"},
    Entry{Setting::CancelLockSecret, Scope::Fixed, u"User-info", u"Cancel-Lock-Secret", u""},
    Entry{Setting::LastSignature, Scope::Fixed, u"Last-Session", u"Signature", u""},
    Entry{Setting::LastOrganization, Scope::Fixed, u"Last-Session", u"Organization", u""},
    Entry{Setting::LastReplyTo, Scope::Fixed, u"Last-Session", u"Reply-To", u""},
    Entry{Setting::LastExpires, Scope::Fixed, u"Last-Session", u"Expires", u""},
    Entry{Setting::LastHeaders, Scope::Fixed, u"Last-Session", u"Headers", u""},
    Entry{Setting::LastNoArchive, Scope::Fixed, u"Last-Session", u"No-Archive", u""},
};

// Linear search over the table, where the first row with a matching setting wins. A Setting with
// no row counts as impossible and reaches Q_UNREACHABLE, so every new enumerator needs a row in
// the table as well.
const Entry &entryFor(Setting setting)
{
    for (const Entry &e : entries) {
        if (e.setting == setting)
            return e;
    }
    Q_UNREACHABLE();
}

} // namespace

SettingAddress settingAddress(Setting setting, const QString &scope)
{
    const Entry &e = entryFor(setting);
    // For example, ColumnWidth with scope "3" gives section "Settings", key "ColWidth3" and an
    // empty default. ServerSecurity with scope "alpha" gives section "alpha", key "Security" and
    // default "None".
    switch (e.scope) {
    case Scope::Fixed:
        return {e.section.toString(), e.key.toString(), e.defaultValue.toString()};
    case Scope::Server:
        // An empty scope here gives an empty section, which the settings store does not treat as
        // an address: reads give the default and writes store nothing.
        return {scope, e.key.toString(), e.defaultValue.toString()};
    case Scope::Column:
        return {e.section.toString(), e.key.toString() + scope, e.defaultValue.toString()};
    }
    // Reached only when e.scope holds a value outside the three enumerators, since the switch
    // returns for each of them.
    Q_UNREACHABLE();
}

} // namespace Quorvane
