/*
 * Tests that ServerList keeps server names byte for byte through a load and a save, treats a
 * missing file as an empty list, writes the file on each add() and removeAt(), and reports a
 * failed write through saveFailed with the path and a reason. The list's file lives in a
 * TestFolder, and each case reads the raw bytes back from it. The last case checks that the
 * Security names and default ports map both ways.
 */
#include "servers/ServerList.h"
#include "servers/ServerProfile.h"

#include "TestFolder.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// QTest columns and QFETCH can only hold types known to the meta-type system, so Security must be
// declared here.
Q_DECLARE_METATYPE(Quorvane::Security)

class TestServerList : public QObject
{
    Q_OBJECT

private slots:
    void namesRoundTripByteForByte_data();
    void namesRoundTripByteForByte();
    void missingFileIsAnEmptyList();
    void addAndRemoveWriteAtOnce();
    void failedWriteIsSaidWithFileAndReason();
    void securityText_data();
    void securityText();
};

void TestServerList::namesRoundTripByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");
    // A byte that cannot start a UTF-8 sequence must come back unchanged, not replaced or
    // re-encoded.
    QTest::newRow("Latin-1 byte") << QByteArray("news.m\xfcnchen.invalid\r\nplain.example\r\n")
                                  << QByteArray("news.m\xfcnchen.invalid\r\nplain.example\r\n");
    QTest::newRow("UTF-8") << QByteArray("news.m\xc3\xbcnchen.example\r\n")
                           << QByteArray("news.m\xc3\xbcnchen.example\r\n");
    // Each kind of line end, and a last line with none, is written back as CR LF: "a\nb\rc"
    // becomes three lines "a\r\nb\r\nc\r\n".
    QTest::newRow("lone LF and CR ends") << QByteArray("a.example\nb.example\rc.example")
                                         << QByteArray("a.example\r\nb.example\r\nc.example\r\n");
}

void TestServerList::namesRoundTripByteForByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, file);
    ServerList list(dir.file(u"server.txt"_s));
    // load() on an existing file must be followed by a save() that succeeds before the file is
    // compared.
    list.load();
    QVERIFY(list.save());
    QCOMPARE(dir.read(u"server.txt"_s), written);
}

void TestServerList::missingFileIsAnEmptyList()
{
    QuorvaneTest::TestFolder dir;
    ServerList list(dir.file(u"server.txt"_s));
    list.load();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.names(), QStringList());
}

void TestServerList::addAndRemoveWriteAtOnce()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "first.example\r\n");
    ServerList list(dir.file(u"server.txt"_s));
    list.load();
    QVERIFY(list.add(u"zweiter.bücher.example"_s));
    // add() has already rewritten the file, so the new name is there as its UTF-8 bytes after the
    // loaded one, with no save() call.
    QCOMPARE(dir.read(u"server.txt"_s), QByteArray("first.example\r\nzweiter.b\xc3\xbc"
                                                   "cher.example\r\n"));
    QVERIFY(list.removeAt(0));
    QCOMPARE(list.names(), QStringList{u"zweiter.bücher.example"_s});
    QCOMPARE(dir.read(u"server.txt"_s), QByteArray("zweiter.b\xc3\xbc"
                                                   "cher.example\r\n"));
    // Only one name is left, so index 5 is out of range and removeAt() reports failure.
    QVERIFY(!list.removeAt(5));
}

void TestServerList::failedWriteIsSaidWithFileAndReason()
{
    QuorvaneTest::TestFolder dir;
    // A data folder that cannot take the file (here: a plain file stands where the folder should be).
    dir.write(u"notafolder"_s, "x");
    // The path runs through a plain file, so any write to it fails whatever the folder's
    // permissions.
    const QString path = dir.file(u"notafolder/server.txt"_s);
    ServerList list(path);
    list.load();
    QSignalSpy failed(&list, &ServerList::saveFailed);
    const Result<void> added = list.add(u"news.example"_s);
    QVERIFY(!added);
    QCOMPARE(failed.size(), 1);
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.contains(path), qPrintable(message));
    // The message must go on past the separator after the path, so a reason text follows it.
    QVERIFY2(!message.endsWith(path + u": "_s), qPrintable(message)); // a reason follows the file
    // A failed write does not undo the change in memory.
    QCOMPARE(list.names(), QStringList{u"news.example"_s});           // the list keeps the change
}

void TestServerList::securityText_data()
{
    QTest::addColumn<Security>("security");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("none") << Security::None << u"None"_s << 119;
    QTest::newRow("tls") << Security::Tls << u"TLS"_s << 563;
    QTest::newRow("starttls") << Security::StartTls << u"STARTTLS"_s << 119;
}

void TestServerList::securityText()
{
    QFETCH(Security, security);
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(Quorvane::securityText(security), text);
    QCOMPARE(int(securityFromText(text)), int(security));
    QCOMPARE(int(defaultPort(security)), port);
    // The lookup is case-sensitive: "tls" and "starttls" do not match, and both come out as None.
    QCOMPARE(int(securityFromText(text.toLower())), int(Security::None)); // compared exactly
}

QTEST_GUILESS_MAIN(TestServerList)
#include "tst_ServerList.moc"
