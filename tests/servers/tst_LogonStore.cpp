/*
 * Checks LogonStore, which keeps each server's user, password, security, certificate fingerprint,
 * port and name in a settings section named by the server and matched without case. Passwords pass
 * through a PasswordProtector on write and read. A read returns a Result that fails when the
 * stored text cannot be opened, while a missing password reads as an empty ok value. Clear text
 * written by hand is still read, and a password may instead be tied to a key file of its own. Most
 * tests share one fixed key, and a protector with another key stands for another user.
 */
#include "app/SettingsStore.h"
#include "servers/LogonStore.h"

#include "TestFolder.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// One key for the whole file, so values written by one store can be read by the next.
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
    void passwordWithAKeyFileOfItsOwn();
    void storedPortGoesWithTheServer_data();
    void storedPortGoesWithTheServer();
};

// With nothing stored, user and fingerprint are empty and security is None. The password is an
// empty value that counts as ok, not as a failure.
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

// The first block writes through one store, and the raw file text is checked afterwards. The
// password appears only quoted and starting with enc1:, while user and server name are in plain
// text.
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

// A hand-written clear password is returned as is and counts as ok. Storing it again replaces it
// in the file with the protected form, which reads back the same.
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

// Builds a value that looks protected but cannot be opened, by changing one character in the
// middle of a good one. The two marked rows carry nothing readable after the mark.
void TestLogonStore::unreadableValues_data()
{
    const QString good = *protector.protect(u"s3cret"_s);
    QByteArray tampered = good.toLatin1();
    const qsizetype middle = tampered.size() / 2;
    // Swapping between A and B makes sure the character really changes.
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

// With an empty server name every store call is skipped, storePassword still reports success, and
// the file stays empty.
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

// A default PasswordProtector has no key, so storing fails and leaves the earlier value untouched,
// even clear text.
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

// The section is written in mixed case and read in upper and mixed case, and all reach the same
// section.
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

// A password stored without a per-user key is opened through its key file, by a store with any
// key. With the file gone, the read fails and names the file. Storing again with the per-user key
// drops the link to the file. A key file that others can read is refused, and the old password
// stays.
void TestLogonStore::passwordWithAKeyFileOfItsOwn()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    const QString keyFile = dir.file(u"keys/news.key"_s);
    {
        // Stored where no per-user key is at hand.
        LogonStore logons(settings, PasswordProtector());
        QVERIFY(logons.storePasswordWithKeyFile(u"news.example"_s, u"s3cretWord"_s, keyFile));
        QCOMPARE(logons.passwordKeyFile(u"news.example"_s), keyFile);
        QVERIFY(!dir.read(u"settings.conf"_s).contains("s3cretWord"));
        QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), u"s3cretWord"_s);
    }
    // The window's key (another one) opens it too, through the file.
    LogonStore window(settings, protector);
    QCOMPARE(window.password(u"news.example"_s).value_or(QString()), u"s3cretWord"_s);
    // Without the file it cannot be read, and the problem names the file.
    QVERIFY(QFile::rename(keyFile, keyFile + u".away"_s));
    const Result<QString> lost = window.password(u"news.example"_s);
    QVERIFY(!lost);
    QVERIFY2(lost.errorString().contains(keyFile), qPrintable(lost.errorString()));
    QVERIFY(QFile::rename(keyFile + u".away"_s, keyFile));
    // Stored again with the per-user key, the key file is no longer the password's.
    QVERIFY(window.storePassword(u"news.example"_s, u"n3w"_s));
    QCOMPARE(window.passwordKeyFile(u"news.example"_s), QString());
    QCOMPARE(window.password(u"news.example"_s).value_or(QString()), u"n3w"_s);
    // A key file another user could read is refused, and nothing is stored.
    const QString open = dir.file(u"open.key"_s);
    dir.write(u"open.key"_s, QByteArray(PasswordProtector::keySize, 'x'));
    // Adds read for others to an owner-only file, which storePasswordWithKeyFile must refuse.
    QVERIFY(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(!window.storePasswordWithKeyFile(u"news.example"_s, u"other"_s, open));
    QCOMPARE(window.password(u"news.example"_s).value_or(QString()), u"n3w"_s);
}

// With no stored port, the profile takes 119 without encryption and 563 with TLS, and a stored
// port wins. A 0 in the row means no port is stored.
void TestLogonStore::storedPortGoesWithTheServer_data()
{
    QTest::addColumn<QString>("security");
    QTest::addColumn<int>("stored"); // 0: none
    QTest::addColumn<int>("port");
    QTest::newRow("none stored, no encryption") << u"None"_s << 0 << 119;
    QTest::newRow("none stored, TLS") << u"TLS"_s << 0 << 563;
    QTest::newRow("stored") << u"TLS"_s << 1563 << 1563;
}

void TestLogonStore::storedPortGoesWithTheServer()
{
    QFETCH(QString, security);
    QFETCH(int, stored);
    QFETCH(int, port);
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    logons.storeSecurity(u"news.example"_s, security);
    if (stored > 0)
        logons.storePort(u"news.example"_s, quint16(stored));
    QCOMPARE(logons.storedPort(u"news.example"_s),
             stored > 0 ? std::optional<quint16>(quint16(stored)) : std::optional<quint16>());
    QCOMPARE(logons.profile(u"news.example"_s).port, quint16(port));
    // After forget, the stored port is gone.
    logons.forget(u"news.example"_s);
    QCOMPARE(logons.storedPort(u"news.example"_s), std::optional<quint16>());
}

QTEST_GUILESS_MAIN(TestLogonStore)
#include "tst_LogonStore.moc"
