#include "WidgetChild.h"
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListModel.h"
#include "ui/ConnectionController.h"
#include "ui/DownloadController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/PostingController.h"
#include "ui/ServerPageController.h"

#include "InnTestServer.h"
#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ModalAnswer;
namespace Inn = QuorvaneTest::Inn;

/**
 * The whole road of one posting, as a user walks it, against the real news server: choose the
 * server, connect and log on, download the group list, narrow it, fill in sender and message,
 * connect again, post to three groups one interval apart, answer the closing question, and find
 * each article on the server and each verdict in the report.
 */
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }
    void roadOfOnePosting();

private:
    template <class T> T *child(const QString &name) const { return QuorvaneTest::child<T>(*m_window, name); }
    void click(const QString &name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void connectAndWait() const;
    void deleteGroup(const QString &name) const;

    std::unique_ptr<MainWindow> m_window;
};

void TestEndToEnd::connectAndWait() const
{
    click(u"cmdconnect"_s);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(u"lblready"_s)->text(), u"You may now proceed"_s, 10000);
    m_window->connection().updateStatus();
    QTRY_COMPARE(child<QLabel>(u"lblstate"_s)->text(), u"Connection: Connected"_s);
}

void TestEndToEnd::deleteGroup(const QString &name) const
{
    auto *list = child<QListView>(u"lvgroup"_s);
    const GroupListModel *model = m_window->groups().model();
    for (int row = 0; row < model->count(); ++row) {
        if (model->text(row + 1) == name) {
            list->setCurrentIndex(model->index(row));
            QTest::keyClick(list, Qt::Key_Delete);
            return;
        }
    }
    QFAIL(qPrintable(u"not in the list: "_s + name));
}

void TestEndToEnd::roadOfOnePosting()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, QByteArray(Inn::host) + "\r\n");
    SettingsStore store(dir.settingsFile());
    m_window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QUrl opened;
    m_window->posting().setOpener([&opened](const QUrl &url) {
        opened = url;
        return true;
    });

    // 1. News Server: choose the server, type the port, log on.
    m_window->showPage(1);
    auto *servers = child<QComboBox>(u"cboserver"_s);
    servers->setCurrentIndex(0);
    m_window->serverPage().chooseServer(0);
    auto *port = child<QLineEdit>(u"txtport"_s);
    port->selectAll();
    QTest::keyClicks(port, QString::number(Inn::passwordPort));
    QTest::mouseClick(child<QCheckBox>(u"chklogin"_s), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(child<QLineEdit>(u"txtuser"_s)->isEnabled());
    QTest::keyClicks(child<QLineEdit>(u"txtuser"_s), QString::fromLatin1(Inn::account));
    QTest::keyClicks(child<QLineEdit>(u"txtpass"_s), QString::fromLatin1(Inn::password));
    connectAndWait();

    // 2. News Groups: download the list; the server is told "quit" and closes the connection.
    m_window->showPage(2);
    QSignalSpy downloaded(&m_window->download(), &DownloadController::downloadFinished);
    QSignalSpy reset(&m_window->connection(), &ConnectionController::connectionReset);
    click(u"cmdgetgroups"_s);
    QTRY_COMPARE_WITH_TIMEOUT(downloaded.size(), 1, 15000);
    QCOMPARE(downloaded.at(0).at(0).toInt(), 1);
    QTRY_VERIFY(child<QLabel>(u"Label2"_s)->text().endsWith(u" News Groups:"_s));
    const int all = m_window->groups().model()->count();
    QVERIFY2(all >= 20, qPrintable(child<QLabel>(u"Label2"_s)->text()));
    QCOMPARE(child<QLabel>(u"Label2"_s)->text(), u"%1 News Groups:"_s.arg(all));
    QVERIFY(QFile::exists(dir.file(QString::fromLatin1(Inn::host) + u".dat"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(reset.size() >= 1, 10000);

    // 3. Narrow the list: the groups holding "test", then three of them by hand.
    {
        ModalAnswer filter(QMessageBox::Ok, [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(u"txtfind"_s)->setText(u"test"_s);
            dialog->findChild<QPushButton *>(u"cmdfilterDisplay"_s)->click();
        });
        click(u"cmdfilter"_s);
        QVERIFY(filter.wait());
        QCOMPARE(filter.seen().title, u"Filter"_s);
    }
    QCOMPARE(m_window->groups().model()->count(), 6);
    QCOMPARE(child<QLabel>(u"Label2"_s)->text(), u"6 Group(s)"_s);
    for (const QString &name : {u"test.noposting"_s, u"de.test"_s, u"uk.test"_s})
        deleteGroup(name);
    const QStringList targets = {u"alt.test"_s, u"misc.test"_s, u"test.moderated"_s};
    QCOMPARE(m_window->groups().model()->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_window->groups().model()->text(i + 1), targets.at(i));
    QCOMPARE(child<QLabel>(u"Label2"_s)->text(), u"3 Groups:"_s);

    // 4. Sender and message.
    const QString token = u"road-%1"_s.arg(QDateTime::currentMSecsSinceEpoch());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->showPage(3);
    QTRY_VERIFY(child<QLineEdit>(u"txtfrom"_s)->hasFocus());
    QTest::keyClicks(child<QLineEdit>(u"txtfrom"_s), u"Road Tester"_s);
    QTest::keyClicks(child<QLineEdit>(u"txtemail"_s), u"road@example.org"_s);
    m_window->showPage(4);
    QTest::keyClicks(child<QLineEdit>(u"txtsubject"_s), token);
    child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"First line\n.\nLast line"_s);
    QTRY_COMPARE(store.get(u"User-info"_s, u"From"_s), u"Road Tester"_s); // stored when the field lost the focus

    // 5. Connect again and post, one group every three seconds.
    m_window->showPage(1);
    connectAndWait();
    m_window->showPage(5);
    QCOMPARE(child<QSlider>(u"sliderpost"_s)->value(), 3);
    QVERIFY(child<QPushButton>(u"cmdpost"_s)->isEnabled());
    {
        // The run is confirmed before its first article goes out.
        ModalAnswer confirm(QMessageBox::Yes);
        click(u"cmdpost"_s);
        QVERIFY(confirm.wait());
        QCOMPARE(confirm.seen().text, u"Post to 3 groups every 3 seconds?"_s);
    }
    ModalAnswer question(QMessageBox::Ok);
    QTRY_COMPARE(m_window->currentPage(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(question.seen().seen, 20000);
    QCOMPARE(question.seen().text, u"(Operation Complete, Review Report ? )"_s);
    QCOMPARE(child<QLabel>(u"Label2"_s)->text(), u"0 Remaining ..."_s);
    QCOMPARE(m_window->groups().model()->count(), 0);
    QTRY_COMPARE(opened, QUrl::fromLocalFile(DataFolder(dir.path()).reportFile()));

    // 6. The report: one record per group, in order, each naming its own group.
    QList<QByteArray> posted;
    for (const QByteArray &line : dir.read(u"log.txt"_s).split('\n')) {
        if (line.endsWith("   Article Posted OK\r"))
            posted.append(line);
    }
    QCOMPARE(posted.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QByteArray expected = ' ' + targets.at(i).toUtf8() + QByteArray("   Article Posted OK\r");
        QVERIFY2(posted.at(i).endsWith(expected), posted.at(i).constData());
    }

    // 7. On the server: the two open groups hold the article, the moderator got the third.
    for (const char *group : {"alt.test", "misc.test"}) {
        const QByteArray reply =
            Inn::rawConversation(Inn::anonymousPort, {QByteArray("group ") + group, "xhdr subject 1-"});
        QVERIFY2(reply.contains(token.toUtf8()), reply.constData());
    }
    QDir mail(Inn::moderatorMailPath());
    bool mailed = false;
    for (const QFileInfo &file : mail.entryInfoList(QDir::Files)) {
        QFile f(file.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(token.toUtf8()))
            mailed = true;
    }
    QVERIFY(mailed);
    m_window->close();
}

QTEST_MAIN(TestEndToEnd)
#include "tst_EndToEnd.moc"
