#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"

#include "TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** A main window as a user sees it after a while: a server chosen, a list, a sender, a message. */
std::unique_ptr<MainWindow> filledWindow(QuorvaneTest::TestFolder &dir, SettingsStore &store)
{
    dir.write(u"server.txt"_s, "news.example.org\r\nnews.eternal-september.example\r\n");
    store.save(u"User-info"_s, u"From"_s, u"Ann Poster"_s);
    store.save(u"User-info"_s, u"Email"_s, u"ann@example.org"_s);
    auto window = std::make_unique<MainWindow>(store, DataFolder(dir.path()));
    window->findChild<QComboBox *>(u"cboserver"_s)->setCurrentIndex(0);
    window->findChild<QLineEdit *>(u"txtsubject"_s)->setText(u"Monthly meeting of the local users' group"_s);
    window->findChild<QPlainTextEdit *>(u"txtbody"_s)
        ->setPlainText(u"Hello all,\n\nour next meeting is on the first Tuesday of the month.\n\nAnn"_s);
    GroupNames groups;
    for (const char *name : {"alt.test", "comp.lang.c", "comp.os.linux.misc", "misc.test", "news.software.nntp",
                             "rec.arts.books", "sci.physics", "soc.culture.esperanto", "uk.local.london"})
        groups.append(QByteArrayView(name));
    window->groups().model()->replaceAll(groups);
    window->findChild<QLabel *>(u"Label2"_s)->setText(u"9 News Groups:"_s);
    return window;
}

/** Where pictures go: into the source tree with QUORVANE_WRITE_SCREENSHOTS=1, else the test's folder. */
QString pictureFolder(const QString &sourceFolder, const QuorvaneTest::TestFolder &dir)
{
    const bool toSource = qEnvironmentVariable("QUORVANE_WRITE_SCREENSHOTS") == u"1";
    const QString folder = toSource ? sourceFolder : dir.path();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

/**
 * Renders each of the six pages of the main window to a PNG, and the window for the software
 * centres' listing. With QUORVANE_WRITE_SCREENSHOTS=1 the pictures go to the source tree (docs/ for
 * the ones the README shows, packaging/screenshots/ for the listing); otherwise to the test's folder.
 */
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void pages();
    void listingPicture();
};

void TestScreenshots::pages()
{
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    const std::unique_ptr<MainWindow> filled = filledWindow(dir, store);
    MainWindow &window = *filled;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString folder = pictureFolder(QStringLiteral(QUORVANE_DOCS_DIR), dir);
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

void TestScreenshots::listingPicture()
{
    // At the classic font size, on the page that shows what the program is for.
    const QFont original = QApplication::font();
    QFont classic = original;
    classic.setPointSize(9);
    QApplication::setFont(classic);
    QuorvaneTest::TestFolder dir;
    SettingsStore store(dir.settingsFile());
    const std::unique_ptr<MainWindow> window = filledWindow(dir, store);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showPage(2);
    QTest::qWait(20);
    const QImage image = window->grab().toImage();
    QApplication::setFont(original);
    QCOMPARE(image.size(), window->size() * window->devicePixelRatio());
    const QString file =
        pictureFolder(QStringLiteral(QUORVANE_PACKAGING_DIR) + u"/screenshots"_s, dir) + u"/main-window.png"_s;
    QVERIFY2(image.save(file), qPrintable(file));
}

QTEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
