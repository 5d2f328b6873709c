#include "CacheLines.h"

namespace Quorvane {

void appendCacheLine(QByteArray &out, QByteArrayView line)
{
    const qsizetype start = out.size();
    out.append(line.data(), line.size());
    for (char *p = out.data() + start, *end = out.data() + out.size(); p != end; ++p) {
        if (isCacheLineEnd(*p))
            *p = ' ';
    }
    out.append("\r\n", 2);
}

QByteArrayView utf8Prefix(QByteArrayView bytes, qsizetype maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = maxBytes;
    // Back to the start of the character the cut would split: a continuation byte is 10xxxxxx.
    for (int back = 0; back < 3 && end > 0 && (quint8(bytes[end]) & 0xC0) == 0x80; ++back)
        --end;
    return bytes.first(end);
}

} // namespace Quorvane
