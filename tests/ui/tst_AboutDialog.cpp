// The about dialog: texts, the web address link, the system information button and its message.
#include "WidgetChild.h"
#include "app/ProductInfo.h"
#include "ui/AboutDialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

using QuorvaneTest::child;

namespace {

/** What the next message box showed; it is answered with OK (or rejected) so the test never hangs. */
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
};

void answerNextMessageBox(SeenBox &seen, QObject *context)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    // The timer itself is the receiver context, so the connection ends as soon as the timer is
    // deleted.
    QObject::connect(timer, &QTimer::timeout, timer, [&seen, timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The box is read before it is closed, because once OK is clicked it may already be gone.
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        // deleteLater rather than delete, because this runs inside the timer's own timeout
        // handler. Deleting the timer stops the polling, so only the first box found is answered.
        timer->deleteLater();
    });
    timer->start();
}

// Records what the dialog's two injected actions were asked to do. openWorks and sysInfoWorks are
// what those actions report back to the dialog as success or failure.
struct Probe
{
    QList<QUrl> opened;
    int sysInfoStarts = 0;
    bool openWorks = true;
    bool sysInfoWorks = true;
};

// Both lambdas capture probe by reference, so probe must outlive the dialog. The open action
// appends each URL to probe.opened, and the second action counts its starts. open() shows the
// dialog window-modal without blocking, so the test goes on at once.
std::unique_ptr<AboutDialog> makeDialog(Probe &probe)
{
    auto dialog = std::make_unique<AboutDialog>(OpenAction([&probe](const QUrl &url) {
                                                    probe.opened << url;
                                                    return probe.openWorks;
                                                }),
                                                [&probe] {
                                                    ++probe.sysInfoStarts;
                                                    return probe.sysInfoWorks;
                                                });
    dialog->open();
    return dialog;
}

} // namespace

class AboutDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void textsAndLayout();
    void linkOpensAddressAndDialogStays_data();
    void linkOpensAddressAndDialogStays();
    void systemInfo_data();
    void systemInfo();
    void closingKeys_data();
    void closingKeys();
};

void AboutDialogTest::textsAndLayout()
{
    Probe probe;
    const auto dialog = makeDialog(probe);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QCOMPARE(dialog->objectName(), u"frmAbout"_s);
    QCOMPARE(dialog->windowTitle(), u"About Quorvane"_s);
    QCOMPARE(child<QLabel>(*dialog, u"lblTitle"_s)->text(), u"Quorvane 1.1"_s);
    QCOMPARE(child<QLabel>(*dialog, u"lblDescription"_s)->text(),
             u"Post a single message to multiple Newsgroups. A report is generated to show  success / failed posts."_s);

    auto *picIcon = child<QLabel>(*dialog, u"picIcon"_s);
    QVERIFY(picIcon);
    const QImage icon = picIcon->pixmap().toImage();
    QVERIFY(!icon.isNull());
    // Samples the centre pixel: an alpha above zero shows the pixmap is not fully transparent
    // there.
    QVERIFY2(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)) > 0, "the icon draws something");

    auto *separator = child<QFrame>(*dialog, u"separator"_s);
    QVERIFY(separator);
    QCOMPARE(separator->frameShape(), QFrame::HLine);
    QCOMPARE(separator->frameShadow(), QFrame::Sunken);

    auto *link = child<QLabel>(*dialog, u"Label1"_s);
    QVERIFY(link);
    QCOMPARE(link->text(), Product::webAddress());
    QCOMPARE(link->text(), u"https://quorvane.example.org"_s);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->font().family(), u"Verdana"_s);
    QCOMPARE(link->font().pointSizeF(), 8.25);

    auto *ok = child<QPushButton>(*dialog, u"cmdOK"_s);
    auto *sysInfo = child<QPushButton>(*dialog, u"cmdSysInfo"_s);
    QVERIFY(ok && sysInfo);
    QCOMPARE(ok->text(), u"OK"_s);
    QCOMPARE(sysInfo->text(), u"&System Info..."_s);
    QVERIFY(ok->isDefault());

    // Icon and texts on top, the etched line across, link and buttons below it.
    const auto top = [&](QWidget *w) { return w->mapTo(dialog.get(), QPoint(0, 0)); };
    // The top helper maps each widget's origin into dialog coordinates. Positions of widgets in
    // different nested layouts then compare on one scale.
    QVERIFY(top(picIcon).x() < top(child<QLabel>(*dialog, u"lblTitle"_s)).x());
    QVERIFY(top(separator).y() > top(child<QLabel>(*dialog, u"lblDescription"_s)).y());
    QVERIFY(top(link).y() > top(separator).y());
    QVERIFY(top(ok).y() > top(separator).y());
    QVERIFY(top(sysInfo).y() > top(ok).y());
    QVERIFY(top(link).x() < top(ok).x());
}

void AboutDialogTest::linkOpensAddressAndDialogStays_data()
{
    QTest::addColumn<bool>("openWorks");
    QTest::newRow("opened") << true;
    QTest::newRow("open fails silently") << false;
}

void AboutDialogTest::linkOpensAddressAndDialogStays()
{
    QFETCH(bool, openWorks);
    Probe probe;
    probe.openWorks = openWorks;
    const auto dialog = makeDialog(probe);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    // A left click on the link label opens the web address exactly once, whether or not opening
    // reports success.
    QTest::mouseClick(child<QLabel>(*dialog, u"Label1"_s), Qt::LeftButton);
    QCOMPARE(probe.opened, QList<QUrl>{QUrl(u"https://quorvane.example.org"_s)});
    // A right click must not open it again, so the list still holds one URL.
    QTest::mouseClick(child<QLabel>(*dialog, u"Label1"_s), Qt::RightButton);
    QCOMPARE(probe.opened.size(), 1);

    // The 50 ms pause gives any queued message box time to appear before the checks that none did.
    QTest::qWait(50);
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), dialog.get()); // no message of any kind
    QCOMPARE(probe.sysInfoStarts, 0);
}

void AboutDialogTest::systemInfo_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("tool started: no message") << true;
    QTest::newRow("unavailable: the one message") << false;
}

void AboutDialogTest::systemInfo()
{
    QFETCH(bool, starts);
    Probe probe;
    probe.sysInfoWorks = starts;
    const auto dialog = makeDialog(probe);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    SeenBox seen;
    QObject context;
    // Armed before the click, because a message box runs its own modal loop inside the click. The
    // polling timer fires within that loop and answers it, which lets mouseClick return.
    answerNextMessageBox(seen, &context);
    QTest::mouseClick(child<QPushButton>(*dialog, u"cmdSysInfo"_s), Qt::LeftButton);
    // When the tool starts there is no box, and the timer keeps polling until context is destroyed
    // at the end of the function.
    QTest::qWait(100);

    QCOMPARE(probe.sysInfoStarts, 1);
    // A box appears exactly when the tool reports failure: starts true gives seen false, and
    // starts false gives seen true.
    QCOMPARE(seen.seen, !starts);
    if (!starts) {
        QCOMPARE(seen.title, u"Quorvane"_s);
        QCOMPARE(seen.text, u"System Information Is Unavailable At This Time"_s);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QVERIFY(dialog->isVisible());
    QVERIFY(probe.opened.isEmpty());
}

void AboutDialogTest::closingKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << u"click"_s;
    QTest::newRow("Escape") << u"escape"_s;
    QTest::newRow("Enter") << u"enter"_s;
    QTest::newRow("Enter with focus on System Info") << u"enter on sysinfo"_s;
}

void AboutDialogTest::closingKeys()
{
    QFETCH(QString, how);
    Probe probe;
    const auto dialog = makeDialog(probe);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Key clicks need the dialog as the active window, or Escape and Return would not reach it.
    QApplication::setActiveWindow(dialog.get());

    auto *ok = child<QPushButton>(*dialog, u"cmdOK"_s);
    auto *sysInfo = child<QPushButton>(*dialog, u"cmdSysInfo"_s);
    if (how == u"click") {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (how == u"escape") {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    } else if (how == u"enter") {
        QTest::keyClick(dialog.get(), Qt::Key_Return);
    } else {
        // Return with System Info focused must still close the dialog without starting the tool,
        // as the checks below require.
        sysInfo->setFocus();
        QTest::keyClick(sysInfo, Qt::Key_Return);
    }
    // QTRY_VERIFY polls, since hiding may follow after further events are processed.
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(probe.sysInfoStarts, 0);
}

QTEST_MAIN(AboutDialogTest)
#include "tst_AboutDialog.moc"
