#include "SettingsStore.h"

#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// QSettings reads '/' and '\' in a name as a path into sub-groups. Those two (and '%', which marks
// the escape) are written as %XX of our own, so every name is one flat level and reads back whole.
QString encodeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            out += u"%25"_s;
        else if (c == u'/')
            out += u"%2F"_s;
        else if (c == u'\\')
            out += u"%5C"_s;
        else
            out += c;
    }
    return out;
}

QString decodeName(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == u'%' && i + 2 < stored.size()) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code == u"25") {
                out += u'%';
                i += 2;
                continue;
            }
            if (code == u"2F") {
                out += u'/';
                i += 2;
                continue;
            }
            if (code == u"5C") {
                out += u'\\';
                i += 2;
                continue;
            }
        }
        out += stored.at(i);
    }
    return out;
}

QString findCaseless(const QStringList &storedNames, const QString &name)
{
    for (const QString &stored : storedNames) {
        if (decodeName(stored).compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return {};
}

} // namespace

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Quorvane/Quorvane.conf"_s;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString SettingsStore::storedSection(const QString &section) const
{
    const QString found = findCaseless(m_settings->childGroups(), section);
    return found.isEmpty() ? encodeName(section) : found;
}

QString SettingsStore::storedKey(const QString &storedSection, const QString &key) const
{
    m_settings->beginGroup(storedSection);
    const QString found = findCaseless(m_settings->childKeys(), key);
    m_settings->endGroup();
    return found.isEmpty() ? encodeName(key) : found;
}

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (section.isEmpty() || key.isEmpty())
        return defaultValue;
    const QString group = storedSection(section);
    const QString name = storedKey(group, key);
    const QVariant value = m_settings->value(group + u'/' + name);
    if (!value.isValid())
        return defaultValue;
    return value.toString();
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    if (section.isEmpty() || key.isEmpty())
        return false;
    const QString group = storedSection(section);
    return m_settings->contains(group + u'/' + storedKey(group, key));
}

void SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || key.isEmpty())
        return;
    const QString group = storedSection(section);
    m_settings->setValue(group + u'/' + storedKey(group, key), value);
    m_settings->sync();
}

QString SettingsStore::get(const SettingAddress &address) const
{
    return get(address.section, address.key, address.defaultValue);
}

void SettingsStore::save(const SettingAddress &address, const QString &value)
{
    save(address.section, address.key, value);
}

} // namespace Quorvane
