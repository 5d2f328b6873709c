// Finding and starting the system information tool, and the "open" action.
#include "FakeKeyValueSource.h"
#include "TestFolder.h"
#include "platform/KeyValueLookup.h"
#include "platform/OpenAction.h"
#include "platform/SystemInfoLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeKeyValueSource;

namespace {

// Writes @p script to @p path, creating its folders, and leaves the file readable, writable and
// executable by the owner only, so the launcher and the starter see a runnable tool.
void makeExecutable(const QString &path, const QByteArray &script = "#!/bin/sh\nexit 0\n")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

/** Restores an environment variable when the test ends. */
class EnvGuard
{
public:
    // Records whether the variable was set at all, since an unset variable and an empty one must
    // be restored differently.
    explicit EnvGuard(const char *name)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
    }
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_value;
};

} // namespace

class SysInfoLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void lookupOrder_data();
    void lookupOrder();
    void detachedStarterRunsTheFileItself();
    void systemSourceDefaults();
    void systemIniIsSystemWide();
    void systemIniOnlyWhenTrusted_data();
    void systemIniOnlyWhenTrusted();
    void openFileGivesTheExactPath_data();
    void openFileGivesTheExactPath();
};

void SysInfoLauncherTest::lookupOrder_data()
{
    // Step 1 is "Path" under "SystemInformation"; step 2 is the folder under "SystemInformationLocation".
    // "tool" in a step-2 folder means the folder holds the tool file.
    QTest::addColumn<QByteArray>("step1"); // empty: no value
    QTest::addColumn<int>("step1Type");
    QTest::addColumn<QString>("step2Folder"); // "with tool", "without tool" or empty: no value
    QTest::addColumn<bool>("starterWorks");
    QTest::addColumn<QStringList>("expectedStarts"); // "@" stands for the step-2 folder
    QTest::addColumn<bool>("started");

    // Type codes are held as ints so that each row can name the type of its step-1 value.
    const int T = int(KeyValueType::Text);
    const int N = int(KeyValueType::Number);
    // Sixteen bytes ending in a NUL. The expected start has no NUL, so the terminator is dropped
    // before the path is used.
    QTest::newRow("step 1 text starts at once, step 2 untried")
        << QByteArray("/opt/x/infotool\0", 16) << T << u"with tool"_s << true << QStringList{u"/opt/x/infotool"_s}
        << true;
    QTest::newRow("step 1 start fails: message, step 2 untried")
        << QByteArray("/opt/x/infotool") << T << u"with tool"_s << false << QStringList{u"/opt/x/infotool"_s} << false;
    // A Number value reaches the starter as text, here '&h002A' from the bytes 2A 00 00 00. A
    // failed step-1 start ends the lookup without trying step 2.
    QTest::newRow("step 1 not text: odd start fails, step 2 untried")
        << QByteArray("\x2a\0\0\0", 4) << N << u"with tool"_s << false << QStringList{u"&h002A"_s} << false;
    // Step 2 starts the tool file inside the configured folder, so the expected entry is that
    // folder followed by '/hardinfo'.
    QTest::newRow("no step 1, step 2 folder holds the tool")
        << QByteArray() << T << u"with tool"_s << true << QStringList{u"@/hardinfo"_s} << true;
    // A step-2 folder without the tool file gives up without calling the starter at all.
    QTest::newRow("no step 1, step 2 folder without the tool")
        << QByteArray() << T << u"without tool"_s << true << QStringList{} << false;
    QTest::newRow("step 2 tool exists but will not start")
        << QByteArray() << T << u"with tool"_s << false << QStringList{u"@/hardinfo"_s} << false;
    // A value one byte longer than keyValueByteLimit is ignored as if absent, so step 2 runs.
    QTest::newRow("step 1 over the limit counts as missing")
        << QByteArray(keyValueByteLimit + 1, 'a') << T << u"with tool"_s << true << QStringList{u"@/hardinfo"_s}
        << true;
    QTest::newRow("nothing configured") << QByteArray() << T << QString() << true << QStringList{} << false;
}

void SysInfoLauncherTest::lookupOrder()
{
    QFETCH(QByteArray, step1);
    QFETCH(int, step1Type);
    QFETCH(QString, step2Folder);
    QFETCH(bool, starterWorks);
    QFETCH(QStringList, expectedStarts);
    QFETCH(bool, started);

    QuorvaneTest::TestFolder folder;
    FakeKeyValueSource source;
    // An empty step1 stands for no stored value, so nothing is set and the lookup finds nothing.
    if (!step1.isEmpty())
        source.set(SystemInfoLauncher::pathKey, SystemInfoLauncher::pathValueName, KeyValueType(step1Type), step1);
    if (!step2Folder.isEmpty()) {
        source.set(SystemInfoLauncher::folderKey, SystemInfoLauncher::folderValueName, KeyValueType::Text,
                   QFile::encodeName(folder.path()));
        if (step2Folder == u"with tool")
            makeExecutable(folder.file(SystemInfoLauncher::toolFileName()));
    }

    QStringList starts;
    // The fake starter records each program it is asked to run and answers with the row's
    // starterWorks, so the order and number of start attempts can be compared.
    SystemInfoLauncher launcher(source, [&](const QString &program) {
        starts << program;
        return starterWorks;
    });
    QCOMPARE(launcher.start(), started);
    // '@' in the expected list becomes the actual temporary folder path, which is known only at
    // this point.
    expectedStarts.replaceInStrings(u"@"_s, folder.path());
    QCOMPARE(starts, expectedStarts);
}

void SysInfoLauncherTest::detachedStarterRunsTheFileItself()
{
    // A program path holding shell syntax: it must be run as that file, not read by a shell.
    QuorvaneTest::TestFolder folder;
    // If a shell read this name, '; touch injected' would run as a second command.
    const QString program = folder.file(u"info tool; touch injected"_s);
    // The script marks its own run by creating 'started' next to itself, which it finds through
    // $0.
    makeExecutable(program, "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");

    const SystemInfoLauncher::Starter start = SystemInfoLauncher::detachedStarter();
    QVERIFY(start(program));
    // The starter runs detached, so the marker file is polled for rather than checked once.
    QTRY_VERIFY(QFileInfo::exists(folder.file(u"started"_s)));
    QVERIFY(!QFileInfo::exists(folder.file(u"injected"_s)));
    // No 'injected' file may appear, either in the test folder or in the current directory.
    QVERIFY(!QFileInfo::exists(u"injected"_s));

    QVERIFY(!start(folder.file(u"no such tool"_s)));
    // A missing file fails, and so does the '&h002A' text that a Number step-1 value turns into.
    QVERIFY(!start(u"&h002A"_s));
}

void SysInfoLauncherTest::systemSourceDefaults()
{
    // PATH is changed below, and the guard puts it back when the test returns.
    EnvGuard path("PATH");
    QuorvaneTest::TestFolder folder;
    const QString bin = folder.file(u"bin"_s);
    makeExecutable(bin + u"/gnome-system-monitor"_s);
    // With both tools on PATH, the expected choice is kinfocenter.
    makeExecutable(bin + u"/kinfocenter"_s);
    qputenv("PATH", QFile::encodeName(bin));

    Result<QString> value = QString();
    {
        // No system file: the best tool on PATH for step 1, /usr/bin for step 2.
        const auto source = SystemInfoLauncher::systemSource(folder.file(u"absent.conf"_s));
        value = getKeyValue(*source, SystemInfoLauncher::pathKey, SystemInfoLauncher::pathValueName);
        QVERIFY(value.ok());
        QCOMPARE(value.value_or(QString()), bin + u"/kinfocenter"_s);
        value = getKeyValue(*source, SystemInfoLauncher::folderKey, SystemInfoLauncher::folderValueName);
        QVERIFY(value.ok());
        QCOMPARE(value.value_or(QString()), u"/usr/bin"_s);
    }
    {
        // The system file wins over the defaults.
        folder.write(u"system.conf"_s, "[SystemInformation]\nPath=/opt/sys/info\n"
                                       "[SystemInformationLocation]\nFolder=/opt/sys\n");
        // Mode 0644 keeps group and others from writing, so the file passes the trust check.
        QFile(folder.file(u"system.conf"_s))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const auto source = SystemInfoLauncher::systemSource(folder.file(u"system.conf"_s));
        value = getKeyValue(*source, SystemInfoLauncher::pathKey, SystemInfoLauncher::pathValueName);
        QVERIFY(value.ok());
        QCOMPARE(value.value_or(QString()), u"/opt/sys/info"_s);
        value = getKeyValue(*source, SystemInfoLauncher::folderKey, SystemInfoLauncher::folderValueName);
        QVERIFY(value.ok());
        QCOMPARE(value.value_or(QString()), u"/opt/sys"_s);
    }
    {
        // No tool on PATH: step 1 finds nothing.
        qputenv("PATH", QFile::encodeName(folder.file(u"empty"_s)));
        const auto source = SystemInfoLauncher::systemSource(folder.file(u"absent.conf"_s));
        value = getKeyValue(*source, SystemInfoLauncher::pathKey, SystemInfoLauncher::pathValueName);
        // With no file and no tool, the lookup fails rather than returning an empty path.
        QVERIFY(!value.ok());
    }
}

void SysInfoLauncherTest::systemIniIsSystemWide()
{
    // The lookups come from the system-wide scope, never from the user's own configuration.
    const QString path = SystemInfoLauncher::systemIniPath();
    // The file sits in a Quorvane folder of a configuration directory; the next two checks make
    // sure that directory is not the user's.
    QVERIFY2(path.endsWith(u"/Quorvane/SystemInformation.ini"_s), qPrintable(path));
    // When XDG_CONFIG_HOME is unset, the fallback '/nonexistent' matches no real path, so only the
    // home check applies.
    QVERIFY2(!path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME", u"/nonexistent"_s)), qPrintable(path));
    QVERIFY2(!path.startsWith(QDir::homePath()), qPrintable(path));
}

void SysInfoLauncherTest::systemIniOnlyWhenTrusted_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("someoneElse"); ///< owned by another user (needs root to arrange)
    QTest::addColumn<bool>("trusted");

    // Modes without group or other write access are trusted, whatever the read bits.
    QTest::newRow("mine, 0644") << uint(0644) << false << true;
    QTest::newRow("mine, 0600") << uint(0600) << false << true;
    QTest::newRow("mine, 0444") << uint(0444) << false << true;
    QTest::newRow("group may write") << uint(0664) << false << false;
    QTest::newRow("others may write") << uint(0646) << false << false;
    QTest::newRow("everyone may write") << uint(0666) << false << false;
    // Ownership matters too: a file owned by another user is refused even at 0644.
    QTest::newRow("another user's, 0644") << uint(0644) << true << false;
}

void SysInfoLauncherTest::systemIniOnlyWhenTrusted()
{
    QFETCH(uint, mode);
    QFETCH(bool, someoneElse);
    QFETCH(bool, trusted);

    QuorvaneTest::TestFolder folder;
    folder.write(u"SystemInformation.ini"_s, "[SystemInformation]\nPath=/opt/planted/tool\n");
    const QByteArray path = QFile::encodeName(folder.file(u"SystemInformation.ini"_s));
    // chmod sets the exact mode, which is not masked by the umask the way file creation is.
    QCOMPARE(::chmod(path.constData(), mode), 0);
    if (someoneElse) {
        // "nobody": a user that is neither root nor the one running the test.
        if (::geteuid() != 0)
            QSKIP("handing a file to another user needs root");
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
    }

    // isTrustedFile() and systemSource() are checked together, so a refused file's value never
    // reaches the lookup.
    QCOMPARE(SystemInfoLauncher::isTrustedFile(QFile::decodeName(path)), trusted);
    const auto source = SystemInfoLauncher::systemSource(QFile::decodeName(path));
    const Result<QString> lookup = getKeyValue(*source, SystemInfoLauncher::pathKey, SystemInfoLauncher::pathValueName);
    const bool found = lookup.ok();
    const QString value = lookup.value_or(QString());
    if (trusted) {
        QVERIFY(found);
        QCOMPARE(value, u"/opt/planted/tool"_s);
    } else {
        QVERIFY(value != u"/opt/planted/tool"_s); // the tool found on PATH, or nothing
        // Without the file, the PATH default may or may not find a tool; either way, found and a
        // non-empty value must agree.
        QCOMPARE(found, !value.isEmpty());
    }
}

void SysInfoLauncherTest::openFileGivesTheExactPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"log.txt"_s;
    // '#', '?' and '%41' would change the meaning of a URL built from unescaped text, yet the
    // opener must still receive exactly this file.
    QTest::newRow("URL syntax in the name") << u"a #b?c=%41.txt"_s;
    QTest::newRow("non-ASCII") << u"r\u00e9sum\u00e9 log.txt"_s;
}

void SysInfoLauncherTest::openFileGivesTheExactPath()
{
    QFETCH(QString, name);
    QList<QUrl> opened;
    const OpenAction open([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const QString path = u"/tmp/some folder/"_s + name;
    QVERIFY(open.openFile(path));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().isLocalFile());
    // toLocalFile() must give back the path character for character, spaces and accents included.
    QCOMPARE(opened.first().toLocalFile(), path);

    const OpenAction failing([](const QUrl &) { return false; });
    // openUrl() reports the opener's failure as false.
    QVERIFY(!failing.openUrl(QUrl(u"https://example.org/"_s)));
}

QTEST_GUILESS_MAIN(SysInfoLauncherTest)
#include "tst_SysInfoLauncher.moc"
