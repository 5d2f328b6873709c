#include "posting/ArticleComposer.h"
#include "posting/HeaderText.h"
#include "posting/PostInputs.h"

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
    void inputsComplete_data();
    void inputsComplete();
};

namespace {

// The header of the rows that only vary the body: Alice posting "Test" to alt.test.
const QByteArray AsciiHead = "From: \"Alice\" <alice@example.org>\r\n"
                             "Newsgroups: alt.test\r\n"
                             "Subject: Test\r\n"
                             "\r\n";

} // namespace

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
    QTest::newRow("signature line is dot-stuffed")
        << alice << mail << test << u"Hello\r\n.sig"_s << AsciiHead + "Hello\r\n..sig\r\n.\r\n";
    QTest::newRow("body of a single dot") << alice << mail << test << u"."_s << AsciiHead + "..\r\n.\r\n";
    QTest::newRow("dot lines inside") << alice << mail << test << u"a\r\n.\r\n..b\r\nc."_s
                                      << AsciiHead + "a\r\n..\r\n...b\r\nc.\r\n.\r\n";
    QTest::newRow("trailing line break") << alice << mail << test << u"Hi\r\n"_s << AsciiHead + "Hi\r\n\r\n.\r\n";
    QTest::newRow("bare LF") << alice << mail << test << u"a\nb\n.c"_s << AsciiHead + "a\r\nb\r\n..c\r\n.\r\n";
    QTest::newRow("bare CR") << alice << mail << test << u"a\r.\rb"_s << AsciiHead + "a\r\n..\r\nb\r\n.\r\n";
    QTest::newRow("CR before CR LF") << alice << mail << test << u"a\r\r\nb"_s << AsciiHead + "a\r\n\r\nb\r\n.\r\n";
    QTest::newRow("line quit stays body")
        << alice << mail << test << u"Hi\r\nquit\r\npost"_s << AsciiHead + "Hi\r\nquit\r\npost\r\n.\r\n";
    const QString longLine(1000, u'x');
    QTest::newRow("1000-character line") << alice << mail << test << longLine
                                         << AsciiHead + QByteArray(1000, 'x') + "\r\n.\r\n";
    QTest::newRow("quote in sender name") << u"Al \"the pal\" Smith"_s << mail << test << u"b"_s
                                          << QByteArray("From: \"Al \"the pal\" Smith\" <alice@example.org>\r\n"
                                                        "Newsgroups: alt.test\r\n"
                                                        "Subject: Test\r\n"
                                                        "\r\n"
                                                        "b\r\n"
                                                        ".\r\n");
    QTest::newRow("line breaks in header values")
        << u"Al\tice"_s << u"a@b.c\r\nX-Evil: 1"_s << u"Hello\r\nNewsgroups: alt.other\n\r\nbody"_s << u"b"_s
        << QByteArray("From: \"Al ice\" <a@b.c  X-Evil: 1>\r\n"
                      "Newsgroups: alt.test\r\n"
                      "Subject: Hello  Newsgroups: alt.other   body\r\n"
                      "\r\n"
                      "b\r\n"
                      ".\r\n");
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
    QTest::newRow("UTF-8 sender name") << u"Jürgen Müller"_s << mail << test << u"b"_s
                                       << QByteArray("From: =?UTF-8?B?SsO8cmdlbiBNw7xsbGVy?= <alice@example.org>\r\n"
                                                     "Newsgroups: alt.test\r\n"
                                                     "Subject: Test\r\n"
                                                     "MIME-Version: 1.0\r\n"
                                                     "Content-Type: text/plain; charset=UTF-8\r\n"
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

    const qsizetype start = article.bytes.indexOf("Subject: ") + 9;
    const qsizetype end = article.bytes.indexOf("\r\nMIME-Version:");
    const QByteArrayList words = article.bytes.mid(start, end - start).split('\n');
    QVERIFY(words.size() > 5);
    QByteArray decoded;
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
    QCOMPARE(QString::fromUtf8(decoded), subject);
}

void TestArticleComposer::inputsComplete_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("complete");
    QTest::newRow("all there") << u"A"_s << u"a@b.c"_s << u"S"_s << u"B"_s << 1 << true;
    QTest::newRow("no name") << QString() << u"a@b.c"_s << u"S"_s << u"B"_s << 3 << false;
    QTest::newRow("no address") << u"A"_s << QString() << u"S"_s << u"B"_s << 3 << false;
    QTest::newRow("no subject") << u"A"_s << u"a@b.c"_s << QString() << u"B"_s << 3 << false;
    QTest::newRow("no body") << u"A"_s << u"a@b.c"_s << u"S"_s << QString() << 3 << false;
    QTest::newRow("no group") << u"A"_s << u"a@b.c"_s << u"S"_s << u"B"_s << 0 << false;
}

void TestArticleComposer::inputsComplete()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(int, groups);
    QFETCH(bool, complete);
    QCOMPARE(postInputsComplete({name, address, subject, body}, groups), complete);
    QCOMPARE(missingInformationText(), u"Missing Information\rPlease Check Your Settings"_s);
}

QTEST_GUILESS_MAIN(TestArticleComposer)
#include "tst_ArticleComposer.moc"
