#include "nntp/LineFramer.h"

#include <cstring>
#include <utility>

namespace Quorvane {

bool LineFramer::append(QByteArrayView bytes, QByteArrayList &lines)
{
    // An empty read may come with a null pointer, which the memory functions below must never see.
    if (bytes.isEmpty())
        return true;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;

    // A pending partial line is completed by the new bytes up to their first LF; the rest of the
    // new bytes is then read in place, so each byte is copied once, into the line it belongs to.
    if (!m_partial.isEmpty()) {
        const void *found = std::memchr(data, '\n', static_cast<size_t>(size));
        if (!found) {
            if (m_partial.size() + size > MaxLineLength + 1) {
                clear();
                return false;
            }
            m_partial.append(bytes);
            return true;
        }
        const qsizetype end = static_cast<const char *>(found) - data;
        m_partial.append(data, end);
        if (m_partial.endsWith('\r'))
            m_partial.chop(1);
        if (m_partial.size() > MaxLineLength) {
            clear();
            return false;
        }
        lines.append(std::exchange(m_partial, QByteArray()));
        start = end + 1;
    }

    while (start < size) {
        const void *found = std::memchr(data + start, '\n', static_cast<size_t>(size - start));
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
