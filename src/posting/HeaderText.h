#pragma once

#include <QByteArray>
#include <QString>

namespace Quorvane::HeaderText {

/** @p text with every control character (CR and LF included) replaced by a blank. */
QString withoutControls(const QString &text);

/** True when @p text holds only 7-bit characters. */
bool isAscii(const QString &text);

/**
 * @p text as RFC 2047 encoded words (UTF-8, "B" encoding). Each word is at most 75 characters
 * long and holds whole characters only; consecutive words are separated by a folding line break
 * (CR LF and a blank), which decoders drop. Empty text gives an empty result.
 */
QByteArray encodedWords(const QString &text);

} // namespace Quorvane::HeaderText
