/*
 * Runs PasswordKeyLoader with the session bus pointed at a path that does not exist, so no secret
 * service answers and the loader falls back to a key file. It checks that the file is created with
 * owner-only permissions and reused by a second load. It also checks that a file others may read
 * leaves no key at all and stays untouched.
 */
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordKeyLoader.h"

#include "TestFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Starts a loader and waits up to 10 seconds for finished(). No emission, or more than one, gives
// a default result.
PasswordKeyResult load(const QString &keyFile)
{
    PasswordKeyLoader loader(u"quorvane-test"_s, keyFile);
    QSignalSpy spy(&loader, &PasswordKeyLoader::finished);
    loader.start();
    if (spy.isEmpty() && !spy.wait(10000))
        return {};
    if (spy.size() != 1)
        return {};
    return spy.first().first().value<PasswordKeyResult>();
}

} // namespace

/** The key loader where no secret service answers: the key file is used. */
class TestPasswordKeyLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyFileIsCreatedAndReused();
    void looseKeyFileLeavesNoKey();
};

void TestPasswordKeyLoader::initTestCase()
{
    // Whatever session the tests were started from: this test has no secret service.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvane-test-bus");
    // Lets QSignalSpy keep the PasswordKeyResult carried by finished().
    qRegisterMetaType<PasswordKeyResult>();
}

void TestPasswordKeyLoader::keyFileIsCreatedAndReused()
{
    QuorvaneTest::TestFolder dir;
    const QString keyFile = dir.file(u"data/password.key"_s);

    const PasswordKeyResult first = load(keyFile);
    QCOMPARE(first.source, PasswordKeySource::KeyFile);
    QVERIFY(first.message.isEmpty());
    // The failed keyring attempt shows up in keychainProblem even though the key file worked and
    // message is empty.
    QVERIFY(!first.keychainProblem.isEmpty());
    QVERIFY(first.protector.canProtect());
    QVERIFY(QFile::exists(keyFile));
    // The User bits are masked out, since Qt sets them alongside the Owner bits for the file's
    // owner. What remains must be read and write for the owner only.
    QCOMPARE(QFile::permissions(keyFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QString stored = *first.protector.protect(u"s3cret"_s);
    const PasswordKeyResult second = load(keyFile);
    QCOMPARE(second.source, PasswordKeySource::KeyFile);
    QCOMPARE(second.protector.reveal(stored).password, u"s3cret"_s);
}

void TestPasswordKeyLoader::looseKeyFileLeavesNoKey()
{
    QuorvaneTest::TestFolder dir;
    const QString keyFile = dir.file(u"password.key"_s);
    QVERIFY(PasswordKeyFile(keyFile).create(PasswordProtector::newKey()).ok());
    const QByteArray key = dir.read(u"password.key"_s);
    QVERIFY(QFile::setPermissions(keyFile, QFile::permissions(keyFile) | QFileDevice::ReadOther));

    const PasswordKeyResult result = load(keyFile);
    // A loose key file is refused rather than replaced, so the result has no source and cannot
    // protect.
    QCOMPARE(result.source, PasswordKeySource::None);
    QVERIFY(!result.protector.canProtect());
    QVERIFY2(result.message.contains(keyFile) && result.message.contains(u"0600"_s), qPrintable(result.message));
    QCOMPARE(dir.read(u"password.key"_s), key);
}

QTEST_GUILESS_MAIN(TestPasswordKeyLoader)
#include "tst_PasswordKeyLoader.moc"
