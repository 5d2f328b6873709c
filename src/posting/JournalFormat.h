#pragma once

#include "nntp/ConnectionSettings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Quorvane {

/**
 * @short The text form of a run journal's fields, shared by its writer and its reader.
 *
 * A journal is UTF-8 text, one record per line, each line ended by LF: a keyword, then its fields
 * separated by one blank. A field never holds a line break, so no text typed by the user or sent by a
 * server can make a record of its own: a backslash is written "\\", CR "\r", LF "\n", TAB "\t",
 * every other control character "\xHH". A field that is not the last of its line (a group name) also
 * writes a blank as "\x20", so the fields can be told apart. Text keeps every character: a leading
 * byte-order mark, and a byte that is not UTF-8 (U+DC80..U+DCFF, see TextLines), read back as written.
 */
class JournalFormat
{
public:
    /** The first line of every journal. */
    static QByteArray magic() { return QByteArrayLiteral("quorvane-run-journal 1"); }

    /** @p text escaped for the last field of a record (blanks stay blanks). */
    static QByteArray text(QStringView text);
    /** @p text escaped for a field followed by others (blanks escaped too). */
    static QByteArray word(QStringView text);
    /** The text of an escaped field, or nothing when its escapes are broken. */
    static std::optional<QString> unescape(QByteArrayView field);

    static QByteArray securityName(Security security);
    static std::optional<Security> securityFromName(QByteArrayView name);
};

} // namespace Quorvane
