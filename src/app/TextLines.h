#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * Splits @p data into lines: a line ends at CR LF, a lone CR or a lone LF; the line end is not
 * part of the line; a last line without a line end counts; an empty line is an empty entry.
 * Empty data gives no line.
 */
QByteArrayList splitLines(const QByteArray &data);

/**
 * The text of 8-bit bytes, losing none: valid UTF-8 is decoded, and each byte that is not part of
 * valid UTF-8 becomes the code unit U+DC00 + byte (U+DC80..U+DCFF, never produced by valid UTF-8).
 * bytesFromText() turns such text back into exactly the same bytes.
 */
QString textFromBytes(QByteArrayView bytes);
/** UTF-8 of @p text, with each code unit U+DC80..U+DCFF standing for its byte again. */
QByteArray bytesFromText(QStringView text);

/** The lines of the text file @p path as bytes, exactly, split by splitLines(). */
Result<QByteArrayList> readLines(const QString &path);
/**
 * Writes @p lines to @p path, each followed by CR LF, as the whole file through AtomicFile: the old
 * file stays whole unless the new one was written completely. A symbolic link at @p path is refused.
 */
Result<void> writeLines(const QString &path, const QByteArrayList &lines);

/** readLines() with each line as text (textFromBytes(): every byte round-trips). */
Result<QStringList> readTextLines(const QString &path);
/** writeLines() of the bytes of each line (bytesFromText()). */
Result<void> writeTextLines(const QString &path, const QStringList &lines);

} // namespace Quorvane
