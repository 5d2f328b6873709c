#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace Quorvane {

/**
 * Splits @p data into lines: a line ends at CR LF, a lone CR or a lone LF; the line end is not
 * part of the line; a last line without a line end counts; an empty line is an empty entry.
 * Empty data gives no line.
 */
QByteArrayList splitLines(const QByteArray &data);

/** The lines of a text file (UTF-8), as splitLines() reads them. Missing or unreadable: none. */
QStringList readTextLines(const QString &path, bool *ok = nullptr);

/**
 * Writes @p lines to @p path, each followed by CR LF, through QSaveFile: the old file stays
 * whole unless the new one was written completely. Returns an error text, empty on success.
 */
QString writeTextLines(const QString &path, const QStringList &lines);

} // namespace Quorvane
