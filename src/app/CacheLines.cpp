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

} // namespace Quorvane
