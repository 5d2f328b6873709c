#pragma once

#include <QString>

namespace Quorvane::Product {

/** "Quorvane": window titles, message box captions and the settings store's name. */
QString applicationTitle();
/** The product's web address, shown on the Welcome page and opened from the about dialog. */
QString webAddress();
/** "Quorvane " (with a trailing blank): the text the version title starts with. */
QString commentText();
/** What the program does, in one sentence (the about dialog's description). */
QString fileDescription();
/** The comment text followed by major and minor version, e.g. "Quorvane 1.1". */
QString versionTitle();
/**
 * The title and the whole version, e.g. "Quorvane 1.1.0": what --version prints. The version is
 * the build's project version, the one the Debian package carries too.
 */
QString versionLine();

} // namespace Quorvane::Product
