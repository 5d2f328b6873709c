/*
 * read() looks in the INI file first and then in the defaults, and turns whatever text it finds
 * into a typed value through fromStoredText(). Entries are addressed as "key/valueName", which
 * QSettings reads as a section and an entry.
 */
#include "IniKeyValueSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

KeyValueData fromStoredText(const QString &text)
{
    // For example, "dword:0000002A" becomes a Number with bytes 2A 00 00 00, while "dword:2A" or
    // nine digits stays Text.
    static const QRegularExpression dword(u"^dword:([0-9A-Fa-f]{8})$"_s);
    const QRegularExpressionMatch match = dword.match(text);
    if (!match.hasMatch())
        return {KeyValueType::Text, QFile::encodeName(text)};

    // Eight hex digits always fit in a quint32, so this conversion cannot overflow.
    const quint32 number = match.captured(1).toUInt(nullptr, 16);
    QByteArray bytes(sizeof(number), '\0');
    qToLittleEndian(number, bytes.data());
    return {KeyValueType::Number, bytes};
}

} // namespace

IniKeyValueSource::IniKeyValueSource(const QString &iniPath)
    : m_iniPath(iniPath)
{
}

void IniKeyValueSource::setDefault(const QString &key, const QString &valueName, const QString &text)
{
    m_defaults.insert(address(key, valueName), text);
}

std::optional<KeyValueData> IniKeyValueSource::read(const QString &key, const QString &valueName) const
{
    if (key.isEmpty() || valueName.isEmpty())
        return std::nullopt;

    const QString entry = address(key, valueName);
    if (!m_iniPath.isEmpty()) {
        // The file is opened again on every read, so later edits are seen; a missing file holds no
        // entries, and the defaults answer instead.
        const QSettings ini(m_iniPath, QSettings::IniFormat);
        if (ini.contains(entry))
            return fromStoredText(ini.value(entry).toString());
    }

    const auto fallback = m_defaults.constFind(entry);
    if (fallback != m_defaults.cend())
        return fromStoredText(*fallback);
    return std::nullopt;
}

QString IniKeyValueSource::address(const QString &key, const QString &valueName)
{
    return key + u'/' + valueName;
}

} // namespace Quorvane
