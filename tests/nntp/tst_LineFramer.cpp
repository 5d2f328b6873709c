/*
 * Checks the line framing and the small parsing helpers of the NNTP code. LineFramer cuts a byte
 * stream into lines, Reply::parse recognises status lines, isEndOfData and unstuffDataLine handle
 * multi-line data, serverText turns a line into text, parsePort reads a port number, and
 * checkConnectionSettings refuses unusable settings. The feed() helper drives one LineFramer with
 * a chosen chunking. The framing tests replay every case whole, one byte at a time and split at
 * every offset, so the results must not depend on where reads end.
 */
#include "nntp/ConnectionSettings.h"
#include "nntp/LineFramer.h"
#include "nntp/Reply.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Collects what one feed() run produced: the finished lines, whether every append was accepted,
// and the bytes the framer still held at the end.
struct Framed
{
    QByteArrayList lines;
    bool ok = true;
    // Bytes of an unfinished line still waiting in the framer after the last append.
    qsizetype pending = 0;
};

/** Feeds @p data in pieces of at most @p piece bytes (0: whole), the first piece cut at @p firstCut. */
Framed feed(const QByteArray &data, qsizetype piece, qsizetype firstCut = 0)
{
    LineFramer framer;
    Framed out;
    qsizetype pos = 0;
    // A firstCut of 0 means there is no separate first piece.
    if (firstCut > 0) {
        out.ok = framer.append(QByteArrayView(data).first(firstCut), out.lines);
        pos = firstCut;
    }
    // Stops at the first refused append, so lines and pending are as they were right after the
    // refusal.
    while (out.ok && pos < data.size()) {
        // Example: 10 bytes with piece 4 and firstCut 3 go in as pieces of 3, 4 and 3 bytes; with
        // piece 0 the remaining 7 go in one piece.
        const qsizetype n = piece > 0 ? qMin(piece, data.size() - pos) : data.size() - pos;
        out.ok = framer.append(QByteArrayView(data).sliced(pos, n), out.lines);
        pos += n;
    }
    out.pending = framer.pendingSize();
    return out;
}

} // namespace

class TestLineFramer : public QObject
{
    Q_OBJECT

private slots:
    void framing_data();
    void framing();
    void lineLimit_data();
    void lineLimit();
    void framerIsUsableAfterClear();
    void emptyReadKeepsThePartialLine();
    void statusLine_data();
    void statusLine();
    void dataLines_data();
    void dataLines();
    void lineAsText_data();
    void lineAsText();
    void ports_data();
    void ports();
    void settingsProblems_data();
    void settingsProblems();
};

void TestLineFramer::framing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<qsizetype>("pending");

    QTest::newRow("one crlf line") << QByteArray("200 ready\r\n") << QByteArrayList{"200 ready"} << qsizetype(0);
    QTest::newRow("340 and 240 together") << QByteArray("340 send it\r\n240 article received\r\n")
                                          << QByteArrayList{"340 send it", "240 article received"} << qsizetype(0);
    // A bare LF also ends a line, including the last line "c\n".
    QTest::newRow("bare lf tolerated") << QByteArray("200 a\n215 b\r\nc\n") << QByteArrayList{"200 a", "215 b", "c"}
                                       << qsizetype(0);
    // The framer does no unstuffing: "..x" and "." come out exactly as sent.
    QTest::newRow("multi-line with dot") << QByteArray("215 list\r\nalt.test 1 1 y\r\n..x 2 1 m\r\n.\r\n")
                                         << QByteArrayList{"215 list", "alt.test 1 1 y", "..x 2 1 m", "."}
                                         << qsizetype(0);
    QTest::newRow("partial line kept") << QByteArray("200 a\r\n21") << QByteArrayList{"200 a"} << qsizetype(2);
    // A trailing CR stays with its line until the next byte shows whether an LF follows, so all
    // six bytes wait.
    QTest::newRow("cr waiting for lf") << QByteArray("200 a\r") << QByteArrayList{} << qsizetype(6);
    QTest::newRow("empty lines") << QByteArray("\r\n\n\r\n") << QByteArrayList{"", "", ""} << qsizetype(0);
    // Only a CR directly before the LF is dropped; a CR anywhere else stays in the line.
    QTest::newRow("lone cr inside a line") << QByteArray("a\rb\r\n") << QByteArrayList{"a\rb"} << qsizetype(0);
    // With CR CR LF, only the last CR belongs to the line end.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\n") << QByteArrayList{"a\r"} << qsizetype(0);
    QTest::newRow("nothing") << QByteArray() << QByteArrayList{} << qsizetype(0);
}

void TestLineFramer::framing()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, lines);
    QFETCH(qsizetype, pending);

    // QVERIFY2 inside the lambda returns from the lambda only; how names the chunking in the
    // failure message.
    const auto check = [&](const Framed &framed, const QByteArray &how) {
        QVERIFY2(framed.ok, how.constData());
        QVERIFY2(framed.lines == lines, how.constData());
        QVERIFY2(framed.pending == pending, how.constData());
    };
    check(feed(data, 0), "whole");
    check(feed(data, 1), "one byte at a time");
    // Cuts from 1 to size - 1, so both pieces are non-empty.
    for (qsizetype cut = 1; cut < data.size(); ++cut)
        check(feed(data, 0, cut), "split at offset " + QByteArray::number(cut));
}

void TestLineFramer::lineLimit_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArrayList>("lines");

    // MaxLineLength counts the line without its terminator, so exactly max bytes plus CRLF is
    // accepted.
    const qsizetype max = LineFramer::MaxLineLength;
    QTest::newRow("longest line allowed") << QByteArray(max, 'a') + "\r\n"
                                          << true << QByteArrayList{QByteArray(max, 'a')};
    // One byte more is refused, but the line finished before it is still delivered.
    QTest::newRow("one byte too long") << QByteArray("200 ok\r\n") + QByteArray(max + 1, 'a') + "\r\n"
                                       << false << QByteArrayList{"200 ok"};
    // A line with no end is refused once its length passes the limit, without waiting for a
    // terminator.
    QTest::newRow("endless line without end") << QByteArray(3 * max, 'a') << false << QByteArrayList{};
    // Lines ended by a bare LF meet the same limit.
    QTest::newRow("too long with bare lf") << QByteArray(max + 1, 'a') + "\n" << false << QByteArrayList{};
}

void TestLineFramer::lineLimit()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QByteArrayList, lines);

    // Whole, 1000-byte and 4093-byte pieces: the refusal and the lines kept must not depend on
    // where the reads split the long line.
    for (const qsizetype piece : {qsizetype(0), qsizetype(1000), qsizetype(4093)}) {
        const Framed framed = feed(data, piece);
        QCOMPARE(framed.ok, ok);
        QCOMPARE(framed.lines, lines);
        if (!ok)
            QCOMPARE(framed.pending, qsizetype(0)); // nothing kept after a refusal
    }
}

void TestLineFramer::framerIsUsableAfterClear()
{
    LineFramer framer;
    QByteArrayList lines;
    QVERIFY(framer.append("200 plain text before tl", lines));
    // clear() drops the partial line, so the "s" that follows becomes a line of its own instead of
    // completing the earlier text.
    framer.clear();
    QVERIFY(framer.append("s\r\n281 ok\r\n", lines));
    QCOMPARE(lines, (QByteArrayList{"s", "281 ok"}));
}

void TestLineFramer::emptyReadKeepsThePartialLine()
{
    // A socket read that brings nothing comes as a null view; with a partial line waiting, that
    // once reached memchr() as a null pointer (undefined behaviour, caught by this test's UBSan build).
    LineFramer framer;
    QByteArrayList lines;
    // An empty view before any data is accepted and yields nothing.
    QVERIFY(framer.append(QByteArrayView(), lines));
    QVERIFY(framer.append("200 half a li", lines));
    QVERIFY(framer.append(QByteArrayView(), lines));
    QVERIFY(framer.append(QByteArray(), lines));
    // 13 is the length of "200 half a li"; the empty reads kept it whole.
    QCOMPARE(framer.pendingSize(), qsizetype(13));
    QVERIFY(lines.isEmpty());
    QVERIFY(framer.append("ne\r\n", lines));
    QCOMPARE(lines, QByteArrayList{"200 half a line"});
}

void TestLineFramer::statusLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("code"); // 0: not a reply

    QTest::newRow("greeting") << QByteArray("200 news.example ready (posting ok)") << 200;
    // A code with nothing after it is a reply, and so is a code followed by a blank.
    QTest::newRow("code alone") << QByteArray("205") << 205;
    QTest::newRow("code and blank") << QByteArray("480 ") << 480;
    QTest::newRow("auth failed") << QByteArray("481 Authentication failed") << 481;
    QTest::newRow("too short") << QByteArray("20") << 0;
    // Exactly three digits followed by the end of the line or a blank; a fourth digit or a tab
    // makes it no reply.
    QTest::newRow("four digits") << QByteArray("2000 ready") << 0;
    QTest::newRow("tab after code") << QByteArray("200\tready") << 0;
    QTest::newRow("http") << QByteArray("HTTP/1.1 400 Bad Request") << 0;
    // The first digit must be 1 to 5, so lines starting with 6 or 0 are refused.
    QTest::newRow("first digit 6") << QByteArray("600 what") << 0;
    QTest::newRow("first digit 0") << QByteArray("099 what") << 0;
    QTest::newRow("letters") << QByteArray("2x0 what") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ssh banner") << QByteArray("SSH-2.0-OpenSSH_9.2") << 0;
}

void TestLineFramer::statusLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, code);
    // parse() returns no value for anything that is not a status line.
    const std::optional<Reply> reply = Reply::parse(line);
    QCOMPARE(reply.has_value(), code != 0);
    if (reply) {
        QCOMPARE(reply->code, code);
        // The reply keeps the whole line, code included, and text() gives it back as text.
        QCOMPARE(reply->line, line);
        QCOMPARE(reply->text(), QString::fromLatin1(line));
    }
}

void TestLineFramer::dataLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("end");
    QTest::addColumn<QByteArray>("unstuffed");

    // Only a lone dot ends the data.
    QTest::newRow("end line") << QByteArray(".") << true << QByteArray();
    QTest::newRow("stuffed dot") << QByteArray("..") << false << QByteArray(".");
    QTest::newRow("stuffed group") << QByteArray("..hidden 1 1 y") << false << QByteArray(".hidden 1 1 y");
    QTest::newRow("plain line") << QByteArray("alt.test 1 1 y") << false << QByteArray("alt.test 1 1 y");
    // Only a leading dot is stuffing; a dot later in the line is kept.
    QTest::newRow("dot at the end") << QByteArray("a.") << false << QByteArray("a.");
    // A dot followed by more is not the end; unstuffing removes the leading dot and leaves " ".
    QTest::newRow("dot and blank") << QByteArray(". ") << false << QByteArray(" ");
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
}

void TestLineFramer::dataLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, end);
    QFETCH(QByteArray, unstuffed);
    QCOMPARE(isEndOfData(line), end);
    if (!end) {
        // Removes one leading dot, changing the line in place.
        unstuffDataLine(line);
        QCOMPARE(line, unstuffed);
    }
}

void TestLineFramer::lineAsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");

    const QChar bom(0xfeff);
    QTest::newRow("ASCII") << QByteArray("200 ready") << u"200 ready"_s;
    // Valid UTF-8 is decoded as UTF-8. The next row's bytes are not valid UTF-8 and are read as
    // Latin-1, so both rows give the same text.
    QTest::newRow("UTF-8") << QByteArray("441 Ung\xc3\xbcltige Gruppe") << u"441 Ung\u00fcltige Gruppe"_s;
    QTest::newRow("Latin-1") << QByteArray("441 Ung\xfcltige Gruppe") << u"441 Ung\u00fcltige Gruppe"_s;
    // A byte-order mark is kept as a character wherever it stands, first, repeated, inside or
    // alone; nothing is stripped.
    QTest::newRow("byte-order mark first") << QByteArray("\xef\xbb\xbf"
                                                         "200 ready")
                                           << bom + u"200 ready"_s;
    QTest::newRow("two marks first") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << QString(bom) + bom + u'x';
    QTest::newRow("mark inside") << QByteArray("200 \xef\xbb\xbfready") << u"200 "_s + bom + u"ready"_s;
    QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf") << QString(bom);
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestLineFramer::lineAsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QCOMPARE(serverText(line), text);
    // Reply::text() must give the same text as serverText() for any line.
    const Reply reply{200, line};
    QCOMPARE(reply.text(), text);
}

void TestLineFramer::ports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // 0: invalid

    QTest::newRow("default") << u"119"_s << 119;
    QTest::newRow("tls") << u"563"_s << 563;
    QTest::newRow("lowest") << u"1"_s << 1;
    QTest::newRow("highest") << u"65535"_s << 65535;
    // Blanks around the number are ignored, and a leading zero is allowed.
    QTest::newRow("blanks around") << u" 119 "_s << 119;
    QTest::newRow("leading zero") << u"0119"_s << 119;
    // Port 0 is refused; valid ports run from 1 to 65535.
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("too high") << u"65536"_s << 0;
    // 4294967415 is 2^32 + 119; it must be refused, not read as 119.
    QTest::newRow("far too high") << u"4294967415"_s << 0;
    QTest::newRow("negative") << u"-119"_s << 0;
    // Only plain ASCII digits count, so signs, letters, fractions and other scripts' digits are
    // refused.
    QTest::newRow("plus sign") << u"+119"_s << 0;
    QTest::newRow("letters") << u"11a"_s << 0;
    QTest::newRow("fraction") << u"119.5"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("arabic-indic digits") << u"\u0661\u0661\u0669"_s << 0;
}

void TestLineFramer::ports()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    // parsePort() gives no value for an invalid port.
    const std::optional<quint16> parsed = parsePort(text);
    QCOMPARE(parsed.has_value(), port != 0);
    if (parsed)
        QCOMPARE(int(*parsed), port);
}

void TestLineFramer::settingsProblems_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("usable");

    QTest::newRow("fine") << u"news.example"_s << u"tester"_s << u"pass word"_s << true;
    // No account is fine: user and password may both be empty.
    QTest::newRow("no account") << u"news.example"_s << QString() << QString() << true;
    QTest::newRow("no host") << QString() << QString() << QString() << false;
    // A CR, LF or NUL in the user or the password makes the settings unusable.
    QTest::newRow("crlf in user") << u"news.example"_s << u"tester\r\nlist"_s << u"x"_s << false;
    QTest::newRow("lf in password") << u"news.example"_s << u"tester"_s << u"x\nquit"_s << false;
    QTest::newRow("cr in password") << u"news.example"_s << u"tester"_s << u"x\rquit"_s << false;
    QTest::newRow("nul in user") << u"news.example"_s << u"te\u0000ster"_s << u"x"_s << false;
}

void TestLineFramer::settingsProblems()
{
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, usable);
    ConnectionSettings settings;
    settings.host = host;
    settings.user = user;
    settings.password = password;
    const Result<void> checked = checkConnectionSettings(settings);
    QCOMPARE(checked.ok(), usable);
    // The error text is empty exactly when the settings are usable.
    QCOMPARE(checked.errorString().isEmpty(), usable);
}

QTEST_GUILESS_MAIN(TestLineFramer)
#include "tst_LineFramer.moc"
