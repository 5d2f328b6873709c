/*
 * Exercises PasswordKeyFile on real files in a throwaway TestFolder. readOrCreate() makes the
 * parent folders and a key of PasswordProtector::keySize bytes with owner-only permissions, and
 * later calls return the same key. read() and readOrCreate() both refuse a file that group or
 * others may read or write, and a file of the wrong size, and neither replaces it. A missing file
 * gives no key and an empty error, and read() does not create it.
 */
#include "platform/PasswordKeyFile.h"
#include "platform/PasswordProtector.h"

#include "TestFolder.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestPasswordKeyFile : public QObject
{
    Q_OBJECT

private slots:
    void createdOwnerOnlyAndReused();
    void loosePermissionsAreRefused_data();
    void loosePermissionsAreRefused();
    void damagedFileIsRefusedAndKept();
    void missingFileGivesNoKeyAndNoError();
};

void TestPasswordKeyFile::createdOwnerOnlyAndReused()
{
    QuorvaneTest::TestFolder dir;
    const PasswordKeyFile keyFile(dir.file(u"nested/folder/password.key"_s));
    const KeyFileResult made = keyFile.readOrCreate();
    QVERIFY2(made.ok(), qPrintable(made.error));
    QVERIFY(made.created);
    QCOMPARE(made.key.size(), PasswordProtector::keySize);
    // Qt reports the User bits for the current user, so here they equal the Owner bits and show
    // that group and others have no access.
    QCOMPARE(QFile::permissions(keyFile.path()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    const KeyFileResult again = keyFile.readOrCreate();
    QVERIFY(!again.created);
    QCOMPARE(again.key, made.key);
    QVERIFY(!keyFile.create(PasswordProtector::newKey()).ok()); // never overwritten
    QCOMPARE(keyFile.read().key, made.key);
}

void TestPasswordKeyFile::loosePermissionsAreRefused_data()
{
    QTest::addColumn<int>("extra");
    QTest::newRow("group read") << int(QFileDevice::ReadGroup);
    QTest::newRow("others read") << int(QFileDevice::ReadOther);
    QTest::newRow("group write") << int(QFileDevice::WriteGroup);
    QTest::newRow("others write") << int(QFileDevice::WriteOther);
}

void TestPasswordKeyFile::loosePermissionsAreRefused()
{
    QFETCH(int, extra);
    QuorvaneTest::TestFolder dir;
    const PasswordKeyFile keyFile(dir.file(u"password.key"_s));
    const QByteArray key = keyFile.readOrCreate().key;
    QVERIFY(!key.isEmpty());
    QVERIFY(
        QFile::setPermissions(keyFile.path(), QFile::permissions(keyFile.path()) | QFileDevice::Permissions(extra)));

    // Both entry points must refuse, so readOrCreate() cannot slip past a loose file by making a
    // new one.
    for (const KeyFileResult &result : {keyFile.read(), keyFile.readOrCreate()}) {
        QVERIFY(!result.ok());
        QVERIFY(result.key.isEmpty());
        QVERIFY2(result.error.contains(u"0600"_s), qPrintable(result.error));
        QVERIFY(result.error.contains(keyFile.path()));
    }
    QCOMPARE(dir.read(u"password.key"_s), key); // refused, not replaced
}

void TestPasswordKeyFile::damagedFileIsRefusedAndKept()
{
    QuorvaneTest::TestFolder dir;
    const PasswordKeyFile keyFile(dir.file(u"password.key"_s));
    QVERIFY(keyFile.create(PasswordProtector::newKey()).ok());
    QFile file(keyFile.path());
    QVERIFY(file.open(QIODevice::Append));
    // One appended byte makes the file keySize + 1 bytes long, which readOrCreate() treats as
    // damaged.
    file.write("x");
    file.close();

    const KeyFileResult result = keyFile.readOrCreate();
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(u"damaged"_s), qPrintable(result.error));
    // The damaged file is left as it was, not overwritten with a new key.
    QCOMPARE(dir.read(u"password.key"_s).size(), PasswordProtector::keySize + 1);
}

void TestPasswordKeyFile::missingFileGivesNoKeyAndNoError()
{
    QuorvaneTest::TestFolder dir;
    const KeyFileResult result = PasswordKeyFile(dir.file(u"password.key"_s)).read();
    QVERIFY(!result.ok());
    // An empty error tells the caller the file is simply absent, not faulty.
    QVERIFY(result.error.isEmpty());
    QVERIFY(!QFile::exists(dir.file(u"password.key"_s)));
}

QTEST_GUILESS_MAIN(TestPasswordKeyFile)
#include "tst_PasswordKeyFile.moc"
