/*
 * Reads and writes files as lists of lines, either as raw bytes or as text that keeps every byte.
 * splitLines() accepts CR LF, a lone CR or a lone LF as a line end. writeLines() always ends each
 * line with CR LF and hands the whole file to writeWholeFile(). textFromBytes() decodes valid
 * UTF-8 and maps each byte it cannot decode to a code unit in U+DC80..U+DCFF. bytesFromText()
 * reverses that mapping and encodes the rest as UTF-8.
 */
#include "TextLines.h"

#include "AtomicFile.h"
#include "FileAccess.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

/**
 * The length of the valid UTF-8 sequence at the start of @p s (1 to 4) and its code point, or 0 when
 * the bytes there are not valid UTF-8 (stray continuation byte, overlong form, surrogate, beyond
 * U+10FFFF, cut short).
 */
int validSequence(const uchar *s, qsizetype left, char32_t *codePoint)
{
    const uchar c = s[0];
    int length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (c < 0x80) {
        *codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, cp = c & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(s[i]))
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // These checks come after the bits are assembled. For example, C0 80 assembles to code point
    // 0, which is below the least value 0x80 for two bytes, so the overlong form is refused.
    // Surrogate code points and values above U+10FFFF are refused the same way.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *codePoint = cp;
    return length;
}

} // namespace

QByteArrayList splitLines(const QByteArray &data)
{
    QByteArrayList lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(data.mid(start, i - start));
        // A CR directly followed by LF counts as one line end. Without this skip, "a\r\nb" would
        // give "a", an empty line and "b" instead of "a" and "b".
        if (c == '\r' && i + 1 < n && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // Data that ends with a line end adds no empty last line: "a\n" gives just "a".
    if (start < n)
        lines.append(data.mid(start));
    return lines;
}

QString textFromBytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int length = validSequence(s + i, n - i, &cp);
        if (length == 0) {
            // Only bytes 0x80..0xFF can reach this escape, because an ASCII byte always decodes.
            // For example, a lone 0xE9 followed by "A" becomes U+DCE9 and then "A".
            text += QChar(char16_t(EscapeBase + s[i]));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(cp)) {
            text += QChar(QChar::highSurrogate(cp));
            text += QChar(QChar::lowSurrogate(cp));
        } else {
            text += QChar(char16_t(cp));
        }
        i += length;
    }
    return text;
}

QByteArray bytesFromText(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plainFrom = 0;
    auto flushPlain = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            bytes += text.sliced(plainFrom, upTo - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Code units outside U+DC80..U+DCFF stay in the current plain run, which toUtf8() later
        // encodes in one piece.
        if (u < EscapeBase + 0x80 || u > EscapeBase + 0xFF)
            continue;
        // A low surrogate after a high one is half of a real character, not an escaped byte.
        if (i > 0 && text[i - 1].isHighSurrogate())
            continue;
        flushPlain(i);
        // The escaped byte is written raw, so U+DCE9 gives the byte 0xE9. plainFrom then moves
        // past it, so the next plain run starts after the escape.
        bytes += char(u - EscapeBase);
        plainFrom = i + 1;
    }
    flushPlain(text.size());
    return bytes;
}

Result<QByteArrayList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileProblem(path, file.errorString());
    const QByteArray data = file.readAll();
    // readAll() reports trouble only through error(), so the error is checked afterwards rather
    // than passing on partial data.
    if (file.error() != QFileDevice::NoError)
        return fileProblem(path, file.errorString());
    return splitLines(data);
}

Result<void> writeLines(const QString &path, const QByteArrayList &lines)
{
    QByteArray data;
    for (const QByteArray &line : lines)
        data += line + "\r\n";
    return writeWholeFile(path, data);
}

Result<QStringList> readTextLines(const QString &path)
{
    Result<QByteArrayList> lines = readLines(path);
    if (!lines)
        return lines.problem();
    QStringList text;
    text.reserve(lines->size());
    for (const QByteArray &line : *lines)
        text.append(textFromBytes(line));
    return text;
}

Result<void> writeTextLines(const QString &path, const QStringList &lines)
{
    QByteArrayList bytes;
    bytes.reserve(lines.size());
    for (const QString &line : lines)
        bytes.append(bytesFromText(line));
    return writeLines(path, bytes);
}

} // namespace Quorvane
