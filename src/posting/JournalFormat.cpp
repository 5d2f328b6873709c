/*
 * Converts text to and from the escaped field form of a run journal. text and word escape the
 * bytes that bytesFromText gives, and word also escapes blanks. unescape undoes the escapes and
 * refuses any byte sequence the writer cannot produce. securityName and securityFromName map a
 * security setting to a lower-case name, which is read back only in that exact spelling.
 */
#include "posting/JournalFormat.h"

#include "app/ControlEscapes.h"
#include "app/TextLines.h"

namespace Quorvane {

namespace {

// This accepts hex digits in either case. Any other character gives -1, which unescape treats as a
// broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray JournalFormat::text(QStringView text)
{
    return escapedControls(bytesFromText(text));
}

QByteArray JournalFormat::word(QStringView text)
{
    return escapedControls(bytesFromText(text), EscapeBlanks::Yes);
}

std::optional<QString> JournalFormat::unescape(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt; // a raw control character never appears in a field
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // A backslash as the field's last byte starts an escape with nothing after it, so the
        // field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field.at(i)) {
        case '\\':
            bytes += '\\';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x': {
            // "\x" needs two more bytes inside the field, so a field ending in "\x4" is refused.
            if (i + 2 >= field.size())
                return std::nullopt;
            const int high = hexValue(field.at(i + 1));
            const int low = hexValue(field.at(i + 2));
            if (high < 0 || low < 0)
                return std::nullopt;
            // For example, "\x20" gives 2 × 16 + 0 = 32, a blank.
            bytes += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    // Not QString::fromUtf8(), which drops a byte-order mark at the start.
    return textFromBytes(bytes);
}

QByteArray JournalFormat::securityName(Security security)
{
    return securityText(security).toLower().toLatin1();
}

std::optional<Security> JournalFormat::securityFromName(QByteArrayView name)
{
    // Written in lower case only: another spelling is no journal of ours.
    const std::optional<Security> security = parseSecurity(QString::fromLatin1(name), Qt::CaseInsensitive);
    // parseSecurity matched without regard to case. Comparing with the written name turns that
    // into an exact match.
    if (security && securityName(*security) != name)
        return std::nullopt;
    return security;
}

} // namespace Quorvane
