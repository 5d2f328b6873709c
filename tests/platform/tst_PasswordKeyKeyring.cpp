/*
 * Runs PasswordKeyLoader against a keyring on a private session bus, with a new service name for
 * each test so runs never share a stored key. The tests check that the key is kept in the secret
 * service and no key file is written. They also check that a key already in a key file still opens
 * the values sealed with it after the keyring takes over. Once both keys exist, new values must be
 * sealed with the keyring's key.
 */
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"

#include "TestFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Starts a loader and waits up to 20 seconds for finished(). Anything other than exactly one
// emission gives a default result, which then fails the caller's checks.
PasswordKeyResult load(const QString &service, const QString &keyFile)
{
    PasswordKeyLoader loader(service, keyFile);
    QSignalSpy spy(&loader, &PasswordKeyLoader::finished);
    loader.start();
    // The signal may already have been emitted during start(), so the helper waits only when the
    // spy has nothing yet.
    if (spy.isEmpty() && !spy.wait(20000))
        return {};
    if (spy.size() != 1)
        return {};
    return spy.first().first().value<PasswordKeyResult>();
}

QString freshService()
{
    return u"quorvane-test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

/**
 * The key loader with an unlocked keyring in a private session bus (run by run_with_keyring.sh):
 * the key lives in the secret service and no key file is written.
 */
class TestPasswordKeyKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyIsKeptInTheKeyring();
    void keyFileKeyIsTakenOver();
    void keyFileKeyStillOpensOldValues();
};

void TestPasswordKeyKeyring::initTestCase()
{
    // Registered so that QSignalSpy can store the PasswordKeyResult argument of finished() and the
    // helper can read it back.
    qRegisterMetaType<PasswordKeyResult>();
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run this test through run_with_keyring.sh");
}

void TestPasswordKeyKeyring::keyIsKeptInTheKeyring()
{
    QuorvaneTest::TestFolder dir;
    const QString keyFile = dir.file(u"password.key"_s);
    const QString service = freshService();

    const PasswordKeyResult first = load(service, keyFile);
    QVERIFY2(first.source == PasswordKeySource::Keychain, qPrintable(first.keychainProblem));
    QVERIFY(first.protector.canProtect());
    QVERIFY(!QFile::exists(keyFile));

    // Sealed with the first load's key, so the second load must find that same key in the keyring
    // to open it.
    const QString stored = *first.protector.protect(u"s3cret"_s);
    const PasswordKeyResult second = load(service, keyFile);
    QCOMPARE(second.source, PasswordKeySource::Keychain);
    QCOMPARE(second.protector.reveal(stored).password, u"s3cret"_s);
    QVERIFY(!QFile::exists(keyFile));

    // Another service name is another key.
    QCOMPARE(load(freshService(), keyFile).protector.reveal(stored).kind, RevealedPassword::Kind::Unreadable);
}

void TestPasswordKeyKeyring::keyFileKeyIsTakenOver()
{
    QuorvaneTest::TestFolder dir;
    const QString keyFile = dir.file(u"password.key"_s);
    const QByteArray fileKey = PasswordKeyFile(keyFile).readOrCreate().key;
    QVERIFY(!fileKey.isEmpty());
    // A value sealed with the file's key alone, before any keyring entry exists for this service.
    const QString stored = *PasswordProtector(fileKey).protect(u"from the file days"_s);
    const QString service = freshService();

    QCOMPARE(load(service, keyFile).protector.reveal(stored).password, u"from the file days"_s);
    QVERIFY(QFile::remove(keyFile)); // from now on the keyring alone holds the key
    const PasswordKeyResult later = load(service, keyFile);
    QCOMPARE(later.source, PasswordKeySource::Keychain);
    QCOMPARE(later.protector.reveal(stored).password, u"from the file days"_s);
}

void TestPasswordKeyKeyring::keyFileKeyStillOpensOldValues()
{
    QuorvaneTest::TestFolder dir;
    const QString keyFile = dir.file(u"password.key"_s);
    const QString service = freshService();
    const PasswordKeyResult keyring = load(service, keyFile);
    QCOMPARE(keyring.source, PasswordKeySource::Keychain);

    // A session without the secret service left a key file behind with a key of its own.
    const QByteArray fileKey = PasswordKeyFile(keyFile).readOrCreate().key;
    // Sealed with the file's key, which differs from the keyring key loaded above.
    const QString oldStored = *PasswordProtector(fileKey).protect(u"old"_s);

    const PasswordKeyResult both = load(service, keyFile);
    QCOMPARE(both.source, PasswordKeySource::Keychain);
    QCOMPARE(both.protector.reveal(oldStored).password, u"old"_s);
    const QString newStored = *both.protector.protect(u"new"_s);
    QCOMPARE(keyring.protector.reveal(newStored).password, u"new"_s); // new values use the keyring's key
}

QTEST_GUILESS_MAIN(TestPasswordKeyKeyring)
#include "tst_PasswordKeyKeyring.moc"
