#pragma once

#include "KeyValueSource.h"

#include <QHash>
#include <QString>

namespace Quorvane {

/**
 * @short Typed values kept in an INI file: the key is the [section], the value name the entry.
 *
 * An entry written as "dword:" followed by eight hexadecimal digits is a Number (four bytes, least
 * significant first, as the classic stores keep them); any other entry is Text, its bytes the local
 * 8-bit form of the string, with no terminating zero. Section and entry names match exactly.
 * A default text can be given per key and value name; it answers when the file holds no such entry
 * (or no file exists). A source made without a file answers with its defaults only.
 */
class IniKeyValueSource : public KeyValueSource
{
public:
    /** A source of defaults only: no file is read. */
    IniKeyValueSource() = default;
    explicit IniKeyValueSource(const QString &iniPath);

    void setDefault(const QString &key, const QString &valueName, const QString &text);

    std::optional<KeyValueData> read(const QString &key, const QString &valueName) const override;

    QString fileName() const { return m_iniPath; }

private:
    static QString address(const QString &key, const QString &valueName);

    QString m_iniPath;
    QHash<QString, QString> m_defaults;
};

} // namespace Quorvane
