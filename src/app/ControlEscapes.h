#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

/**
 * @p text from a server made safe to show: a tab becomes a blank, every other control character the
 * visible symbol that stands for it (U+2400 to U+2421), a C1 control U+FFFD, and every invisible
 * format character (Unicode category Cf: the bidirectional controls U+202A..U+202E and
 * U+2066..U+2069, U+200B..U+200F, U+FEFF and the like) and the line and paragraph separators the
 * mark "<U+XXXX>". So no text can turn the rest of a line around ("evil" shown as "live") or hide
 * part of itself.
 */
QString visibleText(QStringView text);

/** True for 0-9, A-F and a-f: a digit of a %XX escape. */
bool isHexDigit(QChar c);

} // namespace Quorvane
