#pragma once

#include "app/Result.h"

#include <QString>

namespace Quorvane {

class KeyValueSource;

/** The largest value, in bytes, a lookup accepts; a longer one counts as not found. */
inline constexpr qsizetype keyValueByteLimit = 1024;

/**
 * Reads one value of @p source as text.
 *
 * - Key or value missing, a value longer than keyValueByteLimit bytes, or a value of zero bytes:
 *   a Problem.
 * - A last byte of zero is dropped; the other bytes are kept.
 * - Text: the kept bytes (8-bit, decoded as a local file name).
 * - Number: "&h", then @p before, then the hexadecimal digits of each kept byte, last byte first
 *   and each without a leading zero.
 * - Any other type: @p before, unchanged.
 */
Result<QString> getKeyValue(const KeyValueSource &source, const QString &key, const QString &valueName,
                            const QString &before = {});

} // namespace Quorvane
