/*
 * Drives ServerPageController through a real ServerPage, setting its named child widgets the way a
 * user would, then checks both the widgets and the bytes that reach the settings file. Each test
 * builds a fresh Page, whose TestFolder holds the settings file and the server list. The
 * controller is created last, over the window, the LogonStore and the ServerList, and is then
 * given the names alpha and beta. Choosing a server loads its stored account and security into the
 * fields, Apply writes the account through LogonStore, and a security change is stored at once and
 * may move the port. Message boxes and the Add Server dialog are answered by ModalAnswer, which
 * records their text, title and icon.
 */
#include "WidgetChild.h"
#include "app/SettingsStore.h"
#include "servers/LogonStore.h"
#include "servers/ServerList.h"
#include "ui/AddServerDialog.h"
#include "ui/ServerPage.h"
#include "ui/ServerPageController.h"

#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ModalAnswer;

namespace {

// A key of exactly the size PasswordProtector requires, made of one repeated byte, so every Page
// protects and reveals passwords alike unless a test passes another protector.
const QByteArray testKey(PasswordProtector::keySize, 'k');

/** The News Server page with a controller over it; its controls found by their names. */
struct Page
{
    // Members are initialised in declaration order, so dir exists before settings and serverList
    // take files inside it, and logons is built over settings. The child pointers are looked up
    // before the controller is made, and the two names are set before the window is shown.
    explicit Page(const PasswordProtector &protector = PasswordProtector(testKey))
        : settings(dir.settingsFile())
        , logons(settings, protector)
        , serverList(dir.file(u"server.txt"_s))
    {
        servers = child<QComboBox>(u"cboserver"_s);
        security = child<QComboBox>(u"cbosecurity"_s);
        port = child<QLineEdit>(u"txtport"_s);
        login = child<QCheckBox>(u"chklogin"_s);
        userLabel = child<QLabel>(u"lbluser"_s);
        user = child<QLineEdit>(u"txtuser"_s);
        passwordLabel = child<QLabel>(u"lblpass"_s);
        password = child<QLineEdit>(u"txtpass"_s);
        apply = child<QPushButton>(u"cmdsave"_s);
        addButton = child<QPushButton>(u"cmdserveradd"_s);
        deleteButton = child<QPushButton>(u"cmdServerDelete"_s);
        // Declared last, the controller is also destroyed first, while the window and the stores
        // it works on still exist.
        controller = std::make_unique<ServerPageController>(window, logons, serverList);
        controller->setServerNames({u"alpha"_s, u"beta"_s});
        window.show();
    }

    // Looks up a child of the window by object name, so every widget a test touches is found the
    // same way the constructor finds its own.
    template <class T> T *child(const QString &name) { return QuorvaneTest::child<T>(window, name); }

    /** The user picks entry @p index, as the drop-down list reports it. */
    void choose(int index)
    {
        servers->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which is the signal a user's pick emits,
        // so it is emitted by hand for the controller to react as it would to a real choice.
        emit servers->activated(index);
    }
    void chooseSecurity(const QString &text)
    {
        // findText gives -1 for a text the combo lacks, which would clear the selection; every
        // call here passes None, TLS or STARTTLS.
        security->setCurrentIndex(security->findText(text));
        emit security->activated(security->currentIndex());
    }
    void fill(const QString &u, const QString &p)
    {
        user->setText(u);
        password->setText(p);
    }
    // The raw bytes of the settings file, used to prove what reached disk; an empty QByteArray
    // means nothing was written at all.
    QByteArray ini() const { return dir.read(u"settings.conf"_s); }

    QuorvaneTest::TestFolder dir;
    SettingsStore settings;
    LogonStore logons;
    ServerList serverList;
    ServerPage window;
    QComboBox *servers;
    QComboBox *security;
    QLineEdit *port;
    QCheckBox *login;
    QLabel *userLabel;
    QLineEdit *user;
    QLabel *passwordLabel;
    QLineEdit *password;
    QPushButton *apply;
    QPushButton *addButton;
    QPushButton *deleteButton;
    std::unique_ptr<ServerPageController> controller;
};

} // namespace

class TestServerPageController : public QObject
{
    Q_OBJECT

private slots:
    void listStartsWithNothingChosen();
    void choosingWithNothingStoredEmptiesFields();
    void applyStoresAndChoosingBackRestores();
    void clearTextIsUsedAndUpgradedOnApply();
    void unreadablePasswordGivesEmptyFieldAndNotice();
    void duplicateNamesShareOneSection();
    void applyWithMissingDetails_data();
    void applyWithMissingDetails();
    void applyWithNoServerChosen();
    void applyWithoutKeyStoresNothing();
    void loginCheckBoxSwitchesFields();
    void choosingServerTicksBoxForStoredAccount_data();
    void choosingServerTicksBoxForStoredAccount();
    void unencryptedNotice_data();
    void unencryptedNotice();
    void deleteServer_data();
    void deleteServer();
    void securityPortAndStore_data();
    void securityPortAndStore();
    void choosingServerShowsItsSecurity();
    void addServerButtonOpensDialog();
    void addWithAllFieldsEmptyAppendsEmptyEntry();
};

// The names appear in the given order with no entry current and chosenServer empty;
// addServerToList only appends, leaving the index at -1 or on alpha as it was.
void TestServerPageController::listStartsWithNothingChosen()
{
    Page page;
    QCOMPARE(page.controller->serverNames(), QStringList({u"alpha"_s, u"beta"_s}));
    QCOMPARE(page.servers->currentIndex(), -1);
    QCOMPARE(page.controller->chosenServer(), QString());
    page.controller->addServerToList(u"gamma"_s);
    QCOMPARE(page.servers->currentIndex(), -1); // appending does not choose
    page.choose(0);
    page.controller->addServerToList(u"delta"_s);
    QCOMPARE(page.controller->chosenServer(), u"alpha"_s);
    QCOMPARE(page.controller->serverNames(), QStringList({u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s}));
}

// Text left in the fields is cleared when the chosen server has nothing stored, and serverChosen
// fires exactly once.
void TestServerPageController::choosingWithNothingStoredEmptiesFields()
{
    Page page;
    QSignalSpy chosen(page.controller.get(), &ServerPageController::serverChosen);
    page.fill(u"left over"_s, u"left over"_s);
    page.choose(1);
    QCOMPARE(page.user->text(), QString());
    QCOMPARE(page.password->text(), QString());
    QCOMPARE(chosen.size(), 1);
    // The outer first() is the single emission and the inner first() its first argument, the
    // chosen name.
    QCOMPARE(chosen.first().first().toString(), u"beta"_s);
}

// With the box ticked, Apply stores the account under the chosen name; choosing another server and
// coming back reloads both fields from storage.
void TestServerPageController::applyStoresAndChoosingBackRestores()
{
    Page page;
    page.choose(0);
    page.fill(u"alice"_s, u"s3cretWord"_s);
    page.login->setChecked(true);
    QTest::mouseClick(page.apply, Qt::LeftButton);
    QCOMPARE(page.logons.user(u"alpha"_s), u"alice"_s);

    const QByteArray ini = page.ini();
    QVERIFY(!ini.contains("s3cretWord"));
    // The password must appear only in its protected form, as a Password value that begins with
    // enc1:.
    QVERIFY(ini.contains("Password=\"enc1:"));

    page.choose(1);
    QCOMPARE(page.user->text(), QString());
    page.choose(0);
    QCOMPARE(page.user->text(), u"alice"_s);
    QCOMPARE(page.password->text(), u"s3cretWord"_s);
}

// A clear-text password saved straight through SettingsStore is still shown, and merely choosing
// the server leaves it in clear; only Apply rewrites it protected, and it then reveals back to the
// same text.
void TestServerPageController::clearTextIsUsedAndUpgradedOnApply()
{
    Page page;
    page.settings.save(u"alpha"_s, u"User"_s, u"bob"_s);
    page.settings.save(u"alpha"_s, u"Password"_s, u"plainPass"_s);
    page.choose(0);
    QCOMPARE(page.password->text(), u"plainPass"_s);
    QVERIFY(page.ini().contains("plainPass"));

    page.login->setChecked(true);
    QTest::mouseClick(page.apply, Qt::LeftButton);
    QVERIFY(!page.ini().contains("plainPass"));
    QVERIFY(page.settings.get(u"alpha"_s, u"Password"_s).startsWith(u"enc1:"_s));
    page.choose(1);
    page.choose(0);
    QCOMPARE(page.password->text(), u"plainPass"_s);
}

void TestServerPageController::unreadablePasswordGivesEmptyFieldAndNotice()
{
    Page page;
    // Protected with someone else's key: this user's key cannot open it.
    const QString foreign = *PasswordProtector(QByteArray(PasswordProtector::keySize, 'x')).protect(u"theirs"_s);
    page.settings.save(u"alpha"_s, u"User"_s, u"carol"_s);
    page.settings.save(u"alpha"_s, u"Password"_s, foreign);
    page.password->setText(u"left over"_s);

    // The answerer is set up before the action that opens the box, as in every test here.
    ModalAnswer answer;
    page.choose(0);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().text, u"The stored password for alpha could not be read."_s);
    QCOMPARE(answer.seen().title, u"Quorvane"_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    QCOMPARE(page.user->text(), u"carol"_s);
    // The password field is emptied even though it held left-over text, while the user name is
    // still loaded.
    QCOMPARE(page.password->text(), QString());
    QCOMPARE(page.settings.get(u"alpha"_s, u"Password"_s), foreign); // left for the next Apply
}

// The second alpha entry (index 2) and the first (index 0) share one settings section: details
// applied through one are shown through the other, and the file holds a single [alpha] header.
void TestServerPageController::duplicateNamesShareOneSection()
{
    Page page;
    page.controller->addServerToList(u"alpha"_s);
    page.choose(2);
    page.fill(u"dave"_s, u"pw-dave"_s);
    page.login->setChecked(true);
    QTest::mouseClick(page.apply, Qt::LeftButton);
    page.choose(1);
    page.choose(0);
    QCOMPARE(page.user->text(), u"dave"_s);
    QCOMPARE(page.password->text(), u"pw-dave"_s);
    QCOMPARE(page.ini().count("[alpha]"), 1);
}

// One row per way of leaving the account incomplete: no user, no password, or neither.
void TestServerPageController::applyWithMissingDetails_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("no account name") << QString() << u"pw"_s;
    QTest::newRow("no password") << u"alice"_s << QString();
    QTest::newRow("neither") << QString() << QString();
}

// Each incomplete row must show Missing Details, send focus to the user field and leave the file
// empty.
void TestServerPageController::applyWithMissingDetails()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    Page page;
    page.choose(0);
    page.login->setChecked(true);
    page.fill(user, password);
    // The window is activated and Apply given focus first, so the move of focus to the user field
    // is an actual change away from Apply.
    page.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.apply->setFocus();

    ModalAnswer answer;
    QTest::mouseClick(page.apply, Qt::LeftButton);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().text, u"Missing Details"_s);
    QCOMPARE(answer.seen().title, u"Quorvane"_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    // QTRY_COMPARE because the focus may move only once the message box has closed.
    QTRY_COMPARE(page.window.focusWidget(), page.user);
    QCOMPARE(page.ini(), QByteArray());
}

// Apply with nothing chosen is refused with its own notice, and nothing is written even with both
// account fields filled.
void TestServerPageController::applyWithNoServerChosen()
{
    Page page;
    page.login->setChecked(true);
    page.fill(u"alice"_s, u"pw"_s);
    ModalAnswer answer;
    QTest::mouseClick(page.apply, Qt::LeftButton);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().text, u"Select a server from the list first."_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    QCOMPARE(page.ini(), QByteArray());
}

// A default-constructed PasswordProtector is passed in place of the test key; Apply must then say
// the password is not stored, never echo it back, and write nothing, not even the user name.
void TestServerPageController::applyWithoutKeyStoresNothing()
{
    Page page{PasswordProtector()};
    page.choose(0);
    page.login->setChecked(true);
    page.fill(u"alice"_s, u"s3cretWord"_s);
    ModalAnswer answer;
    QTest::mouseClick(page.apply, Qt::LeftButton);
    QVERIFY(answer.wait());
    QVERIFY(answer.seen().text.contains(u"not stored"_s));
    QVERIFY(!answer.seen().text.contains(u"s3cretWord"_s));
    QCOMPARE(page.ini(), QByteArray());
}

// Four clicks toggle the box on, off, on and off. Each time the four account widgets and Apply
// follow it, the typed text survives, and the fields' Base colour is the palette's own Base when
// ticked and the button face when cleared.
void TestServerPageController::loginCheckBoxSwitchesFields()
{
    Page page;
    page.fill(u"alice"_s, u"pw"_s);
    const QColor buttonFace = page.window.palette().color(QPalette::Button);
    // The two expected colours must differ, or the ticked and cleared cases could not be told
    // apart.
    QVERIFY(buttonFace != QColor(Qt::white));
    for (const bool ticked : {true, false, true, false}) {
        page.login->click();
        QCOMPARE(page.login->isChecked(), ticked);
        QCOMPARE(page.apply->isEnabled(), ticked);
        for (QWidget *w :
             std::initializer_list<QWidget *>{page.user, page.password, page.userLabel, page.passwordLabel})
            QCOMPARE(w->isEnabled(), ticked);
        // Ticked: the colour scheme's own field colour (white in this light one), never a fixed one.
        const QColor fieldColour = page.window.palette().color(QPalette::Base);
        QCOMPARE(fieldColour, QColor(Qt::white));
        for (QLineEdit *field : {page.user, page.password}) {
            // A cleared field is disabled, so its Disabled group is what is drawn; a ticked one
            // draws its Active group.
            const QPalette::ColorGroup shown = ticked ? QPalette::Active : QPalette::Disabled;
            QCOMPARE(field->palette().color(shown, QPalette::Base), ticked ? fieldColour : buttonFace);
            // The Active group is checked as well, so the cleared look is set in the group an
            // enabled field would use too, not only in the Disabled one.
            QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), ticked ? fieldColour : buttonFace);
        }
        QCOMPARE(page.user->text(), u"alice"_s);
        QCOMPARE(page.password->text(), u"pw"_s);
    }
    // Calling the controller's enable and disable methods directly has the same effect on the
    // fields, their labels and Apply.
    page.controller->enableLoginFields();
    QVERIFY(page.user->isEnabled() && page.apply->isEnabled());
    page.controller->disableLoginFields();
    QVERIFY(!page.password->isEnabled() && !page.apply->isEnabled() && !page.passwordLabel->isEnabled());
}

void TestServerPageController::choosingServerTicksBoxForStoredAccount_data()
{
    QTest::addColumn<QString>("storedUser");
    QTest::addColumn<bool>("boxBefore");
    QTest::newRow("account stored, box was clear") << u"alice"_s << false;
    QTest::newRow("account stored, box was ticked") << u"alice"_s << true;
    QTest::newRow("nothing stored, box was ticked") << QString() << true;
    QTest::newRow("nothing stored, box was clear") << QString() << false;
}

// Whatever the box was beforehand, choosing alpha leaves it ticked only when an account is stored
// for it; the fields and Apply follow the box, and connectionSettings carries the stored user.
void TestServerPageController::choosingServerTicksBoxForStoredAccount()
{
    QFETCH(QString, storedUser);
    QFETCH(bool, boxBefore);
    Page page;
    if (!storedUser.isEmpty()) {
        page.logons.storeUser(u"alpha"_s, storedUser);
        // storePassword reports success, which the test key must give.
        QVERIFY(page.logons.storePassword(u"alpha"_s, u"pw"_s));
    }
    page.login->setChecked(boxBefore);
    page.choose(0);
    // The box shows whether the account will be used, and the fields follow the box.
    const bool used = !storedUser.isEmpty();
    QCOMPARE(page.login->isChecked(), used);
    for (QWidget *w : std::initializer_list<QWidget *>{page.user, page.password, page.apply})
        QCOMPARE(w->isEnabled(), used);
    QCOMPARE(page.window.connectionSettings()->user, storedUser);

    if (!used)
        return;
    // Clearing the box keeps the fields' text but connects without the account.
    page.login->click();
    QVERIFY(!page.login->isChecked());
    QCOMPARE(page.user->text(), storedUser);
    QCOMPARE(page.window.connectionSettings()->user, QString());
    QCOMPARE(page.window.connectionSettings()->password, QString());
}

// The notice should show only for a ticked box, a non-empty user and security None; every other
// row must keep it hidden.
void TestServerPageController::unencryptedNotice_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("security");
    QTest::addColumn<bool>("shown");
    QTest::newRow("account without TLS") << true << u"alice"_s << u"None"_s << true;
    QTest::newRow("account over TLS") << true << u"alice"_s << u"TLS"_s << false;
    QTest::newRow("account over STARTTLS") << true << u"alice"_s << u"STARTTLS"_s << false;
    QTest::newRow("box clear: no account sent") << false << u"alice"_s << u"None"_s << false;
    QTest::newRow("no account name") << true << QString() << u"None"_s << false;
}

// The label is plain text, not word-wrapped and hidden at first. Each row fills the page, then
// sets its security as the last change; sendsAccountInClear must agree with the label's
// visibility.
void TestServerPageController::unencryptedNotice()
{
    QFETCH(bool, ticked);
    QFETCH(QString, user);
    QFETCH(QString, security);
    QFETCH(bool, shown);
    Page page;
    auto *notice = page.child<QLabel>(u"lblunencrypted"_s);
    QCOMPARE(notice->text(), u"Your password will be sent unencrypted"_s);
    QCOMPARE(notice->textFormat(), Qt::PlainText);
    QVERIFY(!notice->wordWrap());
    QVERIFY(notice->isHidden()); // nothing is sent yet
    page.choose(1);
    // The security is first set to something other than the row's target, so the final
    // chooseSecurity is a real change; for a target of None it passes through TLS, for TLS or
    // STARTTLS through None.
    page.chooseSecurity(security == u"None"_s ? u"TLS"_s : u"None"_s);
    page.login->setChecked(ticked);
    page.fill(user, u"pw"_s);
    page.chooseSecurity(security);
    QCOMPARE(!notice->isHidden(), shown);
    QCOMPARE(page.window.sendsAccountInClear(), shown);
    // It follows each change: the box cleared hides it.
    page.login->setChecked(false);
    QVERIFY(notice->isHidden());
}

// Rows: nothing chosen gives only a hint, answering No keeps the list and the choice, and
// answering Yes deletes alpha and leaves nothing chosen.
void TestServerPageController::deleteServer_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("expectedList");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<bool>("detailsKept");
    QTest::newRow("none chosen") << -1 << int(QMessageBox::Ok) << u"Select a server from the list to delete"_s
                                 << QStringList{u"alpha"_s, u"beta"_s} << -1 << true;
    QTest::newRow("no") << 1 << int(QMessageBox::No) << u"Delete beta ?"_s << QStringList{u"alpha"_s, u"beta"_s} << 1
                        << true;
    QTest::newRow("yes") << 0 << int(QMessageBox::Yes) << u"Delete alpha ?"_s << QStringList{u"beta"_s} << -1 << false;
}

// alpha gets a user and password and beta a user only; after the dialog, alpha's stored details
// remain unless it was deleted, the field text never changes, and beta's user always survives.
void TestServerPageController::deleteServer()
{
    QFETCH(int, chosen);
    QFETCH(int, answer);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, expectedList);
    QFETCH(int, expectedIndex);
    QFETCH(bool, detailsKept);

    Page page;
    page.logons.storeUser(u"alpha"_s, u"alice"_s);
    QVERIFY(page.logons.storePassword(u"alpha"_s, u"pw"_s));
    page.logons.storeUser(u"beta"_s, u"bob"_s);
    if (chosen >= 0)
        page.choose(chosen);
    const QString userBefore = page.user->text();

    // The data column holds the button as an int, so it is cast back for ModalAnswer.
    ModalAnswer reply{QMessageBox::StandardButton(answer)};
    QTest::mouseClick(page.deleteButton, Qt::LeftButton);
    QVERIFY(reply.wait());
    QCOMPARE(reply.seen().text, expectedText);
    QCOMPARE(reply.seen().title, u"Quorvane"_s);
    QCOMPARE(reply.seen().icon, QMessageBox::Information);
    // Waits until the box has closed, so the list and index are read after the controller has
    // acted on the answer.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(page.controller->serverNames(), expectedList);
    QCOMPARE(page.servers->currentIndex(), expectedIndex);
    // The fields keep their text. The stored details stay unless the server was deleted: then its
    // account and protected password leave the settings file too.
    QCOMPARE(page.user->text(), userBefore);
    QCOMPARE(page.logons.user(u"alpha"_s), detailsKept ? u"alice"_s : QString());
    // password gives an optional, and value_or turns an absent one into an empty string to compare
    // with.
    QCOMPARE(page.logons.password(u"alpha"_s).value_or(QString()), detailsKept ? u"pw"_s : QString());
    QCOMPARE(page.ini().contains("alice"), detailsKept);
    QCOMPARE(page.ini().contains("Password"), detailsKept);
    QCOMPARE(page.logons.user(u"beta"_s), u"bob"_s);
}

// Rows: None to TLS moves 119 to 563; TLS to None or STARTTLS moves 563 to 119; a port other than
// these two stays; None to STARTTLS leaves even 563 as it is.
void TestServerPageController::securityPortAndStore_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("portBefore");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("portAfter");
    QTest::newRow("TLS from 119") << u"None"_s << u"119"_s << u"TLS"_s << u"563"_s;
    QTest::newRow("TLS keeps a port of the user's") << u"None"_s << u"8119"_s << u"TLS"_s << u"8119"_s;
    QTest::newRow("back from TLS to none") << u"TLS"_s << u"563"_s << u"None"_s << u"119"_s;
    QTest::newRow("back from TLS to STARTTLS") << u"TLS"_s << u"563"_s << u"STARTTLS"_s << u"119"_s;
    QTest::newRow("back from TLS keeps a port of the user's") << u"TLS"_s << u"8563"_s << u"None"_s << u"8563"_s;
    QTest::newRow("STARTTLS stays on 119") << u"None"_s << u"119"_s << u"STARTTLS"_s << u"119"_s;
    QTest::newRow("none to STARTTLS leaves 563") << u"None"_s << u"563"_s << u"STARTTLS"_s << u"563"_s;
}

// beta is chosen so the stored security can be checked per server: beta gets the new choice while
// alpha still reads None.
void TestServerPageController::securityPortAndStore()
{
    QFETCH(QString, from);
    QFETCH(QString, portBefore);
    QFETCH(QString, to);
    QFETCH(QString, portAfter);
    Page page;
    page.choose(1);
    page.chooseSecurity(from);
    page.port->setText(portBefore);
    page.chooseSecurity(to);
    QCOMPARE(page.port->text(), portAfter);
    QCOMPARE(page.logons.security(u"beta"_s), to);
    QCOMPARE(page.logons.security(u"alpha"_s), u"None"_s);
}

// A security change with nothing chosen still sets the port but writes nothing. Choosing a server
// shows its stored security, falling back to None when none or an unknown value is stored.
void TestServerPageController::choosingServerShowsItsSecurity()
{
    Page page;
    page.chooseSecurity(u"TLS"_s); // no server chosen: nothing stored
    QCOMPARE(page.ini(), QByteArray());
    QCOMPARE(page.port->text(), u"563"_s);

    page.logons.storeSecurity(u"alpha"_s, u"STARTTLS"_s);
    page.choose(0);
    QCOMPARE(page.security->currentText(), u"STARTTLS"_s);
    // After the earlier switch to TLS put 563 in the field, showing alpha's STARTTLS brings it
    // back to 119.
    QCOMPARE(page.port->text(), u"119"_s);
    page.choose(1); // nothing stored: None
    QCOMPARE(page.security->currentText(), u"None"_s);
    page.settings.save(u"beta"_s, u"Security"_s, u"bogus"_s);
    // Choosing the same index again still reloads, now reading the unknown value just saved.
    page.choose(1);
    QCOMPARE(page.security->currentText(), u"None"_s);
    // Showing a server's choice stores nothing.
    QCOMPARE(page.settings.get(u"beta"_s, u"Security"_s), u"bogus"_s);
}

// The callback fills every dialog field and clicks OK. The new name is appended and chosen with
// its account, security and port; text typed into alpha's fields beforehand is not kept for alpha,
// and the port is stored per server.
void TestServerPageController::addServerButtonOpensDialog()
{
    Page page;
    page.choose(0);
    page.fill(u"alice"_s, u"typed"_s);
    // The lambda runs on the dialog once it opens; a failing QVERIFY inside it only returns from
    // the lambda.
    ModalAnswer answer(QMessageBox::Ok, [](QWidget *dialog) {
        QVERIFY(qobject_cast<AddServerDialog *>(dialog));
        dialog->findChild<QLineEdit *>(u"txtserver"_s)->setText(u"news.example"_s);
        dialog->findChild<QLineEdit *>(u"txtuser"_s)->setText(u"erin"_s);
        dialog->findChild<QLineEdit *>(u"txtpass"_s)->setText(u"pw-erin"_s);
        auto *security = dialog->findChild<QComboBox *>(u"cbosecurity"_s);
        security->setCurrentIndex(security->findText(u"TLS"_s));
        dialog->findChild<QLineEdit *>(u"txtport"_s)->setText(u"8563"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    });
    QTest::mouseClick(page.addButton, Qt::LeftButton);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().title, u"Add New Server."_s);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(page.controller->serverNames(), QStringList({u"alpha"_s, u"beta"_s, u"news.example"_s}));
    // The new server is chosen, with its account, its security and the port typed for it.
    QCOMPARE(page.controller->chosenServer(), u"news.example"_s);
    QCOMPARE(page.servers->currentIndex(), 2);
    QCOMPARE(page.user->text(), u"erin"_s);
    QCOMPARE(page.security->currentText(), u"TLS"_s);
    QCOMPARE(page.port->text(), u"8563"_s);
    page.choose(0);
    QCOMPARE(page.user->text(), QString()); // alpha's own (none stored): the typed fields went with the choice
    // 119 is typed while alpha is chosen, so the 8563 shown after choosing the new server again
    // must come from its own stored port.
    page.port->setText(u"119"_s);
    page.choose(2);
    QCOMPARE(page.user->text(), u"erin"_s);
    QCOMPARE(page.password->text(), u"pw-erin"_s);
    QVERIFY(!page.ini().contains("pw-erin"));
    // The port typed for it is kept with the server, for the window and the command line alike.
    QCOMPARE(page.logons.storedPort(u"news.example"_s), std::optional<quint16>(8563));
    QCOMPARE(page.port->text(), u"8563"_s);
}

// OK on an empty dialog appends an empty name, chooses nothing and writes nothing.
void TestServerPageController::addWithAllFieldsEmptyAppendsEmptyEntry()
{
    Page page;
    ModalAnswer answer(QMessageBox::Ok, [](QWidget *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    });
    QTest::mouseClick(page.addButton, Qt::LeftButton);
    QVERIFY(answer.wait());
    // QTRY_COMPARE because the entry is appended after the dialog has closed.
    QTRY_COMPARE(page.controller->serverNames().size(), 3);
    QCOMPARE(page.controller->serverNames().last(), QString());
    QCOMPARE(page.servers->currentIndex(), -1);
    QCOMPARE(page.ini(), QByteArray());
}

QTEST_MAIN(TestServerPageController)
#include "tst_ServerPageController.moc"
