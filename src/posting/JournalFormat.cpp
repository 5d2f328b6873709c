#include "posting/JournalFormat.h"

namespace Quorvane {

namespace {

QByteArray escaped(QStringView text, bool blanks)
{
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    QByteArray result;
    result.reserve(utf8.size() + 8);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            result += "\\\\";
        else if (c == '\r')
            result += "\\r";
        else if (c == '\n')
            result += "\\n";
        else if (c == '\t')
            result += "\\t";
        else if (byte < 0x20 || byte == 0x7f || (blanks && c == ' '))
            result += QByteArray("\\x") + hex[byte >> 4] + hex[byte & 0xf];
        else
            result += c;
    }
    return result;
}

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
    return escaped(text, false);
}

QByteArray JournalFormat::word(QStringView text)
{
    return escaped(text, true);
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
            if (i + 2 >= field.size())
                return std::nullopt;
            const int high = hexValue(field.at(i + 1));
            const int low = hexValue(field.at(i + 2));
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes += char(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(bytes);
}

QByteArray JournalFormat::securityName(Security security)
{
    switch (security) {
    case Security::Tls:
        return QByteArrayLiteral("tls");
    case Security::StartTls:
        return QByteArrayLiteral("starttls");
    case Security::None:
        break;
    }
    return QByteArrayLiteral("none");
}

std::optional<Security> JournalFormat::securityFromName(QByteArrayView name)
{
    for (const Security security : {Security::None, Security::Tls, Security::StartTls}) {
        if (name == securityName(security))
            return security;
    }
    return std::nullopt;
}

} // namespace Quorvane
