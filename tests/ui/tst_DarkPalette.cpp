#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/TextContrast.h"

#include "TestFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** A dark colour scheme, as desktop themes give it. */
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda)); // too dark for text on this window colour
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

double textContrast(const QWidget *w)
{
    return contrastRatio(w->palette().color(QPalette::WindowText), w->palette().color(QPalette::Window));
}

} // namespace

/** The window in a dark colour scheme: every coloured text readable, no white fields. */
class TestDarkPalette : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void colouredTextsAreReadable();
    void colouredTextsFollowASchemeChange();
    void welcomeTextIsReadableWhereItIsDrawn();
    void logonFieldsUseTheScheme();

private:
    std::unique_ptr<MainWindow> shownWindow();

    QPalette m_original;
    QuorvaneTest::TestFolder m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

void TestDarkPalette::init()
{
    m_original = QApplication::palette();
    m_dir.write(u"server.txt"_s, "news.example.org\r\n");
    m_store = std::make_unique<SettingsStore>(m_dir.settingsFile());
}

void TestDarkPalette::cleanup()
{
    QApplication::setPalette(m_original);
}

std::unique_ptr<MainWindow> TestDarkPalette::shownWindow()
{
    auto window = std::make_unique<MainWindow>(*m_store, DataFolder(m_dir.path()));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the main window was not shown");
    return window;
}

void TestDarkPalette::colouredTextsAreReadable()
{
    QApplication::setPalette(darkPalette());
    const auto window = shownWindow();
    AboutDialog about(window.get());
    about.show();
    // Every label whose text colour the program sets, in the window and in the About box.
    QList<QLabel *> coloured;
    for (QWidget *top : std::initializer_list<QWidget *>{window.get(), &about})
        for (QLabel *label : top->findChildren<QLabel *>())
            if (label->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
                coloured << label;
    QStringList names;
    for (QLabel *label : std::as_const(coloured)) {
        names << label->objectName();
        QVERIFY2(textContrast(label) >= kReadableContrast,
                 qPrintable(u"%1: %2:1"_s.arg(label->objectName()).arg(textContrast(label))));
    }
    // The blue instruction line, the welcome text and the About box's web address are among them.
    for (const QString &name : {u"lbltabmessage2"_s, u"Label6"_s})
        QVERIFY2(names.contains(name), qPrintable(names.join(u", "_s)));
    QVERIFY2(coloured.size() >= 3, qPrintable(names.join(u", "_s)));
    // The instruction line stands on the header band, whose background is the fields' colour.
    auto *instruction = window->findChild<QLabel *>(u"lbltabmessage2"_s);
    QCOMPARE(instruction->palette().color(QPalette::Window), darkPalette().color(QPalette::Base));
}

void TestDarkPalette::colouredTextsFollowASchemeChange()
{
    const auto window = shownWindow();
    auto *welcome = window->findChild<QLabel *>(u"Label6"_s);
    QCOMPARE(welcome->palette().color(QPalette::WindowText), QColor(0, 0, 255)); // the classic blue
    // The new scheme reaches the widgets through the event loop.
    QApplication::setPalette(darkPalette());
    QTRY_COMPARE(welcome->palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    QVERIFY2(textContrast(welcome) >= kReadableContrast, qPrintable(QString::number(textContrast(welcome))));
    QApplication::setPalette(m_original);
    QTRY_COMPARE(welcome->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void TestDarkPalette::welcomeTextIsReadableWhereItIsDrawn()
{
    // The colour the text is drawn in, against the colour that is really painted around it (the
    // pane of the tabs may not be the palette's window colour).
    QApplication::setPalette(darkPalette());
    const auto window = shownWindow();
    window->showPage(0);
    auto *welcome = window->findChild<QLabel *>(u"Label6"_s);
    QTest::qWait(20);
    const QImage shot = window->grab().toImage();
    const QPoint corner = welcome->mapTo(window.get(), QPoint(0, 0));
    QHash<QRgb, int> counts;
    for (int y = 0; y < welcome->height(); ++y)
        for (int x = 0; x < welcome->width(); ++x)
            ++counts[shot.pixel(corner + QPoint(x, y))];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    const QColor text = welcome->palette().color(QPalette::WindowText);
    const double ratio = contrastRatio(text, QColor(background));
    QVERIFY2(ratio >= kReadableContrast,
             qPrintable(u"%1 on %2: %3:1"_s.arg(text.name(), QColor(background).name()).arg(ratio)));
}

void TestDarkPalette::logonFieldsUseTheScheme()
{
    QApplication::setPalette(darkPalette());
    const auto window = shownWindow();
    auto *box = window->findChild<QCheckBox *>(u"chklogin"_s);
    for (const bool ticked : {true, false}) {
        box->setChecked(ticked);
        for (const QString &name : {u"txtuser"_s, u"txtpass"_s}) {
            auto *field = window->findChild<QLineEdit *>(name);
            const QColor base = field->palette().color(QPalette::Base);
            QVERIFY2(base != QColor(Qt::white), qPrintable(name));
            QCOMPARE(base, darkPalette().color(ticked ? QPalette::Base : QPalette::Button));
            if (ticked)
                QVERIFY(contrastRatio(field->palette().color(QPalette::Text), base) >= kReadableContrast);
        }
    }
}

QTEST_MAIN(TestDarkPalette)
#include "tst_DarkPalette.moc"
