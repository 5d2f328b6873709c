// The preferences dialog: the stored format decides the selected option; a click stores at once.
#include "TestFolder.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "groups/GroupListFormat.h"
#include "ui/PreferencesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Lets QTest::addColumn and QFETCH carry GroupListFormat through data rows, which the
// setUpFollowsStoredValue and clickStoresAtOnce columns depend on.
Q_DECLARE_METATYPE(Quorvane::GroupListFormat)

namespace {

// Object names of the three radio options, in the order they must stand from top to bottom;
// texts() pairs them by index with their captions, and settingCheckBox takes the last one as the
// lowest option.
const QStringList optionNames{u"optallgroups"_s, u"optmoderated"_s, u"optexcludemoderated"_s};

// Collects the checked options in optionNames order, skipping any name the dialog lacks. With only
// the moderated option checked it returns {"optmoderated"}; with none checked it returns an empty
// list, which is what the rows for an unrecognised stored value expect.
QStringList checkedOptions(const QDialog &dialog)
{
    QStringList checked;
    for (const QString &name : optionNames) {
        auto *option = dialog.findChild<QRadioButton *>(name);
        if (option && option->isChecked())
            checked << name;
    }
    return checked;
}

QString storedFormat(const QuorvaneTest::TestFolder &folder)
{
    // A fresh store on the same file: proves the value reached the file.
    return SettingsStore(folder.settingsFile()).get(settingAddress(Setting::Format));
}

} // namespace

// Each slot builds its own TestFolder, SettingsStore and FormatInForce, so no row or slot sees a
// value stored by another.
class PreferencesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void texts();
    void setUpFollowsStoredValue_data();
    void setUpFollowsStoredValue();
    void clickStoresAtOnce_data();
    void clickStoresAtOnce();
    void closingRoutes_data();
    void closingRoutes();
    void reopenShowsLastChoice();
    void settingCheckBox_data();
    void settingCheckBox();
};

void PreferencesDialogTest::texts()
{
    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    FormatInForce format(store);
    QLabel lbloptions;
    // The label is handed to the dialog but never checked here; this slot only looks at names,
    // texts, fonts and layout.
    PreferencesDialog dialog(format, &lbloptions);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.objectName(), u"frmoptions"_s);
    QCOMPARE(dialog.windowTitle(), u"Preferences."_s);
    auto *lblinfo = dialog.findChild<QLabel *>(u"lblinfo"_s);
    QVERIFY(lblinfo);
    QCOMPARE(lblinfo->text(), u"You can either:\r\n\r\nDownload full Newsgroup list.\r\n"
                              u"Download Moderated Groups only.\r\nDownload all Groups \"Excluding Moderated\"\r\n"_s);

    const QStringList captions{u"All Groups"_s, u"Moderated Groups Only"_s, u"Exclude Moderated Groups"_s};
    // Starting from the info label's bottom edge means the first option must begin below that
    // label, and each later option must begin below the top of the one before it.
    int lastY = lblinfo->geometry().bottom();
    for (qsizetype i = 0; i < optionNames.size(); ++i) {
        auto *option = dialog.findChild<QRadioButton *>(optionNames.at(i));
        QVERIFY2(option, qPrintable(optionNames.at(i)));
        QCOMPARE(option->text(), captions.at(i));
        QCOMPARE(option->font().family(), u"Verdana"_s); // what was asked for; the font system may substitute
        QCOMPARE(option->font().pointSizeF(), 8.25);
        QVERIFY2(option->geometry().top() > lastY, "options stand one under the other, in order");
        lastY = option->geometry().top();
    }
    QCOMPARE(lblinfo->font().pointSizeF(), 8.25);

    auto *cmdsave = dialog.findChild<QPushButton *>(u"cmdsave"_s);
    QVERIFY(cmdsave);
    QCOMPARE(cmdsave->text(), u"&OK"_s);
    // The OK button must start below the top of the last option, so it comes after all three.
    QVERIFY(cmdsave->geometry().top() > lastY);
}

void PreferencesDialogTest::setUpFollowsStoredValue_data()
{
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("label");
    // The format FormatInForce holds once the dialog has been built.
    QTest::addColumn<GroupListFormat>("inForce");

    QTest::newRow("AllGroups") << u"AllGroups"_s << QStringList{u"optallgroups"_s} << u"AllGroups"_s
                               << GroupListFormat::AllGroups;
    QTest::newRow("ModeratedOnly") << u"ModeratedOnly"_s << QStringList{u"optmoderated"_s} << u"ModeratedOnly"_s
                                   << GroupListFormat::ModeratedOnly;
    QTest::newRow("ExcludeModerated") << u"ExcludeModerated"_s << QStringList{u"optexcludemoderated"_s}
                                      << u"ExcludeModerated"_s << GroupListFormat::ExcludeModerated;
    // Matching is exact. "allgroups", a trailing blank, a shown caption such as "All Groups" or an
    // empty string checks no option, leaves the label at "before" and leaves the format None. This
    // holds even though AllGroups was chosen just before.
    QTest::newRow("other letter case") << u"allgroups"_s << QStringList{} << u"before"_s << GroupListFormat::None;
    QTest::newRow("extra blank") << u"ModeratedOnly "_s << QStringList{} << u"before"_s << GroupListFormat::None;
    QTest::newRow("caption is not a stored value")
        << u"All Groups"_s << QStringList{} << u"before"_s << GroupListFormat::None;
    QTest::newRow("empty") << u""_s << QStringList{} << u"before"_s << GroupListFormat::None;
    // With nothing stored, the choose-and-save step is skipped, so the store and the format start
    // untouched.
    QTest::newRow("nothing stored") << QString() << QStringList{} << u"before"_s << GroupListFormat::None;
}

void PreferencesDialogTest::setUpFollowsStoredValue()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checked);
    QFETCH(QString, label);
    QFETCH(GroupListFormat, inForce);

    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    FormatInForce format(store);
    // isNull tells the "nothing stored" row apart from the "empty" row; the empty row still saves
    // an empty string.
    if (!stored.isNull()) {
        // Something else in force before: set-up must take the format from the store again.
        format.choose(GroupListFormat::AllGroups);
        store.save(settingAddress(Setting::Format), stored);
    }
    // The label starts at "before" so each row can tell whether set-up wrote to it.
    QLabel lbloptions(u"before"_s);

    // No show() here: everything checked below must already be in place once the constructor
    // returns.
    PreferencesDialog dialog(format, &lbloptions);
    QCOMPARE(checkedOptions(dialog), checked);
    // On a match the label shows the stored value itself, such as "ModeratedOnly", not the
    // option's caption.
    QCOMPARE(lbloptions.text(), label);
    QCOMPARE(format.format(), inForce);
    QCOMPARE(storedFormat(folder), stored); // set-up writes nothing
}

void PreferencesDialogTest::clickStoresAtOnce_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("storedValue");
    QTest::addColumn<GroupListFormat>("inForce");

    QTest::newRow("all") << u"optallgroups"_s << u"All Groups"_s << u"AllGroups"_s << GroupListFormat::AllGroups;
    QTest::newRow("moderated") << u"optmoderated"_s << u"Moderated Groups Only"_s << u"ModeratedOnly"_s
                               << GroupListFormat::ModeratedOnly;
    QTest::newRow("exclude") << u"optexcludemoderated"_s << u"Exclude Moderated Groups"_s << u"ExcludeModerated"_s
                             << GroupListFormat::ExcludeModerated;
}

void PreferencesDialogTest::clickStoresAtOnce()
{
    QFETCH(QString, option);
    QFETCH(QString, caption);
    QFETCH(QString, storedValue);
    QFETCH(GroupListFormat, inForce);

    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    // Because no option starts checked, the click below is the first choice, and exactly one
    // formatChanged can be expected from it.
    store.save(settingAddress(Setting::Format), u"unknown"_s); // nothing selected at first
    FormatInForce format(store);
    // Counts formatChanged emissions from the moment the dialog is built, so any emitted during
    // set-up would also show in the count checked below.
    QSignalSpy changed(&format, &FormatInForce::formatChanged);
    QLabel lbloptions(u"before"_s);
    PreferencesDialog dialog(format, &lbloptions);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(checkedOptions(dialog), QStringList());

    auto *button = dialog.findChild<QRadioButton *>(option);
    QVERIFY(button);
    // With no position given, QTest clicks the middle of the radio button.
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(dialog.isVisible()); // before OK
    QCOMPARE(checkedOptions(dialog), QStringList{option});
    // The new value is already in the file while the dialog is still open.
    QCOMPARE(storedFormat(folder), storedValue);
    QCOMPARE(format.format(), inForce);
    QCOMPARE(changed.size(), 1);
    // After a click the label shows the caption, unlike set-up, which shows the stored value;
    // reopenShowsLastChoice checks both in turn.
    QCOMPARE(lbloptions.text(), caption);
}

void PreferencesDialogTest::closingRoutes_data()
{
    // True clicks the OK button; false calls close(), which returns true only when the close event
    // is accepted.
    QTest::addColumn<bool>("byOk");
    QTest::newRow("OK") << true;
    QTest::newRow("close control") << false;
}

void PreferencesDialogTest::closingRoutes()
{
    QFETCH(bool, byOk);
    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    store.save(settingAddress(Setting::Format), u"AllGroups"_s);
    FormatInForce format(store);
    QLabel lbloptions;
    PreferencesDialog dialog(format, &lbloptions);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The choice is stored by this click before either closing route runs, so the checks after
    // closing only prove that neither route reverts it.
    QTest::mouseClick(dialog.findChild<QRadioButton *>(u"optmoderated"_s), Qt::LeftButton);

    if (byOk)
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmdsave"_s), Qt::LeftButton);
    else
        QVERIFY(dialog.close());
    // Both routes must hide the dialog.
    QVERIFY(!dialog.isVisible());
    // Closing either way keeps the choice already stored.
    QCOMPARE(storedFormat(folder), u"ModeratedOnly"_s);
    QCOMPARE(format.format(), GroupListFormat::ModeratedOnly);
}

void PreferencesDialogTest::reopenShowsLastChoice()
{
    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    store.save(settingAddress(Setting::Format), u"AllGroups"_s);
    FormatInForce format(store);
    QLabel lbloptions;
    {
        // This scope destroys the first dialog before the second is built, so the second can only
        // learn the choice through the store and the format.
        PreferencesDialog first(format, &lbloptions);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        QTest::mouseClick(first.findChild<QRadioButton *>(u"optexcludemoderated"_s), Qt::LeftButton);
        // Just after the click, the label reads the caption.
        QCOMPARE(lbloptions.text(), u"Exclude Moderated Groups"_s);
        QTest::mouseClick(first.findChild<QPushButton *>(u"cmdsave"_s), Qt::LeftButton);
    }
    // Built without show(): set-up alone must select the option stored by the first dialog.
    PreferencesDialog second(format, &lbloptions);
    QCOMPARE(checkedOptions(second), QStringList{u"optexcludemoderated"_s});
    QCOMPARE(lbloptions.text(), u"ExcludeModerated"_s); // the stored value itself again
}

void PreferencesDialogTest::settingCheckBox_data()
{
    // Setting and Preferences::Switch travel as int and are cast back in settingCheckBox, so
    // neither enum needs a metatype declaration.
    QTest::addColumn<int>("setting"); // a Setting
    QTest::addColumn<int>("option");  // its Preferences::Switch
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<bool>("checked");
    // The text the file must hold after one click, which is always the opposite of the starting
    // state.
    QTest::addColumn<QString>("afterClick");

    // One entry per check box; the loop below turns each entry into three rows.
    const struct
    {
        const char *name;
        Setting setting;
        Preferences::Switch option;
        QString objectName;
        QString caption;
    } boxes[] = {
        {"compress", Setting::CompressConnection, Preferences::Switch::CompressConnection, u"chkcompress"_s,
         u"Compress the connection when the server offers it"_s},
        {"descriptions", Setting::DownloadDescriptions, Preferences::Switch::DownloadDescriptions, u"chkdescriptions"_s,
         u"Download group descriptions"_s},
        {"ask before a run", Setting::AskBeforeRun, Preferences::Switch::AskBeforeRun, u"chkaskbeforerun"_s,
         u"Ask before a run starts"_s},
    };
    for (const auto &box : boxes) {
        // Builds a row tag such as "compress, off" and streams the four columns shared by every
        // row of one box; each caller appends stored, checked and afterClick.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1StringView(box.name), QLatin1StringView(what))))
                   << int(box.setting) << int(box.option) << box.objectName << box.caption;
        };
        // With no stored value the box starts checked, so its default is on. The "off" row traces
        // the other way: "0" stored, unchecked, and after a click the file reads "1".
        row("nothing stored: the default, on") << QString() << true << u"0"_s;
        row("on") << u"1"_s << true << u"0"_s;
        row("off") << u"0"_s << false << u"1"_s;
    }
}

void PreferencesDialogTest::settingCheckBox()
{
    QFETCH(int, setting);
    QFETCH(int, option);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    QFETCH(QString, afterClick);

    QuorvaneTest::TestFolder folder;
    SettingsStore store(folder.settingsFile());
    // A null value leaves the key absent, so the dialog has to fall back to the default.
    if (!stored.isNull())
        store.save(settingAddress(Setting(setting)), stored);
    FormatInForce format(store);
    // A null label is passed because this slot never looks at the format label.
    PreferencesDialog dialog(format, nullptr);
    // The Preferences object reads and writes through the same store, so a click on the box
    // reaches the file that the fresh store at the end reads.
    Preferences preferences(store);
    // The returned pointer must be the very box that findChild finds under objectName, as checked
    // just below.
    QCheckBox *box = dialog.addSwitchCheckBox(preferences, Preferences::Switch(option), objectName, caption);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QCheckBox *>(objectName), box);
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), checked);
    // The box must sit wholly between the last radio option and the OK button.
    QVERIFY2(box->geometry().top() > dialog.findChild<QRadioButton *>(optionNames.last())->geometry().bottom(),
             "below the options");
    QVERIFY2(box->geometry().bottom() < dialog.findChild<QPushButton *>(u"cmdsave"_s)->geometry().top(), "above OK");

    // Clicks 8 pixels in from the left edge at half height instead of the default centre, so the
    // press lands at the left end, where a left-to-right check box draws its indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(box->isChecked(), !checked);
    // A fresh store on the same file: the click reached the file at once.
    QCOMPARE(SettingsStore(folder.settingsFile()).get(settingAddress(Setting(setting))), afterClick);
}

// Supplies main(), which creates the application object the widgets need and then runs the private
// slots in declaration order.
QTEST_MAIN(PreferencesDialogTest)
#include "tst_PreferencesDialog.moc"
