#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace Quorvane {

/**
 * @short The program's texts in the user's language.
 *
 * The language follows the desktop's locale (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as
 * QLocale::system() reads them): the first of the user's languages that the program has a
 * translation for wins, unless English comes before it. Qt's own translation of its standard
 * buttons and dialogs is loaded for the same language. With no fitting translation everything
 * stays English.
 */
namespace Translations {

/** The languages the program ships a translation for, e.g. {"de"}. */
QStringList available();

/** The language of the program's translation chosen for @p locale; empty for English. */
QString languageFor(const QLocale &locale);

/**
 * Installs the program's translation and Qt's for @p locale into @p app (the translators are
 * children of @p app). Returns the language installed, empty for English.
 */
QString install(QCoreApplication &app, const QLocale &locale = QLocale());

} // namespace Translations

} // namespace Quorvane
