#pragma once

#include <QByteArrayList>
#include <QByteArrayView>

namespace Quorvane {

/**
 * What a server says it can do: the lines of its answer to CAPABILITIES (RFC 3977 section 5.2),
 * kept as they came ("VERSION 2", "READER", "COMPRESS DEFLATE", ...), with questions about them.
 * Each line is a label followed by its arguments; labels and arguments are matched without regard
 * to case. An empty list stands for a server that gave none.
 */
class Capabilities
{
public:
    /** The most lines taken from a server; a longer list is a protocol error. */
    static constexpr qsizetype MaxLines = 256;

    Capabilities() = default;
    /** From the data lines of the reply, dot-stuffing already undone. */
    explicit Capabilities(QByteArrayList lines);

    /**
     * Adds one data line of the reply as it came (a doubled "." at its start is undone); false, and
     * nothing added, when the list already holds MaxLines lines.
     */
    bool append(QByteArray line);

    const QByteArrayList &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    /** Whether a line has the label @p label ("AUTHINFO", "READER", ...), whatever its arguments. */
    bool has(QByteArrayView label) const;
    /** Whether the line with the label @p label names @p argument among its arguments. */
    bool has(QByteArrayView label, QByteArrayView argument) const;
    /** Whether COMPRESS names the DEFLATE algorithm (RFC 8054). */
    bool offersDeflate() const { return has("COMPRESS", "DEFLATE"); }

private:
    QByteArrayList m_lines;
};

} // namespace Quorvane
