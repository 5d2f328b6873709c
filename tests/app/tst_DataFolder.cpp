/*
 * Checks the data folder's file-name rules and how the folder is chosen. groupCacheFile and
 * groupDescriptionsFile turn a server name into a .dat or .dsc path inside the folder through
 * fileStem. Names that could leave the folder or pass the length limit are refused with a fixed
 * message. choosePath picks between a --data-dir argument, the program folder holding the portable
 * marker, and the per-user folder. A newly made folder is checked for owner-only mode, and
 * isWritableByOthers is checked again after the mode changes.
 */
#include "app/DataFolder.h"
#include "app/TextLines.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void groupCacheFile_data();
    void groupCacheFile();
    void fileStem_data();
    void fileStem();
    void choosePath_data();
    void choosePath();
    void createdPrivate();
};

void TestDataFolder::groupCacheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");

    QTest::newRow("host name") << u"news.example.com"_s << true;
    QTest::newRow("address") << u"127.0.0.1"_s << true;
    QTest::newRow("non-ASCII") << u"nüws.example"_s << true;
    // 244 characters plus ".dat" make 248 bytes, exactly the 255 - 7 ceiling checked below; one
    // more character goes past it.
    QTest::newRow("longest") << QString(244, u'a') << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << u"."_s << false;
    QTest::newRow("dot dot") << u".."_s << false;
    QTest::newRow("parent path") << u"../evil"_s << false;
    QTest::newRow("absolute path") << u"/tmp/evil"_s << false;
    QTest::newRow("slash inside") << u"news/x"_s << false;
    QTest::newRow("NUL") << u"news"_s + QChar(0) + u"x"_s << false;
    QTest::newRow("too long") << QString(245, u'a') << false;
    // The limit is on UTF-8 bytes, not characters: each ü takes two bytes, so 123 characters are
    // already too many.
    QTest::newRow("too long in bytes") << QString(123, QChar(0xfc)) << false; // 246 bytes in UTF-8
    QTest::newRow("lone high surrogate") << u"news"_s + QChar(0xD800) << false;
    // Each undecodable byte becomes three characters in the stem, as in %E9, so 82 bytes give 246
    // and are refused while 81 give 243 and fit.
    QTest::newRow("escaped bytes too long") << textFromBytes(QByteArray(82, '\xE9')) << false; // 246 bytes
    QTest::newRow("escaped bytes longest") << textFromBytes(QByteArray(81, '\xE9')) << true;
}

void TestDataFolder::groupCacheFile()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QuorvaneTest::TestFolder dir;
    const DataFolder folder(dir.path());
    const Result<QString> file = folder.groupCacheFile(name);
    QCOMPARE(file.ok(), usable);
    if (usable) {
        QCOMPARE(*file, QDir(dir.path()).absoluteFilePath(*DataFolder::fileStem(name) + u".dat"_s));
        // Checked in encoded bytes, since the file system limits byte length, not QString length.
        QVERIFY(QFileInfo(*file).fileName().toUtf8().size() <= 255 - 7);
        // Names holding slashes or dot segments are refused rather than resolved, so no accepted
        // name points outside the folder.
        QCOMPARE(QFileInfo(*file).absolutePath(), folder.path()); // always inside the folder
    } else {
        QVERIFY(file.problem().message.endsWith(u"cannot be used as a file name; the list was not downloaded."_s));
    }
    // The descriptions file follows the same name rule, beside the cache.
    const Result<QString> descriptions = folder.groupDescriptionsFile(name);
    QCOMPARE(descriptions.ok(), usable);
    if (usable)
        QCOMPARE(*descriptions, QDir(dir.path()).absoluteFilePath(*DataFolder::fileStem(name) + u".dsc"_s));
}

void TestDataFolder::fileStem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stem");
    // Ordinary names keep the file names caches were stored under.
    QTest::newRow("host name") << u"news.example.com"_s << u"news.example.com"_s;
    QTest::newRow("non-ASCII") << u"nüws.example"_s << u"nüws.example"_s;
    QTest::newRow("byte-order mark") << u"\uFEFFnews"_s << u"\uFEFFnews"_s;
    QTest::newRow("emoji") << u"\U0001F600"_s << u"\U0001F600"_s;
    QTest::newRow("lone percent") << u"100%"_s << u"100%"_s;
    QTest::newRow("percent and text") << u"a%zz"_s << u"a%zz"_s;
    // Bytes that are not UTF-8, and the text that would read like them.
    QTest::newRow("byte E9") << textFromBytes("caf\xE9") << u"caf%E9"_s;
    QTest::newRow("byte E8") << textFromBytes("caf\xE8") << u"caf%E8"_s;
    // A percent that already reads like an escape is itself written %25, so the text caf%E9 cannot
    // collide with the byte E9.
    QTest::newRow("text %E9") << u"caf%E9"_s << u"caf%25E9"_s;
    QTest::newRow("text %25E9") << u"caf%25E9"_s << u"caf%2525E9"_s;
    // A percent without two hex digits after it, as in 100% or %A, stays as it is.
    QTest::newRow("percent then byte") << textFromBytes("%\xE9") << u"%%E9"_s;
    QTest::newRow("percent digit then byte") << textFromBytes("%A\xE9") << u"%A%E9"_s;
}

void TestDataFolder::fileStem()
{
    QFETCH(QString, name);
    QFETCH(QString, stem);
    QCOMPARE(DataFolder::fileStem(name), std::optional<QString>(stem));
    // What the file system sees is the stem's UTF-8, exactly.
    QCOMPARE(QFile::encodeName(stem), stem.toUtf8());
}

void TestDataFolder::choosePath_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QString>("chosen");

    const QString program = u"/opt/q/bin/quorvane"_s;
    QTest::newRow("installed: per-user folder") << QStringList{program} << false << u"USER"_s;
    // The marker file, not writability, selects the program folder: the first row has a writable
    // program folder too and still gets the per-user one.
    QTest::newRow("build tree or portable copy: program folder") << QStringList{program} << true << u"PROGRAM"_s;
    // --data-dir wins over the marker, in both the separate and the = forms, and the value keeps
    // its blank.
    QTest::newRow("--data-dir DIR") << QStringList{program, u"--data-dir"_s, u"/d"_s} << true << u"/d"_s;
    QTest::newRow("--data-dir=DIR") << QStringList{program, u"--data-dir=/e f"_s} << false << u"/e f"_s;
    // A --data-dir with nothing after it is dropped and the usual choice applies.
    QTest::newRow("--data-dir without a folder") << QStringList{program, u"--data-dir"_s} << false << u"USER"_s;
}

void TestDataFolder::choosePath()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, marker);
    QFETCH(QString, chosen);
    QuorvaneTest::TestFolder dir;
    const QString programFolder = dir.file(u"bin"_s);
    const QString userFolder = dir.file(u"share/Quorvane"_s);
    QVERIFY(QDir().mkpath(programFolder));
    if (marker)
        dir.write(u"bin/"_s + DataFolder::portableMarkerName(), "");
    chosen.replace(u"USER"_s, userFolder).replace(u"PROGRAM"_s, programFolder);
    QCOMPARE(DataFolder::choosePath(arguments, programFolder, userFolder), chosen);
    // A writable program folder without the marker is not enough.
    QVERIFY(QFileInfo(programFolder).isWritable());
}

void TestDataFolder::createdPrivate()
{
    QuorvaneTest::TestFolder dir;
    // The folder and its missing parent are created by the constructor.
    const DataFolder folder(dir.file(u"new/Quorvane"_s));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(folder.path()).constData(), &st) == 0);
    // Only the permission bits are compared; 0700 gives the owner everything and others nothing.
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QVERIFY(!folder.isWritableByOthers());
    // isWritableByOthers reads the mode when called, so it turns true once the folder is opened to
    // all.
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0);
    QVERIFY(folder.isWritableByOthers());
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
