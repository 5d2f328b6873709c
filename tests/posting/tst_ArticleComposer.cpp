/*
 * Checks how ArticleComposer turns PostInputs and one group, or ArticleOptions with groups and
 * Followup-To, into the exact bytes sent to a news server, and the related group-list parsing,
 * preview and missing-input checks. Table-driven rows pin the wire bytes exactly. Property tests
 * read each result back instead: the helpers in the anonymous namespace split CR LF lines, unfold
 * a header field, decode encoded words and undo dot-stuffing and quoted-printable. With these they
 * check line limits, CR LF endings, header field rules and a whole round trip of the body text.
 */
#include "posting/ArticleComposer.h"
#include "posting/HeaderText.h"
#include "posting/PostInputs.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestArticleComposer : public QObject
{
    Q_OBJECT

private slots:
    void wireForm_data();
    void wireForm();
    void invalidGroupGivesNoBytes_data();
    void invalidGroupGivesNoBytes();
    void longSubjectSplitsIntoShortWholeWords();
    void longHeaderFitsTheLineLimit_data();
    void longHeaderFitsTheLineLimit();
    void overlongAddressOrGroupIsNotPosted_data();
    void overlongAddressOrGroupIsNotPosted();
    void everyArticleIsSafeOnTheWire();
    void crosspostWireForm_data();
    void crosspostWireForm();
    void longGroupListFoldsAfterCommas();
    void typedGroupList_data();
    void typedGroupList();
    void previewIsTheArticleAsRead_data();
    void previewIsTheArticleAsRead();
    void inputsComplete_data();
    void inputsComplete();
};

namespace {

// The header of the rows that only vary the body: Alice posting "Test" to alt.test.
const QByteArray AsciiHead = "From: \"Alice\" <alice@example.org>\r\n"
                             "Newsgroups: alt.test\r\n"
                             "Subject: Test\r\n"
                             "\r\n";

/** The lines of @p bytes, split at CR LF. */
QByteArrayList crLfLines(const QByteArray &bytes)
{
    // Splits at LF and then drops one trailing CR per line, so a bare CR inside a line stays in
    // it; bytes ending in CR LF give an empty last element, which later loops skip.
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

/** The header field @p name of @p article, unfolded (each CR LF in front of a blank dropped). */
QByteArray unfoldedField(const QByteArray &article, const QByteArray &name)
{
    // Keeps the header up to and including the first CR LF of the blank separator line, so every
    // field line, the last one too, ends in CR LF.
    const QByteArray header = article.left(article.indexOf("\r\n\r\n") + 2);
    const QByteArray head = name + QByteArray(": ");
    // A field at the very start matches at 0; elsewhere the name must follow a CR LF, so "Subject:
    // " inside another value never matches, and +2 steps over that CR LF.
    const qsizetype start = header.startsWith(head) ? 0 : header.indexOf(QByteArray(QByteArray("\r\n") + head)) + 2;
    if (start < 0)
        return {};
    qsizetype end = start;
    // Advances past one CR LF at a time and goes on while the next line starts with a blank or
    // tab, i.e. is a folded continuation; "Subject: a\r\n b\r\n" ends after the second CR LF.
    do {
        end = header.indexOf("\r\n", end) + 2;
    } while (end < header.size() && (header.at(end) == ' ' || header.at(end) == '\t'));
    // The value starts after "name: " and stops before the last CR LF (2 bytes for ": " and 2 for
    // CR LF); removing the inner CR LFs keeps each continuation blank, so "a\r\n b" unfolds to "a
    // b".
    QByteArray field = header.mid(start + name.size() + 2, end - start - name.size() - 4);
    return field.replace("\r\n", "");
}

/** The text of a run of encoded words separated by blanks ("=?UTF-8?B?...?= =?UTF-8?B?...?="). */
QString decodedWords(const QByteArray &words)
{
    QByteArray bytes;
    // Each blank-separated word must have the 10-byte prefix "=?UTF-8?B?" and the 2-byte suffix
    // "?="; mid(10, size - 12) is the base64 payload.
    for (const QByteArray &word : words.split(' ')) {
        if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
            return u"<not an encoded word: %1>"_s.arg(QString::fromUtf8(word));
        // The bytes of all words are joined before UTF-8 decoding, so this checks the whole text,
        // not whether each word holds whole characters.
        bytes += QByteArray::fromBase64(word.mid(10, word.size() - 12));
    }
    return QString::fromUtf8(bytes);
}

/** Undoes dot-stuffing and quoted-printable: the body text as a reader gets it. */
QByteArray decodedBody(const QByteArray &article)
{
    QByteArray body;
    const QByteArrayList lines = crLfLines(article.mid(article.indexOf("\r\n\r\n") + 4));
    // Stops two elements before the end, skipping the "." end mark and the empty element after the
    // final CR LF; one leading dot is removed to undo dot-stuffing.
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        body += (lines[i].startsWith('.') ? lines[i].mid(1) : lines[i]) + "\r\n";
    // Dot-stuffing is undone first because it was applied to the already encoded lines;
    // quoted-printable is decoded only when the header names it.
    if (!article.contains("\r\nContent-Transfer-Encoding: quoted-printable\r\n"))
        return body;
    QByteArray decoded;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i) != '=') {
            decoded += body.at(i);
        } else if (body.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            decoded += char(body.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return decoded;
}

} // namespace

// Each row composes one article to alt.test and gives the full expected bytes: header, blank line,
// body with every line in CR LF, and the "." end line.
void TestArticleComposer::wireForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("wire");

    const QString alice = u"Alice"_s;
    const QString mail = u"alice@example.org"_s;
    const QString test = u"Test"_s;

    QTest::newRow("one-line body") << alice << mail << u"Hello"_s << u"Just one line"_s
                                   << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                                                 "Newsgroups: alt.test\r\n"
                                                 "Subject: Hello\r\n"
                                                 "\r\n"
                                                 "Just one line\r\n"
                                                 ".\r\n");
    // A body line that starts with a dot gets one more dot, so the server cannot read it as the
    // end mark.
    QTest::newRow("signature line is dot-stuffed")
        << alice << mail << test << u"Hello\r\n.sig"_s << AsciiHead + "Hello\r\n..sig\r\n.\r\n";
    QTest::newRow("body of a single dot") << alice << mail << test << u"."_s << AsciiHead + "..\r\n.\r\n";
    QTest::newRow("dot lines inside") << alice << mail << test << u"a\r\n.\r\n..b\r\nc."_s
                                      << AsciiHead + "a\r\n..\r\n...b\r\nc.\r\n.\r\n";
    // A trailing line break makes an empty last body line before the end mark.
    QTest::newRow("trailing line break") << alice << mail << test << u"Hi\r\n"_s << AsciiHead + "Hi\r\n\r\n.\r\n";
    // Bare LF and bare CR each become CR LF, and the line after them is dot-stuffed like any
    // other.
    QTest::newRow("bare LF") << alice << mail << test << u"a\nb\n.c"_s << AsciiHead + "a\r\nb\r\n..c\r\n.\r\n";
    QTest::newRow("bare CR") << alice << mail << test << u"a\r.\rb"_s << AsciiHead + "a\r\n..\r\nb\r\n.\r\n";
    // CR followed by CR LF counts as two line breaks, giving an empty line between a and b.
    QTest::newRow("CR before CR LF") << alice << mail << test << u"a\r\r\nb"_s << AsciiHead + "a\r\n\r\nb\r\n.\r\n";
    // A line reading "quit" is only body text and is sent as it is.
    QTest::newRow("line quit stays body")
        << alice << mail << test << u"Hi\r\nquit\r\npost"_s << AsciiHead + "Hi\r\nquit\r\npost\r\n.\r\n";
    // 1000 characters exceed the 998-byte line limit, so the body goes quoted-printable: 13 lines
    // of 75 characters plus a soft-break "=" hold 975, and the last line holds 25; the charset
    // stays us-ascii as every character is ASCII.
    const QString longLine(1000, u'x');
    QByteArray softBroken;
    for (int i = 0; i < 13; ++i)
        softBroken += QByteArray(75, 'x') + "=\r\n";
    QTest::newRow("1000-character line goes quoted-printable")
        << alice << mail << test << longLine
        << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: Test\r\n"
                      "MIME-Version: 1.0\r\n"
                      "Content-Type: text/plain; charset=us-ascii\r\n"
                      "Content-Transfer-Encoding: quoted-printable\r\n"
                      "\r\n") +
               softBroken + QByteArray(25, 'x') + "\r\n.\r\n";
    // 998 bytes is the limit itself, so the line is sent unencoded.
    QTest::newRow("998-character line stays as typed")
        << alice << mail << test << QString(998, u'x') << AsciiHead + QByteArray(998, 'x') + "\r\n.\r\n";
    // 998 dots are 999 bytes once dot-stuffed: too long, so the body goes quoted-printable, and
    // every encoded line that starts with a dot is stuffed in turn.
    QByteArray stuffedDots;
    // 13 lines of 75 encoded dots plus a last line of 23 hold all 998 dots, and each of these
    // lines also gets its stuffing dot.
    for (int i = 0; i < 13; ++i)
        stuffedDots += "." + QByteArray(75, '.') + "=\r\n";
    stuffedDots += "." + QByteArray(23, '.') + "\r\n";
    // In quoted-printable "=" becomes "=3D", a blank before a line end becomes "=20", and the
    // non-ASCII character makes the charset UTF-8.
    QTest::newRow("quoted-printable: blanks, equals sign, dots, UTF-8")
        << alice << mail << test << u"a = b \r\n.\u00E4\r\n"_s + QString(998, u'.')
        << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: Test\r\n"
                      "MIME-Version: 1.0\r\n"
                      "Content-Type: text/plain; charset=UTF-8\r\n"
                      "Content-Transfer-Encoding: quoted-printable\r\n"
                      "\r\n"
                      "a =3D b=20\r\n"
                      "..=C3=A4\r\n") +
               stuffedDots + ".\r\n";
    // Inside the quoted name each quote gets a backslash in front of it.
    QTest::newRow("quote in sender name is escaped")
        << u"Al \"the pal\" Smith"_s << mail << test << u"b"_s
        << QByteArray("From: \"Al \\\"the pal\\\" Smith\" <alice@example.org>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: Test\r\n"
                      "\r\n"
                      "b\r\n"
                      ".\r\n");
    // An escaped quote cannot end the quoting, so the text after it stays part of the name and
    // adds no second address.
    QTest::newRow("quote cannot end the quoting") << u"Eve\" <boss@x> (x"_s << mail << test << u"b"_s
                                                  << QByteArray("From: \"Eve\\\" <boss@x> (x\" <alice@example.org>\r\n"
                                                                "Newsgroups: alt.test\r\n"
                                                                "Subject: Test\r\n"
                                                                "\r\n"
                                                                "b\r\n"
                                                                ".\r\n");
    // Each backslash is doubled, so a final one cannot escape the closing quote.
    QTest::newRow("backslash in sender name is escaped") << u"C:\\dir\\"_s << mail << test << u"b"_s
                                                         << QByteArray("From: \"C:\\\\dir\\\\\" <alice@example.org>\r\n"
                                                                       "Newsgroups: alt.test\r\n"
                                                                       "Subject: Test\r\n"
                                                                       "\r\n"
                                                                       "b\r\n"
                                                                       ".\r\n");
    // The first line stops at 78 bytes ("Subject: " and 14 words with 13 blanks), where one more
    // word would make 83; the rest goes on a continuation line that starts with a blank.
    QTest::newRow("long subject folds at blanks")
        << alice << mail << (u"word "_s.repeated(20) + u"end"_s) << u"b"_s
        << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: word word word word word word word word word word word word word word\r\n"
                      " word word word word word word end\r\n"
                      "\r\n"
                      "b\r\n"
                      ".\r\n");
    // Each CR, LF and tab in a header value becomes one blank, so no new field can start: "\n\r\n"
    // gives three blanks, and the injected Newsgroups text stays in the subject.
    QTest::newRow("line breaks in header values")
        << u"Al\tice"_s << u"a@b.c\r\nX-Evil: 1"_s << u"Hello\r\nNewsgroups: alt.other\n\r\nbody"_s << u"b"_s
        << QByteArray("From: \"Al ice\" <a@b.c  X-Evil: 1>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: Hello  Newsgroups: alt.other   body\r\n"
                      "\r\n"
                      "b\r\n"
                      ".\r\n");
    // A non-ASCII subject becomes a UTF-8 encoded word, and a non-ASCII body adds the three MIME
    // fields with charset UTF-8 and 8bit encoding.
    QTest::newRow("UTF-8 subject and body") << alice << mail << u"Grüße"_s << u"Schöne Grüße"_s
                                            << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                                                          "Newsgroups: alt.test\r\n"
                                                          "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n"
                                                          "MIME-Version: 1.0\r\n"
                                                          "Content-Type: text/plain; charset=UTF-8\r\n"
                                                          "Content-Transfer-Encoding: 8bit\r\n"
                                                          "\r\n"
                                                          "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                                                          "e\r\n"
                                                          ".\r\n");
    // A non-ASCII name is sent as an encoded word rather than a quoted string; the MIME fields
    // appear while the charset stays us-ascii, since the body is ASCII.
    QTest::newRow("UTF-8 sender name") << u"Jürgen Müller"_s << mail << test << u"b"_s
                                       << QByteArray("From: =?UTF-8?B?SsO8cmdlbiBNw7xsbGVy?= <alice@example.org>\r\n"
                                                     "Newsgroups: alt.test\r\n"
                                                     "Subject: Test\r\n"
                                                     "MIME-Version: 1.0\r\n"
                                                     "Content-Type: text/plain; charset=us-ascii\r\n"
                                                     "Content-Transfer-Encoding: 8bit\r\n"
                                                     "\r\n"
                                                     "b\r\n"
                                                     ".\r\n");
    QTest::newRow("UTF-8 body only") << alice << mail << test << u"\u20AC 5"_s
                                     << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                                                   "Newsgroups: alt.test\r\n"
                                                   "Subject: Test\r\n"
                                                   "MIME-Version: 1.0\r\n"
                                                   "Content-Type: text/plain; charset=UTF-8\r\n"
                                                   "Content-Transfer-Encoding: 8bit\r\n"
                                                   "\r\n"
                                                   "\xE2\x82\xAC 5\r\n"
                                                   ".\r\n");
}

// Composes with a single group and checks both success and the exact bytes.
void TestArticleComposer::wireForm()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, wire);

    const ComposedArticle article = ArticleComposer::compose({name, address, subject, body}, u"alt.test"_s);
    QVERIFY(article.ok());
    QCOMPARE(article.bytes, wire);
}

// Empty names, blanks, tabs, commas, line breaks and control characters are refused, while a
// non-ASCII name is accepted.
void TestArticleComposer::invalidGroupGivesNoBytes_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"alt.test"_s << true;
    QTest::newRow("non-ASCII") << u"de.alt.gr\u00FC\u00DFe"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank") << u"alt test"_s << false;
    QTest::newRow("tab") << u"alt\ttest"_s << false;
    QTest::newRow("comma") << u"alt.test,alt.other"_s << false;
    QTest::newRow("CR LF") << u"alt.test\r\nquit"_s << false;
    QTest::newRow("control") << u"alt.\x01test"_s << false;
}

// groupNameProblem must agree with compose; an accepted name is written as UTF-8 on its own
// Newsgroups line, and a refused one yields no bytes and a "Not posted: " problem.
void TestArticleComposer::invalidGroupGivesNoBytes()
{
    QFETCH(QString, group);
    QFETCH(bool, valid);
    const ComposedArticle article = ArticleComposer::compose({u"A"_s, u"a@b.c"_s, u"S"_s, u"B"_s}, group);
    QCOMPARE(article.ok(), valid);
    QCOMPARE(ArticleComposer::groupNameProblem(group).isEmpty(), valid);
    if (valid) {
        QVERIFY(article.bytes.contains(QByteArray("\r\nNewsgroups: " + group.toUtf8() + "\r\n")));
    } else {
        QVERIFY(article.bytes.isEmpty());
        QVERIFY(article.problem.startsWith(u"Not posted: "_s));
    }
}

void TestArticleComposer::longSubjectSplitsIntoShortWholeWords()
{
    // Two-byte and four-byte characters, so a careless split would cut one in half.
    QString subject;
    for (int i = 0; i < 40; ++i)
        subject += u"\u00E4b\U0001F600 "_s;
    const ComposedArticle article = ArticleComposer::compose({u"A"_s, u"a@b.c"_s, subject, u"B"_s}, u"alt.test"_s);
    QVERIFY(article.ok());

    // The subject value runs from after "Subject: " to the MIME-Version field, which follows
    // because the subject is not ASCII.
    const qsizetype start = article.bytes.indexOf("Subject: ") + 9;
    const qsizetype end = article.bytes.indexOf("\r\nMIME-Version:");
    const QByteArrayList words = article.bytes.mid(start, end - start).split('\n');
    QVERIFY(words.size() > 5);
    QByteArray decoded;
    // Each line, once trimmed of its CR and folding blank, must be exactly one encoded word of at
    // most 75 bytes.
    for (QByteArray word : words) {
        word = word.trimmed();
        QVERIFY2(word.size() <= 75, word.constData());
        QVERIFY(word.startsWith("=?UTF-8?B?") && word.endsWith("?="));
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Each word decodes to whole characters on its own.
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
        QVERIFY(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
        decoded += bytes;
    }
    // Joining the decoded words gives back the whole subject, blanks included, so the blanks
    // travel inside the encoded words and not as folding space.
    QCOMPARE(QString::fromUtf8(decoded), subject);
}

// asTyped rows expect the value unencoded (a quoted string for names); the other rows expect
// encoded words, which can be folded where the text itself cannot.
void TestArticleComposer::longHeaderFitsTheLineLimit_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asTyped");

    // "Subject: " and 989 characters make a line of exactly 998 bytes; "From: \"" and the closing
    // quote leave room for 990 characters of name before the address folds onto the next line.
    QTest::newRow("subject of 989 without blanks") << QByteArray("Subject") << QString(989, u's') << true;
    QTest::newRow("subject of 990 without blanks") << QByteArray("Subject") << QString(990, u's') << false;
    QTest::newRow("subject of 2000 without blanks") << QByteArray("Subject") << QString(2000, u's') << false;
    QTest::newRow("subject of 2000 with blanks") << QByteArray("Subject") << u"abcdefghi "_s.repeated(200) << true;
    // After folding at the blank the run sits on a line of its own, a blank and 990 bytes, which
    // is within the limit.
    QTest::newRow("subject with a 990 run after a blank")
        << QByteArray("Subject") << u"a "_s + QString(990, u's') << true;
    // Blanks alone cannot be folded, as a continuation line needs more than blanks, so the subject
    // is encoded.
    QTest::newRow("subject of 2000 blanks") << QByteArray("Subject") << QString(2000, u' ') << false;
    QTest::newRow("name of 990 without blanks") << QByteArray("From") << QString(990, u'n') << true;
    QTest::newRow("name of 991 without blanks") << QByteArray("From") << QString(991, u'n') << false;
    QTest::newRow("name of 2000 without blanks") << QByteArray("From") << QString(2000, u'n') << false;
    QTest::newRow("name of 2000 with blanks") << QByteArray("From") << u"Nnnnnnnnn "_s.repeated(200) << true;
    // Escaping doubles each quote, far past the limit, so the name is encoded.
    QTest::newRow("name of 2000 quotes") << QByteArray("From") << QString(2000, u'"') << false;
}

void TestArticleComposer::longHeaderFitsTheLineLimit()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(bool, asTyped);
    const QString address = u"alice@example.org"_s;
    const bool subject = field == "Subject";
    // The text under test fills either the name or the subject, and the other field keeps a short
    // fixed value.
    const PostInputs inputs{subject ? u"Alice"_s : text, address, subject ? text : u"Test"_s, u"b"_s};
    const ComposedArticle article = ArticleComposer::compose(inputs, u"alt.test"_s);
    QVERIFY(article.ok());

    for (const QByteArray &line : crLfLines(article.bytes))
        QVERIFY2(line.size() <= 998, QByteArray::number(line.size()).constData());
    QByteArray value = unfoldedField(article.bytes, field);
    if (!subject) {
        QVERIFY(value.endsWith(" <alice@example.org>"));
        value.chop(20);
    }
    if (asTyped) {
        const QByteArray typed = subject ? text.toUtf8() : HeaderText::quotedString(text.toUtf8());
        QCOMPARE(value, typed);
        // An as-typed value must not have produced an encoded word anywhere in the article.
        QVERIFY(!article.bytes.contains("=?UTF-8?"));
    } else {
        QCOMPARE(decodedWords(value), text);
    }
}

// A folded address line holds a blank, "<", the address and ">", so 995 bytes is the largest that
// fits 998; "Newsgroups: " is 12 bytes, leaving 986 for a group.
void TestArticleComposer::overlongAddressOrGroupIsNotPosted_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("ok");
    QTest::newRow("address of 995") << QString(995, u'a') << u"alt.test"_s << true;
    QTest::newRow("address of 996") << QString(996, u'a') << u"alt.test"_s << false;
    QTest::newRow("group of 986") << u"a@b.c"_s << QString(986, u'g') << true;
    QTest::newRow("group of 987") << u"a@b.c"_s << QString(987, u'g') << false;
}

void TestArticleComposer::overlongAddressOrGroupIsNotPosted()
{
    QFETCH(QString, address);
    QFETCH(QString, group);
    QFETCH(bool, ok);
    const ComposedArticle article = ArticleComposer::compose({u"A"_s, address, u"S"_s, u"B"_s}, group);
    QCOMPARE(article.ok(), ok);
    if (!ok) {
        QVERIFY(article.bytes.isEmpty());
        QVERIFY(article.problem.startsWith(u"Not posted: "_s));
        return;
    }
    // An accepted article keeps every line within 998 bytes.
    for (const QByteArray &line : crLfLines(article.bytes))
        QVERIFY(line.size() <= 998);
}

void TestArticleComposer::everyArticleIsSafeOnTheWire()
{
    // Random texts from pieces that have broken wire forms: line ends of every kind, dots, quotes,
    // backslashes, header-like text, multi-byte characters, long runs with and without blanks.
    const QStringList pieces{u"\r\n"_s,
                             u"\n"_s,
                             u"\r"_s,
                             u"."_s,
                             u".\r\n"_s,
                             u"\""_s,
                             u"\\"_s,
                             u" "_s,
                             u"\t"_s,
                             u"x"_s,
                             u"\u00E4"_s,
                             u"\U0001F600"_s,
                             u"="_s,
                             u"Path: evil"_s,
                             u"\r\nX-Evil: 1"_s,
                             u"<a@b>"_s,
                             QString(700, u'y'),
                             u"word "_s.repeated(60)};
    const QSet<QByteArray> fields{"From",         "Newsgroups",   "Subject",
                                  "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
    // A fixed seed makes every run draw the same 400 inputs, so a failure can be repeated.
    QRandomGenerator random(20261216);
    const auto randomText = [&] {
        // Every text starts with "t", so no input is empty or only blanks, and from 0 to 11 random
        // pieces follow.
        QString text = u"t"_s;
        const int count = int(random.bounded(0, 12));
        for (int i = 0; i < count; ++i)
            text += pieces.at(int(random.bounded(qsizetype(pieces.size()))));
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const PostInputs inputs{randomText(), randomText(), randomText(), randomText()};
        const ComposedArticle article = ArticleComposer::compose(inputs, u"alt.test"_s);
        // The only refusal allowed is an address longer than 990 bytes of UTF-8; anything else is
        // a failure and shows the problem.
        if (!article.ok()) {
            QVERIFY2(inputs.senderAddress.toUtf8().size() > 990, qPrintable(article.problem));
            continue;
        }
        const QByteArray &bytes = article.bytes;
        QVERIFY(bytes.endsWith("\r\n.\r\n"));
        // Every line ends in CR LF: no bare CR or LF anywhere.
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

        const QByteArrayList lines = crLfLines(bytes);
        // The header ends at the first empty line.
        const qsizetype headerEnd = lines.indexOf(QByteArray());
        QSet<QByteArray> seen;
        for (qsizetype i = 0; i < headerEnd; ++i) {
            const QByteArray &line = lines[i];
            QVERIFY2(line.size() <= 998, line.left(40).constData());
            // A continuation line must follow a field line and hold more than blanks.
            if (line.startsWith(' ') || line.startsWith('\t')) {
                QVERIFY(i > 0);
                QVERIFY(!line.trimmed().isEmpty());
                continue;
            }
            // Each field name must be one of the six known ones, and none may appear twice.
            const QByteArray name = line.left(line.indexOf(": "));
            QVERIFY2(fields.contains(name), line.left(40).constData());
            QVERIFY2(!seen.contains(name), name.constData());
            seen.insert(name);
        }
        // MIME-Version comes with Content-Type and Content-Transfer-Encoding, so there are six
        // fields with it and three without.
        QCOMPARE(seen.size(), bytes.contains("MIME-Version") ? 6 : 3);
        // The body: no line of a lone "." before the end, no line too long, the text read back whole.
        for (qsizetype i = headerEnd + 1; i + 2 < lines.size(); ++i) {
            QVERIFY(lines[i] != ".");
            QVERIFY2(lines[i].size() <= 998, QByteArray::number(lines[i].size()).constData());
        }
        QCOMPARE(lines.at(lines.size() - 2), QByteArray("."));
        // CR LF becomes LF first, so the lone-CR step does not turn it into two breaks, then every
        // LF becomes CR LF; the composer adds one more CR LF at the end.
        QString expected = inputs.body;
        expected.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u"\n"_s, u"\r\n"_s);
        QCOMPARE(QString::fromUtf8(decodedBody(bytes)), expected + u"\r\n"_s);
    }
}

// Groups are joined with commas and no blanks, and Followup-To follows Subject; a failed row gives
// no bytes and a problem that starts with the given text.
void TestArticleComposer::crosspostWireForm_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("followupTo");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("problem");

    const QStringList three{u"alt.one"_s, u"alt.two"_s, u"comp.three"_s};
    QTest::newRow("one group") << QStringList{u"alt.test"_s} << QStringList{} << AsciiHead + "b\r\n.\r\n" << QString();
    QTest::newRow("three groups, no Followup-To") << three << QStringList{}
                                                  << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                                                                "Newsgroups: alt.one,alt.two,comp.three\r\n"
                                                                "Subject: Test\r\n"
                                                                "\r\n"
                                                                "b\r\n"
                                                                ".\r\n")
                                                  << QString();
    QTest::newRow("three groups, Followup-To two") << three << QStringList{u"alt.one"_s, u"alt.two"_s}
                                                   << QByteArray("From: \"Alice\" <alice@example.org>\r\n"
                                                                 "Newsgroups: alt.one,alt.two,comp.three\r\n"
                                                                 "Subject: Test\r\n"
                                                                 "Followup-To: alt.one,alt.two\r\n"
                                                                 "\r\n"
                                                                 "b\r\n"
                                                                 ".\r\n")
                                                   << QString();
    QTest::newRow("bad group in the batch") << QStringList{u"alt.one"_s, u"alt two"_s} << QStringList{} << QByteArray()
                                            << u"Not posted: a group name cannot hold"_s;
    QTest::newRow("bad Followup-To") << three << QStringList{u"alt,x"_s} << QByteArray()
                                     << u"Not posted: a group name cannot hold"_s;
    QTest::newRow("no group") << QStringList{} << QStringList{} << QByteArray()
                              << u"Not posted: the group name is empty."_s;
}

// Any problem text starts with the empty string, so success rows only need ok() to match, and
// failed rows must also have empty bytes.
void TestArticleComposer::crosspostWireForm()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, followupTo);
    QFETCH(QByteArray, wire);
    QFETCH(QString, problem);
    const PostInputs inputs{u"Alice"_s, u"alice@example.org"_s, u"Test"_s, u"b"_s};
    const ComposedArticle article = ArticleComposer::compose(inputs, ArticleOptions{groups, followupTo});
    QCOMPARE(article.bytes, wire);
    QVERIFY2(article.problem.startsWith(problem), qPrintable(article.problem));
    QCOMPARE(article.ok(), problem.isEmpty());
}

void TestArticleComposer::longGroupListFoldsAfterCommas()
{
    // Twenty names of 60 characters: 1,220 bytes on one line would be too long.
    QStringList groups;
    for (int i = 0; i < 20; ++i)
        groups.append(u"alt.%1.%2"_s.arg(QString(52, u'x')).arg(i, 3, 10, QLatin1Char('0')));
    const PostInputs inputs{u"A"_s, u"a@b.c"_s, u"S"_s, u"B"_s};
    const ComposedArticle article = ArticleComposer::compose(inputs, ArticleOptions{groups, groups});
    QVERIFY(article.ok());
    for (const QByteArray &line : crLfLines(article.bytes))
        QVERIFY(line.size() <= 998);
    for (const char *field : {"Newsgroups", "Followup-To"}) {
        QByteArray value = unfoldedField(article.bytes, field);
        QCOMPARE(value.count(' '), 1); // the one continuation line's blank, after a comma
        // Without that blank the value is the comma-joined list again, so the fold falls only
        // between two names.
        QCOMPARE(value.replace(' ', ""), groups.join(u',').toUtf8());
    }
}

// Blanks around names are trimmed, and empty or all-blank text gives an empty list; an empty item,
// a trailing comma, an inner blank or a line break fails with an error message.
void TestArticleComposer::typedGroupList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << QString() << QStringList{} << true;
    QTest::newRow("blanks") << u"   "_s << QStringList{} << true;
    QTest::newRow("one") << u"alt.test"_s << QStringList{u"alt.test"_s} << true;
    QTest::newRow("blanks around") << u" alt.a , alt.b "_s << QStringList{u"alt.a"_s, u"alt.b"_s} << true;
    QTest::newRow("poster") << u"poster"_s << QStringList{u"poster"_s} << true;
    QTest::newRow("empty between commas") << u"alt.a,,alt.b"_s << QStringList{} << false;
    QTest::newRow("trailing comma") << u"alt.a,"_s << QStringList{} << false;
    QTest::newRow("blank inside a name") << u"alt.a b"_s << QStringList{} << false;
    QTest::newRow("line break") << u"alt.a\r\nX-Evil: 1"_s << QStringList{} << false;
}

void TestArticleComposer::typedGroupList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, groups);
    QFETCH(bool, ok);
    const Result<QStringList> list = ArticleComposer::groupList(text);
    QCOMPARE(list.ok(), ok);
    if (ok)
        QCOMPARE(*list, groups);
    else
        QVERIFY(!list.errorString().isEmpty());
}

// The preview shows the header as it would be sent, but the body without dot-stuffing and without
// the end mark; a quoted-printable body stays encoded.
void TestArticleComposer::previewIsTheArticleAsRead_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("shownBody");
    QTest::newRow("plain") << u"Hello"_s << QByteArray("Hello\r\n");
    QTest::newRow("dot lines shown as typed") << u".sig\n..\n."_s << QByteArray(".sig\r\n..\r\n.\r\n");
    QTest::newRow("trailing line break") << u"Hi\r\n"_s << QByteArray("Hi\r\n\r\n");
    QByteArray encoded;
    for (int i = 0; i < 13; ++i)
        encoded += QByteArray(75, '.') + "=\r\n";
    // 1000 dots take 13 lines of 75 plus a soft-break "=" and a last line of 25, none of them
    // dot-stuffed in the preview.
    QTest::newRow("long line: quoted-printable as sent")
        << QString(1000, u'.') << encoded + QByteArray(25, '.') + "\r\n";
}

void TestArticleComposer::previewIsTheArticleAsRead()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, shownBody);
    // Quotes in the name and a non-ASCII subject make the header need escaping and an encoded
    // word, so the compared header is not trivial.
    const PostInputs inputs{u"Al \"x\""_s, u"a@b.c"_s, u"Gr\u00FC\u00DFe"_s, body};
    const ArticleOptions options{{u"alt.one"_s, u"alt.two"_s}, {u"alt.one"_s}};
    const Result<QByteArray> preview = ArticleComposer::preview(inputs, options);
    QVERIFY(preview.ok());
    const ComposedArticle article = ArticleComposer::compose(inputs, options);
    const qsizetype bodyStart = article.bytes.indexOf("\r\n\r\n") + 4;
    // The header exactly as sent; the body with dot-stuffing undone and no end mark.
    QCOMPARE(preview->left(bodyStart), article.bytes.left(bodyStart));
    // Only the 1000-character body is long enough to need quoted-printable.
    if (body.size() == 1000)
        QVERIFY(preview->contains("Content-Transfer-Encoding: quoted-printable\r\n"));
    QCOMPARE(preview->mid(bodyStart), shownBody);

    // A bad group makes preview refuse too, with the same "Not posted: " kind of message.
    const Result<QByteArray> refused = ArticleComposer::preview(inputs, ArticleOptions{{u"alt bad"_s}, {}});
    QVERIFY(!refused.ok());
    QVERIFY(refused.errorString().startsWith(u"Not posted: "_s));
}

// groups is a count; missing lists the empty inputs in a fixed order: Sender Name, Sender Email
// Address, Subject, Message, News Groups.
void TestArticleComposer::inputsComplete_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("all there") << u"A"_s << u"a@b.c"_s << u"S"_s << u"B"_s << 1 << QStringList{};
    QTest::newRow("no name") << QString() << u"a@b.c"_s << u"S"_s << u"B"_s << 3 << QStringList{u"Sender Name"_s};
    QTest::newRow("no address") << u"A"_s << QString() << u"S"_s << u"B"_s << 3
                                << QStringList{u"Sender Email Address"_s};
    QTest::newRow("no subject") << u"A"_s << u"a@b.c"_s << QString() << u"B"_s << 3 << QStringList{u"Subject"_s};
    QTest::newRow("no body") << u"A"_s << u"a@b.c"_s << u"S"_s << QString() << 3 << QStringList{u"Message"_s};
    QTest::newRow("no group") << u"A"_s << u"a@b.c"_s << u"S"_s << u"B"_s << 0 << QStringList{u"News Groups"_s};
    QTest::newRow("nothing at all") << QString() << QString() << QString() << QString() << 0
                                    << QStringList{u"Sender Name"_s, u"Sender Email Address"_s, u"Subject"_s,
                                                   u"Message"_s, u"News Groups"_s};
}

void TestArticleComposer::inputsComplete()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(int, groups);
    QFETCH(QStringList, missing);
    QCOMPARE(postInputsComplete({name, address, subject, body}, groups), missing.isEmpty());
    QCOMPARE(missingPostInputs({name, address, subject, body}, groups), missing);
    // The classic two lines stay first; the names of what is empty follow on a line of their own.
    const QString text = missingInformationText(missing);
    QVERIFY(text.startsWith(u"Missing Information\rPlease Check Your Settings"_s));
    if (!missing.isEmpty())
        QCOMPARE(text.section(u'\r', 2), u"Still empty: "_s + missing.join(u", "_s));
}

QTEST_GUILESS_MAIN(TestArticleComposer)
#include "tst_ArticleComposer.moc"
