#include "SettingsStore.h"

#include "AtomicFile.h"
#include "ControlEscapes.h"
#include "FileAccess.h"
#include "TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** True when the code unit at @p i of @p text is a surrogate without its other half. */
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

// QSettings reads '/' and '\\' in a name as a path into sub-groups, takes a section named "general"
// in any letter case for its own top level, and cannot write a lone surrogate (a byte of a server
// name that is not UTF-8, see TextLines) in UTF-8. So the store escapes what QSettings would lose:
// '%' (which marks the escape), '/' and '\\' as %XX, a lone surrogate as %uXXXX, and the first
// letter of a name spelled "general" as %XX. Every name is one flat level and reads back whole;
// a name without those characters is stored as it is.
QString encodeName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'%' || c == u'/' || c == u'\\' || (i == 0 && name.compare(u"general", Qt::CaseInsensitive) == 0))
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else if (isLoneSurrogate(name, i))
            out += u"%u"_s + QString::number(c.unicode(), 16).toUpper();
        else
            out += c;
    }
    return out;
}

/** The value of the @p digits hex digits at @p at of @p text, or -1. */
int hexAt(const QString &text, qsizetype at, int digits)
{
    if (at + digits > text.size())
        return -1;
    bool ok = false;
    const int value = QStringView(text).mid(at, digits).toInt(&ok, 16);
    return ok && isHexDigit(text.at(at)) ? value : -1;
}

QString decodeName(const QString &stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i) == u'%') {
            if (i + 1 < stored.size() && stored.at(i + 1) == u'u') {
                if (const int unit = hexAt(stored, i + 2, 4); unit >= 0) {
                    out += QChar(char16_t(unit));
                    i += 5;
                    continue;
                }
            }
            if (const int code = hexAt(stored, i + 1, 2); code >= 0) {
                out += QChar(char16_t(code));
                i += 2;
                continue;
            }
        }
        out += stored.at(i);
    }
    return out;
}

// QSettings drops a byte-order mark where a value (or a stretch of it between escapes) begins, and
// cannot write a lone surrogate in UTF-8. A value holding either is stored as its bytes
// (bytesFromText(), QSettings' @ByteArray form), which keep both; every other value stays text.
QVariant storedValue(const QString &value)
{
    bool bytes = false;
    for (qsizetype i = 0; i < value.size() && !bytes; ++i)
        bytes = value.at(i) == QChar(0xFEFF) || isLoneSurrogate(value, i);
    return bytes ? QVariant(bytesFromText(value)) : QVariant(value);
}

/** True when @p value holds a lone surrogate that stands for no byte (bytesFromText() would lose it). */
bool hasUnstorableSurrogate(const QString &value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (isLoneSurrogate(value, i) && (value.at(i).unicode() < 0xDC80 || value.at(i).unicode() > 0xDCFF))
            return true;
    }
    return false;
}

QString valueText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QByteArray)
        return textFromBytes(stored.toByteArray());
    return stored.toString();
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

SettingsStore::SettingsStore(const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_path(QFileInfo(iniPath).absoluteFilePath())
{
    load();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Quorvane/Quorvane.conf"_s;
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QString SettingsStore::scratchFile(const QString &stem) const
{
    return m_scratch.filePath(stem + u'-' + QString::number(++m_generation) + u".conf"_s);
}

void SettingsStore::loadIfChanged() const
{
    if (m_loadProblem || stampOf(m_path) != m_loaded)
        load();
}

void SettingsStore::load() const
{
    const QString previous = m_settings && !m_loadProblem ? m_settings->fileName() : QString();
    m_settings.reset();
    if (!previous.isEmpty())
        QFile::remove(previous);
    m_loadProblem.reset();
    m_loaded = stampOf(m_path);
    // Each version gets a file name of its own: QSettings keeps what it parsed per file name.
    const QString copy = scratchFile(u"settings"_s);
    Result<void> copied = m_scratch.isValid() ? Result<void>() : fileProblem(m_scratch.path(), m_scratch.errorString());
    if (copied && m_loaded.exists) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            copied = fileProblem(m_path, file.errorString());
        else
            copied = writeUnsyncedFile(copy, file.readAll());
    }
    if (!copied) {
        // Reads still see the file; saves are refused, as they could lose what the copy lacks.
        m_loadProblem = copied.problem();
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
        return;
    }
    m_settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

Result<void> SettingsStore::writeFile()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return fileProblem(m_path, tr("the settings could not be prepared for writing"));

    // QSettings cannot report every failed write of its copy: the copy is parsed again under a new
    // name (QSettings keeps what it parsed per file name) and compared with what the store holds
    // before it replaces the file. The fresh parse is the store's copy from then on.
    const QString next = scratchFile(u"settings"_s);
    if (std::rename(QFile::encodeName(m_settings->fileName()).constData(), QFile::encodeName(next).constData()) != 0)
        return fileProblem(m_path, errno);
    auto parsed = std::make_unique<QSettings>(next, QSettings::IniFormat);
    const QStringList keys = m_settings->allKeys();
    bool complete = parsed->status() == QSettings::NoError && parsed->allKeys() == keys;
    for (qsizetype i = 0; complete && i < keys.size(); ++i)
        complete = parsed->value(keys.at(i)).toString() == m_settings->value(keys.at(i)).toString();
    m_settings = std::move(parsed);
    if (!complete)
        return fileProblem(m_path, tr("the settings could not be written in full (is the temporary folder full?)"));

    QFile copy(next);
    if (!copy.open(QIODevice::ReadOnly))
        return fileProblem(m_path, copy.errorString());
    const QByteArray bytes = copy.readAll();
    if (auto folder = makePrivateFolder(QFileInfo(m_path).absolutePath()); !folder)
        return folder;
    if (auto written = writeWholeFile(m_path, bytes, AtomicFile::Links::WriteTarget); !written)
        return written;
    m_loaded = stampOf(m_path);
    return {};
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
    loadIfChanged();
    const QString group = storedSection(section);
    const QString name = storedKey(group, key);
    const QVariant value = m_settings->value(group + u'/' + name);
    if (!value.isValid())
        return defaultValue;
    return valueText(value);
}

bool SettingsStore::contains(const QString &section, const QString &key) const
{
    if (section.isEmpty() || key.isEmpty())
        return false;
    loadIfChanged();
    const QString group = storedSection(section);
    return m_settings->contains(group + u'/' + storedKey(group, key));
}

void SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    if (section.isEmpty() || key.isEmpty())
        return;
    loadIfChanged();
    if (m_loadProblem) {
        // The store reads the file itself then; a change must never reach it through QSettings.
        emit saveFailed(m_loadProblem->message);
        return;
    }
    if (hasUnstorableSurrogate(value)) {
        emit saveFailed(tr("%1: the value of %2 in [%3] is not valid text (it holds half of a UTF-16 surrogate "
                           "pair), so it was not stored.")
                            .arg(m_path, key, section));
        return;
    }
    const QString group = storedSection(section);
    m_settings->setValue(group + u'/' + storedKey(group, key), storedValue(value));
    if (const Result<void> written = writeFile(); !written) {
        // What is on disk is what the store holds from now on.
        load();
        emit saveFailed(written.problem().message);
    } else {
        emit saved();
    }
}

void SettingsStore::removeSection(const QString &section)
{
    if (section.isEmpty())
        return;
    loadIfChanged();
    if (m_loadProblem) {
        emit saveFailed(m_loadProblem->message);
        return;
    }
    const QString stored = findCaseless(m_settings->childGroups(), section);
    if (stored.isEmpty())
        return;
    m_settings->remove(stored);
    if (const Result<void> written = writeFile(); !written) {
        load();
        emit saveFailed(written.problem().message);
    } else {
        emit saved();
    }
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
