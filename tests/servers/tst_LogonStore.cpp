#include "app/SettingsStore.h"
#include "servers/LogonStore.h"

#include "TestFolder.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

const PasswordProtector protector(QByteArray(PasswordProtector::keySize, 'k'));

} // namespace

class TestLogonStore : public QObject
{
    Q_OBJECT

private slots:
    void nothingStoredGivesDefaults();
    void detailsRoundTripAndPasswordIsNeverClear();
    void clearTextIsUsedAndUpgraded();
    void unreadableValues_data();
    void unreadableValues();
    void emptyServerStoresNothing();
    void withoutKeyNoPasswordIsStored();
    void sectionMatchesWithoutCase();
};

void TestLogonStore::nothingStoredGivesDefaults()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    const LogonStore logons(settings, protector);
    QCOMPARE(logons.user(u"news.example"_s), QString());
    QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), QString());
    QVERIFY(logons.password(u"news.example"_s).ok());
    QCOMPARE(logons.security(u"news.example"_s), u"None"_s);
    QCOMPARE(logons.trustedCertificate(u"news.example"_s), QString());
}

void TestLogonStore::detailsRoundTripAndPasswordIsNeverClear()
{
    QuorvaneTest::TestFolder dir;
    {
        SettingsStore settings(dir.settingsFile());
        LogonStore logons(settings, protector);
        QVERIFY(logons.storePassword(u"news.example"_s, u"s3cretWord"_s));
        logons.storeUser(u"news.example"_s, u"alice"_s);
        logons.storeServerName(u"news.example"_s);
        logons.storeSecurity(u"news.example"_s, u"TLS"_s);
        logons.storeTrustedCertificate(u"news.example"_s, u"AB:CD"_s);
    }
    const QByteArray ini = dir.read(u"settings.conf"_s);
    QVERIFY(!ini.contains("s3cretWord"));
    QVERIFY(ini.contains("Password=\"enc1:"));
    QVERIFY(ini.contains("User=alice"));
    QVERIFY(ini.contains("Server=news.example"));

    SettingsStore settings(dir.settingsFile());
    const LogonStore logons(settings, protector);
    QCOMPARE(logons.user(u"news.example"_s), u"alice"_s);
    QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), u"s3cretWord"_s);
    QCOMPARE(logons.security(u"news.example"_s), u"TLS"_s);
    QCOMPARE(logons.trustedCertificate(u"news.example"_s), u"AB:CD"_s);
    // Another user's key does not open it.
    const LogonStore stranger(settings, PasswordProtector(QByteArray(PasswordProtector::keySize, 'x')));
    QVERIFY(!stranger.password(u"news.example"_s).ok());
}

void TestLogonStore::clearTextIsUsedAndUpgraded()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"settings.conf"_s, "[news.example]\nUser=bob\nPassword=plainPass\n");
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), u"plainPass"_s);
    QVERIFY(logons.password(u"news.example"_s).ok());

    QVERIFY(logons.storePassword(u"news.example"_s, logons.password(u"news.example"_s).value_or(QString())));
    QVERIFY(!dir.read(u"settings.conf"_s).contains("plainPass"));
    QVERIFY(settings.get(u"news.example"_s, u"Password"_s).startsWith(u"enc1:"_s));
    QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), u"plainPass"_s);
}

void TestLogonStore::unreadableValues_data()
{
    const QString good = *protector.protect(u"s3cret"_s);
    QByteArray tampered = good.toLatin1();
    const qsizetype middle = tampered.size() / 2;
    tampered[middle] = tampered.at(middle) == 'A' ? 'B' : 'A';

    QTest::addColumn<QString>("stored");
    QTest::newRow("tampered") << QString::fromLatin1(tampered);
    QTest::newRow("mark without body") << u"enc1:"_s;
    QTest::newRow("garbage after mark") << u"enc1:%%%"_s;
}

void TestLogonStore::unreadableValues()
{
    QFETCH(QString, stored);
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    settings.save(u"news.example"_s, u"Password"_s, stored);
    const Result<QString> read = LogonStore(settings, protector).password(u"news.example"_s);
    QVERIFY(!read.ok());
    QCOMPARE(read.value_or(QString()), QString());
}

void TestLogonStore::emptyServerStoresNothing()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    logons.storeServerName(QString());
    logons.storeUser(QString(), u"alice"_s);
    QVERIFY(logons.storePassword(QString(), u"s3cret"_s).ok()); // nothing to store it under, and no failure
    logons.storeSecurity(QString(), u"TLS"_s);
    QCOMPARE(dir.read(u"settings.conf"_s), QByteArray());
    QCOMPARE(logons.user(QString()), QString());
}

void TestLogonStore::withoutKeyNoPasswordIsStored()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    settings.save(u"news.example"_s, u"Password"_s, u"before"_s);
    LogonStore logons(settings, PasswordProtector());
    QVERIFY(!logons.canStorePasswords());
    QVERIFY(!logons.storePassword(u"news.example"_s, u"s3cretWord"_s));
    QCOMPARE(settings.get(u"news.example"_s, u"Password"_s), u"before"_s);
    QVERIFY(!dir.read(u"settings.conf"_s).contains("s3cretWord"));
}

void TestLogonStore::sectionMatchesWithoutCase()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    logons.storeUser(u"News.Example"_s, u"alice"_s);
    QVERIFY(logons.storePassword(u"news.example"_s, u"pw"_s));
    QCOMPARE(logons.user(u"NEWS.EXAMPLE"_s), u"alice"_s);
    QCOMPARE(logons.password(u"News.Example"_s).value_or(QString()), u"pw"_s);
}

QTEST_GUILESS_MAIN(TestLogonStore)
#include "tst_LogonStore.moc"
