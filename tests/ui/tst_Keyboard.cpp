/*
 * Drives the main window with key presses alone and checks what the keyboard reaches. Each test
 * builds a fresh Start, which shows the window on a private data folder and waits until it is
 * active so key events land in it. The tests cover access-key letters (unique and present on every
 * page, in English and German), Alt-key jumps to fields and pages, the context menu opened from
 * the keyboard, menu contents and shortcuts, and which target Ctrl+Z undoes. cleanup removes any
 * translation a test installed, so the next test starts in the default language.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/Translations.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"

#include "TestFolder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** The letter after the access key mark in @p caption, in lower case; a null character without one. */
QChar accessKey(const QString &caption)
{
    // Scans pairs of characters, so a lone '&' as the last character is never a mark. For "Save &&
    // &Quit" the doubled ampersand is skipped and 'q' is returned; for "&&" alone the result is
    // null.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        // Together with the loop's own increment this steps over both ampersands, so the second
        // one is never read as a mark.
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

/** One program start on a private data folder, shown and active. */
struct Start
{
    explicit Start(const QuorvaneTest::TestFolder &dir)
        : store(dir.settingsFile())
        , window(std::make_unique<MainWindow>(store, DataFolder(dir.path())))
    {
        // Access keys and shortcuts only reach an active window, so the constructor shows and
        // activates it first. If that fails the whole run stops rather than letting each test fail
        // on lost key events.
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the main window did not become active");
    }
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }

    SettingsStore store;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void accessKeysAreUniqueOnEachPage_data();
    void accessKeysAreUniqueOnEachPage();
    void accessKeys_data();
    void accessKeys();
    void popupMenuFromTheKeyboard_data();
    void popupMenuFromTheKeyboard();
    void menusHoldMoreThanOneItem();
    void undoKey_data();
    void undoKey();
};

void TestKeyboard::cleanup()
{
    // Runs after every test function, including those that never installed a translation.
    Translations::uninstall(*qApp);
}

void TestKeyboard::accessKeysAreUniqueOnEachPage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << u"en_US"_s;
    QTest::newRow("German") << u"de_DE"_s;
}

// For each tab page, gathers every caption reachable there: menu titles, the three navigation
// buttons, the page's buttons and the labels that have a buddy. It then checks that each caption
// has an access key and that no lowercase letter is used twice. It also checks that every input
// field on the page is some label's buddy.
void TestKeyboard::accessKeysAreUniqueOnEachPage()
{
    QFETCH(QString, locale);
    // Installed before the window is built, so the window shows translated captions from the
    // start.
    Translations::install(*qApp, QLocale(locale));
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    // Always in reach, whatever the page: the menu bar and the buttons below the pages.
    QStringList everywhere;
    for (QAction *menu : s.window->menuBar()->actions())
        everywhere << menu->text();
    for (const QString &name : {u"cmdprev"_s, u"cmdnext"_s, u"cmdclose"_s})
        everywhere << s.child<QAbstractButton>(name)->text();

    auto *tabs = s.child<QTabWidget>(u"tabwizard"_s);
    for (int page = 0; page < tabs->count(); ++page) {
        QWidget *content = tabs->widget(page);
        QStringList captions = everywhere;
        // findChildren searches recursively, so buttons nested inside group boxes on the page
        // count as well.
        for (QAbstractButton *button : content->findChildren<QAbstractButton *>()) {
            QVERIFY2(!accessKey(button->text()).isNull(), qPrintable(button->objectName()));
            captions << button->text();
        }
        // Every field is reached through its label's access key.
        QList<QWidget *> fields;
        for (QWidget *w : content->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parent()) &&
                 !qobject_cast<QAbstractSpinBox *>(w->parent())) ||
                qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                qobject_cast<QPlainTextEdit *>(w))
                fields << w;
        for (QLabel *label : content->findChildren<QLabel *>()) {
            if (!label->buddy())
                continue;
            QVERIFY2(!accessKey(label->text()).isNull(), qPrintable(label->objectName()));
            // removeAll covers the case where several labels name the same buddy.
            fields.removeAll(label->buddy());
            captions << label->text();
        }
        QVERIFY2(fields.isEmpty(), qPrintable(fields.isEmpty() ? QString() : fields.first()->objectName()));

        QString keys;
        for (const QString &caption : std::as_const(captions)) {
            const QChar key = accessKey(caption);
            QVERIFY2(!key.isNull(), qPrintable(caption));
            // Keys are compared in lower case (see accessKey), so "&Save" and "&send" collide.
            QVERIFY2(!keys.contains(key),
                     qPrintable(u"page %1: %2 in \"%3\" is taken"_s.arg(page).arg(key).arg(caption)));
            keys += key;
        }
    }
}

void TestKeyboard::accessKeys_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("focused"); // the field that gets the focus; empty: none looked at
    QTest::addColumn<int>("pageAfter");
    QTest::newRow("Alt+S: server list") << 1 << 's' << u"cboserver"_s << 1;
    QTest::newRow("Alt+T: port") << 1 << 't' << u"txtport"_s << 1;
    QTest::newRow("Alt+E: security") << 1 << 'e' << u"cbosecurity"_s << 1;
    QTest::newRow("Alt+E: sender address") << 3 << 'e' << u"txtemail"_s << 3;
    QTest::newRow("Alt+S: subject") << 4 << 's' << u"txtsubject"_s << 4;
    QTest::newRow("Alt+M: message body") << 4 << 'm' << u"txtbody"_s << 4;
    QTest::newRow("Alt+N: next page") << 0 << 'n' << QString() << 1;
    QTest::newRow("Alt+P: previous page") << 2 << 'p' << QString() << 1;
}

// Shows the given page, presses Alt plus the letter on the window, and checks the page that ends
// up current and, where the row names one, which widget gets the focus. The 's' and 'e' rows show
// that the same letter leads to different fields on different pages.
void TestKeyboard::accessKeys()
{
    QFETCH(int, page);
    QFETCH(char, key);
    QFETCH(QString, focused);
    QFETCH(int, pageAfter);
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    s.window->showPage(page);
    QTest::keyClick(s.window.get(), key, Qt::AltModifier);
    // For the field rows the page must not change; for the button rows Alt+N moves 0 to 1 and
    // Alt+P moves 2 to 1.
    QTRY_COMPARE(s.window->currentPage(), pageAfter); // a button's access key clicks it a moment later
    if (!focused.isEmpty())
        QTRY_COMPARE(QApplication::focusWidget(), s.child<QWidget>(focused));
}

void TestKeyboard::popupMenuFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
    QTest::newRow("F10 alone") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
}

// Fills the group list with three names, makes the second row current with the list focused, then
// sends the key combination. Only Shift+F10 and the Menu key should open the popup, and it must
// open over the current row.
void TestKeyboard::popupMenuFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    GroupNames groups;
    for (const char *name : {"alt.test", "comp.lang.c", "misc.test"})
        groups.append(QByteArrayView(name));
    s.window->groups().model()->replaceAll(groups);
    s.window->showPage(2);
    auto *list = s.child<QListView>(u"lvgroup"_s);
    auto *popup = s.child<QMenu>(u"mnupopup"_s);
    list->setFocus();
    const QModelIndex second = list->model()->index(1, 0);
    list->setCurrentIndex(second);

    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (!opens) {
        // There is nothing to poll for when the menu should stay shut, so a short fixed wait gives
        // it a chance to appear wrongly.
        QTest::qWait(50);
        QVERIFY(!popup->isVisible());
        return;
    }
    QTRY_VERIFY(popup->isVisible());
    // At the current item, not wherever the mouse pointer happens to be.
    const QRect item(list->viewport()->mapToGlobal(list->visualRect(second).topLeft()),
                     list->visualRect(second).size());
    QVERIFY2(item.contains(popup->pos()), qPrintable(u"menu at %1,%2"_s.arg(popup->x()).arg(popup->y())));
    // Closing the popup here keeps an open menu from holding the keyboard for later tests.
    popup->close();
    QTRY_VERIFY(!popup->isVisible());
}

// Checks that there are five menu titles, that each menu has at least two items not counting
// separators, that the listed actions carry their shortcuts, and that Undo sits in the Edit menu.
// Last, Ctrl+Q on the window must hide it.
void TestKeyboard::menusHoldMoreThanOneItem()
{
    QuorvaneTest::TestFolder dir;
    Start s(dir);
    const QList<QAction *> menus = s.window->menuBar()->actions();
    QCOMPARE(menus.size(), 5);
    for (QAction *menuAction : menus) {
        qsizetype items = 0;
        for (QAction *item : menuAction->menu()->actions())
            items += item->isSeparator() ? 0 : 1;
        QVERIFY2(items >= 2, qPrintable(menuAction->text()));
    }
    const QList<std::pair<QString, QKeySequence>> shortcuts = {
        {u"mnuexit"_s, QKeySequence(Qt::CTRL | Qt::Key_Q)},   {u"mnuundo"_s, QKeySequence(QKeySequence::Undo)},
        {u"mnuopenlist"_s, QKeySequence(QKeySequence::Open)}, {u"mnusavelist"_s, QKeySequence(QKeySequence::Save)},
        {u"mnupreferences"_s, QKeySequence(Qt::Key_F6)},      {u"mnumanual"_s, QKeySequence(Qt::Key_F1)}};
    s.window->showPage(2);
    for (const auto &[name, keys] : shortcuts)
        QCOMPARE(s.child<QAction>(name)->shortcut(), keys);
    QVERIFY(s.child<QMenu>(u"mnuedit"_s)->actions().contains(s.child<QAction>(u"mnuundo"_s)));

    // Ctrl+Q is Exit.
    QTest::keyClick(s.window.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!s.window->isVisible());
}

void TestKeyboard::undoKey_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("groupBack");
    QTest::newRow("News Groups, focus on the list") << 2 << u"lvgroup"_s << true;
    QTest::newRow("News Groups, focus on the tab row") << 2 << u"tabs"_s << true;
    QTest::newRow("News Groups, focus on a button") << 2 << u"cmdsavelist"_s << true;
    QTest::newRow("Message page: the list stays as it is") << 4 << u"tabs"_s << false;
    QTest::newRow("a text field keeps its own Undo") << 4 << u"txtsubject"_s << false;
}

// Deletes the first of two groups on the News Groups page, so the model holds 1, and types into
// the subject field. It then focuses a target and sends the platform Undo sequence. On page 2 any
// focus brings the group back (count 2); on page 4 the list keeps 1. Only when the subject itself
// has focus is the typing undone, leaving it empty.
void TestKeyboard::undoKey()
{
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(bool, groupBack);

    QuorvaneTest::TestFolder dir;
    Start s(dir);
    GroupListModel *model = s.window->groups().model();
    GroupNames names;
    names.append("alt.test");
    names.append("misc.test");
    model->replaceAll(std::move(names));
    s.window->showPage(2);
    auto *list = s.child<QListView>(u"lvgroup"_s);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // Delete on the focused list removes the current row, here "alt.test".
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(model->count(), 1);

    s.window->showPage(page);
    auto *subject = s.child<QLineEdit>(u"txtsubject"_s);
    subject->clear();
    QTest::keyClicks(subject, u"typed"_s);
    // The tab bar has no object name of its own in the table, so "tabs" is resolved through the
    // tab widget.
    QWidget *target = focus == u"tabs"_s ? static_cast<QWidget *>(s.child<QTabWidget>(u"tabwizard"_s)->tabBar())
                                         : s.child<QWidget>(focus);
    target->setFocus();
    // Waits for the focus to arrive so the Undo keys go to the intended widget.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keySequence(target, QKeySequence::Undo);
    QCOMPARE(model->count(), groupBack ? 2 : 1);
    // Ctrl+Z in the subject field takes back the typing, not the deletion.
    QCOMPARE(subject->text(), focus == u"txtsubject"_s ? QString() : u"typed"_s);
}

QTEST_MAIN(TestKeyboard)
#include "tst_Keyboard.moc"
