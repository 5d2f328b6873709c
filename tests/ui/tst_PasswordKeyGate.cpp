/*
 * Tests a PasswordKeyGate, which holds back actions until a password key arrives. A gate never
 * told to expect a key runs each action at once and emits nothing. After expectKey, actions queue,
 * an action whose context object is destroyed is dropped, and the rest run in order once setKey
 * supplies the key, with waitingChanged reporting true and then false. A third test drives the
 * main window: picking a server, which reads a stored password, waits with a notice and a busy
 * cursor until setPasswordKey arrives.
 */
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "servers/LogonStore.h"
#include "ui/MainWindow.h"
#include "ui/PasswordKeyGate.h"

#include "TestFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// A key of the length PasswordProtector expects, made of one repeated byte; the window test stores
// and reads back the password with this same key.
const QByteArray testKey(PasswordProtector::keySize, 'k');

} // namespace

class TestPasswordKeyGate : public QObject
{
    Q_OBJECT

private slots:
    void readyGateRunsAtOnce();
    void actionsWaitForTheKeyInOrder();
    void windowWaitsOnlyWhereAPasswordIsRead();
};

void TestPasswordKeyGate::readyGateRunsAtOnce()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    LogonStore logons(store, PasswordProtector());
    PasswordKeyGate gate(logons);
    QSignalSpy waiting(&gate, &PasswordKeyGate::waitingChanged);
    int ran = 0;
    // No expectKey was called, so the gate is ready and the action runs inside whenReady itself;
    // waitingChanged never fires.
    gate.whenReady(this, [&ran] { ++ran; });
    QCOMPARE(ran, 1);
    QCOMPARE(waiting.size(), 0);
}

void TestPasswordKeyGate::actionsWaitForTheKeyInOrder()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    LogonStore logons(store, PasswordProtector());
    PasswordKeyGate gate(logons);
    gate.expectKey();
    // The spy is set after expectKey, yet it holds one emission after the three whenReady calls,
    // so the switch to waiting is reported once, while actions are queued.
    QSignalSpy waiting(&gate, &PasswordKeyGate::waitingChanged);
    QStringList ran;
    auto gone = std::make_unique<QObject>();
    gate.whenReady(this, [&ran] { ran << u"first"_s; });
    gate.whenReady(gone.get(), [&ran] { ran << u"of a context that went"_s; });
    // Reads canStorePasswords only when it runs, so "with key" shows the LogonStore already has
    // the key by the time the queued actions run.
    gate.whenReady(this, [&ran, &logons] { ran << (logons.canStorePasswords() ? u"with key"_s : u"no key"_s); });
    // The context is destroyed before the key arrives, and its queued action is dropped: only
    // "first" and "with key" run later.
    gone.reset();
    QCOMPARE(ran, QStringList());
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.at(0).at(0).toBool(), true);

    gate.setKey(PasswordProtector(testKey));
    QCOMPARE(ran, (QStringList{u"first"_s, u"with key"_s}));
    QCOMPARE(waiting.size(), 2);
    QCOMPARE(waiting.at(1).at(0).toBool(), false);
}

void TestPasswordKeyGate::windowWaitsOnlyWhereAPasswordIsRead()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.example\r\n");
    SettingsStore store(dir.settingsFile());
    {
        // Stores user and password with the key in a scope of its own, so this LogonStore is gone
        // before the window reads them through its own store.
        LogonStore early(store, PasswordProtector(testKey));
        early.storeUser(u"news.example"_s, u"erin"_s);
        QVERIFY(early.storePassword(u"news.example"_s, u"pw-erin"_s));
    }
    MainWindow window(store, DataFolder(dir.path()));
    // Puts the window into the waiting state before it is shown, so any password read has to wait
    // for setPasswordKey.
    window.awaitPasswordKey();
    window.show();
    // The window is there and works; picking a server, which reads its password, waits.
    auto *servers = window.findChild<QComboBox *>(u"cboserver"_s);
    servers->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand as a
    // user's pick would.
    emit servers->activated(0);
    auto *ready = window.findChild<QLabel *>(u"lblready"_s);
    QCOMPARE(ready->text(), u"Waiting for the keyring\u2026"_s);
    QVERIFY(!ready->isHidden());
    QCOMPARE(window.cursor().shape(), Qt::BusyCursor);
    QVERIFY(window.findChild<QLineEdit *>(u"txtpass"_s)->text().isEmpty());

    // Handing over the key runs the pick that waited: user and password fields fill in, the
    // waiting text goes and the cursor is the arrow again.
    window.setPasswordKey(PasswordProtector(testKey));
    QCOMPARE(window.findChild<QLineEdit *>(u"txtuser"_s)->text(), u"erin"_s);
    QCOMPARE(window.findChild<QLineEdit *>(u"txtpass"_s)->text(), u"pw-erin"_s);
    QVERIFY(ready->text() != u"Waiting for the keyring\u2026"_s);
    QVERIFY(ready->isHidden()); // not connected: the readiness line is not shown
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestPasswordKeyGate)
#include "tst_PasswordKeyGate.moc"
