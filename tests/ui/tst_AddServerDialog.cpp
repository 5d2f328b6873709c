/*
 * Exercises the add-server dialog against a real SettingsStore and LogonStore on a temporary
 * folder. Each test builds the store, then the logons on it, then the dialog on the logons. It
 * types into controls found by objectName, clicks OK or Cancel, and checks the dialog's result,
 * its serverAdded and passwordNotStored signals, and the settings file read back from disk. Where
 * the file is inspected, the store lives in an inner block, so it is destroyed before the bytes
 * are read. A typed password may appear in the file only behind the protected "enc1: prefix, never
 * as typed.
 */
#include "app/SettingsStore.h"
#include "servers/LogonStore.h"
#include "ui/AddServerDialog.h"

#include "TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// One protector with a key of keySize bytes of 'k', shared by every test, so a stored password can
// be read back through logons.password.
const PasswordProtector protector(QByteArray(PasswordProtector::keySize, 'k'));

// Unlike QuorvaneTest::child, these helpers return null for a missing name, so calls on their
// result need the control to exist.
QLineEdit *field(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QLineEdit *>(name);
}

QPushButton *button(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QPushButton *>(name);
}

} // namespace

class TestAddServerDialog : public QObject
{
    Q_OBJECT

private slots:
    void controlsAndFocusOrder();
    void okStores_data();
    void okStores();
    void okWithOnlyANameKeepsEarlierDetails();
    void cancelStoresNothing();
    void passwordWithoutKeyIsNotStored();
    void portFollowsSecurity_data();
    void portFollowsSecurity();
};

void TestAddServerDialog::controlsAndFocusOrder()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    AddServerDialog dialog(logons);
    QCOMPARE(dialog.objectName(), u"frmaddserver"_s);
    QCOMPARE(dialog.windowTitle(), u"Add New Server."_s);
    QCOMPARE(button(&dialog, u"cmdOK"_s)->text(), u"OK"_s);
    QCOMPARE(button(&dialog, u"cmdcancel"_s)->text(), u"Cancel"_s);
    QCOMPARE(field(&dialog, u"txtpass"_s)->echoMode(), QLineEdit::Password);

    // findChildren lists the labels in the order they are children of the dialog. The comparison
    // therefore checks both the texts and their order.
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    QCOMPARE(labels, QStringList({u"Server Name:"_s, u"&Port:"_s, u"S&ecurity:"_s, u"User Name: ( If Required )"_s,
                                  u"Password: ( If Required )"_s}));
    for (const QString &name : {u"txtserver"_s, u"txtuser"_s, u"txtpass"_s})
        QCOMPARE(field(&dialog, name)->text(), QString());

    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // QTRY because focus arrives only after activation events are processed; the server name field
    // must get it first.
    QTRY_COMPARE(QApplication::focusWidget(), field(&dialog, u"txtserver"_s));
    // Each Tab must move focus to the next name in turn. The last step must land back on
    // txtserver, so the chain closes into a loop.
    const QStringList order{u"txtport"_s, u"cbosecurity"_s, u"txtuser"_s,  u"txtpass"_s,
                            u"cmdOK"_s,   u"cmdcancel"_s,   u"txtserver"_s};
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
}

void TestAddServerDialog::okStores_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expectedIni"); // the lines the settings file must hold, in order

    // Only the prefix of the Password line is expected, since the protected body that follows it
    // is not a fixed text.
    QTest::newRow("all three") << u"news.example"_s << u"alice"_s << u"pw1"_s
                               << QByteArray("[news.example]\nPassword=\"enc1:\nServer=news.example\nUser=alice\n");
    QTest::newRow("name and user") << u"news.example"_s << u"alice"_s << QString()
                                   << QByteArray("[news.example]\nServer=news.example\nUser=alice\n");
    QTest::newRow("name and password") << u"news.example"_s << QString() << u"pw1"_s
                                       << QByteArray("[news.example]\nPassword=\"enc1:\nServer=news.example\n");
    // An empty name still emits serverAdded once with an empty name and accepts the dialog, but
    // nothing reaches the file.
    QTest::newRow("all empty") << QString() << QString() << QString() << QByteArray();
    // A user and a password without a server name are dropped as well.
    QTest::newRow("no name, details") << QString() << u"alice"_s << u"pw1"_s << QByteArray();
}

void TestAddServerDialog::okStores()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, expectedIni);

    QuorvaneTest::TestFolder dir;
    {
        SettingsStore settings(dir.settingsFile());
        LogonStore logons(settings, protector);
        AddServerDialog dialog(logons);
        QSignalSpy added(&dialog, &AddServerDialog::serverAdded);
        dialog.show();
        QTest::keyClicks(field(&dialog, u"txtserver"_s), server);
        QTest::keyClicks(field(&dialog, u"txtuser"_s), user);
        QTest::keyClicks(field(&dialog, u"txtpass"_s), password);
        QTest::mouseClick(button(&dialog, u"cmdOK"_s), Qt::LeftButton);

        // Every row, the empty ones included, emits exactly one serverAdded and closes the dialog
        // as accepted.
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().first().toString(), server);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The password is read back only where one was stored under a non-empty server name.
        if (!password.isEmpty() && !server.isEmpty())
            QCOMPARE(logons.password(server).value_or(QString()), password);
    }
    // Read after the block, once the store has been destroyed.
    const QByteArray ini = dir.read(u"settings.conf"_s);
    // The typed password must not appear anywhere in the raw file bytes.
    QVERIFY(password.isEmpty() || !ini.contains(password.toUtf8()));
    // Every expected line, in order; nothing else but the protected value's body.
    qsizetype from = 0;
    // Each expected line is searched from just past the previous match. Order is therefore
    // enforced, while any bytes between matches are allowed. For "all three", "[news.example]" is
    // found, then Password="enc1:, then the protected body is skipped until "Server=news.example".
    for (const QByteArray &line : expectedIni.split('\n')) {
        const qsizetype at = ini.indexOf(line, from);
        QVERIFY2(at >= 0, line.constData());
        from = at + line.size();
    }
    // An empty line matches anywhere, so the loop alone cannot tell an empty file from a full one.
    // This check makes the file empty exactly when nothing is expected.
    QCOMPARE(ini.isEmpty(), expectedIni.isEmpty());
}

void TestAddServerDialog::okWithOnlyANameKeepsEarlierDetails()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    logons.storeUser(u"news.example"_s, u"alice"_s);
    // storePassword reports success; with the keyed protector it must succeed.
    QVERIFY(logons.storePassword(u"news.example"_s, u"pw1"_s));

    AddServerDialog dialog(logons);
    dialog.show();
    // Only the name is typed, so the user and password fields stay empty. The earlier stored user
    // and password must survive rather than be cleared.
    QTest::keyClicks(field(&dialog, u"txtserver"_s), u"news.example"_s);
    QTest::mouseClick(button(&dialog, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(logons.user(u"news.example"_s), u"alice"_s);
    QCOMPARE(logons.password(u"news.example"_s).value_or(QString()), u"pw1"_s);
    QCOMPARE(settings.get(u"news.example"_s, u"Server"_s), u"news.example"_s);
}

void TestAddServerDialog::cancelStoresNothing()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    LogonStore logons(settings, protector);
    AddServerDialog dialog(logons);
    QSignalSpy added(&dialog, &AddServerDialog::serverAdded);
    dialog.show();
    QTest::keyClicks(field(&dialog, u"txtserver"_s), u"news.example"_s);
    QTest::keyClicks(field(&dialog, u"txtuser"_s), u"alice"_s);
    QTest::keyClicks(field(&dialog, u"txtpass"_s), u"pw1"_s);
    QTest::mouseClick(button(&dialog, u"cmdcancel"_s), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(added.size(), 0);
    // Cancel writes nothing at all, so the file reads back with no bytes.
    QCOMPARE(dir.read(u"settings.conf"_s), QByteArray());
}

void TestAddServerDialog::passwordWithoutKeyIsNotStored()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore settings(dir.settingsFile());
    // A default-constructed protector has no key. The dialog still adds the server and stores the
    // user, but emits passwordNotStored once and writes no Password key.
    LogonStore logons(settings, PasswordProtector());
    AddServerDialog dialog(logons);
    QSignalSpy added(&dialog, &AddServerDialog::serverAdded);
    QSignalSpy notStored(&dialog, &AddServerDialog::passwordNotStored);
    dialog.show();
    QTest::keyClicks(field(&dialog, u"txtserver"_s), u"news.example"_s);
    QTest::keyClicks(field(&dialog, u"txtuser"_s), u"alice"_s);
    QTest::keyClicks(field(&dialog, u"txtpass"_s), u"pw1secret"_s);
    QTest::mouseClick(button(&dialog, u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(added.size(), 1);
    QCOMPARE(notStored.size(), 1);
    QCOMPARE(logons.user(u"news.example"_s), u"alice"_s);
    QVERIFY(!settings.contains(u"news.example"_s, u"Password"_s));
    QVERIFY(!dir.read(u"settings.conf"_s).contains("pw1secret"));
}

void TestAddServerDialog::portFollowsSecurity_data()
{
    QTest::addColumn<QString>("typedPort"); // empty: the port is left as it is shown
    QTest::addColumn<QString>("security");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QByteArray>("storedSecurity");
    // None keeps the default 119 and writes no Security key. TLS switches to 563, and STARTTLS
    // stays at 119. A typed non-default port is kept when TLS is chosen.
    QTest::newRow("None: 119, nothing stored") << QString() << u"None"_s << u"119"_s << QByteArray();
    QTest::newRow("TLS: 563") << QString() << u"TLS"_s << u"563"_s << QByteArray("Security=TLS\n");
    QTest::newRow("STARTTLS: 119") << QString() << u"STARTTLS"_s << u"119"_s << QByteArray("Security=STARTTLS\n");
    QTest::newRow("a typed port stays") << u"8119"_s << u"TLS"_s << u"8119"_s << QByteArray("Security=TLS\n");
}

void TestAddServerDialog::portFollowsSecurity()
{
    QFETCH(QString, typedPort);
    QFETCH(QString, security);
    QFETCH(QString, port);
    QFETCH(QByteArray, storedSecurity);

    QuorvaneTest::TestFolder dir;
    {
        SettingsStore settings(dir.settingsFile());
        LogonStore logons(settings, protector);
        AddServerDialog dialog(logons);
        // The port shows 119 before any security choice is made.
        QCOMPARE(field(&dialog, u"txtport"_s)->text(), u"119"_s);
        // setText rather than keyClicks, because the dialog is never shown in this test.
        if (!typedPort.isEmpty())
            field(&dialog, u"txtport"_s)->setText(typedPort);
        auto *choice = dialog.findChild<QComboBox *>(u"cbosecurity"_s);
        QCOMPARE(choice->count(), 3);
        // Changing the index is what updates the port field here, and dialog.port() must agree
        // with the shown text.
        choice->setCurrentIndex(choice->findText(security));
        QCOMPARE(field(&dialog, u"txtport"_s)->text(), port);
        QCOMPARE(dialog.port(), port);
        field(&dialog, u"txtserver"_s)->setText(u"news.example"_s);
        // click() instead of a mouse click, since the dialog is not shown. Leaving the block then
        // destroys the store before the file is read.
        button(&dialog, u"cmdOK"_s)->click();
    }
    const QByteArray ini = dir.read(u"settings.conf"_s);
    // On failure the whole file content is printed.
    QVERIFY2(storedSecurity.isEmpty() ? !ini.contains("Security=") : ini.contains(storedSecurity), ini.constData());
}

QTEST_MAIN(TestAddServerDialog)
#include "tst_AddServerDialog.moc"
