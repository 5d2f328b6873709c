#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

namespace Quorvane {

/**
 * Cuts a byte stream into lines. append() takes whatever the socket delivered and gives back only
 * whole lines (without their CR LF; a bare LF also ends a line); a partial line is kept until the
 * rest arrives. A line longer than MaxLineLength is refused, so the buffer never grows without
 * bound. Each byte is looked at once, whatever the chunking.
 */
class LineFramer
{
public:
    static constexpr qsizetype MaxLineLength = 64 * 1024;

    /**
     * Appends @p bytes and adds every line they complete to @p lines. Returns false when a line is
     * longer than MaxLineLength; the framer is then emptied and the lines before it are still added.
     */
    bool append(QByteArrayView bytes, QByteArrayList &lines);

    /** Drops the partial line (for example plain text that arrived before a TLS handshake). */
    void clear();

    /** Bytes of the partial line waiting for its end. */
    qsizetype pendingSize() const { return m_partial.size(); }

private:
    QByteArray m_partial;
};

} // namespace Quorvane
