#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Quorvane::HeaderText {

/** The longest line RFC 5322 allows, CR LF not counted. */
constexpr qsizetype MaxLineBytes = 998;
/** The line length RFC 5322 recommends, CR LF not counted; folding aims for it. */
constexpr qsizetype PreferredLineBytes = 78;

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

/**
 * @p ascii as an RFC 5322 quoted string: in double quotes, with every double quote and backslash
 * inside escaped by a backslash, so the text can never end the quoting early.
 */
QByteArray quotedString(QByteArrayView ascii);

/**
 * The header field "@p name: @p value" followed by CR LF, folded per RFC 5322: a line break is put
 * in front of a blank (never the one after the colon, never so that a line holds only blanks) so
 * that lines keep to PreferredLineBytes where the blanks allow it. Unfolding (dropping each CR LF
 * in front of a blank) gives the field back byte for byte. Empty when a run of text without blanks
 * is too long for even a MaxLineBytes line.
 */
std::optional<QByteArray> foldedField(QByteArrayView name, QByteArrayView value);

/**
 * @p piece appended to the header text @p field, after a blank on the field's last line when the
 * line stays within PreferredLineBytes, otherwise on a continuation line of its own.
 */
void appendFolded(QByteArray &field, QByteArrayView piece);

/** The length of the longest line of @p text (lines end at LF; a CR in front of it not counted). */
qsizetype longestLine(QByteArrayView text);

} // namespace Quorvane::HeaderText
