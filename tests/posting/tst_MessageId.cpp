/*
 * Tests MessageId and where ArticleComposer puts the id. rightPart picks the domain after the @:
 * the sender's own when it is a usable public name, else the domain chosen in the preferences,
 * else the machine's name, else invalidDomain(), and every result must give a well-formed id. The
 * other tests cover the layout create() writes, that repeated ids never collide, the syntax
 * isWellFormed accepts, which server replies isRefusedForId reads as a refusal of the id itself,
 * and the Message-ID line right after the first three header fields.
 */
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
    void refusedForId_data();
    void refusedForId();
    void headerFollowsTheThreeFields();
};

void TestMessageId::rightPart_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QByteArray>("right");

    // The fallback taken when no candidate is usable.
    const QByteArray invalid = MessageId::invalidDomain();
    const QString none;
    // The sender's own domain, when it is a name every server takes.
    QTest::newRow("plain") << u"alice@posting.de"_s << none << none << QByteArray("posting.de");
    // The domain is lower-cased before use.
    QTest::newRow("upper case") << u"Bob@News.Uni-Kiel.DE"_s << none << none << QByteArray("news.uni-kiel.de");
    QTest::newRow("blanks around") << u"bob@posting.de "_s << none << none << QByteArray("posting.de");
    // The text after the last @ is the domain, so an @ inside a quoted local part does not split
    // it.
    QTest::newRow("last @ counts") << u"\"a@b\"@posting.de"_s << none << none << QByteArray("posting.de");
    QTest::newRow("sender wins over the others")
        << u"alice@posting.de"_s << u"mine.net"_s << u"host.lan.net"_s << QByteArray("posting.de");
    // Reserved names match whole labels at the end, not any substring: testing.org,
    // example.invalid.de and myexample.com all pass.
    QTest::newRow("name that only looks reserved") << u"a@testing.org"_s << none << none << QByteArray("testing.org");
    QTest::newRow("reserved word inside")
        << u"a@example.invalid.de"_s << none << none << QByteArray("example.invalid.de");
    QTest::newRow("longer name ending alike") << u"a@myexample.com"_s << none << none << QByteArray("myexample.com");

    // Names that are not domain names at all.
    QTest::newRow("no @") << u"alice"_s << none << none << invalid;
    QTest::newRow("empty") << QString() << none << none << invalid;
    QTest::newRow("single label") << u"root@localhost"_s << none << none << invalid;
    QTest::newRow("no dot") << u"a@news"_s << none << none << invalid;
    QTest::newRow("address literal") << u"a@[10.0.0.1]"_s << none << none << invalid;
    QTest::newRow("numeric") << u"a@10.0.0.1"_s << none << none << invalid;
    QTest::newRow("leading hyphen") << u"a@-bad.de"_s << none << none << invalid;
    QTest::newRow("empty label") << u"a@bad..de"_s << none << none << invalid;
    QTest::newRow("trailing dot") << u"a@posting.de."_s << none << none << invalid;
    QTest::newRow("blank inside") << u"a@post ing.de"_s << none << none << invalid;
    QTest::newRow("angle bracket") << u"a@posting.de>x"_s << none << none << invalid;
    // A line break must never reach the id, where it would end the header line.
    QTest::newRow("line break") << u"a@posting.de\r\nX-Evil: 1"_s << none << none << invalid;
    QTest::newRow("non-ASCII") << u"a@b\u00FCcher.de"_s << none << none << invalid;
    // A label of 64 characters exceeds the 63 a domain label may hold.
    QTest::newRow("label too long") << u"a@"_s + QString(64, u'x') + u".de"_s << none << none << invalid;

    // Reserved names: what some servers refuse.
    for (const char *domain : {"example.invalid", "nowhere.INVALID", "example.com", "news.example.com", "example.net",
                               "example.org", "Example.Org", "mail.example", "host.test", "example.test",
                               "host.localhost", "localhost.localdomain", "box.local", "nas.home.arpa"})
        QTest::newRow(domain) << u"a@"_s + QString::fromLatin1(domain) << none << none << invalid;

    // Then the domain set in the preferences, then the machine's own name.
    QTest::newRow("chosen domain") << u"a@example.invalid"_s << u"my-news.net"_s << u"host.lan.net"_s
                                   << QByteArray("my-news.net");
    // The chosen domain is trimmed and lower-cased.
    QTest::newRow("chosen domain trimmed, lower-cased")
        << u"a@example.com"_s << u"  My-News.NET "_s << none << QByteArray("my-news.net");
    QTest::newRow("machine name") << u"a@example.invalid"_s << none << u"host.lan.net"_s << QByteArray("host.lan.net");
    // A reserved or malformed chosen domain is passed over for the machine's name.
    QTest::newRow("reserved chosen: machine name")
        << u"a@example.invalid"_s << u"example.org"_s << u"host.lan.net"_s << QByteArray("host.lan.net");
    QTest::newRow("unusable chosen: machine name")
        << u"a@example.invalid"_s << u"my news"_s << u"host.lan.net"_s << QByteArray("host.lan.net");
    // When the machine's name is unusable too, the fallback is taken.
    QTest::newRow("reserved machine name") << u"a@example.invalid"_s << none << u"localhost.localdomain"_s << invalid;
    QTest::newRow("machine name without a dot") << u"a@example.invalid"_s << none << u"myhost"_s << invalid;
}

void TestMessageId::rightPart()
{
    QFETCH(QString, address);
    QFETCH(QString, chosen);
    QFETCH(QString, machine);
    QFETCH(QByteArray, right);
    QCOMPARE(MessageId::rightPart(address, chosen, machine), right);
    // Whatever rightPart returns, the fallback included, gives an id that isWellFormed accepts.
    QVERIFY(MessageId::isWellFormed(MessageId::create(MessageId::rightPart(address, chosen, machine))));
}

void TestMessageId::layout()
{
    // Fixed random bytes make the output predictable.
    const QByteArray random = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The layout is "<", the milliseconds in base 36, ".", the random bytes as 32 hex digits, "@"
    // and the domain, then ">".
    QCOMPARE(MessageId::create("posting.de", 1700000000000, random),
             QByteArray("<loyw3v28.00112233445566778899aabbccddeeff@posting.de>"));
    // Time 0 is written as a single 0, and the fallback domain is quorvane.invalid.
    QCOMPARE(MessageId::create(MessageId::invalidDomain(), 0, random),
             QByteArray("<0.00112233445566778899aabbccddeeff@quorvane.invalid>"));
}

void TestMessageId::everyIdIsNew()
{
    // The same sender in the same millisecond still gets a new id every time.
    QSet<QByteArray> seen;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray id = MessageId::create("example.org");
        QVERIFY(id.endsWith("@example.org>"));
        // 55 bytes: two brackets, eight time digits, the dot, 32 hex digits, the @ and the 11
        // characters of example.org; this assumes the present time takes eight base-36 digits.
        QCOMPARE(id.size(), qsizetype(1 + 8 + 1 + 32 + 1 + 11 + 1));
        seen.insert(id);
    }
    // All 2000 ids are distinct.
    QCOMPARE(seen.size(), 2000);
}

void TestMessageId::wellFormed_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<bool>("good");

    QTest::newRow("ours") << QByteArray("<loyw3v28.0011@example.org>") << true;
    // Every atext sign is allowed on the left of the @.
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
    // 1 + 239 + 10 + 1 = 251 bytes, one over the 250 allowed; the next row, at 250, passes.
    QTest::newRow("251 bytes") << QByteArray("<" + QByteArray(239, 'a') + "@example.o>") << false;
    QTest::newRow("250 bytes") << QByteArray("<" + QByteArray(238, 'a') + "@example.o>") << true;
}

void TestMessageId::wellFormed()
{
    QFETCH(QByteArray, id);
    QFETCH(bool, good);
    QCOMPARE(MessageId::isWellFormed(id), good);
}

void TestMessageId::refusedForId_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("refused");

    // A reply that blames the domain part of the Message-ID counts as a refusal of the id.
    QTest::newRow("leafnode") << 441
                              << QByteArray("441 Post rejected, formatting error: Message-ID: header contains invalid "
                                            "domain name part.")
                              << true;
    QTest::newRow("lower case") << 441 << QByteArray("441 bad message-id") << true;
    // "Message" and "ID" written apart, in any case, still match.
    QTest::newRow("words apart") << 441 << QByteArray("441 Invalid Message ID") << true;
    QTest::newRow("msgid") << 437 << QByteArray("437 Bad msgid") << true;
    // A reply naming the posted id counts, with or without brackets and in any case.
    QTest::newRow("names the id") << 441 << QByteArray("441 <1.2@quorvane.invalid> not acceptable") << true;
    QTest::newRow("names the id without brackets") << 441 << QByteArray("441 1.2@Quorvane.Invalid rejected") << true;
    // A duplicate is no refusal of the id's form, even when the reply names the id.
    QTest::newRow("INN duplicate") << 441 << QByteArray("441 435 Duplicate") << false;
    QTest::newRow("duplicate id") << 441 << QByteArray("441 Duplicate Message-ID <1.2@quorvane.invalid>") << false;
    QTest::newRow("already there") << 441 << QByteArray("441 Message-ID already in history") << false;
    QTest::newRow("other refusal") << 441 << QByteArray("441 Posting failed (Unsupported charset \"UTF-8\")") << false;
    // Other codes are not refusals of the id, and a success never is, even when it names the id.
    QTest::newRow("logon") << 480 << QByteArray("480 Authentication required") << false;
    QTest::newRow("success naming it") << 240 << QByteArray("240 Article received <1.2@quorvane.invalid>") << false;
}

void TestMessageId::refusedForId()
{
    QFETCH(int, code);
    QFETCH(QByteArray, reply);
    QFETCH(bool, refused);
    QCOMPARE(MessageId::isRefusedForId(code, reply, "<1.2@quorvane.invalid>"), refused);
}

void TestMessageId::headerFollowsTheThreeFields()
{
    const PostInputs ascii{u"Alice"_s, u"alice@example.org"_s, u"Hello"_s, u"Body"_s};
    // An ASCII article has no MIME fields, and the Message-ID line follows Subject.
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
