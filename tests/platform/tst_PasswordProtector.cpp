/*
 * Checks PasswordProtector, which seals passwords with a key into text of the form 'enc1:'
 * followed by base64 of nonce, tag and ciphertext. It reveals stored text as Opened, ClearText,
 * Empty or Unreadable. Helpers build keys of one repeated byte, flip a single byte of a stored
 * value, and seal arbitrary bytes by hand with libsodium so that non-UTF-8 contents can be tried.
 * The rows cover round trips, tampering, wrong keys, further keys that open but never seal, and a
 * protector without a usable key.
 */
#include "platform/PasswordProtector.h"

#include <QTest>

#include <sodium.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using Kind = RevealedPassword::Kind;

// Needed so that Kind can serve as a QTest data column.
Q_DECLARE_METATYPE(RevealedPassword::Kind)

namespace {

// A key made of keySize copies of one byte; different fill bytes give different keys.
QByteArray keyOf(char fill)
{
    return QByteArray(PasswordProtector::keySize, fill);
}

// The stored value with one byte of its decoded body changed.
QString flipByte(const QString &stored, qsizetype index)
{
    // mid(5) drops the five characters of 'enc1:' before decoding.
    QByteArray box = QByteArray::fromBase64(stored.mid(5).toLatin1());
    // XOR with 0x01 flips the lowest bit, so the byte always changes.
    box[index] = char(box.at(index) ^ 0x01);
    return u"enc1:"_s + QString::fromLatin1(box.toBase64());
}

// The stored form of @p clear sealed with @p key, whatever bytes @p clear holds (protect() only
// ever seals UTF-8, so values it cannot make are sealed here by hand).
QString sealedBytes(const QByteArray &clear, const QByteArray &key)
{
    if (sodium_init() < 0)
        return {};
    // The layout matches what the tests expect of protect(): the nonce first, then the MAC and
    // ciphertext that crypto_secretbox_easy writes after it. The buffer is therefore NONCEBYTES +
    // MACBYTES + clear.size() bytes long.
    QByteArray box(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + clear.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(clear.data()),
                          quint64(clear.size()), nonce, reinterpret_cast<const unsigned char *>(key.data()));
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
    void sealedBytesOpenExactlyOrNotAtAll_data();
    void sealedBytesOpenExactlyOrNotAtAll();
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
    QTest::newRow("byte-order mark first") << u"\ufeffpass"_s;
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
    // With libsodium's 24-byte nonce, index 24 is the first byte of the 16-byte tag, and index 24
    // + 16 + 2 is the third byte of the sealed 's3cret'.
    QTest::newRow("tag changed") << flipByte(good, 24);
    QTest::newRow("ciphertext changed") << flipByte(good, 24 + 16 + 2);
    // Dropping the last four base64 characters removes three bytes of the box, so the tag no
    // longer matches.
    QTest::newRow("cut short") << good.left(good.size() - 4);
    QTest::newRow("mark only") << u"enc1:"_s;
    QTest::newRow("not base64") << u"enc1:@@@@not base64@@@@"_s;
    // Twenty bytes are fewer than the 40 a nonce and tag need, before any ciphertext.
    QTest::newRow("too short for a box") << u"enc1:"_s + QString::fromLatin1(QByteArray(20, 'a').toBase64());
}

void TestPasswordProtector::unreadableValues()
{
    QFETCH(QString, stored);
    const RevealedPassword back = PasswordProtector(keyOf('k')).reveal(stored);
    QCOMPARE(back.kind, Kind::Unreadable);
    QCOMPARE(back.password, QString());
    QVERIFY(!back.problem.message.isEmpty());
}

void TestPasswordProtector::sealedBytesOpenExactlyOrNotAtAll_data()
{
    QTest::addColumn<QByteArray>("clear");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("password");

    QTest::newRow("UTF-8") << QByteArray("p\xc3\xa4ss") << Kind::Opened << u"p\u00e4ss"_s;
    QTest::newRow("byte-order mark first") << QByteArray("\xef\xbb\xbfpass") << Kind::Opened << u"\ufeffpass"_s;
    // 0xE4 is ä in Latin-1, but in UTF-8 it begins a three-byte sequence that the following 's'
    // does not continue.
    QTest::newRow("Latin-1") << QByteArray("p\xe4ss") << Kind::Unreadable << QString();
    QTest::newRow("lone continuation byte") << QByteArray("\x80pass") << Kind::Unreadable << QString();
    QTest::newRow("cut in the middle of a character") << QByteArray("pass\xc3") << Kind::Unreadable << QString();
}

void TestPasswordProtector::sealedBytesOpenExactlyOrNotAtAll()
{
    QFETCH(QByteArray, clear);
    QFETCH(Kind, kind);
    QFETCH(QString, password);
    const QString stored = sealedBytes(clear, keyOf('k'));
    QVERIFY(!stored.isEmpty());
    const RevealedPassword back = PasswordProtector(keyOf('k')).reveal(stored);
    QCOMPARE(back.kind, kind);
    QCOMPARE(back.password, password);
    if (kind == Kind::Unreadable)
        QCOMPARE(back.problem.message, u"The stored password is not valid UTF-8 text."_s);
    else
        QVERIFY(back.problem.message.isEmpty());
}

void TestPasswordProtector::clearTextIsUsedAsItIs()
{
    const PasswordProtector protector(keyOf('k'));
    // Text without the exact 'enc1:' mark is treated as a password stored in clear.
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
    // The first key seals and opens; the keys in the list are tried only when opening.
    const PasswordProtector both(keyOf('n'), {keyOf('o')});
    QCOMPARE(both.reveal(oldStored).password, u"old"_s);

    const QString newStored = *both.protect(u"new"_s);
    QCOMPARE(PasswordProtector(keyOf('n')).reveal(newStored).password, u"new"_s);
    // The further key cannot open what the protector sealed, which proves the first key was used.
    QCOMPARE(PasswordProtector(keyOf('o')).reveal(newStored).kind, Kind::Unreadable);
}

void TestPasswordProtector::withoutKeyNothingIsProtected()
{
    const QString stored = *PasswordProtector(keyOf('k')).protect(u"s3cret"_s);
    // A protector with no key and one whose key is only five bytes long both count as keyless.
    for (const PasswordProtector &none : {PasswordProtector(), PasswordProtector(QByteArray("short"))}) {
        QVERIFY(!none.canProtect());
        QVERIFY(!none.protect(u"s3cret"_s));
        QCOMPARE(none.reveal(stored).kind, Kind::Unreadable);
    }
    QCOMPARE(PasswordProtector::newKey().size(), PasswordProtector::keySize);
    // Two fresh keys differ, so newKey() does not return a fixed value.
    QCOMPARE_NE(PasswordProtector::newKey(), PasswordProtector::newKey());
}

QTEST_GUILESS_MAIN(TestPasswordProtector)
#include "tst_PasswordProtector.moc"
