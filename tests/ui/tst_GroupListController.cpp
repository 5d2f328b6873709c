/*
 * Checks GroupListController as it drives the News Groups page: opening and saving group lists
 * through a substituted file chooser, deleting, filtering, loading a cache file in a chosen
 * format, and its bounded undo history. Window builds the page, finds its list view, label and
 * pop-up menu by object name, and puts the controller over it. Answers gives the controller a
 * GroupListFileChooser whose callbacks return fixed paths and count how often each dialog was
 * asked for. ModalAnswer answers the next message box or dialog and records its title, text, icon
 * and class name for the checks.
 */
#include "ui/GroupListController.h"
#include "ui/GroupsPage.h"

#include "groups/GroupListHistory.h"
#include "groups/GroupListModel.h"

#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Registers GroupListFormat with the meta-type system so that loadCache_data can use it as a data
// column.
Q_DECLARE_METATYPE(Quorvane::GroupListFormat)

namespace {

/** The News Groups page with the controller over it; its controls found by their names. */
struct Window
{
    // Owned here; the raw control pointers below point into this page and stay valid only as long
    // as it lives.
    std::unique_ptr<GroupsPage> widget = std::make_unique<GroupsPage>();
    QListView *list = nullptr;
    QLabel *label = nullptr;
    QMenu *popup = nullptr;
    std::unique_ptr<GroupListController> controller;

    // The three controls are looked up before the controller is made; if any name is absent, the
    // running test fails here.
    Window()
    {
        list = widget->findChild<QListView *>(u"lvgroup"_s);
        label = widget->findChild<QLabel *>(u"Label2"_s);
        popup = widget->findChild<QMenu *>(u"mnupopup"_s);
        QVERIFY(list && label && popup);
        controller = std::make_unique<GroupListController>(*widget);
    }

    GroupListModel &model() const { return *controller->model(); }
    void click(const QString &name) const { QTest::mouseClick(widget->findChild<QPushButton *>(name), Qt::LeftButton); }
    // Each name is stored as UTF-8 bytes, so "de.comp.ärger" keeps its umlaut, and the model's
    // whole contents are replaced in one call.
    void fill(const QStringList &groups) const
    {
        GroupNames names;
        for (const QString &g : groups)
            names.append(g.toUtf8());
        model().replaceAll(names);
    }
    // Model positions are 1-based here: with three groups this reads text(1), text(2) and text(3),
    // while select() takes 0-based rows.
    QStringList texts() const
    {
        QStringList out;
        for (qsizetype p = 1; p <= model().count(); ++p)
            out.append(model().text(p));
        return out;
    }
    void select(int row) const
    {
        // ClearAndSelect drops any earlier selection, so exactly one row is selected afterwards.
        list->selectionModel()->select(model().index(row, 0), QItemSelectionModel::ClearAndSelect);
    }
};

/** A chooser that answers with fixed paths and counts how often each dialog was asked for. */
struct Answers
{
    // Left empty, the chooser reports a cancel, as openListCancelled relies on.
    QString open;
    QString save;
    int opened = 0;
    int saved = 0;
    // Stays -1 until the open dialog is asked for; it then holds the model's count at that moment,
    // which proves the old list is still shown.
    qsizetype countWhenOpenAsked = -1;

    // The callbacks capture this object and the window by reference, so both must outlive the
    // chooser; each callback answers at once through then.
    GroupListFileChooser chooser(const Window &w)
    {
        GroupListFileChooser c;
        c.openFile = [this, &w](QWidget *, const GroupListFileChooser::Answer &then) {
            ++opened;
            countWhenOpenAsked = w.model().count();
            then(open);
        };
        c.saveFile = [this](QWidget *, const GroupListFileChooser::Answer &then) {
            ++saved;
            then(save);
        };
        return c;
    }
};

} // namespace

class TestGroupListController : public QObject
{
    Q_OBJECT

private slots:
    void listViewShowsTheModel();
    void openList_data();
    void openList();
    void openListCancelled();
    void saveListEmpty();
    void saveListCancelled();
    void saveThenOpen();
    void saveFailureIsShown();
    void deleteGroup_data();
    void deleteGroup();
    void deleteOnEmptyListLeavesTheLabel();
    void popupOnRightButtonRelease();
    void filterGroupsWithoutList();
    void filterGroupsRunsTheDialog();
    void filterGroupsCancelled();
    void loadCache_data();
    void loadCache();
    void undoBringsBackTheList_data();
    void undoBringsBackTheList();
    void undoTenStepsDeep();
    void undoSaysWhenOlderChangesAreGone();
    void downloadOfALargeListWaitsForThePacking();
    void undoWaitsForTheRun();
    void undoAfterARun_data();
    void undoAfterARun();
    void cutOffDownloadLeavesNothingToUndo();
    void deletionNoLongerAppliesToAnotherList();
};

// The view must show the controller's own model and use uniform item sizes.
void TestGroupListController::listViewShowsTheModel()
{
    Window w;
    QCOMPARE(w.list->model(), &w.model());
    QVERIFY(w.list->uniformItemSizes());
}

void TestGroupListController::openList_data()
{
    // Each row gives the file bytes, the groups expected after opening, the label text and the
    // notice text, which is empty when no notice is expected.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("message");

    // The label begins as "2 News Groups:", so an expected "2 Groups:" proves that opening
    // rewrites it.
    QTest::newRow("two lines") << QByteArray("comp.lang.c\r\nmisc.test\r\n")
                               << QStringList{u"comp.lang.c"_s, u"misc.test"_s} << u"2 Groups:"_s << QString();
    QTest::newRow("comma") << QByteArray("comp.lang.c,misc.test\r\n") << QStringList{u"comp.lang.c"_s, u"misc.test"_s}
                           << u"2 Groups:"_s << QString();
    QTest::newRow("quoted") << QByteArray("\"comp.lang.c\"\r\n") << QStringList{u"comp.lang.c"_s} << u"1 Groups:"_s
                            << QString();
    QTest::newRow("lines with blanks") << QByteArray("comp.lang.c 100 1 y\r\n") << QStringList{u"comp.lang.c 100 1 y"_s}
                                       << u"1 Groups:"_s << QString();
    QTest::newRow("empty file") << QByteArray() << QStringList{} << u"0 Groups:"_s << QString();
    // An unclosed quote keeps the groups read before it, here only a.b, and brings up a notice.
    QTest::newRow("unclosed quote") << QByteArray("a.b\r\n\"c.d\r\n") << QStringList{u"a.b"_s} << u"1 Groups:"_s
                                    << u"The file could not be read completely."_s;
}

void TestGroupListController::openList()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, groups);
    QFETCH(QString, label);
    QFETCH(QString, message);
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, file);
    Window w;
    w.fill({u"earlier.group"_s, u"other.group"_s});
    w.label->setText(u"2 News Groups:"_s);
    Answers answers;
    answers.open = dir.file(u"list.txt"_s);
    w.controller->setFileChooser(answers.chooser(w));

    QuorvaneTest::ModalAnswer answer;
    w.click(u"cmdopenlist"_s);
    QCOMPARE(answers.opened, 1);
    // 2 is the size of the earlier list, so the list was not cleared before a file was chosen.
    QCOMPARE(answers.countWhenOpenAsked, 2); // the list stays until a file is chosen
    QCOMPARE(w.texts(), groups);
    QCOMPARE(w.label->text(), label);
    // The wait is only needed when a notice is expected; otherwise the next check shows that no
    // box was seen.
    if (!message.isEmpty())
        QVERIFY(answer.wait()); // the notice opens without a nested event loop
    QCOMPARE(answer.seen().seen, !message.isEmpty());
    QCOMPARE(answer.seen().text, message);
    QVERIFY(!w.list->isHidden());
    // After the load the list view is visible again and no override cursor is left set.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestGroupListController::openListCancelled()
{
    Window w;
    w.fill({u"earlier.group"_s});
    w.label->setText(u"1 Groups:"_s);
    Answers answers; // an empty path: cancelled
    w.controller->setFileChooser(answers.chooser(w));
    w.click(u"cmdopenlist"_s);
    QCOMPARE(answers.opened, 1);
    QCOMPARE(w.texts(), QStringList{u"earlier.group"_s});
    QCOMPARE(w.label->text(), u"1 Groups:"_s);
    // A cancelled open must not leave an undo step behind.
    QVERIFY(!w.controller->canUndo()); // nothing changed, so nothing to undo
}

void TestGroupListController::saveListEmpty()
{
    Window w;
    Answers answers;
    answers.save = u"/nonexistent/never.txt"_s;
    w.controller->setFileChooser(answers.chooser(w));
    QuorvaneTest::ModalAnswer answer;
    // An empty list is refused with an information box before the save dialog is asked for, so
    // saved stays 0.
    w.click(u"cmdsavelist"_s);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().title, u"No results"_s);
    QCOMPARE(answer.seen().text, u"There are no results to be exported."_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    QCOMPARE(answers.saved, 0);
}

void TestGroupListController::saveListCancelled()
{
    QuorvaneTest::TestFolder dir;
    Window w;
    w.fill({u"a.b"_s});
    Answers answers;
    w.controller->setFileChooser(answers.chooser(w));
    QuorvaneTest::ModalAnswer answer;
    // The chooser is asked once and answers with a cancel; no box is shown and no file is written
    // into the folder.
    w.click(u"cmdsavelist"_s);
    QCOMPARE(answers.saved, 1);
    QVERIFY(!answer.seen().seen);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestGroupListController::saveThenOpen()
{
    QuorvaneTest::TestFolder dir;
    Window w;
    // The duplicate name and the non-ASCII name check that saving keeps order, repeats and UTF-8.
    const QStringList groups{u"comp.lang.c"_s, u"misc.test"_s, u"de.comp.ärger"_s, u"misc.test"_s};
    w.fill(groups);
    Answers answers;
    answers.save = dir.file(u"chosen"_s); // no extension is added
    answers.open = answers.save;
    w.controller->setFileChooser(answers.chooser(w));
    w.label->setText(u"before"_s);
    w.click(u"cmdsavelist"_s);
    // Each name is written on its own line ending in CR LF, and the path is used exactly as
    // chosen.
    QCOMPARE(dir.read(u"chosen"_s), u"comp.lang.c\r\nmisc.test\r\nde.comp.ärger\r\nmisc.test\r\n"_s.toUtf8());
    QCOMPARE(w.label->text(), u"before"_s);
    QCOMPARE(w.texts(), groups);

    Window other;
    other.controller->setFileChooser(answers.chooser(other));
    // A second window opens the saved file and gets the same four names and the label "4 Groups:".
    other.click(u"cmdopenlist"_s);
    QCOMPARE(other.texts(), groups);
    QCOMPARE(other.label->text(), u"4 Groups:"_s);
}

void TestGroupListController::saveFailureIsShown()
{
    QuorvaneTest::TestFolder dir;
    Window w;
    w.fill({u"a.b"_s});
    Answers answers;
    // The parent folder does not exist, so the write fails and a box reports it.
    answers.save = dir.file(u"no-such-folder/list.txt"_s);
    w.controller->setFileChooser(answers.chooser(w));
    QuorvaneTest::ModalAnswer answer;
    w.click(u"cmdsavelist"_s);
    QVERIFY(answer.wait());
    QVERIFY2(answer.seen().text.startsWith(u"The list could not be saved"_s), qPrintable(answer.seen().text));
}

void TestGroupListController::deleteGroup_data()
{
    QTest::addColumn<int>("selected"); // -1: nothing selected
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QStringList>("left");
    // With a.a, b.b and c.c loaded, deleting the selected row leaves the other two; with no
    // selection all three stay, whether by menu or by key.
    QTest::newRow("menu, middle selected") << 1 << false << QStringList{u"a.a"_s, u"c.c"_s};
    QTest::newRow("menu, first selected") << 0 << false << QStringList{u"b.b"_s, u"c.c"_s};
    QTest::newRow("key, last selected") << 2 << true << QStringList{u"a.a"_s, u"b.b"_s};
    QTest::newRow("menu, nothing selected") << -1 << false << QStringList{u"a.a"_s, u"b.b"_s, u"c.c"_s};
    QTest::newRow("key, nothing selected") << -1 << true << QStringList{u"a.a"_s, u"b.b"_s, u"c.c"_s};
}

void TestGroupListController::deleteGroup()
{
    QFETCH(int, selected);
    QFETCH(bool, byKey);
    QFETCH(QStringList, left);
    Window w;
    w.fill({u"a.a"_s, u"b.b"_s, u"c.c"_s});
    w.label->setText(u"3 News Groups:"_s);
    if (selected >= 0)
        w.select(selected);
    if (byKey)
        QTest::keyClick(w.list, Qt::Key_Delete);
    else
        w.widget->findChild<QAction *>(u"mnudelete"_s)->trigger();
    QCOMPARE(w.texts(), left);
    // The label is rewritten from the remaining count even when nothing was deleted; for example,
    // two groups left gives "2 Groups:".
    QCOMPARE(w.label->text(), u"%1 Groups:"_s.arg(left.size()));
}

// On an empty list neither the menu entry nor the Delete key touches the label.
void TestGroupListController::deleteOnEmptyListLeavesTheLabel()
{
    Window w;
    w.label->setText(u"keep me"_s);
    w.widget->findChild<QAction *>(u"mnudelete"_s)->trigger();
    QTest::keyClick(w.list, Qt::Key_Delete);
    QCOMPARE(w.label->text(), u"keep me"_s);
}

void TestGroupListController::popupOnRightButtonRelease()
{
    Window w;
    w.fill({u"a.a"_s});
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    // Pressing the right button and releasing the left one must not open the menu; it opens only
    // when the right button is released.
    QTest::mousePress(w.list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w.popup->isVisible());
    QTest::mouseRelease(w.list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w.popup->isVisible());
    QTest::mouseRelease(w.list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w.popup->isVisible());
    w.popup->close();
}

void TestGroupListController::filterGroupsWithoutList()
{
    Window w;
    QuorvaneTest::ModalAnswer answer;
    // Filtering with no groups loaded shows an information box instead of the filter dialog.
    w.click(u"cmdfilter"_s);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().title, u"No List Loaded"_s);
    QCOMPARE(answer.seen().text, u"No List Loaded .."_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
}

void TestGroupListController::filterGroupsRunsTheDialog()
{
    Window w;
    w.fill({u"comp.lang.c"_s, u"alt.test"_s, u"comp.os.linux"_s});
    // The second pass filters the first pass's result: "comp" keeps comp.lang.c and comp.os.linux,
    // then "lang" keeps only comp.lang.c.
    for (const QString &find : {u"comp"_s, u"lang"_s}) {
        QString fieldAtOpen = u"not opened"_s;
        QuorvaneTest::ModalAnswer answer(QMessageBox::Ok, [&](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>(u"txtfind"_s);
            fieldAtOpen = field->text();
            field->setText(find);
            dialog->findChild<QPushButton *>(u"cmdfilterDisplay"_s)->click();
        });
        w.click(u"cmdfilter"_s);
        QVERIFY(answer.wait()); // the dialog opens without a nested event loop
        QCOMPARE(answer.seen().className, u"Quorvane::FilterDialog"_s);
        // The find field is empty on each opening, so every pass gets a new dialog.
        QCOMPARE(fieldAtOpen, QString()); // a fresh dialog each time
    }
    QCOMPARE(w.texts(), QStringList{u"comp.lang.c"_s});
    QCOMPARE(w.label->text(), u"1 Group(s)"_s);
}

void TestGroupListController::filterGroupsCancelled()
{
    Window w;
    w.fill({u"comp.lang.c"_s, u"alt.test"_s});
    w.label->setText(u"2 Groups:"_s);
    // A ModalAnswer made without arguments rejects the dialog, so the list and label must stay as
    // they were.
    QuorvaneTest::ModalAnswer answer; // rejects the dialog
    w.click(u"cmdfilter"_s);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().className, u"Quorvane::FilterDialog"_s);
    QCOMPARE(w.texts(), (QStringList{u"comp.lang.c"_s, u"alt.test"_s}));
    QCOMPARE(w.label->text(), u"2 Groups:"_s);
}

void TestGroupListController::loadCache_data()
{
    QTest::addColumn<GroupListFormat>("format");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("label");
    // Against the three-line cache written in loadCache, all three names are kept,
    // ExcludeModerated keeps only the "y" line and ModeratedOnly keeps only the "m" line.
    QTest::newRow("all") << GroupListFormat::AllGroups << QStringList{u"comp.lang.c"_s, u"misc.test"_s, u"alt.closed"_s}
                         << u"3 News Groups:"_s;
    QTest::newRow("exclude moderated") << GroupListFormat::ExcludeModerated << QStringList{u"comp.lang.c"_s}
                                       << u"1 Groups:"_s;
    QTest::newRow("moderated only") << GroupListFormat::ModeratedOnly << QStringList{u"misc.test"_s} << u"1 Groups:"_s;
}

void TestGroupListController::loadCache()
{
    QFETCH(GroupListFormat, format);
    QFETCH(QStringList, groups);
    QFETCH(QString, label);
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, "Comp.Lang.C 100 1 y\r\nmisc.test 5 1 m\r\nalt.closed 3 1 n\r\n");
    Window w;
    // clearList also empties the label.
    w.controller->clearList();
    QCOMPARE(w.label->text(), QString());

    // With GroupListFormat::None the list view stays visible.
    w.controller->loadCache(dir.file(u"news.example.dat"_s), GroupListFormat::None);
    QVERIFY(!w.list->isHidden());

    QSignalSpy loaded(w.controller.get(), &GroupListController::cacheLoaded);
    w.controller->loadCache(dir.file(u"news.example.dat"_s), format);
    // While a real load is running the list is hidden; it is shown again once cacheLoaded has
    // fired.
    QVERIFY(w.list->isHidden());
    QVERIFY(loaded.wait());
    QVERIFY(!w.list->isHidden());
    if (format == GroupListFormat::ExcludeModerated)
        groups = QStringList{u"Comp.Lang.C"_s};
    QCOMPARE(w.texts(), groups);
    QCOMPARE(w.label->text(), label);
    // The signal's second argument carries the same label text that was put on the page.
    QCOMPARE(loaded.at(0).at(1).toString(), label);
}

void TestGroupListController::undoBringsBackTheList_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("byKey"); // Ctrl+Z on the list, or the pop-up menu's Undo
    QTest::newRow("delete, Ctrl+Z") << u"delete"_s << true;
    QTest::newRow("delete, menu") << u"delete"_s << false;
    QTest::newRow("filter that matches nothing") << u"filter"_s << true;
    QTest::newRow("open list") << u"open"_s << false;
    // Each row makes one kind of change: a delete, a filter that leaves nothing, opening a list
    // file, or clearing and then loading a cache as a download does.
    QTest::newRow("download") << u"download"_s << true;
}

void TestGroupListController::undoBringsBackTheList()
{
    QFETCH(QString, change);
    QFETCH(bool, byKey);
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "other.group\r\n");
    dir.write(u"cache.dat"_s, "new.group 1 1 y\r\n");
    Window w;
    const QStringList before{u"a.a"_s, u"b.b"_s, u"c.c"_s};
    w.fill(before);
    w.label->setText(u"3 News Groups:"_s);
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    auto *undo = w.widget->findChild<QAction *>(u"mnuundo"_s);
    QVERIFY(undo);
    QVERIFY(w.popup->actions().contains(undo));
    QCOMPARE(undo->text(), u"Undo"_s);
    // The Undo entry sits in the pop-up menu and starts greyed out.
    QVERIFY(!undo->isEnabled()); // greyed: nothing to undo yet

    if (change == u"delete"_s) {
        w.select(1);
        QTest::keyClick(w.list, Qt::Key_Delete);
    } else if (change == u"filter"_s) {
        QuorvaneTest::ModalAnswer answer(QMessageBox::Ok, [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(u"txtfind"_s)->setText(u"nowhere"_s);
            dialog->findChild<QPushButton *>(u"cmdfilterDisplay"_s)->click();
        });
        w.click(u"cmdfilter"_s);
        QVERIFY(answer.wait());
        // A filter that matches nothing brings a second box, the not-found notice, after the
        // dialog; the list then empties and the label says "0 Group(s)".
        QuorvaneTest::ModalAnswer notFound;
        QVERIFY(notFound.wait());
        QCOMPARE(notFound.seen().text, u"nowhere  Not Found"_s);
        QCOMPARE(w.model().count(), 0);
        QCOMPARE(w.label->text(), u"0 Group(s)"_s);
    } else if (change == u"open"_s) {
        Answers answers;
        answers.open = dir.file(u"list.txt"_s);
        w.controller->setFileChooser(answers.chooser(w));
        w.click(u"cmdopenlist"_s);
        QTRY_COMPARE(w.texts(), QStringList{u"other.group"_s});
    } else {
        QSignalSpy loaded(w.controller.get(), &GroupListController::cacheLoaded);
        w.controller->clearList();
        w.controller->loadCache(dir.file(u"cache.dat"_s), GroupListFormat::AllGroups);
        QVERIFY(loaded.wait());
        QCOMPARE(w.texts(), QStringList{u"new.group"_s});
    }
    QVERIFY(w.texts() != before);
    QVERIFY(undo->isEnabled());

    // Ctrl+Z is sent as a key sequence to the list, so the page must be active and the list must
    // have the focus.
    w.widget->activateWindow(); // the message boxes above took the focus away
    QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
    w.list->setFocus();
    if (byKey)
        QTest::keySequence(w.list, QKeySequence::Undo);
    else
        undo->trigger();
    QCOMPARE(w.texts(), before);
    // The label text stored before the change comes back exactly, and the Undo entry is greyed
    // again.
    QCOMPARE(w.label->text(), u"3 News Groups:"_s);
    QVERIFY(!undo->isEnabled());
}

void TestGroupListController::undoTenStepsDeep()
{
    Window w;
    QStringList groups;
    for (int i = 0; i < 12; ++i)
        groups.append(u"g.%1"_s.arg(i));
    w.fill(groups);
    // Twelve deletions of the first group; the labels say how many were left.
    for (int i = 0; i < 12; ++i) {
        w.select(0);
        w.widget->findChild<QAction *>(u"mnudelete"_s)->trigger();
    }
    QCOMPARE(w.model().count(), 0);
    // Deletions remove g.0 to g.11 in order; the first Undo brings back g.11 alone
    // (groups.mid(11)), and the tenth leaves g.2 to g.11 with the label "10 Groups:".
    for (int i = 0; i < 10; ++i) {
        QVERIFY(w.controller->canUndo());
        w.controller->undo();
        QCOMPARE(w.texts(), groups.mid(11 - i));
        QCOMPARE(w.label->text(), u"%1 Groups:"_s.arg(i + 1));
    }
    // Only ten steps are kept: an eleventh Undo changes nothing.
    QVERIFY(!w.controller->canUndo());
    w.controller->undo();
    QCOMPARE(w.texts(), groups.mid(2));
    QCOMPARE(w.label->text(), u"10 Groups:"_s);
}

void TestGroupListController::undoSaysWhenOlderChangesAreGone()
{
    Window w;
    auto *undo = w.widget->findChild<QAction *>(u"mnuundo"_s);
    QVERIFY(undo);
    QStringList groups;
    for (int i = 0; i < 11; ++i)
        groups.append(u"g.%1"_s.arg(i));
    w.fill(groups);
    const auto deleteFirst = [&w] {
        w.select(0);
        w.widget->findChild<QAction *>(u"mnudelete"_s)->trigger();
    };
    // Ten deletions fill the history exactly, so nothing has been dropped yet.
    for (int i = 0; i < 10; ++i)
        deleteFirst();
    // All ten changes are kept: the action says no more than its text.
    QCOMPARE(undo->toolTip(), u"Undo"_s);
    QCOMPARE(undo->statusTip(), QString());
    // The eleventh deletion drops the oldest step, that of g.0, and the tooltip and status tip
    // then warn about it.
    deleteFirst(); // the first deletion is let go
    QVERIFY(w.controller->history().hasForgotten());
    QVERIFY(undo->isEnabled());
    QVERIFY(undo->toolTip().startsWith(u"Undo the last change. Older changes are no longer kept"_s));
    // MemoryBudget >> 20 converts the budget from bytes to megabytes for the text.
    QVERIFY(undo->toolTip().contains(u"%1 MB"_s.arg(GroupListHistory::MemoryBudget >> 20)));
    QCOMPARE(undo->statusTip(), undo->toolTip());
    for (int i = 0; i < 10; ++i)
        w.controller->undo();
    // Ten undos give back ten deletions, but g.0's deletion was dropped, so g.1 to g.10 remain.
    QCOMPARE(w.texts(), groups.mid(1));
    QVERIFY(!undo->isEnabled());
    QVERIFY(undo->toolTip().startsWith(u"Nothing more to undo: older changes are no longer kept"_s));
}

// A large list put aside by a download is packed first; the new list is built after that, and Undo
// brings the large one back whole.
void TestGroupListController::downloadOfALargeListWaitsForThePacking()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, "comp.lang.c 100 1 y\r\nmisc.test 5 1 m\r\n");
    Window w;
    QStringList large;
    // 60000 long names push the list's memory use to at least PackMinimum, so putting it aside
    // starts packing.
    for (int i = 0; i < 60000; ++i)
        large.append(u"comp.sources.unix.number.%1"_s.arg(i));
    w.fill(large);
    QVERIFY(w.model().names().memoryUsed() >= GroupListHistory::PackMinimum);
    w.label->setText(u"60000 Groups:"_s);
    w.controller->clearList();
    QVERIFY(w.controller->history().isPacking());
    QSignalSpy loaded(w.controller.get(), &GroupListController::cacheLoaded);
    // The load waits for the packing: when cacheLoaded fires, packing has ended with one packed
    // entry.
    w.controller->loadCache(dir.file(u"news.example.dat"_s), GroupListFormat::AllGroups);
    QVERIFY(w.list->isHidden());
    QVERIFY(loaded.wait());
    QVERIFY(!w.controller->history().isPacking());
    QCOMPARE(w.controller->history().packedCount(), 1);
    QCOMPARE(w.texts(), (QStringList{u"comp.lang.c"_s, u"misc.test"_s}));
    w.controller->undo();
    // Undo unpacks the large list whole, together with its label.
    QCOMPARE(w.texts(), large);
    QCOMPARE(w.label->text(), u"60000 Groups:"_s);
}

void TestGroupListController::undoWaitsForTheRun()
{
    Window w;
    w.fill({u"a.a"_s, u"b.b"_s, u"c.c"_s});
    w.label->setText(u"3 Groups:"_s);
    auto *undo = w.widget->findChild<QAction *>(u"mnuundo"_s);
    w.select(2);
    QTest::keyClick(w.list, Qt::Key_Delete);
    QVERIFY(undo->isEnabled());
    // While a run is going, Undo is greyed and calling it does nothing.
    w.controller->setRunGoing(true);
    QVERIFY(!undo->isEnabled()); // the run works through the list
    // The run takes a.a from the front, leaving only b.b; the ignored Undo does not bring c.c
    // back.
    w.model().removeFirst();
    w.controller->undo();
    QCOMPARE(w.texts(), QStringList{u"b.b"_s});
}

void TestGroupListController::undoAfterARun_data()
{
    QTest::addColumn<int>("taken");                 // groups the run took from the front of the list
    QTest::addColumn<bool>("deleteAfter");          // the last group is deleted after the run
    QTest::addColumn<QList<QStringList>>("undone"); // the list after each Undo, until none is left

    // Before the run: [a.a b.b c.c d.d e.e], opened; e.e deleted.
    QTest::newRow("run took groups: nothing from before comes back") << 2 << false << QList<QStringList>{};
    // After the run takes a.a and b.b, deleting the last group, d.d, gives one step that brings
    // back [c.c, d.d], and nothing older.
    QTest::newRow("a change after the run, and no further") << 2 << true << QList<QStringList>{{u"c.c"_s, u"d.d"_s}};
    // When the run takes nothing, the delete of e.e and then the open can both be undone, ending
    // at [x.x].
    QTest::newRow("run took no group: what came before is still there")
        << 0 << false << QList<QStringList>{{u"a.a"_s, u"b.b"_s, u"c.c"_s, u"d.d"_s, u"e.e"_s}, {u"x.x"_s}};
}

void TestGroupListController::undoAfterARun()
{
    QFETCH(int, taken);
    QFETCH(bool, deleteAfter);
    QFETCH(QList<QStringList>, undone);

    Window w;
    w.fill({u"x.x"_s});
    QuorvaneTest::TestFolder dir;
    dir.write(u"list.txt"_s, "a.a\nb.b\nc.c\nd.d\ne.e\n");
    // Opens by path without the chooser; the count is polled because the load may finish after
    // this call returns.
    w.controller->openChosenList(dir.file(u"list.txt"_s));
    QTRY_COMPARE(w.model().count(), 5);
    w.select(4);
    QTest::keyClick(w.list, Qt::Key_Delete);

    w.controller->setRunGoing(true);
    for (int i = 0; i < taken; ++i)
        w.model().removeFirst();
    w.controller->setRunGoing(false);
    if (deleteAfter) {
        w.select(w.model().count() - 1);
        QTest::keyClick(w.list, Qt::Key_Delete);
    }
    for (const QStringList &list : undone) {
        QVERIFY(w.controller->canUndo());
        w.controller->undo();
        QCOMPARE(w.texts(), list);
    }
    // Once the expected steps are used up, Undo is greyed and a further call leaves the list
    // unchanged.
    QVERIFY(!w.controller->canUndo());
    QVERIFY(!w.widget->findChild<QAction *>(u"mnuundo"_s)->isEnabled());
    const QStringList left = w.texts();
    w.controller->undo();
    QCOMPARE(w.texts(), left);
}

void TestGroupListController::cutOffDownloadLeavesNothingToUndo()
{
    Window w;
    w.fill({u"a.a"_s});
    w.label->setText(u"1 Groups:"_s);
    // Clearing for a download makes an Undo possible; restoreEarlierList puts the old list and its
    // label back and leaves no step to undo.
    w.controller->clearList();
    QVERIFY(w.controller->canUndo());
    w.controller->restoreEarlierList();
    QCOMPARE(w.texts(), QStringList{u"a.a"_s});
    QCOMPARE(w.label->text(), u"1 Groups:"_s);
    QVERIFY(!w.controller->canUndo());
}

void TestGroupListController::deletionNoLongerAppliesToAnotherList()
{
    Window w;
    w.fill({u"a.a"_s, u"b.b"_s, u"c.c"_s});
    w.select(0);
    QTest::keyClick(w.list, Qt::Key_Delete);
    // A list put in by a part that keeps no history (a resumed run) is left alone by Undo.
    w.fill({u"x.x"_s});
    w.controller->undo();
    QCOMPARE(w.texts(), QStringList{u"x.x"_s});
}

QTEST_MAIN(TestGroupListController)
#include "tst_GroupListController.moc"
