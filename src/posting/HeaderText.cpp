#include "posting/HeaderText.h"

#include <QStringView>

namespace Quorvane::HeaderText {

namespace {

// "=?UTF-8?B?" + base64 + "?=" within 75 characters leaves 63 for base64, i.e. 15 groups of
// four characters, which carry 45 bytes.
constexpr qsizetype MaxBytesPerWord = 45;

QByteArray encodedWord(const QByteArray &utf8)
{
    return QByteArrayLiteral("=?UTF-8?B?") + utf8.toBase64() + QByteArrayLiteral("?=");
}

} // namespace

QString withoutControls(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return result;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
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

} // namespace Quorvane::HeaderText
