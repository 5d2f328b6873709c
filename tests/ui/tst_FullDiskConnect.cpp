/*
 * Checks that the main window still connects to a local article server when its data folder sits
 * on a small disk that has been filled, both without and with account fields filled in. The server
 * list and the settings are written before the disk is filled, so only what the window tries to
 * store later can fail. The test then clicks Connect and waits for the session to become ready. It
 * expects the storage failure to appear in the save-problem banner and not in a modal box.
 */
#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/SettingsTable.h"
#include "nntp/NntpSession.h"
#include "ui/ConnectionController.h"
#include "ui/MainWindow.h"
#include "ui/SaveProblemBanner.h"

#include "../app/SmallDisk.h"
#include "ArticleServer.h"
#include "ModalAnswer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

/** The window on a data folder whose disk is full: Connect still connects, and the full disk is said once. */
class TestFullDiskConnect : public QObject
{
    Q_OBJECT

private slots:
    // Runs the test twice: once with the login left off, and once with the user name and password
    // fields filled in.
    void connectOnAFullDisk_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("without an account") << false;
        QTest::newRow("with an account") << true;
    }

    void connectOnAFullDisk()
    {
        QFETCH(bool, login);
        QuorvaneTest::SmallDisk disk(64);
        // The small disk may not be mountable, for example without root rights; then there is
        // nothing to test, so the test is skipped.
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        QFile list(disk.file(u"server.txt"_s));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The file is written while there is still room; 11 is the byte count of the
        // nine-character address plus CR LF.
        QCOMPARE(list.write("127.0.0.1\r\n"), 11);
        list.close();
        SettingsStore store(disk.file(u"Quorvane.conf"_s));
        store.save(settingAddress(Setting::CompressConnection), u"0"_s);
        QuorvaneTest::ArticleServer server({});
        // Filling comes after the list, the settings and the server are set up, so every later
        // write by the window meets a full disk.
        disk.fill();

        // The data folder is the directory that holds server.txt, which is the small, filled disk.
        MainWindow window(store, DataFolder(QFileInfo(list).absolutePath()));
        window.show();
        QuorvaneTest::child<QComboBox>(window, u"cboserver"_s)->setCurrentIndex(0);
        QuorvaneTest::child<QLineEdit>(window, u"txtport"_s)->setText(QString::number(server.port()));
        if (login) {
            QuorvaneTest::child<QCheckBox>(window, u"chklogin"_s)->setChecked(true);
            QuorvaneTest::child<QLineEdit>(window, u"txtuser"_s)->setText(u"jane"_s);
            QuorvaneTest::child<QLineEdit>(window, u"txtpass"_s)->setText(u"secret"_s);
        }
        // Answers any message box with Ok; the last check uses it to prove that no box appeared.
        QuorvaneTest::ModalAnswer none(QMessageBox::Ok);
        QuorvaneTest::child<QPushButton>(window, u"cmdconnect"_s)->click();
        NntpSession *session = window.connection().session();
        // The connection must reach Ready within 5000 ms even though storing the inputs fails.
        QVERIFY(QTest::qWaitFor([session] { return session->state() == NntpSession::State::Ready; }, 5000));
        // What could not be stored (the inputs, a moment after Connect) is said in the banner, not in a dialog.
        auto *banner = window.findChild<SaveProblemBanner *>(u"lblSaveProblem"_s);
        QVERIFY(banner);
        QTRY_VERIFY_WITH_TIMEOUT(!banner->isHidden(), 5000);
        QVERIFY2(banner->text().contains(u"No space left on device"_s), qPrintable(banner->text()));
        // No modal box may appear within 300 ms, so the full disk is reported once, in the banner.
        QVERIFY(!none.wait(300));
    }
};

QTEST_MAIN(TestFullDiskConnect)
#include "tst_FullDiskConnect.moc"
