#include "app/SettingsStore.h"
#include "app/SettingsTable.h"

#include "TestFolder.h"

#include <QFile>
#include <QTest>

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
};

void TestSettingsStore::missingEntryGivesDefault()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(u"options"_s, u"Format"_s), QString());
    QCOMPARE(store.get(u"options"_s, u"Format"_s, u"x"_s), u"x"_s);
    store.save(u"options"_s, u"Format"_s, QString());
    QCOMPARE(store.get(u"options"_s, u"Format"_s, u"x"_s), QString()); // exists, empty
}

void TestSettingsStore::keysAndSectionsMatchWithoutCase()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    store.save(u"options"_s, u"post-Seconds"_s, u"10"_s);
    QCOMPARE(store.get(u"options"_s, u"Post-Seconds"_s), u"10"_s);
    QCOMPARE(store.get(u"OPTIONS"_s, u"POST-SECONDS"_s), u"10"_s);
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
    QTest::newRow("percent") << u"100%25/x"_s;
    QTest::newRow("specials") << u"x=y;z:w"_s;
    QTest::newRow("General") << u"General"_s;
    QTest::newRow("non-ascii") << u"nöws.example"_s;
}

void TestSettingsStore::namesRoundTrip()
{
    QFETCH(QString, section);
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore store(dir.settingsFile());
        store.save(section, u"User"_s, u"someone"_s);
        store.save(u"other"_s, u"User"_s, u"else"_s);
    }
    SettingsStore store(dir.settingsFile());
    QCOMPARE(store.get(section, u"User"_s), u"someone"_s);
    QCOMPARE(store.get(section.toUpper(), u"user"_s), u"someone"_s);
    QCOMPARE(store.get(u"other"_s, u"User"_s), u"else"_s);
}

void TestSettingsStore::valuesAreKeptExactly_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << u"a,b, c"_s;
    QTest::newRow("leading at") << u"@ByteArray(x)"_s;
    QTest::newRow("blanks") << u"  padded  "_s;
    QTest::newRow("quote") << u"say \"hi\""_s;
    QTest::newRow("semicolon") << u"a;b"_s;
    QTest::newRow("backslash") << u"C:\\x"_s;
    QTest::newRow("newline") << u"one\ntwo"_s;
    QTest::newRow("unicode") << u"Grüße"_s;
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
    const SettingAddress col = settingAddress(Setting::ColumnWidth, u"1"_s);
    QCOMPARE(col.section, u"Settings"_s);
    QCOMPARE(col.key, u"ColWidth1"_s);
    const SettingAddress user = settingAddress(Setting::ServerUser, u"news.a.b"_s);
    QCOMPARE(user.section, u"news.a.b"_s);
    QCOMPARE(user.key, u"User"_s);
    QCOMPARE(settingAddress(Setting::Format).section, u"options"_s);
    QCOMPARE(settingAddress(Setting::SenderEmail).key, u"Email"_s);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_SettingsStore.moc"
