/*
 * Gives each test a private folder where names become paths, with helpers to write and read raw
 * bytes there.
 */
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace QuorvaneTest {

TestFolder::TestFolder() = default;

QString TestFolder::file(const QString &name) const
{
    return m_dir.filePath(name);
}

void TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    (void)QDir().mkpath(QFileInfo(f).absolutePath()); // a name with folders gets them
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile f(file(name));
    // An unreadable or missing file reads as empty, just like an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString TestFolder::settingsFile() const
{
    return file(u"settings.conf"_s);
}

} // namespace QuorvaneTest
