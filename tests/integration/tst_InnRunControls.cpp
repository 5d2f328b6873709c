// A posting run in the window against the real server, with every other control pressed while it
// runs: Stop, Undo and a second Post still give each group the article exactly once.
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "posting/PostingRun.h"
#include "ui/ConnectionController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"
#include "ui/PostingController.h"

#include "InnTestServer.h"
#include "ModalAnswer.h"
#include "TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::ModalAnswer;
namespace Inn = QuorvaneTest::Inn;

// Keeps one window for the single test so that the helpers below can reach its controls.
class TestInnRunControls : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }
    void eachGroupOnceWhateverIsPressed();

private:
    template <class T> T *child(const QString &name) const
    {
        // Controls are found by object name anywhere in the window.
        T *w = m_window->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QStringList left() const
    {
        // Uses the model's 1-based indices up to count(), as the download test does.
        QStringList names;
        for (qsizetype i = 1; i <= m_window->groups().model()->count(); ++i)
            names.append(m_window->groups().model()->text(i));
        return names;
    }
    /** Presses every control of the window that could change the run's connection or its list. */
    void pressEverythingElse() const;

    std::unique_ptr<MainWindow> m_window;
};

void TestInnRunControls::pressEverythingElse() const
{
    // Each control is pressed only after its page is shown.
    m_window->showPage(5);
    QTest::mouseClick(child<QPushButton>(u"cmdpost"_s), Qt::LeftButton);
    m_window->showPage(2);
    for (const QString &name : {u"cmdgetgroups"_s, u"cmdopenlist"_s, u"cmdfilter"_s})
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
    auto *list = child<QListView>(u"lvgroup"_s);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // Delete and undo are pressed by key first and then through the menu actions, so both paths
    // are covered.
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    child<QAction>(u"mnudelete"_s)->trigger();
    child<QAction>(u"mnuundo"_s)->trigger();
    m_window->showPage(1);
    // Connect is pressed even though the window is already connected.
    QTest::mouseClick(child<QPushButton>(u"cmdconnect"_s), Qt::LeftButton);
}

void TestInnRunControls::eachGroupOnceWhateverIsPressed()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, QByteArray(Inn::host) + "\r\n");
    SettingsStore store(dir.settingsFile());
    // This setting is saved as "0" before the window is built; later the test checks that no modal
    // box is open.
    store.save(settingAddress(Setting::AskBeforeRun), u"0"_s);
    m_window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
    m_window->show();
    // The opener is replaced with one that returns true for any URL and does nothing else.
    m_window->posting().setOpener([](const QUrl &) { return true; });

    const QStringList groups{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s, u"comp.os.linux"_s};
    GroupNames names;
    for (const QString &group : groups)
        names.append(group.toUtf8());
    m_window->groups().model()->replaceAll(std::move(names));
    const QString token = u"controls-%1"_s.arg(QDateTime::currentMSecsSinceEpoch());
    child<QLineEdit>(u"txtfrom"_s)->setText(u"Run Tester"_s);
    child<QLineEdit>(u"txtemail"_s)->setText(u"tester@example.invalid"_s);
    child<QLineEdit>(u"txtsubject"_s)->setText(token);
    child<QPlainTextEdit>(u"txtbody"_s)->setPlainText(u"Once in every group."_s);

    m_window->showPage(1);
    child<QComboBox>(u"cboserver"_s)->setCurrentIndex(0);
    child<QLineEdit>(u"txtport"_s)->setText(QString::number(Inn::anonymousPort));
    QTest::mouseClick(child<QPushButton>(u"cmdconnect"_s), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(u"lblready"_s)->text(), u"You may now proceed"_s, 10000);
    // A status update is forced before waiting for the post button to become enabled.
    m_window->connection().updateStatus();
    QTRY_VERIFY(child<QPushButton>(u"cmdpost"_s)->isEnabled());

    // The run starts; while it runs, everything else is pressed, twice over.
    m_window->showPage(5);
    QTest::mouseClick(child<QPushButton>(u"cmdpost"_s), Qt::LeftButton);
    PostingRun *run = m_window->posting().run();
    QVERIFY(run->isRunning());
    // The controls are pressed only once the run has its first verdict and is between articles.
    QTRY_VERIFY_WITH_TIMEOUT(!run->isAwaitingVerdict(), 10000);
    pressEverythingElse();
    QTRY_COMPARE_WITH_TIMEOUT(left().size(), 2, 10000); // the next tick's article
    pressEverythingElse();
    QVERIFY(run->isRunning());
    QVERIFY(!QApplication::activeModalWidget());

    // Stop, then Undo: the list stays the groups not yet done.
    m_window->showPage(5);
    QTest::mouseClick(child<QPushButton>(u"cmdstop"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 10000);
    // One or two groups remain, depending on whether Stop came before or after the third article.
    const QStringList notDone = left();
    QVERIFY2(notDone.size() >= 1 && notDone.size() <= 2, qPrintable(notDone.join(u' ')));
    // What remains must be the tail of the list in order; one group left must be
    // {"comp.os.linux"}.
    QCOMPARE(notDone, groups.mid(groups.size() - notDone.size()));
    m_window->showPage(2);
    // Undo is tried by key and through the controller; neither may bring back a group that was
    // already posted.
    QTest::keyClick(child<QListView>(u"lvgroup"_s), Qt::Key_Z, Qt::ControlModifier);
    m_window->groups().undo();
    QCOMPARE(left(), notDone);

    // Post again: the rest goes, and nothing twice.
    ModalAnswer done(QMessageBox::Cancel);
    m_window->showPage(5);
    QTest::mouseClick(child<QPushButton>(u"cmdpost"_s), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done.seen().seen, 20000);
    QCOMPARE(done.seen().text, u"(Operation Complete, Review Report ? )"_s);
    QCOMPARE(left(), QStringList());

    for (const QString &group : groups) {
        const QByteArray reply =
            Inn::rawConversation(Inn::anonymousPort, {"group " + group.toUtf8(), "xhdr subject 1-"});
        // Across both runs the subject appears exactly once in each group.
        QVERIFY2(reply.count(token.toUtf8()) == 1, qPrintable(group + u": "_s + QString::fromUtf8(reply)));
    }
    const QByteArray report = dir.read(u"log.txt"_s);
    for (const QString &group : groups)
        QCOMPARE(report.count(QByteArray(" " + group.toUtf8() + "   Article Posted OK\r\n")), 1);
    m_window->close();
}

QTEST_MAIN(TestInnRunControls)
#include "tst_InnRunControls.moc"
