#include "posting/ArticleComposer.h"
#include "posting/MessageId.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestMessageId : public QObject
{
    Q_OBJECT

private slots:
    void rightPart_data();
    void rightPart();
    void layout();
    void everyIdIsNew();
    void wellFormed_data();
    void wellFormed();
    void headerFollowsTheThreeFields();
};

void TestMessageId::rightPart_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("right");

    const QByteArray invalid = MessageId::invalidDomain();
    QTest::newRow("plain") << u"alice@example.org"_s << QByteArray("example.org");
    QTest::newRow("upper case") << u"Bob@News.Example.COM"_s << QByteArray("news.example.com");
    QTest::newRow("blanks around") << u"bob@example.net "_s << QByteArray("example.net");
    QTest::newRow("last @ counts") << u"\"a@b\"@example.org"_s << QByteArray("example.org");
    QTest::newRow("hyphen inside") << u"x@my-host.example"_s << QByteArray("my-host.example");
    QTest::newRow("no @") << u"alice"_s << invalid;
    QTest::newRow("empty") << QString() << invalid;
    QTest::newRow("single label") << u"root@localhost"_s << invalid;
    QTest::newRow("address literal") << u"a@[10.0.0.1]"_s << invalid;
    QTest::newRow("numeric") << u"a@10.0.0.1"_s << invalid;
    QTest::newRow("leading hyphen") << u"a@-bad.example"_s << invalid;
    QTest::newRow("empty label") << u"a@bad..example"_s << invalid;
    QTest::newRow("trailing dot") << u"a@example.org."_s << invalid;
    QTest::newRow("blank inside") << u"a@exa mple.org"_s << invalid;
    QTest::newRow("angle bracket") << u"a@example.org>x"_s << invalid;
    QTest::newRow("line break") << u"a@example.org\r\nX-Evil: 1"_s << invalid;
    QTest::newRow("non-ASCII") << u"a@bücher.example"_s << invalid;
    QTest::newRow("label too long") << u"a@"_s + QString(64, u'x') + u".example"_s << invalid;
}

void TestMessageId::rightPart()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, right);
    QCOMPARE(MessageId::rightPart(address), right);
    QVERIFY(MessageId::isWellFormed(MessageId::create(address)));
}

void TestMessageId::layout()
{
    const QByteArray random = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QCOMPARE(MessageId::create(u"alice@example.org"_s, 1700000000000, random),
             QByteArray("<loyw3v28.00112233445566778899aabbccddeeff@example.org>"));
    QCOMPARE(MessageId::create(u"nobody"_s, 0, random),
             QByteArray("<0.00112233445566778899aabbccddeeff@quorvane.invalid>"));
}

void TestMessageId::everyIdIsNew()
{
    // The same sender in the same millisecond still gets a new id every time.
    QSet<QByteArray> seen;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray id = MessageId::create(u"alice@example.org"_s);
        QVERIFY(id.endsWith("@example.org>"));
        QCOMPARE(id.size(), qsizetype(1 + 8 + 1 + 32 + 1 + 11 + 1));
        seen.insert(id);
    }
    QCOMPARE(seen.size(), 2000);
}

void TestMessageId::wellFormed_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<bool>("good");

    QTest::newRow("ours") << QByteArray("<loyw3v28.0011@example.org>") << true;
    QTest::newRow("atext signs") << QByteArray("<a!#$%&'*+-/=?^_`{|}~b@x.y>") << true;
    QTest::newRow("no brackets") << QByteArray("a@b.c") << false;
    QTest::newRow("no @") << QByteArray("<abc>") << false;
    QTest::newRow("two @") << QByteArray("<a@b@c>") << false;
    QTest::newRow("empty left") << QByteArray("<@b.c>") << false;
    QTest::newRow("empty right") << QByteArray("<a@>") << false;
    QTest::newRow("blank") << QByteArray("<a b@c.d>") << false;
    QTest::newRow("CR LF") << QByteArray("<a@c.d>\r\nquit") << false;
    QTest::newRow("CR LF inside") << QByteArray("<a\r\nquit@c.d>") << false;
    QTest::newRow("double dot") << QByteArray("<a..b@c.d>") << false;
    QTest::newRow("leading dot") << QByteArray("<.a@c.d>") << false;
    QTest::newRow("bracket inside") << QByteArray("<a>@c.d>") << false;
    QTest::newRow("251 bytes") << QByteArray("<" + QByteArray(239, 'a') + "@example.o>") << false;
    QTest::newRow("250 bytes") << QByteArray("<" + QByteArray(238, 'a') + "@example.o>") << true;
}

void TestMessageId::wellFormed()
{
    QFETCH(QByteArray, id);
    QFETCH(bool, good);
    QCOMPARE(MessageId::isWellFormed(id), good);
}

void TestMessageId::headerFollowsTheThreeFields()
{
    const PostInputs ascii{u"Alice"_s, u"alice@example.org"_s, u"Hello"_s, u"Body"_s};
    QCOMPARE(ArticleComposer::compose(ascii, u"alt.test"_s, "<1.2@example.org>").bytes,
             QByteArray("From: \"Alice\" <alice@example.org>\r\nNewsgroups: alt.test\r\nSubject: Hello\r\n"
                        "Message-ID: <1.2@example.org>\r\n\r\nBody\r\n.\r\n"));
    // With the MIME fields, the Message-ID still comes right after the three.
    const PostInputs utf8{u"Alice"_s, u"alice@example.org"_s, u"Hello"_s, u"Grüße"_s};
    const QByteArray bytes = ArticleComposer::compose(utf8, u"alt.test"_s, "<1.2@example.org>").bytes;
    QVERIFY2(bytes.startsWith("From: \"Alice\" <alice@example.org>\r\nNewsgroups: alt.test\r\nSubject: Hello\r\n"
                              "Message-ID: <1.2@example.org>\r\nMIME-Version: 1.0\r\n"),
             bytes.constData());
    // No id given: no header.
    QVERIFY(!ArticleComposer::compose(ascii, u"alt.test"_s).bytes.contains("Message-ID"));
}

QTEST_GUILESS_MAIN(TestMessageId)
#include "tst_MessageId.moc"
