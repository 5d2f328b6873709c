#include "nntp/LineFramer.h"

#include <cstring>

namespace Quorvane {

bool LineFramer::append(QByteArrayView bytes, QByteArrayList &lines)
{
    // The partial line never holds an LF, so only the new bytes need scanning; when nothing is
    // pending the caller's bytes are read in place without a copy.
    qsizetype scanFrom = 0;
    QByteArray joined;
    const char *data = bytes.data();
    qsizetype size = bytes.size();
    if (!m_partial.isEmpty()) {
        scanFrom = m_partial.size();
        joined = m_partial;
        joined.append(bytes);
        data = joined.constData();
        size = joined.size();
    }

    qsizetype start = 0;
    qsizetype pos = scanFrom;
    while (pos < size) {
        const void *found = std::memchr(data + pos, '\n', static_cast<size_t>(size - pos));
        if (!found)
            break;
        const qsizetype end = static_cast<const char *>(found) - data;
        qsizetype length = end - start;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        if (length > MaxLineLength) {
            clear();
            return false;
        }
        lines.append(QByteArray(data + start, length));
        start = end + 1;
        pos = start;
    }

    // One more byte than the limit may be a CR whose LF has not arrived yet.
    if (size - start > MaxLineLength + 1) {
        clear();
        return false;
    }
    m_partial = QByteArray(data + start, size - start);
    return true;
}

void LineFramer::clear()
{
    m_partial.clear();
}

} // namespace Quorvane
