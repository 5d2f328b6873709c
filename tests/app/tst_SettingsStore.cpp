/*
 * Checks SettingsStore, which saves section, key and value triples to one settings file and reads
 * them back. Sections and keys match without regard to case, while the first spelling written is
 * kept. Many tests drop the store and open another on the same file to show the data is on disk,
 * not only in memory. A failed save is reported through saveFailed with the file name and reason;
 * it leaves both the file and the store's values as they were. settingAddress maps a Setting and
 * an optional qualifier to the section and key that the SettingAddress overloads use.
 */
#include "app/FileAccess.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "app/TextLines.h"

#include "SmallDisk.h"
#include "TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void missingEntryGivesDefault();
    void keysAndSectionsMatchWithoutCase();
    void firstSpellingIsKept();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void valuesAreKeptExactly_data();
    void valuesAreKeptExactly();
    void emptySectionStoresNothing();
    void valuesSurviveReopen();
    void tableAddresses();
    void fileAndFolderArePrivate();
    void failedSaveKeepsTheFile_data();
    void failedSaveKeepsTheFile();
    void changesByAnotherStoreAreSeen();
    void linkedFileIsWrittenAtItsTarget();
    void serverNameWithByteOrderMarkReadsBack();
    void namesThatDifferOnlyInBytesStayApart();
    void unstorableValueIsRefusedWithItsReason();
};

void TestSettingsStore::missingEntryGivesDefault()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    // get without a default returns an empty string for a missing entry.
    QCOMPARE(store.get(u"options"_s, u"Format"_s), QString());
    QCOMPARE(store.get(u"options"_s, u"Format"_s, u"x"_s), u"x"_s);
    store.save(u"options"_s, u"Format"_s, QString());
    // The default applies only to an entry that is absent, not to one saved as empty.
    QCOMPARE(store.get(u"options"_s, u"Format"_s, u"x"_s), QString()); // exists, empty
}

void TestSettingsStore::keysAndSectionsMatchWithoutCase()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    store.save(u"options"_s, u"post-Seconds"_s, u"10"_s);
    QCOMPARE(store.get(u"options"_s, u"Post-Seconds"_s), u"10"_s);
    QCOMPARE(store.get(u"OPTIONS"_s, u"POST-SECONDS"_s), u"10"_s);
    // Saving under another case updates the same entry instead of adding a second one.
    store.save(u"Options"_s, u"Post-Seconds"_s, u"12"_s);
    QCOMPARE(store.get(u"options"_s, u"post-seconds"_s), u"12"_s);
}

void TestSettingsStore::firstSpellingIsKept()
{
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        store.save(u"options"_s, u"post-Seconds"_s, u"10"_s);
        store.save(u"OPTIONS"_s, u"Post-Seconds"_s, u"11"_s);
    }
    const QByteArray ini = dir.read(u"settings.conf"_s);
    QVERIFY2(ini.contains("[options]"), ini.constData());
    // The section and key keep the spelling of the first save, while the value is the later one.
    QVERIFY2(ini.contains("post-Seconds=11"), ini.constData());
    QVERIFY(!ini.contains("OPTIONS"));
    QVERIFY(!ini.contains("Post-Seconds"));
}

void TestSettingsStore::namesRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::newRow("dots") << u"news.example.com"_s;
    QTest::newRow("slash") << u"a/b/c"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("blanks") << u"my news server"_s;
    // Percent signs, and further down a name that reads like percent escapes, must be stored so
    // they are not read back as escapes.
    QTest::newRow("percent") << u"100%25/x"_s;
    QTest::newRow("specials") << u"x=y;z:w"_s;
    // Each spelling of General must round trip like any other section name.
    QTest::newRow("General") << u"General"_s;
    QTest::newRow("non-ascii") << u"nöws.example"_s;
    QTest::newRow("byte-order mark first") << u"\uFEFFnews.example"_s;
    QTest::newRow("byte-order mark inside") << u"news\uFEFF.example"_s;
    QTest::newRow("general") << u"general"_s;
    QTest::newRow("GENERAL") << u"GENERAL"_s;
    QTest::newRow("gEnErAl") << u"gEnErAl"_s;
    QTest::newRow("General with more") << u"general.example"_s;
    QTest::newRow("percent escapes") << u"%25%2F%u0041%67eneral%"_s;
    // textFromBytes gives each of these undecodable bytes a character of its own, so the section
    // name is three characters long.
    QTest::newRow("bytes only") << textFromBytes("\xFF\xFE\x80");
    QTest::newRow("lone high surrogate") << (u"x"_s + QChar(0xD800));
}

void TestSettingsStore::namesRoundTrip()
{
    QFETCH(QString, section);
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        // A second section is saved too, so reading back also shows that the first entry neither
        // landed in nor overwrote another section.
        store.save(section, u"User"_s, u"someone"_s);
        store.save(u"other"_s, u"User"_s, u"else"_s);
    }
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(section, u"User"_s), u"someone"_s);
    // The upper-case lookup shows that the case rule still holds after reopening, for names beyond
    // ASCII as well.
    QCOMPARE(store.get(section.toUpper(), u"user"_s), u"someone"_s);
    QCOMPARE(store.get(u"other"_s, u"User"_s), u"else"_s);
}

void TestSettingsStore::valuesAreKeptExactly_data()
{
    QTest::addColumn<QString>("value");
    // Each value must read back character for character, including commas, a leading @ByteArray(
    // and blanks at both ends.
    QTest::newRow("comma") << u"a,b, c"_s;
    QTest::newRow("leading at") << u"@ByteArray(x)"_s;
    QTest::newRow("blanks") << u"  padded  "_s;
    QTest::newRow("quote") << u"say \"hi\""_s;
    QTest::newRow("semicolon") << u"a;b"_s;
    QTest::newRow("backslash") << u"C:\\x"_s;
    QTest::newRow("newline") << u"one\ntwo"_s;
    QTest::newRow("unicode") << u"Grüße"_s;
    // A message body: every kind of line end, blank lines, tabs, text beyond Latin-1, and length.
    QTest::newRow("body line ends") << u"a\r\nb\rc\n\n\td"_s;
    QTest::newRow("body beyond Latin-1") << u"\u65e5\u672c \u20ac \U0001F600\n\u0434\u0430"_s;
    // Each repeat is 18 characters, so the value is 72,000 characters spread over 4,000 lines.
    QTest::newRow("long body") << QString(u"line = [x] %20; \u00e9\n"_s).repeated(4000);
    QTest::newRow("byte-order mark first") << u"\uFEFFvalue"_s;
    QTest::newRow("byte-order mark only") << u"\uFEFF"_s;
    QTest::newRow("byte-order mark after escape") << u"a\n\uFEFFb,\uFEFFc"_s;
    // textFromBytes makes E9 one character; the three bytes after the blank are a valid byte-order
    // mark and read as U+FEFF.
    QTest::newRow("byte not UTF-8") << textFromBytes("caf\xE9 \xEF\xBB\xBF");
    QTest::newRow("byte-like text") << u"@ByteArray(\uFEFF)"_s;
}

void TestSettingsStore::valuesAreKeptExactly()
{
    QFETCH(QString, value);
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        store.save(u"User-info"_s, u"From"_s, value);
    }
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(u"User-info"_s, u"From"_s), value);
}

void TestSettingsStore::emptySectionStoresNothing()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    // An empty section is not saved: get falls back to its default, and the file, if there is one,
    // gains no entry.
    store.save(QString(), u"User"_s, u"x"_s);
    QCOMPARE(store.get(QString(), u"User"_s, u"d"_s), u"d"_s);
    QVERIFY(!QFile::exists(dir.settingsFile()) || !dir.read(u"settings.conf"_s).contains("User"));
}

void TestSettingsStore::valuesSurviveReopen()
{
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        store.save(settingAddress(Setting::PostSeconds), u"10"_s);
    }
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(settingAddress(Setting::PostSeconds)), u"10"_s);
}

void TestSettingsStore::tableAddresses()
{
    // For a column width the qualifier is appended to the key, while for a server user it becomes
    // the section itself.
    const SettingAddress col = settingAddress(Setting::ColumnWidth, u"1"_s);
    QCOMPARE(col.section, u"Settings"_s);
    QCOMPARE(col.key, u"ColWidth1"_s);
    const SettingAddress user = settingAddress(Setting::ServerUser, u"news.a.b"_s);
    QCOMPARE(user.section, u"news.a.b"_s);
    QCOMPARE(user.key, u"User"_s);
    QCOMPARE(settingAddress(Setting::Format).section, u"options"_s);
    QCOMPARE(settingAddress(Setting::SenderEmail).key, u"Email"_s);
}

void TestSettingsStore::fileAndFolderArePrivate()
{
    QuorvaneTest::TestFolder dir;
    const QString path = dir.file(u"config/Quorvane/Quorvane.conf"_s);
    SettingsStore store(path);
    // Saving into a folder that does not exist creates it, here two levels deep.
    store.save(u"news.example"_s, u"Password"_s, u"enc1:xyz"_s);
    QCOMPARE(QFileInfo(path).absolutePath(), dir.file(u"config/Quorvane"_s));
    // Only the owner may read or write the file, and only the owner may read, write or enter the
    // folder.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(QFile::permissions(dir.file(u"config/Quorvane"_s)), QFile::ReadOwner | QFile::WriteOwner |
                                                                     QFile::ExeOwner | QFile::ReadUser |
                                                                     QFile::WriteUser | QFile::ExeUser);
}

void TestSettingsStore::failedSaveKeepsTheFile_data()
{
    // Each row makes the same save fail once: by a failure injected into file writing, or by a
    // small tmpfs that has been filled.
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("injected write failure") << false;
    QTest::newRow("full tmpfs") << true;
}

// A save on a full disk leaves the earlier file whole, says so, naming the file and the reason, and
// the store goes on holding what the file holds.
void TestSettingsStore::failedSaveKeepsTheFile()
{
    QFETCH(bool, realDisk);
    QuorvaneTest::TestFolder dir;
    QuorvaneTest::SmallDisk disk;
    if (realDisk && !disk.isMounted())
        QSKIP("cannot mount a tmpfs here (not root?)");
    const QString path = realDisk ? disk.file(u"Quorvane.conf"_s) : dir.settingsFile();
    SettingsStore store(path);
    store.save(u"User-info"_s, u"From"_s, u"Earlier Name"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();

    // The spy starts after the first, successful save, so only the failing one is counted.
    QSignalSpy failed(&store, &SettingsStore::saveFailed);
    {
        // The injected failure lives only inside this block, so the reads after it run normally.
        std::optional<InjectedWriteFailure> failure;
        if (realDisk)
            disk.fill();
        else
            failure.emplace(ENOSPC);
        store.save(u"User-info"_s, u"From"_s, QString(3000, u'x'));
    }
    QCOMPARE(failed.count(), 1);
    // The message is the path, a colon and the system's text for ENOSPC.
    QCOMPARE(failed.at(0).at(0).toString(), path + u": No space left on device"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    // The store keeps the earlier value in memory too, matching the file, and a new store reads
    // the same.
    QCOMPARE(store.get(u"User-info"_s, u"From"_s), u"Earlier Name"_s);
    QCOMPARE(SettingsStore(path).get(u"User-info"_s, u"From"_s), u"Earlier Name"_s);
}

void TestSettingsStore::changesByAnotherStoreAreSeen()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore first(dir.settingsFile());
    SettingsStore second(dir.settingsFile());
    first.save(u"options"_s, u"Format"_s, u"AllGroups"_s);
    // The second store was made before the save, yet it sees the save without being reopened.
    QCOMPARE(second.get(u"options"_s, u"Format"_s), u"AllGroups"_s);
    second.save(u"options"_s, u"Post-Seconds"_s, u"7"_s);
    first.save(u"User-info"_s, u"From"_s, u"me"_s);
    // Neither save lost the other's entry.
    SettingsStore third(dir.settingsFile());
    QCOMPARE(third.get(u"options"_s, u"Format"_s), u"AllGroups"_s);
    QCOMPARE(third.get(u"options"_s, u"Post-Seconds"_s), u"7"_s);
    QCOMPARE(third.get(u"User-info"_s, u"From"_s), u"me"_s);
}

void TestSettingsStore::linkedFileIsWrittenAtItsTarget()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"real.conf"_s, "[options]\nFormat=AllGroups\n");
    QVERIFY(QFile::link(dir.file(u"real.conf"_s), dir.settingsFile()));
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(u"options"_s, u"Format"_s), u"AllGroups"_s);
    store.save(u"options"_s, u"Post-Seconds"_s, u"9"_s);
    // The link itself stays a link, and the change lands in the file it points to.
    QVERIFY(QFileInfo(dir.settingsFile()).isSymLink());
    QVERIFY(dir.read(u"real.conf"_s).contains("Post-Seconds=9"));
}

// A server name that begins with a byte-order mark, as server.txt holds it: the name read from the
// list at the next start is the one the entries were stored under, so they read back.
void TestSettingsStore::serverNameWithByteOrderMarkReadsBack()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "\xef\xbb\xbf"
                               "news.example\r\n");
    const Result<QStringList> before = readTextLines(dir.file(u"server.txt"_s));
    QVERIFY(before.ok());
    // readTextLines keeps a leading byte-order mark as U+FEFF at the start of the first name.
    QCOMPARE(before->first(), u"\uFEFFnews.example"_s);
    {
        SettingsStore store(dir.settingsFile());
        store.save(settingAddress(Setting::ServerUser, before->first()), u"someone"_s);
    }
    const Result<QStringList> after = readTextLines(dir.file(u"server.txt"_s));
    QVERIFY(after.ok());
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(settingAddress(Setting::ServerUser, after->first())), u"someone"_s);
    // The bare name is a different section, so the entries are not found under it.
    QCOMPARE(store.get(settingAddress(Setting::ServerUser, u"news.example"_s)), QString());
}

// "caf\xE9" and "caf\xE8" (bytes that are not UTF-8) are two servers, each with its own entries.
void TestSettingsStore::namesThatDifferOnlyInBytesStayApart()
{
    QuorvaneTest::TestFolder dir;
    // textFromBytes gives E9 and E8 different characters, so the two names stay different after
    // decoding.
    const QString first = textFromBytes("caf\xE9");
    const QString second = textFromBytes("caf\xE8");
    {
        SettingsStore store(dir.settingsFile());
        QSignalSpy failed(&store, &SettingsStore::saveFailed);
        store.save(first, u"User"_s, u"one"_s);
        store.save(second, u"User"_s, u"two"_s);
        store.save(u"General"_s, u"User"_s, u"three"_s);
        // General and general are one section under the case rule, so User and Password end up
        // side by side in it.
        store.save(u"general"_s, u"Password"_s, u"four"_s);
        QCOMPARE(failed.count(), 0);
    }
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(first, u"User"_s), u"one"_s);
    QCOMPARE(store.get(second, u"User"_s), u"two"_s);
    QCOMPARE(store.get(u"GENERAL"_s, u"User"_s), u"three"_s);
    QCOMPARE(store.get(u"General"_s, u"Password"_s), u"four"_s);
    // The shared start alone matches neither name.
    QCOMPARE(store.get(u"caf"_s, u"User"_s), QString());
}

// Half of a surrogate pair that stands for no byte cannot be written as UTF-8: it is refused with
// that reason (never the full temporary folder), and the file keeps what it had.
void TestSettingsStore::unstorableValueIsRefusedWithItsReason()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    store.save(u"User-info"_s, u"From"_s, u"before"_s);
    QSignalSpy failed(&store, &SettingsStore::saveFailed);
    store.save(u"User-info"_s, u"From"_s, u"x"_s + QChar(0xD800) + u"y"_s);
    QCOMPARE(failed.count(), 1);
    const QString message = failed.first().first().toString();
    QVERIFY2(message.contains(u"surrogate"_s), qPrintable(message));
    QVERIFY2(!message.contains(u"temporary"_s), qPrintable(message));
    // The refused value never reaches the store's memory either.
    QCOMPARE(store.get(u"User-info"_s, u"From"_s), u"before"_s);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_SettingsStore.moc"
