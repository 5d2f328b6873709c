/*
 * Builds the byte form of header text. withoutControls and isAscii prepare user text, encodedWords
 * turns non-ASCII text into RFC 2047 words, and quotedString quotes ASCII. foldedField and
 * appendFolded break lines at blanks to stay near PreferredLineBytes, and longestLine measures the
 * result. Folding only ever breaks in front of a blank and never cuts a run of text without
 * blanks. So foldedField gives nothing when such a run cannot fit within MaxLineBytes.
 */
#include "posting/HeaderText.h"

#include <QStringView>

namespace Quorvane::HeaderText {

namespace {

// "=?UTF-8?B?" + base64 + "?=" within 75 characters leaves 63 for base64, i.e. 15 groups of
// four characters, which carry 45 bytes.
constexpr qsizetype MaxBytesPerWord = 45;

// 45 bytes of base64 are 60 characters, so a full word is 10 + 60 + 2 = 72 characters, within the
// 75 allowed.
QByteArray encodedWord(const QByteArray &utf8)
{
    return QByteArrayLiteral("=?UTF-8?B?") + utf8.toBase64() + QByteArrayLiteral("?=");
}

} // namespace

QString withoutControls(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // Each control character is replaced in place by one blank, so the text keeps its length.
        // CR, LF and TAB are all controls here.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return result;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        // This tests UTF-16 units. Any surrogate is at or above 0x80, so a character outside the
        // Basic Multilingual Plane counts as non-ASCII.
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QByteArray encodedWords(const QString &text)
{
    QByteArray result;
    QByteArray chunk;
    qsizetype i = 0;
    while (i < text.size()) {
        // One whole character: a surrogate pair stays together.
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = QStringView(text).mid(i, length).toUtf8();
        // A character is never split across words. With 44 bytes in the chunk, a 3-byte character
        // would make 47 > 45, so the chunk is written out first and the character starts the next
        // word. Since the chunk starts empty and a character is at most 4 bytes, no empty word is
        // ever written.
        if (chunk.size() + bytes.size() > MaxBytesPerWord) {
            if (!result.isEmpty())
                result += "\r\n ";
            result += encodedWord(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += length;
    }
    if (!chunk.isEmpty()) {
        if (!result.isEmpty())
            result += "\r\n ";
        result += encodedWord(chunk);
    }
    return result;
}

QByteArray quotedString(QByteArrayView ascii)
{
    QByteArray result;
    result.reserve(ascii.size() + 2);
    result += '"';
    for (const char c : ascii) {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    result += '"';
    return result;
}

std::optional<QByteArray> foldedField(QByteArrayView name, QByteArrayView value)
{
    const QByteArray line = name.toByteArray() + ": " + value.toByteArray();
    const qsizetype n = line.size();
    const auto blank = [&line](qsizetype i) { return line.at(i) == ' ' || line.at(i) == '\t'; };
    // A break goes in front of a blank that has text after it somewhere, so no line is all blanks.
    qsizetype lastText = n - 1;
    while (lastText >= 0 && blank(lastText))
        --lastText;
    // The blank after the colon sits at name.size() + 1. Breaks are allowed from name.size() + 2
    // on, so the name and colon are never left alone on the first line.
    const qsizetype firstBreak = name.size() + 2;

    QByteArray result;
    result.reserve(n + n / PreferredLineBytes * 2 + 2);
    qsizetype start = 0;
    while (n - start > PreferredLineBytes) {
        qsizetype text = start;
        // A continuation line starts with the blank its break went in front of. Skipping leading
        // blanks and requiring lowest > text makes each line carry some text before its own break.
        while (text < n && blank(text))
            ++text;
        const qsizetype lowest = qMax(text + 1, firstBreak);
        qsizetype at = -1;
        // The first choice is the latest blank that keeps this line within PreferredLineBytes.
        for (qsizetype i = qMin(start + PreferredLineBytes, lastText - 1); i >= lowest; --i) {
            if (blank(i)) {
                at = i;
                break;
            }
        }
        // If no blank fits, the first blank past the preferred length is taken instead. The line
        // grows longer than 78 bytes but may still be within MaxLineBytes.
        for (qsizetype i = qMax(lowest, start + PreferredLineBytes + 1); at < 0 && i < lastText; ++i) {
            if (blank(i))
                at = i;
        }
        if (at < 0)
            break;
        if (at - start > MaxLineBytes)
            return std::nullopt;
        result += QByteArrayView(line).sliced(start, at - start);
        result += "\r\n";
        // The blank becomes the first byte of the next line. Dropping each CR LF therefore
        // restores the field byte for byte.
        start = at;
    }
    if (n - start > MaxLineBytes)
        return std::nullopt;
    result += QByteArrayView(line).sliced(start);
    result += "\r\n";
    return result;
}

void appendFolded(QByteArray &field, QByteArrayView piece)
{
    // lineStart is 0 when there is no LF yet. With a 70-byte last line, a 7-byte piece makes 70 +
    // 1 + 7 = 78 and joins after a blank, while an 8-byte piece goes on a continuation line.
    const qsizetype lineStart = field.lastIndexOf('\n') + 1;
    if (field.size() - lineStart + 1 + piece.size() <= PreferredLineBytes)
        field += ' ';
    else
        field += "\r\n ";
    field += piece;
}

qsizetype longestLine(QByteArrayView text)
{
    qsizetype longest = 0;
    qsizetype start = 0;
    // The test is <=, so text ending in LF also measures the empty line after it, and empty text
    // gives 0.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const qsizetype length = end - start - (end > start && text.at(end - 1) == '\r' ? 1 : 0);
        longest = qMax(longest, length);
        start = end + 1;
    }
    return longest;
}

} // namespace Quorvane::HeaderText
