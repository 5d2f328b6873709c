#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane::Translations {

namespace {

/** Where the build embeds the program's compiled translations (quorvane_LANG.qm). */
const QString ResourceFolder = u":/i18n"_s;
const QString FilePrefix = u"quorvane_"_s;

/** "de" from "de_DE", "de-DE", "de_DE.UTF-8" or "de_DE@euro". */
QString languageOf(QString name)
{
    name.replace(u'-', u'_');
    return name.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0).toLower();
}

bool loadInto(QCoreApplication &app, const QString &baseName, const QString &language, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(baseName + language, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

QStringList available()
{
    QStringList languages;
    const QStringList files = QDir(ResourceFolder).entryList({FilePrefix + u"*.qm"_s}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        languages.append(file.mid(FilePrefix.size()).chopped(3));
    return languages;
}

QString languageFor(const QLocale &locale)
{
    const QStringList shipped = available();
    for (const QString &name : locale.uiLanguages()) {
        const QString language = languageOf(name);
        if (language == u"en")
            return {};
        if (shipped.contains(language))
            return language;
    }
    return {};
}

QString install(QCoreApplication &app, const QLocale &locale)
{
    const QString language = languageFor(locale);
    if (language.isEmpty())
        return {};
    if (!loadInto(app, FilePrefix, language, ResourceFolder))
        return {};
    // Qt's own texts (Yes, No, Cancel, the file dialog) from the system's Qt translations; without
    // them those stay English.
    loadInto(app, u"qtbase_"_s, language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return language;
}

} // namespace Quorvane::Translations
