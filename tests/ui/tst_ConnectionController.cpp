/*
 * Drives the main window's connection controller end to end in three ways. It runs it against a
 * ScriptedServer on localhost that plays a greeting and fixed request/reply exchanges, and against
 * a FakeSocket fed by hand. It also calls the free helpers for failure titles and advice directly.
 * Window prepares a private folder listing one server, switches compression off to match the
 * scripted conversation, builds the MainWindow, and fills the server, port and account fields.
 * Message boxes are caught by a ModalAnswer created before the click that raises them. tick() runs
 * the status update at once instead of waiting for its timer.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/Translations.h"
#include "ui/ConnectionAdvice.h"
#include "ui/ConnectionController.h"
#include "ui/MainWindow.h"

#include "FakeSocket.h"
#include "ModalAnswer.h"
#include "ScriptedServer.h"
#include "TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Registers ConnectionFailure as a metatype so it can serve as a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(Quorvane::ConnectionFailure)
using QuorvaneTest::ModalAnswer;
using QuorvaneTest::ScriptedServer;

namespace {

/** The main window on a private folder, with one server "127.0.0.1" chosen and a port typed. */
struct Window
{
    // store is initialised from dir, which works only because dir is declared before it. The
    // window is declared last, so it is destroyed before the store and the folder.
    explicit Window(quint16 port, const QString &user = {}, const QString &password = {})
        : store(dir.settingsFile())
    {
        // A single line in server.txt gives cboserver exactly one entry, index 0.
        dir.write(u"server.txt"_s, "127.0.0.1\r\n");
        // The scripted server plays the conversation of a connection without compression.
        store.save(settingAddress(Setting::CompressConnection), u"0"_s);
        window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
        window->show();
        auto *servers = child<QComboBox>(u"cboserver"_s);
        servers->setCurrentIndex(0);
        child<QLineEdit>(u"txtport"_s)->setText(QString::number(port));
        child<QCheckBox>(u"chklogin"_s)->setChecked(!user.isEmpty()); // the account is used only when ticked
        child<QLineEdit>(u"txtuser"_s)->setText(user);
        child<QLineEdit>(u"txtpass"_s)->setText(password);
    }
    // Goes through QuorvaneTest::child, so a missing control ends the test with its name.
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*window, name); }
    QString text(const QString &name) const { return child<QLabel>(name)->text(); }
    bool enabled(const QString &name) const { return child<QWidget>(name)->isEnabled(); }
    void click(const QString &name) const { child<QPushButton>(name)->click(); }
    /** Runs the status monitor now instead of waiting up to half a second for it. */
    void tick() const { window->connection().updateStatus(); }

    QuorvaneTest::TestFolder dir;
    SettingsStore store;
    std::unique_ptr<MainWindow> window;
};

// Binding port 0 lets the system pick a free localhost port. The number is read, and the listener
// is dropped when probe is destroyed, so nothing is listening there and a connect to it is
// refused.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

class TestConnectionController : public QObject
{
    Q_OBJECT

private slots:
    void closedBeforeFirstConnection();
    void connectWithoutLogon();
    void connectWithLogon();
    void refusals_data();
    void refusals();
    void refusedConnectionShowsSocketError();
    void serverClosingResetsWithoutMessage();
    void badInputIsRefusedBeforeConnecting_data();
    void badInputIsRefusedBeforeConnecting();
    void monitorTicksOnItsOwn();
    void serverMarkupShowsAsPlainText_data();
    void serverMarkupShowsAsPlainText();
    void certificateQuestionDefaultsToNo();
    void fingerprintShowsWhole_data();
    void fingerprintShowsWhole();
    void clearTextPasswordIsProtectedInTheFileAfterUse();
    void adviceForFailures_data();
    void adviceForFailures();
    void failureTitlesAreOurs_data();
    void failureTitlesAreOurs();
    void refusedStartTlsSaysWhatToDo();
    void compressionFollowsThePreference_data();
    void compressionFollowsThePreference();
};

void TestConnectionController::closedBeforeFirstConnection()
{
    Window w(119);
    // tick() makes the label show the state before the monitor's timer has run.
    w.tick();
    QCOMPARE(w.text(u"lblstate"_s), u"Connection: Closed"_s);
    QVERIFY(w.enabled(u"cmdconnect"_s));
    QVERIFY(!w.enabled(u"cmddisconnect"_s));
    QVERIFY(!w.enabled(u"cmdgetgroups"_s));
    QVERIFY(w.child<QLabel>(u"img_connected"_s)->isHidden());
}

void TestConnectionController::connectWithoutLogon()
{
    // With an empty script, received() collects any command the client sends, and the test expects
    // none.
    ScriptedServer server("200 scripted ready (posting ok)\r\n", {});
    Window w(server.port());
    w.click(u"cmdconnect"_s);
    // Right after the click, the server controls are already locked, before the connection
    // completes.
    QVERIFY(!w.enabled(u"cmdserveradd"_s));
    QVERIFY(!w.enabled(u"cboserver"_s));
    QTRY_COMPARE(w.text(u"lblready"_s), u"You may now proceed"_s);
    w.tick();
    QCOMPARE(w.text(u"lblstate"_s), u"Connection: Connected"_s);
    QVERIFY(!w.enabled(u"cmdconnect"_s));
    for (const QString &name : {u"cmddisconnect"_s, u"cmdgetgroups"_s, u"cmdpost"_s})
        QVERIFY2(w.enabled(name), qPrintable(name));
    for (const QString &name : {u"cmdserveradd"_s, u"cmdServerDelete"_s, u"cboserver"_s, u"txtport"_s})
        QVERIFY2(!w.enabled(name), qPrintable(name));
    QVERIFY(!w.child<QLabel>(u"img_connected"_s)->isHidden());
    QVERIFY(w.child<QLabel>(u"img_notconnected"_s)->isHidden());
    QCOMPARE(server.received(), QByteArray()); // no logon with an empty account name

    w.click(u"cmddisconnect"_s);
    w.tick();
    QCOMPARE(w.text(u"lblstate"_s), u"Connection: Closed"_s);
    QVERIFY(w.enabled(u"cmdconnect"_s));
    for (const QString &name : {u"cmddisconnect"_s, u"cmdgetgroups"_s, u"cmdpost"_s})
        QVERIFY2(!w.enabled(name), qPrintable(name));
    for (const QString &name : {u"cmdserveradd"_s, u"cmdServerDelete"_s, u"cboserver"_s, u"txtport"_s})
        QVERIFY2(w.enabled(name), qPrintable(name));
    QVERIFY(w.child<QLabel>(u"img_connected"_s)->isHidden());
    QVERIFY(!w.child<QLabel>(u"img_notconnected"_s)->isHidden());
}

void TestConnectionController::connectWithLogon()
{
    // The empty reply to the password leaves the logon pending, which the following checks
    // observe.
    ScriptedServer server("200 scripted ready\r\n",
                          {{"authinfo user tester\r\n", "381 Enter password\r\n"}, {"authinfo pass secret\r\n", ""}});
    Window w(server.port(), u"tester"_s, u"secret"_s);
    w.click(u"cmdconnect"_s);
    // The server has not answered the password yet: the logon is under way.
    QTRY_COMPARE(server.received(), QByteArray("authinfo user tester\r\nauthinfo pass secret\r\n"));
    // The status label reads Authorizing while the password is unanswered, and loginAccepted is
    // still false.
    QCOMPARE(w.text(u"lblready"_s), u"Authorizing. Please Wait....."_s);
    QVERIFY(!w.window->connection().loginAccepted());
    // Dropping the pending connection lets the same window connect again, this time to the second
    // server.
    w.window->connection().resetConnection();

    ScriptedServer second("200 ready\r\n", {{"authinfo user tester\r\n", "381 Enter password\r\n"},
                                            {"authinfo pass secret\r\n", "281 Authentication succeeded\r\n"}});
    w.child<QLineEdit>(u"txtport"_s)->setText(QString::number(second.port()));
    w.click(u"cmdconnect"_s);
    QTRY_COMPARE(w.text(u"lblready"_s), u"You may now proceed"_s);
    QVERIFY(w.window->connection().loginAccepted());
    // finished() shows every scripted exchange was played, the 281 reply included.
    QVERIFY(second.finished());
}

void TestConnectionController::refusals_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");
    // Greeting rows have no script. Logon rows answer "authinfo user" with the refusal. The shown
    // text is the reply line without its CRLF.
    QTest::newRow("greeting 502") << QByteArray("502 You have no permission to talk\r\n") << QByteArray()
                                  << u"502 You have no permission to talk"_s;
    QTest::newRow("greeting 400") << QByteArray("400 Service temporarily unavailable\r\n") << QByteArray()
                                  << u"400 Service temporarily unavailable"_s;
    QTest::newRow("logon 481") << QByteArray("200 ready\r\n") << QByteArray("481 Authentication failed\r\n")
                               << u"481 Authentication failed"_s;
    QTest::newRow("logon 483") << QByteArray("200 ready\r\n") << QByteArray("483 Encryption required\r\n")
                               << u"483 Encryption required"_s;
}

void TestConnectionController::refusals()
{
    QFETCH(QByteArray, greeting);
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    QList<ScriptedServer::Exchange> script;
    // Only logon rows script a reply, so greeting rows send nothing after the greeting.
    if (!reply.isEmpty())
        script.append({"authinfo user tester\r\n", reply});
    ScriptedServer server(greeting, script);
    Window w(server.port(), u"tester"_s, u"secret"_s);
    ModalAnswer answer;
    w.click(u"cmdconnect"_s);
    // wait() succeeds once a message box has been seen and answered.
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().text, shown);
    QCOMPARE(answer.seen().title, u"Quorvane"_s);
    // Server refusals show under the application title with the Information icon. A socket
    // failure, below, uses its own title and the Warning icon.
    QCOMPARE(answer.seen().icon, QMessageBox::Information);
    QTRY_VERIFY(w.enabled(u"cmdconnect"_s));
    w.tick();
    QCOMPARE(w.text(u"lblstate"_s), u"Connection: Closed"_s);
    QVERIFY(w.enabled(u"cboserver"_s));
    QVERIFY(!server.received().contains("authinfo pass")); // never the password after a refusal
}

void TestConnectionController::refusedConnectionShowsSocketError()
{
    // Nothing listens on this port, so the connection attempt is refused.
    Window w(closedPort());
    ModalAnswer answer;
    w.click(u"cmdconnect"_s);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().title, u"Connection refused"_s);
    QCOMPARE(answer.seen().icon, QMessageBox::Warning);
    // The socket error and the advice are joined by a blank line, as withConnectionAdvice does
    // further down.
    QCOMPARE(answer.seen().text,
             u"Error: Connection refused\n\nCheck the server name and the port on the News Server page."_s);
    QTRY_VERIFY(w.enabled(u"cmdconnect"_s));
    QVERIFY(w.enabled(u"cmdserveradd"_s));
    QVERIFY(!w.enabled(u"cmddisconnect"_s));
}

void TestConnectionController::serverClosingResetsWithoutMessage()
{
    ScriptedServer server("200 ready\r\n", {});
    Window w(server.port());
    QSignalSpy reset(&w.window->connection(), &ConnectionController::connectionReset);
    w.click(u"cmdconnect"_s);
    QTRY_COMPARE(w.text(u"lblready"_s), u"You may now proceed"_s);
    ModalAnswer answer;
    // ModalAnswer is created before the drop, so any message box raised by the reset would be
    // caught.
    server.dropClient();
    QTRY_COMPARE(reset.size(), 1);
    // The pause lets a late message box appear before the check that none was seen.
    QTest::qWait(50);
    QVERIFY(!answer.seen().seen);
    QVERIFY(w.enabled(u"cmdconnect"_s));
    QVERIFY(!w.enabled(u"cmdpost"_s));
}

void TestConnectionController::badInputIsRefusedBeforeConnecting_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    // Index -1 leaves no server selected.
    QTest::newRow("no server chosen") << -1 << u"119"_s << QString();
    QTest::newRow("port not a number") << 0 << u"abc"_s << QString();
    QTest::newRow("port zero") << 0 << u"0"_s << QString();
    // 65536 lies just past the largest 16-bit port number.
    QTest::newRow("port too large") << 0 << u"65536"_s << QString();
    // A CRLF inside the account name would end the AUTHINFO line and start another command, so it
    // must be refused before any connection.
    QTest::newRow("line break in account") << 0 << u"119"_s << u"me\r\nlist"_s;
}

void TestConnectionController::badInputIsRefusedBeforeConnecting()
{
    QFETCH(int, server);
    QFETCH(QString, port);
    QFETCH(QString, user);
    Window w(119, user, u"pw"_s);
    w.child<QComboBox>(u"cboserver"_s)->setCurrentIndex(server);
    w.child<QLineEdit>(u"txtport"_s)->setText(port);
    ModalAnswer answer;
    w.click(u"cmdconnect"_s);
    QVERIFY(answer.wait());
    QCOMPARE(answer.seen().title, u"Quorvane"_s);
    QVERIFY(!answer.seen().text.isEmpty());
    // The message must not echo the password back.
    QVERIFY(!answer.seen().text.contains(u"pw"_s));
    w.tick();
    QCOMPARE(w.text(u"lblstate"_s), u"Connection: Closed"_s);
    QVERIFY(w.enabled(u"cmdconnect"_s));
    QVERIFY(w.enabled(u"cboserver"_s));
}

void TestConnectionController::monitorTicksOnItsOwn()
{
    Window w(119);
    w.child<QLabel>(u"lblstate"_s)->clear();
    // After the label is cleared, the monitor must refill it on its own within 1.5 s.
    QTRY_COMPARE_WITH_TIMEOUT(w.text(u"lblstate"_s), u"Connection: Closed"_s, 1500);
}

void TestConnectionController::serverMarkupShowsAsPlainText_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QString>("security");
    QTest::addColumn<QByteArray>("expect");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("markup");
    // Markup that a rich-text label would render as an image or a link instead of showing its
    // text.
    const QByteArray image = "<img src='/dev/zero'>";
    const QByteArray link = "<a href='file:///etc/passwd'>open me</a>";
    // Each row puts the markup where server text reaches a message: the greeting, the logon reply,
    // the STARTTLS reply, or a greeting with the unknown code 999.
    QTest::newRow("greeting refused") << "400 " + image + "\r\n"
                                      << u"None"_s << QByteArray() << QByteArray() << QString::fromUtf8(image);
    QTest::newRow("logon refused") << QByteArray("200 ready\r\n") << u"None"_s << QByteArray("authinfo user tester\r\n")
                                   << "481 " + link + "\r\n"
                                   << QString::fromUtf8(link);
    // With STARTTLS chosen, the client sends "starttls" right after the greeting, and the refusal
    // comes back in reply to it.
    QTest::newRow("starttls refused") << QByteArray("200 ready\r\n") << u"STARTTLS"_s << QByteArray("starttls\r\n")
                                      << "502 " + link + "\r\n"
                                      << QString::fromUtf8(link);
    QTest::newRow("protocol error") << "999 " + image + "\r\n"
                                    << u"None"_s << QByteArray() << QByteArray() << QString::fromUtf8(image);
}

void TestConnectionController::serverMarkupShowsAsPlainText()
{
    QFETCH(QByteArray, greeting);
    QFETCH(QString, security);
    QFETCH(QByteArray, expect);
    QFETCH(QByteArray, reply);
    QFETCH(QString, markup);
    QList<ScriptedServer::Exchange> script;
    if (!expect.isEmpty())
        script.append({expect, reply});
    ScriptedServer server(greeting, script);
    Window w(server.port(), u"tester"_s, u"secret"_s);
    auto *choice = w.child<QComboBox>(u"cbosecurity"_s);
    choice->setCurrentIndex(choice->findText(security));
    ModalAnswer answer;
    w.click(u"cmdconnect"_s);
    QVERIFY(answer.wait());
    // A plain-text format plus the markup found verbatim shows the server's words were not
    // rendered.
    QCOMPARE(answer.seen().textFormat, Qt::PlainText);
    QVERIFY2(answer.seen().text.contains(markup), qPrintable(answer.seen().text)); // shown literally
}

void TestConnectionController::certificateQuestionDefaultsToNo()
{
    ScriptedServer server("200 ready\r\n", {});
    Window w(server.port());
    w.click(u"cmdconnect"_s);
    QTRY_COMPARE(w.text(u"lblready"_s), u"You may now proceed"_s);
    // The peer is built by hand and the signal emitted directly. This raises the certificate
    // question without a real TLS handshake. The issuer carries markup that must stay plain.
    TlsPeerInfo peer;
    peer.host = u"127.0.0.1"_s;
    peer.issuer = u"Someone <b>else</b>"_s;
    peer.subject = u"127.0.0.1"_s;
    peer.fingerprint = u"ab:cd"_s;
    emit w.window->connection().session()->tlsDecisionNeeded(peer);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // No is both the default and the escape button, and focus lands on it, so Return declines.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    QCOMPARE(box->escapeButton(), static_cast<QAbstractButton *>(box->button(QMessageBox::No)));
    box->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box->button(QMessageBox::No)));
    QPointer<QMessageBox> watched(box);
    QTest::keyClick(box, Qt::Key_Return);
    // The QPointer turns null once the box is deleted, which is what this waits for.
    QTRY_VERIFY(!watched);
    QCOMPARE(w.store.get(u"127.0.0.1"_s, u"TrustedCertificate"_s), QString()); // Return did not pin it
}

void TestConnectionController::fingerprintShowsWhole_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("9 pt") << 9;
    QTest::newRow("14 pt") << 14;
}

void TestConnectionController::fingerprintShowsWhole()
{
    QFETCH(int, points);
    // The application font is changed for this row. The scope guard restores it even when a failed
    // check returns early.
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPointSize(points);
    QApplication::setFont(font);
    const auto restore = qScopeGuard([&original] { QApplication::setFont(original); });

    ScriptedServer server("200 ready\r\n", {});
    Window w(server.port());
    w.click(u"cmdconnect"_s);
    QTRY_COMPARE(w.text(u"lblready"_s), u"You may now proceed"_s);
    TlsPeerInfo peer;
    peer.host = u"127.0.0.1"_s;
    peer.issuer = u"127.0.0.1"_s;
    peer.subject = u"127.0.0.1"_s;
    // 64 hex digits, that is 32 bytes. They are expected as four lines of eight colon-joined
    // uppercase pairs, each line after the first indented by two blanks, so "0f1e2d" starts as
    // "0F:1E:2D".
    peer.fingerprint = u"0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff9"_s;
    emit w.window->connection().session()->tlsDecisionNeeded(peer);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByMouse);
    QLabel *label = nullptr;
    // The label holding the main text is found by matching box->text(); the last match wins.
    for (QLabel *l : box->findChildren<QLabel *>())
        if (l->text() == box->text())
            label = l;
    QVERIFY(label);
    // Every byte is there, and every line of the text fits the label's width: nothing is cut off.
    const QString shown = label->text();
    QVERIFY2(shown.contains(u"0F:1E:2D:3C:4B:5A:69:78\n  87:96:A5:B4:C3:D2:E1:F0\n  "
                            u"01:12:23:34:45:56:67:78\n  89:9A:AB:BC:CD:DE:EF:F9"_s),
             qPrintable(shown));
    // A line without a blank cannot wrap: each must fit the label's width, or its end is cut off.
    const QFontMetrics metrics(label->font());
    for (const QString &line : shown.split(u'\n')) {
        // Lines with an inner blank may wrap, so only blank-free lines are measured. Trimming
        // keeps the two-blank indent from counting as a blank.
        if (line.trimmed().contains(u' '))
            continue;
        // contentsRect excludes the label's margins, so this is the width the text really has.
        QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(),
                 qPrintable(u"%1 is wider than %2 px"_s.arg(line).arg(label->contentsRect().width())));
    }
    // Closing the box keeps a modal window from outliving the test.
    box->reject();
}

void TestConnectionController::clearTextPasswordIsProtectedInTheFileAfterUse()
{
    // The server expects the password exactly as stored in plain text in the file.
    ScriptedServer server("200 ready\r\n", {{"authinfo user tester\r\n", "381 Enter password\r\n"},
                                            {"authinfo pass plainPass\r\n", "281 Welcome\r\n"}});
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "127.0.0.1\r\n");
    {
        // The first block writes plain values and destroys its store. The second store then reads
        // them back from the file.
        SettingsStore store(dir.settingsFile());
        store.save(u"127.0.0.1"_s, u"User"_s, u"tester"_s);
        store.save(u"127.0.0.1"_s, u"Password"_s, u"plainPass"_s);
        // The scripted server plays the conversation of a connection without compression.
        store.save(settingAddress(Setting::CompressConnection), u"0"_s);
    }
    {
        SettingsStore store(dir.settingsFile());
        // The protector here has a key, so the plain password can be rewritten in protected form.
        MainWindow window(store, DataFolder(dir.path()),
                          PasswordProtector(QByteArray(PasswordProtector::keySize, 'k')));
        window.show();
        auto *servers = window.findChild<QComboBox *>(u"cboserver"_s);
        servers->setCurrentIndex(0);
        emit servers->activated(0); // the user picks the server: its stored logon fills the fields
        window.findChild<QLineEdit *>(u"txtport"_s)->setText(QString::number(server.port()));
        window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
        QTRY_VERIFY(window.connection().loginAccepted());
        // Closing the window and leaving the block destroys the window and the store before the
        // file is read.
        window.close();
    }
    const QByteArray ini = dir.read(u"settings.conf"_s);
    QVERIFY2(!ini.contains("plainPass"), ini.constData());
    // The protected form must now be present in the file.
    QVERIFY2(ini.contains("Password=\"enc1:"), ini.constData());
}

void TestConnectionController::compressionFollowsThePreference_data()
{
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<bool>("asks");

    // With nothing stored, compression is on by default.
    QTest::newRow("default: on") << QString() << true;
    QTest::newRow("on") << u"1"_s << true;
    QTest::newRow("off") << u"0"_s << false;
}

void TestConnectionController::compressionFollowsThePreference()
{
    QFETCH(QString, stored);
    QFETCH(bool, asks);

    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.example\r\n");
    SettingsStore store(dir.settingsFile());
    if (!stored.isNull())
        store.save(settingAddress(Setting::CompressConnection), stored);
    // Handed to the MainWindow as its socket; the test keeps the pointer to drive it by hand.
    auto *socket = new QuorvaneTest::FakeSocket;
    MainWindow window(store, DataFolder(dir.path()), {}, socket);
    window.show();
    window.findChild<QComboBox *>(u"cboserver"_s)->setCurrentIndex(0);
    window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
    // The fake connect and reads drive the controller step by step. The checks treat writtenStuff
    // as what was written since the previous call.
    socket->fakeConnect();
    socket->fakeReading("200 news.example ready\r\n");
    // With compression on, the controller asks for capabilities. It then requests COMPRESS DEFLATE
    // because the list offers it, and the 206 reply accepts it.
    if (asks) {
        QCOMPARE(socket->writtenStuff(), QByteArray("capabilities\r\n"));
        socket->fakeReading("101 list\r\nVERSION 2\r\nCOMPRESS DEFLATE\r\n.\r\n");
        QCOMPARE(socket->writtenStuff(), QByteArray("COMPRESS DEFLATE\r\n"));
        socket->fakeReading("206 Compression active\r\n");
    }
    // No account is set, so logon counts as accepted with no further command, as the empty write
    // check confirms.
    QVERIFY(window.connection().loginAccepted());
    QCOMPARE(socket->writtenStuff(), QByteArray());
    window.connection().updateStatus();
    auto *state = window.findChild<QLabel *>(u"lblstate"_s);
    QCOMPARE(state->text(), u"Connection: Connected"_s);
    // The tooltip names the compression only when it is active, and it is cleared again on
    // disconnect.
    QCOMPARE(state->toolTip(), asks ? u"The connection is compressed (COMPRESS DEFLATE)."_s : QString());

    window.findChild<QPushButton *>(u"cmddisconnect"_s)->click();
    window.connection().updateStatus();
    QCOMPARE(state->toolTip(), QString());
}

QTEST_MAIN(TestConnectionController)
void TestConnectionController::adviceForFailures_data()
{
    // An empty advice means no advice is expected at all. The locale picks the translation the
    // helpers answer in.
    QTest::addColumn<ConnectionFailure>("failure");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("advice"); // a piece of it; empty: no advice at all
    QTest::addColumn<QString>("locale");
    const auto network = ConnectionFailure::Network;
    QTest::newRow("refused") << network << u"Connection refused"_s << u"Check the server name and the port"_s
                             << u"en_US"_s;
    QTest::newRow("unknown host") << network << u"Host not found"_s << u"Check the server name and the port"_s
                                  << u"en_US"_s;
    // The TLS library's "wrong version number" text leads to advice to try STARTTLS.
    QTest::newRow("TLS to a plain port") << network << u"error:0A00010B:SSL routines::wrong version number"_s
                                         << u"does not speak TLS on this port. Try STARTTLS"_s << u"en_US"_s;
    QTest::newRow("no answer") << network << u"The server did not answer within 60 seconds."_s
                               << u"did not answer in time"_s << u"en_US"_s;
    QTest::newRow("socket timeout") << network << u"Socket operation timed out"_s << u"did not answer in time"_s
                                    << u"en_US"_s;
    // An unrecognised description yields no advice.
    QTest::newRow("unknown trouble") << network << u"Network unreachable"_s << QString() << u"en_US"_s;
    QTest::newRow("STARTTLS not offered")
        << ConnectionFailure::StartTls << u"500 What?"_s << u"does not offer STARTTLS"_s << u"en_US"_s;
    // Qt says its socket errors in German under a German locale; the advice is German too.
    QTest::newRow("refused, German") << network << u"Verbindung verweigert"_s << u"Prüfen Sie Servername und Port"_s
                                     << u"de_DE"_s;
    QTest::newRow("unknown host, German")
        << network << u"Rechner konnte nicht gefunden werden"_s << u"Prüfen Sie Servername und Port"_s << u"de_DE"_s;
    QTest::newRow("socket timeout, German")
        << network << u"Zeitüberschreitung bei Socket-Operation"_s << u"nicht rechtzeitig geantwortet"_s << u"de_DE"_s;
    QTest::newRow("unknown trouble, German") << network << u"Netzwerk nicht erreichbar"_s << QString() << u"de_DE"_s;
}

void TestConnectionController::adviceForFailures()
{
    QFETCH(ConnectionFailure, failure);
    QFETCH(QString, description);
    QFETCH(QString, advice);
    QFETCH(QString, locale);
    // Translations are installed for the row's locale. The guard uninstalls them, so later rows
    // and tests run in English.
    Translations::install(*qApp, QLocale(locale));
    const auto english = qScopeGuard([] { Translations::uninstall(*qApp); });
    const QString said = connectionAdvice(failure, description);
    // Without advice, withConnectionAdvice returns the message unchanged. Otherwise it appends a
    // blank line and the advice, as in "Error\n\n" followed by the advice.
    if (advice.isEmpty()) {
        QCOMPARE(said, QString());
        QCOMPARE(withConnectionAdvice(u"Error"_s, failure, description), u"Error"_s);
    } else {
        QVERIFY2(said.contains(advice), qPrintable(said));
        QCOMPARE(withConnectionAdvice(u"Error"_s, failure, description), u"Error\n\n"_s + said);
    }
}

void TestConnectionController::failureTitlesAreOurs_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("title");
    // The title is chosen from the socket description. A refusal keeps its words, and "Host not
    // found" becomes "Server not found". Both TLS texts give "Secure connection failed", and
    // anything unrecognised gives "Connection failed".
    QTest::newRow("refused") << u"Connection refused"_s << u"Connection refused"_s;
    QTest::newRow("unknown host") << u"Host not found"_s << u"Server not found"_s;
    QTest::newRow("TLS library text") << u"error:0A00010B:SSL routines::wrong version number"_s
                                      << u"Secure connection failed"_s;
    QTest::newRow("handshake") << u"The TLS/SSL connection has been closed"_s << u"Secure connection failed"_s;
    QTest::newRow("no answer") << u"The server did not answer within 60 seconds."_s << u"No answer from the server"_s;
    QTest::newRow("anything else") << u"Network unreachable"_s << u"Connection failed"_s;
}

void TestConnectionController::failureTitlesAreOurs()
{
    QFETCH(QString, description);
    QFETCH(QString, title);
    QCOMPARE(connectionFailureTitle(description), title);
}

void TestConnectionController::refusedStartTlsSaysWhatToDo()
{
    // The server answers the client's starttls with 500, so STARTTLS is refused.
    ScriptedServer server("200 ready\r\n", {{"starttls\r\n", "500 What?\r\n"}});
    Window w(server.port());
    auto *choice = w.child<QComboBox>(u"cbosecurity"_s);
    choice->setCurrentIndex(choice->findText(u"STARTTLS"_s));
    ModalAnswer answer;
    w.click(u"cmdconnect"_s);
    QVERIFY(answer.wait());
    // The message starts with the server's reply, then a blank line, then what to do about it.
    QVERIFY2(answer.seen().text.startsWith(u"500 What?\n\nThis server does not offer STARTTLS."_s),
             qPrintable(answer.seen().text));
    QTRY_VERIFY(w.enabled(u"cmdconnect"_s));
}

#include "tst_ConnectionController.moc"
