/*
 * Tests the file helpers that replace, append and make folders, along with StagedFile. Each test
 * works in its own TestFolder or SmallDisk and checks the returned Result's message, the file's
 * contents and mode, and that no stray file is left in the folder. An InjectedWriteFailure object
 * makes writes fail with a chosen errno; it is held in an inner scope where later writes must
 * succeed again.
 */
#include "app/AtomicFile.h"
#include "app/FileAccess.h"
#include "app/StagedFile.h"

#include "SmallDisk.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// lstat() reports on a link itself rather than on its target. The mask keeps the permission bits
// plus setuid, setgid and sticky and drops the file type, so a regular file with mode 0100600
// gives 0600; a missing path gives -1.
int modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

/** The folder's entries other than @p expected: a temporary file left behind shows here. */
QStringList leftovers(const QString &folder, const QStringList &expected)
{
    // Hidden and System are included so that a dot-named temporary file or a leftover special file
    // is also counted.
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : expected)
        files.removeAll(name);
    return files;
}

const QByteArray Earlier = "earlier content\r\n";

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFilePrivately();
    void injectedWriteFailureKeepsEarlierFile_data();
    void injectedWriteFailureKeepsEarlierFile();
    void fullDiskKeepsEarlierFile();
    void symbolicLinks();
    void stagedFileReportsTheReason();
    void appendCreatesPrivateFile();
    void appendRefusesLinksAndSpecialFiles();
    void privateFolder();
    void writableByOthers_data();
    void writableByOthers();
};

void TestAtomicFile::writesWholeFilePrivately()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"a.txt"_s, Earlier);
    // The file starts as 0604, so the 0600 checked afterwards shows the new file does not take on
    // the earlier file's mode.
    QVERIFY(QFile::setPermissions(dir.file(u"a.txt"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(writeWholeFile(dir.file(u"a.txt"_s), "new\r\n").ok());
    QCOMPARE(dir.read(u"a.txt"_s), QByteArray("new\r\n"));
    QCOMPARE(modeOf(dir.file(u"a.txt"_s)), 0600);
    QCOMPARE(leftovers(dir.path(), {u"a.txt"_s}), QStringList());
}

void TestAtomicFile::injectedWriteFailureKeepsEarlierFile_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("bytesAllowed");
    QTest::addColumn<QString>("reason");
    // Each row sets the errno, how many bytes are written before the failure, and the reason
    // expected after "path: " in the message. A limit of 0 fails the first write; 5000 of the
    // 20000 bytes fails partway through.
    QTest::newRow("disk full at once") << ENOSPC << qint64(0) << u"No space left on device"_s;
    QTest::newRow("disk full after some bytes") << ENOSPC << qint64(5000) << u"No space left on device"_s;
    QTest::newRow("input/output error") << EIO << qint64(10) << u"Input/output error"_s;
    QTest::newRow("quota") << EDQUOT << qint64(0) << u"Disk quota exceeded"_s;
}

void TestAtomicFile::injectedWriteFailureKeepsEarlierFile()
{
    QFETCH(int, error);
    QFETCH(qint64, bytesAllowed);
    QFETCH(QString, reason);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, Earlier);
    const QString path = dir.file(u"server.txt"_s);
    Result<void> written;
    {
        InjectedWriteFailure failure(error, bytesAllowed);
        // 20000 bytes is more than any row's bytesAllowed, so every row reaches the failure.
        written = writeWholeFile(path, QByteArray(20000, 'x'));
    }
    QVERIFY(!written.ok());
    QCOMPARE(written.problem().message, path + u": "_s + reason);
    QCOMPARE(dir.read(u"server.txt"_s), Earlier);
    QCOMPARE(leftovers(dir.path(), {u"server.txt"_s}), QStringList());
    // Once the failure is gone, the same write goes through.
    QVERIFY(writeWholeFile(path, "ok\r\n").ok());
    QCOMPARE(dir.read(u"server.txt"_s), QByteArray("ok\r\n"));
}

// A real full disk: a small tmpfs holding an earlier file, filled to the last byte.
void TestAtomicFile::fullDiskKeepsEarlierFile()
{
    QuorvaneTest::SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("cannot mount a tmpfs here (not root?)");
    const QString path = disk.file(u"Quorvane.conf"_s);
    QVERIFY(writeWholeFile(path, Earlier).ok());
    // After fill() not one byte is free, so the 8192-byte replacement cannot be written, while the
    // 17-byte earlier file is still on the disk.
    disk.fill();
    const Result<void> written = writeWholeFile(path, QByteArray(8192, 'x'));
    QVERIFY(!written.ok());
    QCOMPARE(written.problem().message, path + u": No space left on device"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Earlier);
    // The filler file belongs there; anything else would be a temporary file left behind.
    QCOMPARE(leftovers(QFileInfo(path).absolutePath(), {u"Quorvane.conf"_s, u"filler"_s}), QStringList());
}

void TestAtomicFile::symbolicLinks()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"elsewhere.txt"_s, Earlier);
    QVERIFY(QFile::link(dir.file(u"elsewhere.txt"_s), dir.file(u"server.txt"_s)));

    // With the default links rule, the link is refused: its target keeps its content and the link
    // itself stays a link.
    const Result<void> refused = writeWholeFile(dir.file(u"server.txt"_s), "new\r\n");
    QVERIFY(!refused.ok());
    QCOMPARE(refused.problem().message, dir.file(u"server.txt"_s) + u": it is a symbolic link; it was not replaced"_s);
    QCOMPARE(dir.read(u"elsewhere.txt"_s), Earlier);
    QVERIFY(QFileInfo(dir.file(u"server.txt"_s)).isSymLink());

    // Where the links rule says so, the file the link points to is written and the link stays.
    QVERIFY(writeWholeFile(dir.file(u"server.txt"_s), "new\r\n", AtomicFile::Links::WriteTarget).ok());
    QCOMPARE(dir.read(u"elsewhere.txt"_s), QByteArray("new\r\n"));
    QVERIFY(QFileInfo(dir.file(u"server.txt"_s)).isSymLink());
    QCOMPARE(leftovers(dir.path(), {u"server.txt"_s, u"elsewhere.txt"_s}), QStringList());
}

void TestAtomicFile::stagedFileReportsTheReason()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, Earlier);
    StagedFile file(dir.file(u"news.example.dat"_s));
    QSignalSpy failed(&file, &StagedFile::commitFailed);
    QVERIFY(file.open().ok());
    {
        // Only 3 bytes are allowed, so the 16-byte line fails partway. The failure is checked only
        // through commit().
        InjectedWriteFailure failure(ENOSPC, 3);
        file.write("alt.test 1 1 y\r\n");
    }
    file.commit();
    QCOMPARE(failed.count(), 1);
    // The signal carries the bare reason, without the "path: " prefix that writeWholeFile() puts
    // on its messages.
    QCOMPARE(failed.at(0).at(0).toString(), u"No space left on device"_s);
    QVERIFY(!file.isActive());
    QCOMPARE(dir.read(u"news.example.dat"_s), Earlier);
    QCOMPARE(leftovers(dir.path(), {u"news.example.dat"_s}), QStringList());
}

void TestAtomicFile::appendCreatesPrivateFile()
{
    QuorvaneTest::TestFolder dir;
    const QString path = dir.file(u"log.txt"_s);
    QVERIFY(appendToFile(path, "one\r\n").ok());
    QVERIFY(appendToFile(path, "two\r\n").ok());
    QCOMPARE(dir.read(u"log.txt"_s), QByteArray("one\r\ntwo\r\n"));
    QCOMPARE(modeOf(path), 0600);
    // A report left readable by others is made private at the next record.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(appendToFile(path, "three\r\n").ok());
    QCOMPARE(modeOf(path), 0600);

    // The failure stays in force until the end of the test, so only this last append is affected
    // by it.
    InjectedWriteFailure failure(ENOSPC);
    const Result<void> full = appendToFile(path, "four\r\n");
    QCOMPARE(full.problem().message, path + u": No space left on device"_s);
}

void TestAtomicFile::appendRefusesLinksAndSpecialFiles()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"target.txt"_s, Earlier);
    QVERIFY(QFile::link(dir.file(u"target.txt"_s), dir.file(u"log.txt"_s)));
    const Result<void> linked = appendToFile(dir.file(u"log.txt"_s), "record\r\n");
    QVERIFY(!linked.ok());
    QCOMPARE(linked.problem().message,
             dir.file(u"log.txt"_s) + u": it is a symbolic link; nothing was written through it"_s);
    QCOMPARE(dir.read(u"target.txt"_s), Earlier);

    // A FIFO would block a plain open for writing until a reader comes: refused at once.
    QVERIFY(::mkfifo(QFile::encodeName(dir.file(u"fifo"_s)).constData(), 0600) == 0);
    const Result<void> fifo = appendToFile(dir.file(u"fifo"_s), "record\r\n");
    QVERIFY(!fifo.ok());
    // Only the "path: " prefix is checked; the reason that follows it is left open.
    QVERIFY(fifo.problem().message.startsWith(dir.file(u"fifo"_s) + u": "_s));
}

void TestAtomicFile::privateFolder()
{
    QuorvaneTest::TestFolder dir;
    // Both missing parent folders, a and b, are created by the same call.
    const QString path = dir.file(u"a/b/Quorvane"_s);
    QVERIFY(makePrivateFolder(path).ok());
    QCOMPARE(modeOf(path), 0700);
    QVERIFY(makePrivateFolder(path).ok()); // an existing folder is fine
    dir.write(u"plain"_s, "x");
    QVERIFY(!makePrivateFolder(dir.file(u"plain"_s)).ok());
}

void TestAtomicFile::writableByOthers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherGroup");
    QTest::addColumn<bool>("writable");
    // A folder counts as writable by others when the other-write bit is set (the sticky bit in
    // 01777 does not change this), or when the group can write and the group is not the test's
    // own.
    QTest::newRow("private") << 0700 << false << false;
    QTest::newRow("readable by all") << 0755 << false << false;
    QTest::newRow("writable by all") << 0777 << false << true;
    QTest::newRow("sticky, writable by all") << 01777 << false << true;
    QTest::newRow("own group writable") << 0770 << false << false;
    QTest::newRow("other group writable") << 0770 << true << true;
    QTest::newRow("other group, read only") << 0750 << true << false;
}

void TestAtomicFile::writableByOthers()
{
    QFETCH(int, mode);
    QFETCH(bool, otherGroup);
    QFETCH(bool, writable);
    QuorvaneTest::TestFolder dir;
    const QString path = dir.file(u"data"_s);
    QVERIFY(QDir().mkdir(path));
    const QByteArray name = QFile::encodeName(path);
    // uid_t(-1) leaves the owner unchanged. The group is chosen to differ from the effective
    // group: 65533 when that is 65534, otherwise 65534.
    if (otherGroup && ::chown(name.constData(), uid_t(-1), ::getegid() == 65534 ? 65533 : 65534) != 0)
        QSKIP("cannot give the folder to another group (not root?)");
    QVERIFY(::chmod(name.constData(), mode_t(mode)) == 0);
    QCOMPARE(isWritableByOthers(path), writable);
}

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"
