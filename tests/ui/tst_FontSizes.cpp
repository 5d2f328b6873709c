/*
 * Lays out the main window's pages and each dialog at 9, 11 and 14 points in English and German.
 * It looks for layout problems by walking every visible child widget of each top-level window.
 * initTestCase writes a server list and opens a settings store in a test folder. Each test sets
 * the application font and language before it builds windows, and cleanup restores the saved font
 * and removes the translations so that one row cannot affect the next. Further tests compare 9 and
 * 14 points: the window must widen, the texts given their own font must scale in proportion, and
 * the group list and message body must grow with a resized window.
 */
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "app/Translations.h"
#include "ui/AboutDialog.h"
#include "ui/AddServerDialog.h"
#include "ui/DownloadNotice.h"
#include "ui/FilterDialog.h"
#include "ui/GroupListController.h"
#include "ui/HeadersDialog.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesDialog.h"

#include "TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** The width @p text takes in @p font, its access key mark left out. */
int textWidth(const QFont &font, const QString &text)
{
    // TextShowMnemonic draws "&" as an underline instead of a character, so "&Filter" measures
    // like "Filter".
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

QString describe(const QWidget *w)
{
    // Builds a prefix such as the class name followed by the quoted object name, which starts each
    // problem line.
    return QString::fromLatin1(w->metaObject()->className()) + u" '"_s + w->objectName() + u'\'';
}

/**
 * Every problem of layout in @p top as it stands: a control not wholly inside the window, a caption
 * cut short (a label's or a group box's text wider than the room it has, a button or a check box
 * narrower than its text needs, a tab narrower than its text), a wrapped text given fewer lines than
 * it needs, the port field too narrow for the largest port.
 */
QStringList layoutProblems(QWidget *top)
{
    QStringList problems;
    const QRect inside = top->rect();
    const QList<QWidget *> widgets = top->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Children of another top-level window and hidden widgets are skipped, so only what this
        // window shows is judged.
        if (w->window() != top || !w->isVisible())
            continue;
        // The rectangle in the top window's coordinates, so that it can be compared with
        // top->rect(), which starts at 0,0.
        const QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!inside.contains(area))
            problems << describe(w) + u" lies outside the window"_s;
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            // The margin is subtracted on both sides of the contents width.
            const int room = label->contentsRect().width() - 2 * label->margin();
            if (label->wordWrap()) {
                // A wrapped label is judged by height: heightForWidth at its current width gives
                // the height all its lines need.
                if (label->height() < label->heightForWidth(label->width()))
                    problems << describe(w) + u" has too few lines for its text"_s;
            } else if (textWidth(label->font(), label->text()) > room) {
                problems << describe(w) + u" cuts its caption"_s;
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            // sizeHint covers the text plus the button's own frame and padding, so a width below
            // it clips the caption.
            if (button->width() < button->sizeHint().width())
                problems << describe(w) + u" is narrower than its caption needs"_s;
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (textWidth(box->font(), box->title()) > box->width())
                problems << describe(w) + u" cuts its title"_s;
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                // A tab rectangle that extends past the bar's own rectangle has been pushed out of
                // view.
                if (!tabs->rect().contains(tab))
                    problems << u"tab '%1' lies outside the tab bar"_s.arg(tabs->tabText(i));
                if (tab.width() < textWidth(tabs->font(), tabs->tabText(i)))
                    problems << u"tab '%1' cuts its caption"_s.arg(tabs->tabText(i));
            }
        } else if (w->objectName() == u"txtport"_s) {
            // 65535 is the largest 16-bit port number; the field must fit it plus 6 pixels.
            if (w->width() < textWidth(w->font(), u"65535"_s) + 6)
                problems << u"the port field is too narrow for 65535"_s;
        }
    }
    return problems;
}

} // namespace

/** Every page and dialog laid out at the classic and at larger font sizes, in English and in German. */
class TestFontSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pointSizes_data();
    void everyPageFits_data() { pointSizes_data(); }
    void everyPageFits();
    void everyDialogFits_data() { pointSizes_data(); }
    void everyDialogFits();
    void windowGrowsWithTheFont();
    void textsGrowWithTheFont();
    void listAndBodyGrowWithTheWindow();

private:
    void useFontSize(int points);
    void useLanguage(const QString &locale);
    std::unique_ptr<MainWindow> shownWindow();

    // Saved once in initTestCase so that each test starts again from the desktop font.
    QFont m_originalFont;
    QuorvaneTest::TestFolder m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

void TestFontSizes::initTestCase()
{
    m_originalFont = QApplication::font();
    // Two CRLF-separated server names, written before the settings store is opened on the folder.
    m_dir.write(u"server.txt"_s, "news.example.org\r\nnews.a-rather-long-server-name.example\r\n");
    m_store = std::make_unique<SettingsStore>(m_dir.settingsFile());
}

void TestFontSizes::cleanup()
{
    // Runs after every test function, including each data row of the data-driven ones.
    QApplication::setFont(m_originalFont);
    Translations::uninstall(*qApp);
}

void TestFontSizes::pointSizes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("locale");
    // German words are longer: the same sizes once more in German.
    for (const QString &locale : {u"en_US"_s, u"de_DE"_s}) {
        // Six rows in all, three sizes times two locales, named for example "14 pt, de_DE".
        for (const int points : {9, 11, 14})
            QTest::addRow("%d pt, %s", points, qPrintable(locale)) << points << locale;
    }
}

void TestFontSizes::useFontSize(int points)
{
    QFont font = m_originalFont;
    font.setPointSize(points);
    QApplication::setFont(font);
}

void TestFontSizes::useLanguage(const QString &locale)
{
    Translations::uninstall(*qApp);
    // install must report the language that languageFor picks for the locale, so a missing
    // translation fails the row instead of silently testing English.
    QCOMPARE(Translations::install(*qApp, QLocale(locale)), Translations::languageFor(QLocale(locale)));
}

std::unique_ptr<MainWindow> TestFontSizes::shownWindow()
{
    // A fresh window for each call, built under whatever font and language are set at that moment.
    auto window = std::make_unique<MainWindow>(*m_store, DataFolder(m_dir.path()));
    window->show();
    // qFatal is used because QVERIFY returns from the function, which cannot work in one that
    // returns a value.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the main window was not shown");
    return window;
}

void TestFontSizes::everyPageFits()
{
    QFETCH(int, points);
    QFETCH(QString, locale);
    useFontSize(points);
    useLanguage(locale);
    const auto window = shownWindow();
    // With an account to send in clear, so that the News Server page shows all it can.
    window->findChild<QCheckBox *>(u"chklogin"_s)->setChecked(true);
    window->findChild<QLineEdit *>(u"txtuser"_s)->setText(u"alice"_s);
    QVERIFY(!window->findChild<QLabel *>(u"lblunencrypted"_s)->isHidden());
    const QWidget *client = window->centralWidget();
    qInfo("%d pt, %s: window %dx%d, client area %dx%d, least client area %dx%d", points, qPrintable(locale),
          window->width(), window->height(), client->width(), client->height(), client->minimumSizeHint().width(),
          client->minimumSizeHint().height());
    // Pages 0 through 5. The short wait lets the layout settle after each switch before it is
    // measured.
    for (int page = 0; page < 6; ++page) {
        window->showPage(page);
        QTest::qWait(10);
        const QStringList problems = layoutProblems(window.get());
        QVERIFY2(problems.isEmpty(), qPrintable(u"page %1: "_s.arg(page) + problems.join(u"; "_s)));
    }
}

void TestFontSizes::everyDialogFits()
{
    QFETCH(int, points);
    QFETCH(QString, locale);
    useFontSize(points);
    useLanguage(locale);
    const auto window = shownWindow();
    // Factories rather than objects, so each dialog is built only when its turn comes.
    const QList<std::pair<QString, std::function<QDialog *()>>> dialogs = {
        {u"Add Server"_s, [&] { return new AddServerDialog(window->logons(), window.get()); }},
        {u"Filter"_s,
         [&] {
             return new FilterDialog(
                 window->groups().model(), [](const QString &) {}, window.get());
         }},
        {u"Preferences"_s,
         [&] {
             return new PreferencesDialog(window->formatInForce(), window->findChild<QLabel *>(u"lbloptions"_s),
                                          window.get());
         }},
        {u"About"_s, [&] { return new AboutDialog(window.get()); }},
        {u"Headers and Signature"_s, [&] { return new HeadersDialog(ArticleHeaders{}, window.get()); }},
        {u"Download notice"_s, [&] { return new DownloadNotice(u"news.example.org"_s, window.get()); }},
    };
    for (const auto &[name, make] : dialogs) {
        // Owned by the unique_ptr, so each dialog is destroyed before the next one is built.
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        qInfo("%d pt, %s: %s %dx%d", points, qPrintable(locale), qPrintable(name), dialog->width(), dialog->height());
        const QStringList problems = layoutProblems(dialog.get());
        QVERIFY2(problems.isEmpty(), qPrintable(name + u": "_s + problems.join(u"; "_s)));
    }
}

void TestFontSizes::windowGrowsWithTheFont()
{
    useFontSize(9);
    // The temporary window is destroyed at the end of this statement; only its client size is
    // kept.
    const QSize classic = shownWindow()->centralWidget()->size();
    useFontSize(14);
    const auto large = shownWindow();
    const QSize grown = large->centralWidget()->size();
    // The row of tabs needs more width; the pages' height fits the classic client area still.
    QVERIFY2(grown.width() > classic.width() && grown.height() >= classic.height(),
             qPrintable(u"%1x%2 at 14 pt, %3x%4 at 9 pt"_s.arg(grown.width())
                            .arg(grown.height())
                            .arg(classic.width())
                            .arg(classic.height())));
    // It can be made smaller again only down to what its pages need, and larger at will.
    large->resize(100, 100);
    QCOMPARE(large->size().expandedTo(large->minimumSizeHint()), large->size());
    // A maximum above 4000 in both directions means the window has no practical upper bound.
    QVERIFY(large->maximumWidth() > 4000 && large->maximumHeight() > 4000);
}

void TestFontSizes::textsGrowWithTheFont()
{
    // The texts the program gives a font of its own, at 9 and at 14 points of desktop font.
    const auto sizes = [this](int points) {
        // Builds a window and both dialogs at the given size and reads the six widgets' point
        // sizes in the order listed.
        useFontSize(points);
        const auto window = shownWindow();
        PreferencesDialog preferences(window->formatInForce(), window->findChild<QLabel *>(u"lbloptions"_s),
                                      window.get());
        AboutDialog about(window.get());
        QList<double> found;
        for (const auto &[top, name] :
             std::initializer_list<std::pair<QWidget *, QString>>{{window.get(), u"Label6"_s},
                                                                  {window.get(), u"txtsubject"_s},
                                                                  {&preferences, u"lblinfo"_s},
                                                                  {&preferences, u"optallgroups"_s},
                                                                  {&about, u"Label1"_s},
                                                                  {&about, u"lblTitle"_s}})
            found << top->findChild<QWidget *>(name)->font().pointSizeF();
        return found;
    };
    const QList<double> classic = sizes(9);
    const QList<double> large = sizes(14);
    // For example, a text at 8 pt at 9 points should be about 12.44 pt at 14; the ratio must be
    // within 0.05 of 14/9, about 1.556.
    for (qsizetype i = 0; i < classic.size(); ++i) {
        // In proportion to the desktop's font, as everything else.
        QVERIFY2(qAbs(large.at(i) / classic.at(i) - 14.0 / 9.0) < 0.05,
                 qPrintable(u"text %1: %2 pt at 9, %3 pt at 14"_s.arg(i).arg(classic.at(i)).arg(large.at(i))));
    }
}

void TestFontSizes::listAndBodyGrowWithTheWindow()
{
    useFontSize(9);
    const auto window = shownWindow();
    // The group list on its page, the message body on its page.
    const QList<std::pair<QString, int>> growing = {{u"lvgroup"_s, 2}, {u"txtbody"_s, 4}};
    const auto sizeOf = [&window](const QString &name, int page) {
        window->showPage(page);
        QTest::qWait(10);
        return window->findChild<QWidget *>(name)->size();
    };
    QList<QSize> before;
    for (const auto &[name, page] : growing)
        before << sizeOf(name, page);
    // The window grows by 200x150, and each widget must take at least 150 of the added width and
    // 100 of the added height.
    window->resize(window->size() + QSize(200, 150));
    for (qsizetype i = 0; i < growing.size(); ++i) {
        const QSize after = sizeOf(growing.at(i).first, growing.at(i).second);
        QVERIFY2(after.width() >= before.at(i).width() + 150 && after.height() >= before.at(i).height() + 100,
                 qPrintable(growing.at(i).first));
    }
}

QTEST_MAIN(TestFontSizes)
#include "tst_FontSizes.moc"
