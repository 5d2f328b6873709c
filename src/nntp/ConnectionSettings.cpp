/*
 * Converts connection settings to and from text and checks them before use, covering security
 * names, ports, logon fields and certificate fingerprints.
 */
#include "nntp/ConnectionSettings.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

} // namespace

QString securityText(Security security)
{
    switch (security) {
    case Security::Tls:
        return u"TLS"_s;
    case Security::StartTls:
        return u"STARTTLS"_s;
    case Security::None:
        break;
    }
    // Security::None and any value outside the enum both come out as "None".
    return u"None"_s;
}

std::optional<Security> parseSecurity(QStringView text, Qt::CaseSensitivity sensitivity)
{
    // With Qt::CaseInsensitive, "tls" gives Tls; with the default case-sensitive match, only the
    // exact spelling does.
    for (const Security security : {Security::None, Security::Tls, Security::StartTls}) {
        if (text.compare(securityText(security), sensitivity) == 0)
            return security;
    }
    return std::nullopt;
}

quint16 defaultPort(Security security)
{
    return security == Security::Tls ? 563 : 119;
}

std::optional<quint16> parsePort(const QString &text)
{
    const QString trimmed = text.trimmed();
    // More than five characters can never be a valid port, and this limit also keeps toInt() far
    // from overflow.
    if (trimmed.isEmpty() || trimmed.size() > 5)
        return std::nullopt;
    for (const QChar c : trimmed) {
        // Digits only: "+80" and "8 0" fail here, while "00080" passes and becomes 80.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value < 1 || value > 65535)
        return std::nullopt;
    return static_cast<quint16>(value);
}

Result<void> checkConnectionSettings(const ConnectionSettings &settings)
{
    if (settings.host.trimmed().isEmpty())
        return Problem{u"No news server is given."_s};
    if (settings.port == 0)
        return Problem{u"The port must be a whole number from 1 to 65535."_s};
    if (holdsLineBreak(settings.user))
        return Problem{u"The account name must not contain a line break."_s};
    if (holdsLineBreak(settings.password))
        return Problem{u"The password must not contain a line break."_s};
    return {};
}

QString normalizedFingerprint(const QString &fingerprint)
{
    QString out;
    out.reserve(fingerprint.size());
    for (const QChar c : fingerprint) {
        // Drops every separator and lowers the case, so "AB:cd:01" becomes "abcd01".
        if (c.isLetterOrNumber())
            out.append(c.toLower());
    }
    return out;
}

} // namespace Quorvane
