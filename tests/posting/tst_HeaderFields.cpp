/*
 * Tests the optional header fields and signature that ArticleComposer adds to an article, and
 * HeaderFields, which parses further fields a user writes as "Name: value" lines. wireForm
 * compares the whole composed article with the fixed opening Head plus each row's fields and body.
 * refusals feeds bad lines to the parser, and refusedFieldIsNeverSent shows that compose checks
 * the fields again itself. The remaining tests cover reading lines back, the exact signature
 * delimiter and the hint for signatures longer than four lines.
 */
#include "posting/ArticleComposer.h"
#include "posting/HeaderFields.h"
#include "posting/PostInputs.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Lets ArticleHeaders serve as a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(Quorvane::ArticleHeaders)

/** The poster's header fields and signature on the wire, and the refusals of a further field. */
class TestHeaderFields : public QObject
{
    Q_OBJECT

private slots:
    void wireForm_data();
    void wireForm();
    void refusals_data();
    void refusals();
    void refusedFieldIsNeverSent();
    void linesReadBack();
    void signatureDelimiterIsExact_data();
    void signatureDelimiterIsExact();
    void longSignatureGetsHint_data();
    void longSignatureGetsHint();
};

namespace {

// The three fields every article built from inputs() starts with; each expected article is this,
// then the row's fields, then its body.
const QByteArray Head = "From: \"Alice\" <alice@example.org>\r\n"
                        "Newsgroups: alt.test\r\n"
                        "Subject: Test\r\n";

// PostInputs takes, in order, the name, the address, the subject, the body and the optional
// headers.
PostInputs inputs(const ArticleHeaders &headers, const QString &body = u"Hello"_s)
{
    return PostInputs{u"Alice"_s, u"alice@example.org"_s, u"Test"_s, body, headers};
}

ArticleHeaders organization(const QString &text)
{
    ArticleHeaders h;
    h.organization = text;
    return h;
}

ArticleHeaders replyTo(const QString &text)
{
    ArticleHeaders h;
    h.replyTo = text;
    return h;
}

} // namespace

void TestHeaderFields::wireForm_data()
{
    QTest::addColumn<ArticleHeaders>("headers");
    QTest::addColumn<QByteArray>("fields"); // what follows Subject in the header
    QTest::addColumn<QByteArray>("body");   // the body as sent, closing "." line included

    // The blank line that ends the header, the body, and the lone dot that ends an article in
    // NNTP.
    const QByteArray plain = "\r\nHello\r\n.\r\n";
    // MIME fields that follow a header field sent as an encoded word while the body itself is
    // ASCII, hence charset us-ascii.
    const QByteArray mimeUtf8 = "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n"
                                "Content-Transfer-Encoding: 8bit\r\n";

    QTest::newRow("none") << ArticleHeaders{} << QByteArray() << plain;
    QTest::newRow("organization") << organization(u"Example Club"_s) << QByteArray("Organization: Example Club\r\n")
                                  << plain;
    // Non-ASCII text goes out as a UTF-8 encoded word in base 64, and the MIME fields are added
    // after it.
    QTest::newRow("organization beyond ASCII")
        << organization(u"Caf\u00e9 Club"_s) << "Organization: =?UTF-8?B?Q2Fmw6kgQ2x1Yg==?=\r\n" + mimeUtf8 << plain;
    // Blanks around a bare address are trimmed.
    QTest::newRow("reply-to address") << replyTo(u"  bob@example.org "_s) << QByteArray("Reply-To: bob@example.org\r\n")
                                      << plain;
    // A display name is put in quote marks, with its own quote marks escaped by backslashes.
    QTest::newRow("reply-to with name") << replyTo(u"Bob \"B\" <bob@example.org>"_s)
                                        << QByteArray("Reply-To: \"Bob \\\"B\\\"\" <bob@example.org>\r\n") << plain;
    QTest::newRow("reply-to quoted name")
        << replyTo(u"\"Bob\" <bob@example.org>"_s) << QByteArray("Reply-To: \"Bob\" <bob@example.org>\r\n") << plain;
    QTest::newRow("reply-to name beyond ASCII")
        << replyTo(u"J\u00f6rg <j@example.org>"_s) << "Reply-To: =?UTF-8?B?SsO2cmc=?= <j@example.org>\r\n" + mimeUtf8
        << plain;

    ArticleHeaders expires;
    // 11:00 at an offset of 3600 seconds is sent converted to UTC, as 10:00 +0000.
    expires.expires = QDateTime(QDate(2026, 12, 17), QTime(11, 0), QTimeZone(3600));
    QTest::newRow("expires in UTC") << expires << QByteArray("Expires: Thu, 17 Dec 2026 10:00:00 +0000\r\n") << plain;
    ArticleHeaders early;
    early.expires = QDateTime(QDate(2027, 3, 1), QTime(8, 5, 9), QTimeZone::utc());
    // The day of the month has no leading zero, while the time fields do.
    QTest::newRow("expires, one-digit day")
        << early << QByteArray("Expires: Mon, 1 Mar 2027 08:05:09 +0000\r\n") << plain;

    ArticleHeaders archive;
    archive.noArchive = true;
    QTest::newRow("archive") << archive << QByteArray("Archive: no\r\n") << plain;

    ArticleHeaders extra;
    extra.extra = {
        {u"X-Topic"_s, u"meetings"_s}, {u"Keywords"_s, u"faq, monthly"_s}, {u"X-Note"_s, u"\u00e0 bient\u00f4t"_s}};
    // Further fields keep their given order, and a non-ASCII value is encoded like the other
    // fields.
    QTest::newRow("further fields in order")
        << extra << "X-Topic: meetings\r\nKeywords: faq, monthly\r\nX-Note: =?UTF-8?B?w6AgYmllbnTDtHQ=?=\r\n" + mimeUtf8
        << plain;

    ArticleHeaders all;
    all.organization = u"Club"_s;
    all.replyTo = u"bob@example.org"_s;
    all.expires = early.expires;
    all.noArchive = true;
    all.extra = {{u"X-Topic"_s, u"faq"_s}};
    all.signature = u"Alice\n"_s;
    // The fixed order is Organization, Reply-To, Expires, Archive, then the further fields; the
    // signature follows the body after a "-- " line.
    QTest::newRow("all, in order") << all
                                   << QByteArray("Organization: Club\r\nReply-To: bob@example.org\r\n"
                                                 "Expires: Mon, 1 Mar 2027 08:05:09 +0000\r\nArchive: no\r\n"
                                                 "X-Topic: faq\r\n")
                                   << QByteArray("\r\nHello\r\n-- \r\nAlice\r\n.\r\n");

    ArticleHeaders dotted;
    dotted.signature = u".sig\nline two\n\n"_s;
    // A signature line starting with a dot gets a second dot so the server cannot take it for the
    // article's end, and trailing empty lines are dropped.
    QTest::newRow("signature dot-stuffed, its trailing line ends dropped")
        << dotted << QByteArray() << QByteArray("\r\nHello\r\n-- \r\n..sig\r\nline two\r\n.\r\n");

    ArticleHeaders blankSignature;
    blankSignature.signature = u" \n\n"_s;
    // A signature of blanks and line ends alone adds no delimiter line either.
    QTest::newRow("blank signature adds nothing") << blankSignature << QByteArray() << plain;

    ArticleHeaders utf8Signature;
    utf8Signature.signature = u"J\u00f6rg"_s;
    // A non-ASCII signature makes the body 8-bit, so the charset becomes UTF-8 instead of
    // us-ascii.
    QTest::newRow("signature beyond ASCII")
        << utf8Signature
        << QByteArray("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                      "Content-Transfer-Encoding: 8bit\r\n")
        << QByteArray("\r\nHello\r\n-- \r\nJ\xc3\xb6rg\r\n.\r\n");
}

void TestHeaderFields::wireForm()
{
    QFETCH(ArticleHeaders, headers);
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, body);
    const ComposedArticle article = ArticleComposer::compose(inputs(headers), u"alt.test"_s);
    QVERIFY2(article.ok(), qPrintable(article.problem));
    QCOMPARE(article.bytes, Head + fields + body);
}

void TestHeaderFields::refusals_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("refusal"); // a piece of the refusal text

    // Each row is a line the parser refuses and a piece of the reason it gives.
    QTest::newRow("no colon") << u"X-Topic faq"_s << u"write it as \"Name: value\""_s;
    QTest::newRow("empty name") << u": faq"_s << u"is not a header name"_s;
    QTest::newRow("blank in name") << u"X Topic: faq"_s << u"is not a header name"_s;
    QTest::newRow("name beyond ASCII") << u"X-T\u00f6pic: faq"_s << u"is not a header name"_s;
    QTest::newRow("control in name") << u"X-\u0001Topic: faq"_s << u"is not a header name"_s;
    // A name of 82 characters is refused as too long.
    QTest::newRow("name too long") << u"X-"_s + QString(80, u'a') + u": faq"_s << u"too long"_s;
    // A line break in a value would let it start another header line, here a Path field.
    QTest::newRow("CR in value") << u"X-Topic: a\rPath: b"_s << u"holds a line break"_s;
    QTest::newRow("LF in value") << u"X-Topic: a\nb"_s << u"holds a line break"_s;
    // A value of blanks only counts as empty.
    QTest::newRow("empty value") << u"X-Topic:  "_s << u"has no value"_s;
    // Names the program writes itself; the mixed cases show the match ignores case.
    const QStringList owned{u"From"_s,
                            u"newsgroups"_s,
                            u"SUBJECT"_s,
                            u"Message-ID"_s,
                            u"Date"_s,
                            u"Supersedes"_s,
                            u"Control"_s,
                            u"Cancel-Key"_s,
                            u"Cancel-Lock"_s,
                            u"Path"_s,
                            u"MIME-Version"_s,
                            u"Content-Type"_s,
                            u"content-transfer-encoding"_s};
    for (const QString &name : owned)
        QTest::addRow("owned %s", qPrintable(name)) << name + u": x"_s << u"written by the program itself"_s;
    // Fields with an input of their own are refused as further fields too.
    for (const QString &name : {u"Followup-To"_s, u"organization"_s, u"Reply-To"_s, u"Expires"_s, u"ARCHIVE"_s})
        QTest::addRow("own input %s", qPrintable(name)) << name + u": x"_s << u"has a field of its own"_s;
}

void TestHeaderFields::refusals()
{
    QFETCH(QString, line);
    QFETCH(QString, refusal);
    const Result<HeaderField> field = HeaderFields::parse(line);
    QVERIFY(!field);
    QVERIFY2(field.errorString().contains(refusal), qPrintable(field.errorString()));
}

void TestHeaderFields::refusedFieldIsNeverSent()
{
    // A field that bypassed the page's check (a journal, a saved posting) gives no article.
    for (const HeaderField &field :
         {HeaderField{u"Path"_s, u"x"_s}, HeaderField{u"X-A"_s, u"a\r\nPath: b"_s}, HeaderField{u"X A"_s, u"b"_s}}) {
        ArticleHeaders headers;
        headers.extra = {field};
        const ComposedArticle article = ArticleComposer::compose(inputs(headers), u"alt.test"_s);
        QVERIFY(!article.ok());
        QVERIFY(article.bytes.isEmpty());
        QVERIFY(article.problem.startsWith(u"Not posted: "_s));
    }
    ArticleHeaders many;
    // One field more than HeaderFields::MaxExtraFields is refused as well.
    many.extra = QList<HeaderField>(HeaderFields::MaxExtraFields + 1, HeaderField{u"X-A"_s, u"b"_s});
    QVERIFY(!ArticleComposer::compose(inputs(many), u"alt.test"_s).ok());
}

void TestHeaderFields::linesReadBack()
{
    const QList<HeaderField> fields{{u"X-Topic"_s, u"faq: monthly"_s}, {u"Keywords"_s, u"a, b"_s}};
    // Blank and whitespace-only lines and CR LF endings around the written lines are skipped, and
    // a colon inside a value stays in the value.
    const Result<QList<HeaderField>> read =
        HeaderFields::parseLines(u"\n"_s + HeaderFields::lines(fields) + u"\r\n  \n"_s);
    QVERIFY2(read.ok(), qPrintable(read.errorString()));
    QCOMPARE(*read, fields);
    // A refused line is named by its number, counting from 1.
    const Result<QList<HeaderField>> second = HeaderFields::parseLines(u"X-Topic: faq\nPath: x"_s);
    QVERIFY(!second);
    QVERIFY2(second.errorString().startsWith(u"Line 2: "_s), qPrintable(second.errorString()));
}

void TestHeaderFields::signatureDelimiterIsExact_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("wire");
    // The first CR LF ends the header; a body without a line end gets one before the delimiter,
    // while a body ending in CR LF keeps it, leaving an empty line before "-- ".
    QTest::newRow("body without line end") << u"Hi"_s << QByteArray("\r\n\r\nHi\r\n-- \r\nAl\r\n.\r\n");
    QTest::newRow("body with CR LF") << u"Hi\r\n"_s << QByteArray("\r\n\r\nHi\r\n\r\n-- \r\nAl\r\n.\r\n");
}

void TestHeaderFields::signatureDelimiterIsExact()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, wire);
    ArticleHeaders headers;
    headers.signature = u"Al"_s;
    const ComposedArticle article = ArticleComposer::compose(inputs(headers, body), u"alt.test"_s);
    QVERIFY(article.ok());
    QVERIFY2(article.bytes.endsWith(wire), article.bytes.constData());
    // Exactly one delimiter line, "-- " and its CR LF, with no blank dropped or added.
    QCOMPARE(article.bytes.count("\r\n-- \r\n"), 1);
    // The delimiter's trailing blank is never stripped.
    QVERIFY(!article.bytes.contains("\r\n--\r\n"));
}

void TestHeaderFields::longSignatureGetsHint_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("hint");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("four lines") << u"1\n2\n3\n4"_s << false;
    // Trailing line ends add no lines, so this is still four.
    QTest::newRow("four lines and line ends") << u"1\n2\n3\n4\n\n\n"_s << false;
    // Five lines, one more than four, get the hint.
    QTest::newRow("five lines") << u"1\n2\n3\n4\n5"_s << true;
    QTest::newRow("five with CR LF") << u"1\r\n2\r\n3\r\n4\r\n5\r\n"_s << true;
    // An empty line between others counts as a line.
    QTest::newRow("blank line inside counts") << u"1\n\n3\n4\n5"_s << true;
}

void TestHeaderFields::longSignatureGetsHint()
{
    QFETCH(QString, signature);
    QFETCH(bool, hint);
    const QString text = HeaderFields::signatureHint(signature);
    QCOMPARE(!text.isEmpty(), hint);
    if (hint)
        QVERIFY2(text.contains(u"5 lines"_s), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestHeaderFields)
#include "tst_HeaderFields.moc"
