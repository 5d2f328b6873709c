#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"

#include "TestFolder.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

/**
 * Renders each of the six pages of the main window to a PNG. With QUORVANE_WRITE_SCREENSHOTS=1 the
 * pictures go to docs/ in the source tree (the ones the README shows); otherwise to the test's folder.
 */
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void pages();
};

void TestScreenshots::pages()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"server.txt"_s, "news.example.org\r\nnews.eternal-september.example\r\n");
    SettingsStore store(dir.settingsFile());
    store.save(u"User-info"_s, u"From"_s, u"Ann Poster"_s);
    store.save(u"User-info"_s, u"Email"_s, u"ann@example.org"_s);
    MainWindow window(store, DataFolder(dir.path()));
    window.findChild<QComboBox *>(u"cboserver"_s)->setCurrentIndex(0);
    window.findChild<QLineEdit *>(u"txtsubject"_s)->setText(u"Monthly meeting of the local users' group"_s);
    window.findChild<QPlainTextEdit *>(u"txtbody"_s)
        ->setPlainText(u"Hello all,\n\nour next meeting is on the first Tuesday of the month.\n\nAnn"_s);
    GroupNames groups;
    for (const char *name : {"alt.test", "comp.lang.c", "comp.os.linux.misc", "misc.test", "news.software.nntp",
                             "rec.arts.books", "sci.physics", "soc.culture.esperanto", "uk.local.london"})
        groups.append(QByteArrayView(name));
    window.groups().model()->replaceAll(groups);
    window.findChild<QLabel *>(u"Label2"_s)->setText(u"9 News Groups:"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const bool toDocs = qEnvironmentVariable("QUORVANE_WRITE_SCREENSHOTS") == u"1";
    const QString folder = toDocs ? QStringLiteral(QUORVANE_DOCS_DIR) : dir.path();
    QDir().mkpath(folder);
    const QStringList names = {u"welcome"_s,          u"news-server"_s, u"news-groups"_s,
                               u"user-information"_s, u"message"_s,     u"post-message"_s};
    for (int page = 0; page < names.size(); ++page) {
        window.showPage(page);
        QTest::qWait(20);
        const QImage image = window.grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 533);
        // Text really rendered (a missing font renders every glyph as an empty box, with no error):
        // the header band holds dark text pixels.
        int dark = 0;
        for (int y = 0; y < 40 && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 80;
        QVERIFY2(dark > 50, qPrintable(names.at(page)));
        const QString file = folder + u"/page-%1-%2.png"_s.arg(page).arg(names.at(page));
        QVERIFY2(image.save(file), qPrintable(file));
    }
}

QTEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
