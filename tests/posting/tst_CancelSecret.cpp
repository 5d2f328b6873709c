/*
 * Tests CancelSecret, which hands out the secret behind Cancel-Locks and keeps it in a
 * SettingsStore under a PasswordProtector key. Each test gets a fresh temporary directory from
 * init, so the settings file starts empty. The secret is made on the first request, stored only in
 * protected form, and read back alike by another store with the same key. A value that cannot be
 * opened makes secret() fail and is left as it was, and without a key nothing is stored.
 */
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "posting/CancelSecret.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

/** The secret behind the Cancel-Locks: made once, kept protected, never replaced behind the user's back. */
class TestCancelSecret : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void madeOnceAndKeptProtected();
    void unreadableSecretIsNeverReplaced_data();
    void unreadableSecretIsNeverReplaced();
    void withoutKeyNothingIsStored();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString iniPath() const { return m_dir->filePath(u"Quorvane.conf"_s); }
    // Reads the raw stored value through a fresh SettingsStore on the same file, so tests see what
    // was written rather than what a CancelSecret holds.
    QString stored() const { return SettingsStore(iniPath()).get(settingAddress(Setting::CancelLockSecret)); }
};

namespace {

// Two keys of the size the protector requires; the tests rely only on their being different.
const QByteArray KeyA(PasswordProtector::keySize, 'a');
const QByteArray KeyB(PasswordProtector::keySize, 'b');

} // namespace

void TestCancelSecret::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCancelSecret::madeOnceAndKeptProtected()
{
    SettingsStore store(iniPath());
    CancelSecret secrets(store, PasswordProtector(KeyA));
    // Nothing is stored before the first request for the secret.
    QVERIFY(!secrets.storedSecret());
    const Result<QByteArray> first = secrets.secret();
    QVERIFY(first);
    QCOMPARE(first->size(), 32);
    QCOMPARE(*secrets.secret(), *first);

    // Another process with the same key reads the same secret; the file never holds it in clear.
    SettingsStore again(iniPath());
    QCOMPARE(*CancelSecret(again, PasswordProtector(KeyA)).secret(), *first);
    QVERIFY(stored().startsWith(u"enc1:"_s));
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(!text.contains(first->toBase64()));
    QVERIFY(!text.contains(*first));
}

void TestCancelSecret::unreadableSecretIsNeverReplaced_data()
{
    QTest::addColumn<QString>("value");
    // An empty value means that key B first stores a real secret, which key A then cannot open.
    QTest::newRow("another key's") << QString();
    QTest::newRow("clear text") << QString::fromLatin1(QByteArray(32, 'x').toBase64());
    QTest::newRow("damaged") << u"enc1:AAAA"_s;
}

void TestCancelSecret::unreadableSecretIsNeverReplaced()
{
    QFETCH(QString, value);
    SettingsStore store(iniPath());
    if (value.isEmpty())
        QVERIFY(CancelSecret(store, PasswordProtector(KeyB)).secret());
    else
        store.save(settingAddress(Setting::CancelLockSecret), value);
    const QString before = stored();

    CancelSecret secrets(store, PasswordProtector(KeyA));
    const Result<QByteArray> secret = secrets.secret();
    QVERIFY(!secret);
    QVERIFY(secret.problem().message.contains(u"cannot be opened"_s));
    // The failure leaves the stored value exactly as it was, so the secret is never replaced.
    QCOMPARE(stored(), before);
}

void TestCancelSecret::withoutKeyNothingIsStored()
{
    SettingsStore store(iniPath());
    // A default PasswordProtector has no key, so the request fails and nothing is saved.
    QVERIFY(!CancelSecret(store, PasswordProtector()).secret());
    QVERIFY(stored().isEmpty());
}

QTEST_GUILESS_MAIN(TestCancelSecret)
#include "tst_CancelSecret.moc"
