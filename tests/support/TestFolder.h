#pragma once

#include <QString>
#include <QTemporaryDir>

namespace QuorvaneTest {

/** A private, empty folder for one test, removed afterwards; holds data files and a settings file. */
class TestFolder
{
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const;
    /** Writes @p bytes to the file @p name in the folder. */
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    QString settingsFile() const;

private:
    QTemporaryDir m_dir;
};

} // namespace QuorvaneTest
