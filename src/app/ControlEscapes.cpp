#include "app/ControlEscapes.h"

namespace Quorvane {

QByteArray escapedControls(QByteArrayView bytes, EscapeBlanks blanks)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    QByteArray out;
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

} // namespace Quorvane
