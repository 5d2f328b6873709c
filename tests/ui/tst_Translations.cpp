/*
 * Checks the German translation of the window and its dialogs by building each one twice, once
 * under an English and once under a German locale, and collecting every text it shows together
 * with where it appears. The collection walks the widgets in the same order each time, so the two
 * lists are compared entry by entry. Any place whose text stays the same in both languages, and is
 * not on the short list of shared words, is reported as untranslated. Further tests check which
 * locales pick German, that a locale without a translation shows the English texts, and that Qt's
 * own buttons are translated.
 */
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/Translations.h"
#include "ui/AboutDialog.h"
#include "ui/AddServerDialog.h"
#include "ui/DownloadNotice.h"
#include "ui/FilterDialog.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/PastRunsDialog.h"
#include "ui/PreferencesDialog.h"
#include "ui/PreviewDialog.h"

#include "TestFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** One text a user sees, and where: "lblserver text", "frmfilter window title"... */
struct ShownText
{
    // Widget class, object name and kind of text, e.g. "QLabel 'lblserver' text"; it must match
    // between languages for the two lists to line up.
    QString where;
    QString text;
};

QString nameOf(const QObject *o)
{
    // The object name keeps two widgets of one class apart.
    return QString::fromLatin1(o->metaObject()->className()) + u" '"_s + o->objectName() + u'\'';
}

void addText(QList<ShownText> &texts, const QObject *o, const QString &what, const QString &text)
{
    // Empty texts are skipped, so an unset tool tip or accessible name adds no entry in either
    // language.
    if (!text.isEmpty())
        texts.append({nameOf(o) + u' ' + what, text});
}

void addActions(QList<ShownText> &texts, const QWidget *w)
{
    for (const QAction *action : w->actions()) {
        addText(texts, action, u"action"_s, action->text());
        // A tool tip equal to the action's text with its '&' removed is left out, since it only
        // repeats the text already listed.
        addText(texts, action, u"action tip"_s,
                action->toolTip() == action->text().remove(u'&') ? QString() : action->toolTip());
    }
}

/**
 * Every text @p top shows or can show: titles, captions, place-holders, items, headers, menus,
 * accessible names, tool tips. Built the same way twice, a window gives its texts in the same order.
 */
QList<ShownText> shownTexts(const QWidget *top)
{
    QList<ShownText> texts;
    addText(texts, top, u"window title"_s, top->windowTitle());
    // The menu bar's overflow menu repeats the menus that do not fit its width, which the menu bar
    // lists already; how many depends on the texts' widths, so it is left out.
    QList<const QWidget *> overflow;
    // Each overflow button's menu is collected so the loop below can skip it.
    for (const QToolButton *button : top->findChildren<QToolButton *>(u"qt_menubar_ext_button"_s))
        overflow.append(button->menu());
    QList<const QWidget *> widgets{top};
    for (const QWidget *w : top->findChildren<QWidget *>())
        if (!overflow.contains(w))
            widgets.append(w);
    for (const QWidget *w : widgets) {
        addText(texts, w, u"accessible name"_s, w->accessibleName());
        addText(texts, w, u"tool tip"_s, w->toolTip());
        addActions(texts, w);
        // The casts form one chain, so each widget adds at most one kind of its own text; a
        // QTabBar, QComboBox or item view adds one entry per tab, item or column.
        if (auto *label = qobject_cast<const QLabel *>(w))
            addText(texts, w, u"text"_s, label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            addText(texts, w, u"text"_s, button->text());
        else if (auto *box = qobject_cast<const QGroupBox *>(w))
            addText(texts, w, u"title"_s, box->title());
        else if (auto *edit = qobject_cast<const QLineEdit *>(w))
            addText(texts, w, u"place-holder"_s, edit->placeholderText());
        else if (auto *menu = qobject_cast<const QMenu *>(w))
            addText(texts, w, u"title"_s, menu->title());
        else if (auto *tabs = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                addText(texts, w, u"tab"_s, tabs->tabText(i));
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                addText(texts, w, u"item"_s, combo->itemText(i));
        } else if (auto *view = qobject_cast<const QAbstractItemView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                addText(texts, w, u"column"_s, view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return texts;
}

/**
 * Texts that are the same in both languages: names and words German takes over as they are, the
 * group-list format the News Groups page shows as it is stored, and texts with no word in them
 * (numbers, the web address, the version).
 */
bool isSameInBothLanguages(const QString &text)
{
    // Texts are compared whole, so "&Port:" and "Port" are listed separately; each spelling a
    // widget shows must appear here exactly as shown.
    static const QStringList names{u"OK"_s,
                                   u"&OK"_s,
                                   u"Filter"_s,
                                   u"Server"_s,
                                   u"Por&t"_s,
                                   u"&Port:"_s,
                                   u"Port"_s,
                                   u"Followup-To"_s,
                                   u"TLS"_s,
                                   u"STARTTLS"_s,
                                   u"Quorvane"_s,
                                   u"AllGroups"_s,
                                   u"ModeratedOnly"_s,
                                   u"ExcludeModerated"_s};
    // Matches texts with no ASCII letter at all, such as a bare number; an empty text never gets
    // here because addText skips it.
    static const QRegularExpression noWords(u"^[^A-Za-z]*$"_s);
    return names.contains(text) || noWords.match(text).hasMatch() || text.startsWith(u"https://"_s) ||
           text.startsWith(u"Quorvane "_s) || text == u"news.example.org"_s;
}

} // namespace

/** The window and its dialogs in German, and in English where no translation fits. */
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void untranslatedLocaleShowsEnglish();
    void standardButtonsAreTranslated();

private:
    using Maker = std::function<QWidget *(MainWindow &)>;
    QList<ShownText> textsOf(const QString &locale, const Maker &make);

    QuorvaneTest::TestFolder m_dir;
    // Created once the server file exists and kept for all tests; every window in textsOf is built
    // on it.
    std::unique_ptr<SettingsStore> m_store;
};

void TestTranslations::initTestCase()
{
    // Gives the window a server to list; its name is one of the texts isSameInBothLanguages
    // accepts.
    m_dir.write(u"server.txt"_s, "news.example.org\r\n");
    m_store = std::make_unique<SettingsStore>(m_dir.settingsFile());
    // Without a German translation every comparison would only find untranslated texts, and a
    // failure here stops the whole run.
    QVERIFY(Translations::available().contains(u"de"_s));
}

void TestTranslations::cleanup()
{
    // Runs after every test function, so a German translator installed by one test does not carry
    // over into the next.
    Translations::uninstall(*qApp);
}

void TestTranslations::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German, Germany") << u"de_DE"_s << u"de"_s;
    QTest::newRow("German, Switzerland") << u"de_CH"_s << u"de"_s;
    QTest::newRow("German, Austria") << u"de-AT"_s << u"de"_s;
    // An empty string is the expected answer for locales that keep the English texts.
    QTest::newRow("English") << u"en_US"_s << QString();
    QTest::newRow("French: no translation") << u"fr_FR"_s << QString();
    QTest::newRow("C") << u"C"_s << QString();
}

void TestTranslations::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(Translations::languageFor(QLocale(locale)), language);
    // install must report the same language that languageFor picks for that locale.
    QCOMPARE(Translations::install(*qApp, QLocale(locale)), language);
}

QList<ShownText> TestTranslations::textsOf(const QString &locale, const Maker &make)
{
    // Removes the previous translator first, so texts from an earlier locale cannot stay in force.
    Translations::uninstall(*qApp);
    Translations::install(*qApp, QLocale(locale));
    // The window lives on the stack and is destroyed at the end of the call; any dialog made from
    // it is deleted before that.
    MainWindow window(*m_store, DataFolder(m_dir.path()));
    window.show();
    QWidget *shown = make(window);
    QList<ShownText> texts = shownTexts(shown);
    // The main-window maker returns the window itself, which must not be deleted a second time.
    if (shown != &window)
        delete shown;
    return texts;
}

void TestTranslations::everyTextIsTranslated_data()
{
    QTest::addColumn<Maker>("make");
    QTest::newRow("main window, its pages and menus") << Maker([](MainWindow &w) -> QWidget * { return &w; });
    QTest::newRow("add server") << Maker([](MainWindow &w) -> QWidget * { return new AddServerDialog(w.logons()); });
    QTest::newRow("filter") << Maker(
        [](MainWindow &w) -> QWidget * { return new FilterDialog(w.groups().model(), [](const QString &) {}); });
    QTest::newRow("preferences") << Maker([](MainWindow &w) -> QWidget * {
        return new PreferencesDialog(w.formatInForce(), w.findChild<QLabel *>(u"lbloptions"_s));
    });
    QTest::newRow("about") << Maker([](MainWindow &) -> QWidget * { return new AboutDialog; });
    QTest::newRow("download notice") << Maker(
        [](MainWindow &) -> QWidget * { return new DownloadNotice(u"news.example.org"_s); });
    QTest::newRow("past runs") << Maker([this](MainWindow &) -> QWidget * { return new PastRunsDialog(m_dir.path()); });
    QTest::newRow("preview") << Maker([](MainWindow &) -> QWidget * { return new PreviewDialog("Subject: x\r\n"); });
}

void TestTranslations::everyTextIsTranslated()
{
    QFETCH(Maker, make);
    const QList<ShownText> english = textsOf(u"en_US"_s, make);
    const QList<ShownText> german = textsOf(u"de_DE"_s, make);
    // Guards against two empty or nearly empty lists, which would compare equal and pass.
    QVERIFY(english.size() > 2);
    QCOMPARE(german.size(), english.size());
    QStringList untranslated;
    for (qsizetype i = 0; i < english.size(); ++i) {
        // Entries are matched by position; equal locations show that both walks reached the same
        // widgets in the same order.
        QCOMPARE(german.at(i).where, english.at(i).where);
        if (german.at(i).text == english.at(i).text && !isSameInBothLanguages(english.at(i).text))
            untranslated << english.at(i).where + u": "_s + english.at(i).text;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u"\n"_s)));
}

void TestTranslations::untranslatedLocaleShowsEnglish()
{
    const Maker window = [](MainWindow &w) -> QWidget * { return &w; };
    // The C locale is the English reference; fr_FR has no translation, so each of its texts must
    // match the reference exactly.
    const QList<ShownText> english = textsOf(u"C"_s, window);
    const QList<ShownText> french = textsOf(u"fr_FR"_s, window);
    QCOMPARE(french.size(), english.size());
    for (qsizetype i = 0; i < english.size(); ++i)
        QCOMPARE(french.at(i).text, english.at(i).text);
    // English indeed: the first page's tab.
    QVERIFY(std::any_of(french.cbegin(), french.cend(), [](const ShownText &t) { return t.text == u"News Server"_s; }));
}

void TestTranslations::standardButtonsAreTranslated()
{
    // Qt's own translation gives the questions' buttons their German names.
    Translations::install(*qApp, QLocale(u"de_DE"_s));
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The '&' is removed so the check does not depend on where the mnemonic sits.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), u"Ja"_s);
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), u"Nein"_s);
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), u"Abbrechen"_s);
}

QTEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
