#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Quorvane {

/**
 * One reply status line of a news server: the three-digit code and the whole line as it came
 * (without its line end), byte for byte: whatever charset the server used is kept, so the line can
 * be written to a report exactly as received. Data lines of a multi-line reply are not replies.
 */
struct Reply
{
    int code = 0;
    QByteArray line;

    /**
     * Reads a status line: three digits, the first 1 to 5, followed by a blank or by nothing.
     * Anything else is not an NNTP reply and gives nothing.
     */
    static std::optional<Reply> parse(const QByteArray &line);

    /** The line as text: UTF-8 when it is valid UTF-8, else one character per byte (Latin-1). */
    QString text() const;
};

/** True for the line "." that ends a multi-line reply. */
bool isEndOfData(const QByteArray &line);

/** Undoes dot-stuffing in place: a data line starting with "." loses that first ".". */
void unstuffDataLine(QByteArray &line);

/**
 * @p bytes as text: UTF-8 when valid, else Latin-1 (servers are not bound to one charset). Nothing
 * is dropped: a UTF-8 byte-order mark at the start becomes U+FEFF, as it would anywhere else.
 */
QString serverText(const QByteArray &bytes);

} // namespace Quorvane

Q_DECLARE_METATYPE(Quorvane::Reply)
