#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "nntp/ConnectionSettings.h"
#include "ui/ConnectionController.h"
#include "ui/MainWindow.h"

#include "InnTestServer.h"
#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ModalAnswer;
namespace Inn = QuorvaneTest::Inn;

/** The connection on screen against the real server: TLS with a certificate the user decides on. */
class TestInnConnection : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }
    void untrustedCertificate_data();
    void untrustedCertificate();
};

void TestInnConnection::untrustedCertificate_data()
{
    QTest::addColumn<QString>("security");
    QTest::addColumn<quint16>("port");
    QTest::addColumn<bool>("trust");
    QTest::newRow("TLS, trusted") << u"TLS"_s << Inn::tlsPort << true;
    QTest::newRow("TLS, not trusted") << u"TLS"_s << Inn::tlsPort << false;
    QTest::newRow("STARTTLS, trusted") << u"STARTTLS"_s << Inn::passwordPort << true;
}

void TestInnConnection::untrustedCertificate()
{
    QFETCH(QString, security);
    QFETCH(quint16, port);
    QFETCH(bool, trust);
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "localhost\r\n");
    SettingsStore store(dir.settingsFile());
    MainWindow window(store, DataFolder(dir.path()));
    window.show();
    window.findChild<QComboBox *>(u"cboserver"_s)->setCurrentIndex(0);
    window.findChild<QComboBox *>(u"cbosecurity"_s)->setCurrentText(security);
    window.findChild<QLineEdit *>(u"txtport"_s)->setText(QString::number(port));
    window.findChild<QCheckBox *>(u"chklogin"_s)->setChecked(true);
    window.findChild<QLineEdit *>(u"txtuser"_s)->setText(QString::fromLatin1(Inn::account));
    window.findChild<QLineEdit *>(u"txtpass"_s)->setText(QString::fromLatin1(Inn::password));

    // The self-signed certificate is not in the system's trust store: the user is asked.
    ModalAnswer question(trust ? QMessageBox::Yes : QMessageBox::No);
    window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
    QVERIFY(question.wait(10000));
    QCOMPARE(question.seen().icon, QMessageBox::Warning);
    // The fingerprint is shown in byte pairs over several lines; its hex digits are all there, in order.
    QString digits = question.seen().text.toLower();
    digits.remove(QRegularExpression(u"[:\\s]"_s));
    QVERIFY2(digits.contains(Inn::certificateFingerprint()), qPrintable(question.seen().text));
    QVERIFY(question.seen().text.contains(u"localhost"_s));
    QVERIFY(!question.seen().text.contains(QString::fromLatin1(Inn::password)));

    auto *ready = window.findChild<QLabel *>(u"lblready"_s);
    const QString stored = store.get(u"localhost"_s, u"TrustedCertificate"_s);
    if (!trust) {
        QTRY_VERIFY(window.findChild<QPushButton *>(u"cmdconnect"_s)->isEnabled());
        QVERIFY(stored.isEmpty());
        QVERIFY(!window.connection().loginAccepted());
        return;
    }
    // Trusted: stored for this server, connected again, logged on over the encrypted channel.
    QCOMPARE(normalizedFingerprint(stored), Inn::certificateFingerprint());
    QTRY_COMPARE_WITH_TIMEOUT(ready->text(), u"You may now proceed"_s, 10000);
    QVERIFY(window.connection().loginAccepted());
    window.connection().resetConnection();

    // The next connection takes the stored certificate without asking.
    ModalAnswer none;
    window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.connection().loginAccepted(), 10000);
    QVERIFY(!none.seen().seen);
}

QTEST_MAIN(TestInnConnection)
#include "tst_InnConnection.moc"
