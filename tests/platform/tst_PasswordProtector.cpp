#include "platform/PasswordProtector.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using Kind = RevealedPassword::Kind;

Q_DECLARE_METATYPE(RevealedPassword::Kind)

namespace {

QByteArray keyOf(char fill)
{
    return QByteArray(PasswordProtector::keySize, fill);
}

// The stored value with one byte of its decoded body changed.
QString flipByte(const QString &stored, qsizetype index)
{
    QByteArray box = QByteArray::fromBase64(stored.mid(5).toLatin1());
    box[index] = char(box.at(index) ^ 0x01);
    return u"enc1:"_s + QString::fromLatin1(box.toBase64());
}

} // namespace

class TestPasswordProtector : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void unreadableValues_data();
    void unreadableValues();
    void clearTextIsUsedAsItIs();
    void furtherKeysOpenButNeverProtect();
    void withoutKeyNothingIsProtected();
};

void TestPasswordProtector::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << u"s3cret"_s;
    QTest::newRow("one character") << u"x"_s;
    QTest::newRow("non-ascii") << u"päss wört €"_s;
    QTest::newRow("looks protected") << u"enc1:abc"_s;
    QTest::newRow("long") << QString(500, u'q');
}

void TestPasswordProtector::roundTrip()
{
    QFETCH(QString, password);
    const PasswordProtector protector(keyOf('k'));
    const std::optional<QString> stored = protector.protect(password);
    QVERIFY(stored);
    QVERIFY(stored->startsWith(u"enc1:"_s));
    if (password.size() > 4) // a short password may turn up in base64 by chance
        QVERIFY(!stored->contains(password));
    QVERIFY(PasswordProtector::isProtected(*stored));
    // A fresh nonce each time: the same password never gives the same stored text.
    QCOMPARE_NE(*protector.protect(password), *stored);

    const RevealedPassword back = protector.reveal(*stored);
    QCOMPARE(back.kind, Kind::Opened);
    QCOMPARE(back.password, password);
}

void TestPasswordProtector::unreadableValues_data()
{
    const PasswordProtector protector(keyOf('k'));
    const QString good = *protector.protect(u"s3cret"_s);

    QTest::addColumn<QString>("stored");
    QTest::newRow("another key's value") << *PasswordProtector(keyOf('o')).protect(u"s3cret"_s);
    QTest::newRow("nonce changed") << flipByte(good, 0);
    QTest::newRow("tag changed") << flipByte(good, 24);
    QTest::newRow("ciphertext changed") << flipByte(good, 24 + 16 + 2);
    QTest::newRow("cut short") << good.left(good.size() - 4);
    QTest::newRow("mark only") << u"enc1:"_s;
    QTest::newRow("not base64") << u"enc1:@@@@not base64@@@@"_s;
    QTest::newRow("too short for a box") << u"enc1:"_s + QString::fromLatin1(QByteArray(20, 'a').toBase64());
}

void TestPasswordProtector::unreadableValues()
{
    QFETCH(QString, stored);
    const RevealedPassword back = PasswordProtector(keyOf('k')).reveal(stored);
    QCOMPARE(back.kind, Kind::Unreadable);
    QCOMPARE(back.password, QString());
}

void TestPasswordProtector::clearTextIsUsedAsItIs()
{
    const PasswordProtector protector(keyOf('k'));
    QCOMPARE(protector.reveal(u"plain pass"_s).kind, Kind::ClearText);
    QCOMPARE(protector.reveal(u"plain pass"_s).password, u"plain pass"_s);
    QCOMPARE(protector.reveal(u"ENC1:x"_s).password, u"ENC1:x"_s); // the mark is exact
    QCOMPARE(protector.reveal(QString()).kind, Kind::Empty);
    // Clear text reads the same with no key at all.
    QCOMPARE(PasswordProtector().reveal(u"plain pass"_s).password, u"plain pass"_s);
}

void TestPasswordProtector::furtherKeysOpenButNeverProtect()
{
    const QString oldStored = *PasswordProtector(keyOf('o')).protect(u"old"_s);
    const PasswordProtector both(keyOf('n'), {keyOf('o')});
    QCOMPARE(both.reveal(oldStored).password, u"old"_s);

    const QString newStored = *both.protect(u"new"_s);
    QCOMPARE(PasswordProtector(keyOf('n')).reveal(newStored).password, u"new"_s);
    QCOMPARE(PasswordProtector(keyOf('o')).reveal(newStored).kind, Kind::Unreadable);
}

void TestPasswordProtector::withoutKeyNothingIsProtected()
{
    const QString stored = *PasswordProtector(keyOf('k')).protect(u"s3cret"_s);
    for (const PasswordProtector &none : {PasswordProtector(), PasswordProtector(QByteArray("short"))}) {
        QVERIFY(!none.canProtect());
        QVERIFY(!none.protect(u"s3cret"_s));
        QCOMPARE(none.reveal(stored).kind, Kind::Unreadable);
    }
    QCOMPARE(PasswordProtector::newKey().size(), PasswordProtector::keySize);
    QCOMPARE_NE(PasswordProtector::newKey(), PasswordProtector::newKey());
}

QTEST_GUILESS_MAIN(TestPasswordProtector)
#include "tst_PasswordProtector.moc"
