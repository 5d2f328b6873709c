#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Quorvane {

/** Which bytes escapedControls() writes as escapes besides the control characters. */
enum class EscapeBlanks { No, Yes };

/**
 * @p bytes with every control character written as a visible escape (CR as \r, LF as \n, TAB as \t,
 * the others and DEL as \xHH, lower-case hex) and each backslash doubled; with EscapeBlanks::Yes a
 * blank becomes \x20 too. Every other byte, 8-bit ones included, is kept. The text can then never
 * end a line-based record early or make up one of its own, and an escape can be told from the same
 * characters in the text. Used by the report and the run journal.
 */
QByteArray escapedControls(QByteArrayView bytes, EscapeBlanks blanks = EscapeBlanks::No);

} // namespace Quorvane
