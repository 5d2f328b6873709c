#include "app/ControlEscapes.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QByteArray escapedControls(QByteArrayView bytes, EscapeBlanks blanks)
{
    // Indexed by one nibble (0..15), so each escaped byte yields exactly two digits.
    static constexpr char hexDigits[] = "0123456789abcdef";
    QByteArray out;
    // Room for a few escapes up front; more escapes simply make the array grow.
    out.reserve(bytes.size() + 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out.append("\\\\", 2);
        } else if (c == '\r') {
            out.append("\\r", 2);
        } else if (c == '\n') {
            out.append("\\n", 2);
        } else if (c == '\t') {
            out.append("\\t", 2);
        } else if (byte < 0x20 || byte == 0x7f || (blanks == EscapeBlanks::Yes && c == ' ')) {
            out.append("\\x", 2);
            out.append(hexDigits[byte >> 4]);
            out.append(hexDigits[byte & 0xf]);
        } else {
            out.append(c);
        }
    }
    return out;
}

QString visibleText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        qsizetype units = 1;
        // A valid pair is joined into one code point so its category is judged as a whole; a lone
        // surrogate is classified by itself.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        const QChar::Category category = QChar::category(code);
        // Tab must be tested before the < 0x20 branch, or it would become U+2409. In that branch
        // ESC (0x1b) becomes U+241B.
        if (code == u'\t')
            out += u' ';
        else if (code < 0x20)
            out += QChar(char16_t(0x2400 + code));
        else if (code == 0x7f)
            out += QChar(char16_t(0x2421));
        else if (code >= 0x80 && code < 0xa0)
            out += QChar(QChar::ReplacementCharacter);
        else if (category == QChar::Other_Format || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph)
            out += u"<U+"_s + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0') + u'>';
        else
            out += text.mid(i, units);
        // Skips the low surrogate already copied or replaced with its high half.
        i += units - 1;
    }
    return out;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace Quorvane
