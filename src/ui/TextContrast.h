#pragma once

#include <QColor>

class QWidget;

namespace Quorvane {

/** The contrast ratio of two colours (1 to 21), from their relative luminance. */
double contrastRatio(const QColor &a, const QColor &b);

/** The least contrast that text is given against its background. */
inline constexpr double kReadableContrast = 4.5;

/**
 * @short A blue for text on @p background that is readable there.
 *
 * The classic pure blue where it reaches kReadableContrast against @p background; otherwise
 * @p link (the palette's link colour) where that does; otherwise the classic blue mixed with white
 * (on a dark background) or black (on a light one) just far enough to reach it.
 */
QColor readableBlue(const QColor &background, const QColor &link);

/** @p link where it is readable on @p background, otherwise readableBlue(). */
QColor readableLink(const QColor &background, const QColor &link);

/** A colour for text on a background, chosen with the palette's link colour at hand. */
using TextColourChoice = QColor (*)(const QColor &background, const QColor &link);

/**
 * Colours @p widget's text with @p choice against its own palette's window colour, now and again
 * whenever its palette changes (another colour scheme, a parent with another background). The
 * text colour becomes the widget's only colour of its own: the others come from its parent.
 */
void keepTextReadable(QWidget *widget, TextColourChoice choice = readableBlue);

} // namespace Quorvane
