#include "app/SettingsStore.h"
#include "ui/SaveProblemBanner.h"

#include "../app/SmallDisk.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestSaveProblemBanner : public QObject
{
    Q_OBJECT

private slots:
    // A full disk: every keystroke's save fails, and all the user sees is one line that names the
    // file and the free space; no dialog. Room again: the next save that works takes it away.
    void fullDiskIsSaidOnceWithoutADialog()
    {
        QuorvaneTest::SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        SettingsStore store(disk.file(u"Quorvane.conf"_s));
        SaveProblemBanner banner;
        banner.watch(store);
        banner.show();
        store.save(u"options"_s, u"Format"_s, u"1"_s);
        QVERIFY(banner.isHidden());

        disk.fill();
        for (int key = 0; key < 5; ++key)
            store.save(u"Last-Session"_s, u"Subject"_s, u"typed "_s + QString::number(key));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!banner.isHidden());
        QCOMPARE(banner.reportCount(), 1);
        QVERIFY2(banner.text().startsWith(u"Not saved: "_s + disk.file(u"Quorvane.conf"_s)), qPrintable(banner.text()));
        QVERIFY2(banner.text().contains(u"Free space there: "_s), qPrintable(banner.text()));

        QVERIFY(QFile::remove(disk.file(u"filler"_s)));
        store.save(u"Last-Session"_s, u"Subject"_s, u"room again"_s);
        QVERIFY(banner.isHidden());
    }
};

QTEST_MAIN(TestSaveProblemBanner)
#include "tst_SaveProblemBanner.moc"
