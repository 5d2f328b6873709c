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
/** Who reads a text: files and scripts (it stays English) or the user (in the user's language). */
enum class Audience { Record, User };

namespace Translations {

/** @p source (marked with QT_TRANSLATE_NOOP in @p context) translated for the user, as it is for a record. */
QString forAudience(Audience audience, const char *context, const char *source);

/** The languages the program ships a translation for, e.g. {"de"}. */
QStringList available();

/** The language of the program's translation chosen for @p locale; empty for English. */
QString languageFor(const QLocale &locale);

/**
 * Installs the program's translation and Qt's for @p locale into @p app (the translators are
 * children of @p app). Returns the language installed, empty for English.
 */
QString install(QCoreApplication &app, const QLocale &locale = QLocale());

/** Removes every translator install() put into @p app: the texts are English again. */
void uninstall(QCoreApplication &app);

} // namespace Translations

} // namespace Quorvane
