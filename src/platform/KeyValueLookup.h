#pragma once

#include <QString>

namespace Quorvane {

class KeyValueSource;

/** The largest value, in bytes, a lookup accepts; a longer one counts as not found. */
inline constexpr qsizetype keyValueByteLimit = 1024;

/**
 * Reads one value of @p source as text into @p keyVal and reports whether the lookup succeeded.
 *
 * - Key or value missing, a value longer than keyValueByteLimit bytes, or a value of zero bytes:
 *   @p keyVal becomes empty, failure.
 * - A last byte of zero is dropped; the other bytes are kept.
 * - Text: @p keyVal becomes the kept bytes (8-bit, decoded as a local file name).
 * - Number: the hexadecimal digits of each kept byte, last byte first and each without a leading
 *   zero, are appended to what @p keyVal held, and "&h" is put in front.
 * - Any other type: @p keyVal stays as it was; the lookup still succeeds.
 */
bool getKeyValue(const KeyValueSource &source, const QString &key, const QString &valueName, QString &keyVal);

} // namespace Quorvane
