// The key/value lookup rules, and the INI file that backs them on Linux.
#include "FakeKeyValueSource.h"
#include "TestFolder.h"
#include "platform/IniKeyValueSource.h"
#include "platform/KeyValueLookup.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeKeyValueSource;

Q_DECLARE_METATYPE(Quorvane::KeyValueType)

class SysInfoLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void byteRules_data();
    void byteRules();
    void missingValueClearsOldText();
    void iniFile_data();
    void iniFile();
};

void SysInfoLookupTest::byteRules_data()
{
    QTest::addColumn<KeyValueType>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("after");

    const auto T = KeyValueType::Text;
    const auto N = KeyValueType::Number;
    const QByteArray limit(keyValueByteLimit, 'x');

    QTest::newRow("text with terminating zero")
        << T << QByteArray("/usr/bin/tool\0", 14) << u"old"_s << true << u"/usr/bin/tool"_s;
    QTest::newRow("text without terminating zero")
        << T << QByteArray("/usr/bin/tool") << u"old"_s << true << u"/usr/bin/tool"_s;
    QTest::newRow("only the last zero is dropped")
        << T << QByteArray("ab\0\0", 4) << u""_s << true << QString::fromLatin1("ab\0", 3);
    QTest::newRow("a single zero byte is empty text") << T << QByteArray(1, '\0') << u"old"_s << true << u""_s;
    QTest::newRow("exactly the limit") << T << limit << u""_s << true << QString::fromLatin1(limit);
    QTest::newRow("limit with zero") << T << limit.left(keyValueByteLimit - 1) + '\0' << u""_s << true
                                     << QString::fromLatin1(limit.left(keyValueByteLimit - 1));
    QTest::newRow("one byte over the limit") << T << limit + 'x' << u"old"_s << false << u""_s;
    QTest::newRow("zero bytes") << T << QByteArray() << u"old"_s << false << u""_s;
    QTest::newRow("number, last first, no leading zeros")
        << N << QByteArray("\x01\x02\x03\x04", 4) << u""_s << true << u"&h4321"_s;
    QTest::newRow("number ending in zero loses that byte")
        << N << QByteArray("\x2a\x00\x00\x00", 4) << u""_s << true << u"&h002A"_s;
    QTest::newRow("number appended to the old text")
        << N << QByteArray("\x10\xab\x00\x7f", 4) << u"x"_s << true << u"&hx7F0AB10"_s;
    QTest::newRow("other type leaves the text")
        << KeyValueType::Other << QByteArray("ab") << u"keep"_s << true << u"keep"_s;
    QTest::newRow("other type over the limit fails")
        << KeyValueType::Other << limit + 'x' << u"keep"_s << false << u""_s;
}

void SysInfoLookupTest::byteRules()
{
    QFETCH(KeyValueType, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, before);
    QFETCH(bool, found);
    QFETCH(QString, after);

    FakeKeyValueSource source;
    source.set(u"Key"_s, u"Value"_s, type, bytes);
    const Result<QString> keyVal = getKeyValue(source, u"Key"_s, u"Value"_s, before);
    QCOMPARE(keyVal.ok(), found);
    QCOMPARE(keyVal.value_or(QString()), after);
}

void SysInfoLookupTest::missingValueClearsOldText()
{
    FakeKeyValueSource source;
    source.set(u"Key"_s, u"Value"_s, KeyValueType::Text, "x");
    for (const auto &[key, name] : {std::pair{u"Key"_s, u"Other"_s}, std::pair{u"Other"_s, u"Value"_s}}) {
        const Result<QString> keyVal = getKeyValue(source, key, name, u"old"_s);
        QVERIFY(!keyVal.ok());
        QCOMPARE(keyVal.value_or(QString()), QString());
    }
}

void SysInfoLookupTest::iniFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("found");
    QTest::addColumn<KeyValueType>("type");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray none;
    QTest::newRow("text entry") << QByteArray("[Tools]\nPath=/opt/info tool/run\n") << QString() << true
                                << KeyValueType::Text << QByteArray("/opt/info tool/run");
    QTest::newRow("non-ASCII text is local 8-bit")
        << QByteArray("[Tools]\nPath=/opt/d\xc3\xa9j\xc3\xa0\n") << QString() << true << KeyValueType::Text
        << QByteArray("/opt/d\xc3\xa9j\xc3\xa0");
    QTest::newRow("dword entry") << QByteArray("[Tools]\nPath=dword:0000002a\n") << QString() << true
                                 << KeyValueType::Number << QByteArray("\x2a\0\0\0", 4);
    QTest::newRow("malformed dword is text")
        << QByteArray("[Tools]\nPath=dword:2a\n") << QString() << true << KeyValueType::Text << QByteArray("dword:2a");
    QTest::newRow("empty entry has zero bytes")
        << QByteArray("[Tools]\nPath=\n") << u"/usr/bin/x"_s << true << KeyValueType::Text << QByteArray();
    QTest::newRow("names match exactly") << QByteArray("[tools]\npath=/x\n") << QString() << false << KeyValueType::Text
                                         << none;
    QTest::newRow("no file, no default") << QByteArray() << QString() << false << KeyValueType::Text << none;
    QTest::newRow("no entry, default answers") << QByteArray("[Other]\nPath=/x\n") << u"/usr/bin/x"_s << true
                                               << KeyValueType::Text << QByteArray("/usr/bin/x");
    QTest::newRow("entry beats default") << QByteArray("[Tools]\nPath=/x\n") << u"/usr/bin/y"_s << true
                                         << KeyValueType::Text << QByteArray("/x");
}

void SysInfoLookupTest::iniFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, defaultText);
    QFETCH(bool, found);
    QFETCH(KeyValueType, type);
    QFETCH(QByteArray, bytes);

    QuorvaneTest::TestFolder folder;
    if (!ini.isEmpty())
        folder.write(u"lookups.conf"_s, ini);
    IniKeyValueSource source(folder.file(u"lookups.conf"_s));
    if (!defaultText.isNull())
        source.setDefault(u"Tools"_s, u"Path"_s, defaultText);

    const std::optional<KeyValueData> value = source.read(u"Tools"_s, u"Path"_s);
    QCOMPARE(value.has_value(), found);
    if (found) {
        QCOMPARE(value->type, type);
        QCOMPARE(value->bytes, bytes);
    }
}

QTEST_GUILESS_MAIN(SysInfoLookupTest)
#include "tst_SysInfoLookup.moc"
