/*
 * Tests the filter dialog over a group list model. Each test fills a model with four group names
 * and builds a FilterDialog with a callback that receives the count label's text. It then types
 * into the find and hide fields through QTest and clicks Filter or Cancel. Afterwards it checks
 * the names left in the model, the notice caught by ModalAnswer, the text passed to the callback,
 * the dialog's result and the progress bar. The description tests attach a GroupDescriptions to
 * the model before a dialog is built, so that dialog offers to search descriptions as well as
 * names.
 */
#include "ui/FilterDialog.h"

#include "groups/GroupDescriptions.h"
#include "groups/GroupListModel.h"

#include "ModalAnswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Chosen so that "comp" matches two names, "test" matches two others and "." matches all four; it
// is both the starting list and the expected result when nothing is removed.
const QStringList Groups{u"comp.lang.c"_s, u"comp.os.linux"_s, u"alt.test"_s, u"misc.test"_s};

// Converts each name to UTF-8 bytes and replaces the model's whole list with them, so earlier
// contents never mix in.
void fill(GroupListModel &model, const QStringList &groups)
{
    GroupNames names;
    for (const QString &g : groups)
        names.append(g.toUtf8());
    model.replaceAll(names);
}

// Reads positions 1 through count() inclusive, because the model's positions start at 1; an empty
// model gives an empty list.
QStringList textsOf(const GroupListModel &model)
{
    QStringList out;
    for (qsizetype p = 1; p <= model.count(); ++p)
        out.append(model.text(p));
    return out;
}

} // namespace

class TestFilterDialog : public QObject
{
    Q_OBJECT

private slots:
    void controlsAndTexts();
    void tabOrder();
    void filter_data();
    void filter();
    void cancelChangesNothing();
    void descriptionsBox();
    void searchDescriptions_data();
    void searchDescriptions();
};

void TestFilterDialog::controlsAndTexts()
{
    GroupListModel model;
    FilterDialog dialog(&model, {});
    QCOMPARE(dialog.objectName(), u"frmfilter"_s);
    QCOMPARE(dialog.windowTitle(), u"Filter"_s);
    QVERIFY(dialog.isModal());
    // The trailing blank belongs to the expected caption, and "&" marks the access key.
    QCOMPARE(dialog.findChild<QPushButton *>(u"cmdfilterDisplay"_s)->text(), u"&Filter "_s);
    QCOMPARE(dialog.findChild<QPushButton *>(u"cmdcancel"_s)->text(), u"Cancel"_s);
    QVERIFY(dialog.findChild<QLineEdit *>(u"txtfind"_s)->text().isEmpty());
    QVERIFY(dialog.findChild<QLineEdit *>(u"txthide"_s)->text().isEmpty());
    QVERIFY(dialog.findChild<QProgressBar *>(u"prg1"_s));
    // Idle, the bar is empty and still: a range of 0..0 would show the animation of a busy one.
    auto *progress = dialog.findChild<QProgressBar *>(u"prg1"_s);
    QVERIFY(progress->maximum() > progress->minimum());
    QCOMPARE(progress->value(), progress->minimum());
    // The list order is the order findChildren returns the labels, and only these two may be bold.
    QStringList boldTexts;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->font().bold())
            boldTexts.append(label->text());
    }
    QCOMPARE(boldTexts,
             (QStringList{u"Display only Newsgroups which contain :"_s, u"Hide Newsgroups which contain :"_s}));
}

void TestFilterDialog::tabOrder()
{
    GroupListModel model;
    FilterDialog dialog(&model, {});
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget()->objectName(), u"txtfind"_s);
    QStringList order;
    // Four Tabs from the find field visit every focusable control once and then wrap back, so the
    // last entry proves the cycle closes.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order, (QStringList{u"txthide"_s, u"cmdfilterDisplay"_s, u"cmdcancel"_s, u"txtfind"_s}));
}

void TestFilterDialog::filter_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("message"); // empty: no message box
    QTest::addColumn<QString>("label");

    QTest::newRow("both empty") << QString() << QString() << Groups << QString() << u"4 Group(s)"_s;
    QTest::newRow("find keeps containing")
        << u"comp"_s << QString() << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s} << QString() << u"2 Group(s)"_s;
    QTest::newRow("find in every name") << u"."_s << QString() << Groups << QString() << u"4 Group(s)"_s;
    // The search is case-sensitive, so "COMP" matches nothing and the model ends empty. The notice
    // shows the text followed by two blanks and "Not Found".
    QTest::newRow("find is case-sensitive")
        << u"COMP"_s << QString() << QStringList{} << u"COMP  Not Found"_s << u"0 Group(s)"_s;
    // Find keeps the two comp groups and neither contains "test", so the result stays two. Because
    // "test" occurs in other names, no notice is shown.
    QTest::newRow("hide wins over find") << u"comp"_s << u"test"_s << QStringList{u"comp.lang.c"_s, u"comp.os.linux"_s}
                                         << QString() << u"2 Group(s)"_s;
    // The lone blank is searched as typed. No name contains it, so the notice begins with three
    // blanks: the typed one plus the two separators.
    QTest::newRow("hide a single blank") << QString() << u" "_s << Groups << u"   Not Found"_s << u"4 Group(s)"_s;
    // A hide text found in no name leaves all four groups and a label of 4, even though "comp"
    // alone would have kept only two.
    QTest::newRow("hide nothing found") << u"comp"_s << u"sci."_s << Groups << u"sci.  Not Found"_s << u"4 Group(s)"_s;
    // Every name contains ".", so hiding empties the list without any notice.
    QTest::newRow("hide everything") << QString() << u"."_s << QStringList{} << QString() << u"0 Group(s)"_s;
}

void TestFilterDialog::filter()
{
    QFETCH(QString, find);
    QFETCH(QString, hide);
    QFETCH(QStringList, left);
    QFETCH(QString, message);
    QFETCH(QString, label);

    GroupListModel model;
    fill(model, Groups);
    // A sentinel value: if the callback is never called, the label comparison fails.
    QString countLabel = u"untouched"_s;
    FilterDialog dialog(&model, [&](const QString &text) { countLabel = text; });
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txtfind"_s), find);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txthide"_s), hide);
    auto *progress = dialog.findChild<QProgressBar *>(u"prg1"_s);
    int highest = 0;
    // Records the highest value the bar reaches during the run, because it is back at 0 by the
    // time the checks run.
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) { highest = qMax(highest, value); });

    // Created before the click so that it is ready to catch a notice opened while the click is
    // handled.
    QuorvaneTest::ModalAnswer answer;
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdfilterDisplay"_s), Qt::LeftButton);

    QCOMPARE(textsOf(model), left);
    if (!message.isEmpty())
        QVERIFY(answer.wait()); // the notice opens without a nested event loop
    QCOMPARE(answer.seen().seen, !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(answer.seen().text, message);
        QCOMPARE(answer.seen().title, u"Quorvane"_s);
        QCOMPARE(answer.seen().icon, QMessageBox::Information);
    }
    QCOMPARE(countLabel, label);
    // Filter accepts and hides the dialog whether or not a notice was shown.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    // With four groups the bar's range ends at 4 and reaches 4, then resets to 0.
    QCOMPARE(progress->maximum(), Groups.size());
    QCOMPARE(highest, Groups.size());
    QCOMPARE(progress->value(), 0);
}

void TestFilterDialog::cancelChangesNothing()
{
    GroupListModel model;
    fill(model, Groups);
    bool labelSet = false;
    // The flag shows that Cancel never calls the count callback.
    FilterDialog dialog(&model, [&](const QString &) { labelSet = true; });
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txtfind"_s), u"comp"_s);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdcancel"_s), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // "comp" was typed, yet all four names remain.
    QCOMPARE(textsOf(model), Groups);
    QVERIFY(!labelSet);
}

namespace {

// Three of the four groups get a description, and alt.test has none. The "<b>" in one description
// checks that markup is matched as plain characters.
std::shared_ptr<GroupDescriptions> fixtureDescriptions()
{
    auto descriptions = std::make_shared<GroupDescriptions>();
    descriptions->add("comp.lang.c", "The C language");
    descriptions->add("comp.os.linux", "Linux, the <b>kernel</b>");
    descriptions->add("misc.test", "Test messages");
    return descriptions;
}

} // namespace

void TestFilterDialog::descriptionsBox()
{
    GroupListModel model;
    fill(model, Groups);
    {
        // A list without descriptions: the box cannot be ticked and is left out of the tab order.
        FilterDialog dialog(&model, {});
        auto *box = dialog.findChild<QCheckBox *>(u"chkdescriptions"_s);
        QVERIFY(box);
        QCOMPARE(box->text(), u"Search descriptions too"_s);
        QVERIFY(!box->isEnabled());
    }
    // Only a dialog built after this call sees the descriptions, and its box starts unticked.
    model.setDescriptions(fixtureDescriptions());
    FilterDialog dialog(&model, {});
    auto *box = dialog.findChild<QCheckBox *>(u"chkdescriptions"_s);
    QVERIFY(box->isEnabled());
    QVERIFY(!box->isChecked());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList order;
    // Five Tabs are needed now that the enabled box sits between the hide field and the Filter
    // button.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order,
             (QStringList{u"txthide"_s, u"chkdescriptions"_s, u"cmdfilterDisplay"_s, u"cmdcancel"_s, u"txtfind"_s}));
}

void TestFilterDialog::searchDescriptions_data()
{
    QTest::addColumn<bool>("box");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("message");

    // "Linux" with a capital appears only in the description of comp.os.linux. With the box off,
    // only names are searched, so nothing matches.
    QTest::newRow("find, box off") << false << u"Linux"_s << QString() << QStringList{} << u"Linux  Not Found"_s;
    QTest::newRow("find, box on") << true << u"Linux"_s << QString() << QStringList{u"comp.os.linux"_s} << QString();
    // "test" matches the names alt.test and misc.test. The description "Test messages" has a
    // capital T, so case-sensitively it adds nothing.
    QTest::newRow("find name or description")
        << true << u"test"_s << QString() << QStringList{u"alt.test"_s, u"misc.test"_s} << QString();
    QTest::newRow("find markup as text") << true << u"<b>"_s << QString() << QStringList{u"comp.os.linux"_s}
                                         << QString();
    // "language" occurs only in the description of comp.lang.c. With the box off it is not found
    // and all four groups stay.
    QTest::newRow("hide, box off") << false << QString() << u"language"_s << Groups << u"language  Not Found"_s;
    QTest::newRow("hide, box on") << true << QString() << u"language"_s
                                  << QStringList{u"comp.os.linux"_s, u"alt.test"_s, u"misc.test"_s} << QString();
}

void TestFilterDialog::searchDescriptions()
{
    QFETCH(bool, box);
    QFETCH(QString, find);
    QFETCH(QString, hide);
    QFETCH(QStringList, left);
    QFETCH(QString, message);

    GroupListModel model;
    fill(model, Groups);
    model.setDescriptions(fixtureDescriptions());
    FilterDialog dialog(&model, {});
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txtfind"_s), find);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txthide"_s), hide);
    // Space toggles the focused check box the way a keyboard user would.
    if (box)
        QTest::keyClick(dialog.findChild<QCheckBox *>(u"chkdescriptions"_s), Qt::Key_Space);
    QuorvaneTest::ModalAnswer answer;
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdfilterDisplay"_s), Qt::LeftButton);
    QCOMPARE(textsOf(model), left);
    if (!message.isEmpty()) {
        QVERIFY(answer.wait());
        QCOMPARE(answer.seen().text, message);
    }
    QCOMPARE(answer.seen().seen, !message.isEmpty());
}

QTEST_MAIN(TestFilterDialog)
#include "tst_FilterDialog.moc"
