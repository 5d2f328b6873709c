#pragma once

#include <QString>

namespace Quorvane::BodyWrap {

/** The width newsreaders show without cutting or wrapping a line. */
inline constexpr int CommonLineLimit = 78;
/** The width a body is wrapped to, leaving room for the "> " of replies. */
inline constexpr int WrapWidth = 72;

/** How many lines of @p body are longer than @p limit characters. */
int linesLongerThan(const QString &body, int limit = CommonLineLimit);

/**
 * @p body with every line longer than @p width broken at blanks into lines of at most @p width
 * characters. A word longer than the width (an address, say) stays whole on a line of its own; a
 * quoted line ("> …") carries its quote marks on to the lines it is broken into; the signature
 * separator "-- " and lines that fit stay exactly as they are.
 */
QString wrapped(const QString &body, int width = WrapWidth);

} // namespace Quorvane::BodyWrap
