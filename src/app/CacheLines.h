#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Quorvane {

/**
 * The one line rule of the group cache files, shared by the download that writes them and the
 * reader that loads them.
 *
 * A line of a cache file ends at CR LF, a lone CR or a lone LF. So a line written to a cache holds
 * neither byte: each CR or LF inside a received line (a server may send a lone CR within a LIST
 * line) is written as a blank. The line then reads back as one line, its fields split at that
 * blank, and a cache always reads back as many lines as were downloaded.
 */
constexpr bool isCacheLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

/** The longest group description kept, in bytes; a longer one is cut (utf8Prefix()). */
constexpr qsizetype MaxDescriptionBytes = 512;

/**
 * The first @p maxBytes bytes of @p bytes or fewer, never ending inside a UTF-8 sequence (at most
 * three bytes fewer).
 */
QByteArrayView utf8Prefix(QByteArrayView bytes, qsizetype maxBytes);

/** Appends @p line, made to follow the rule, and CR LF to @p out. */
void appendCacheLine(QByteArray &out, QByteArrayView line);

} // namespace Quorvane
