/*
 * Checks the colour helpers used for readable text: contrastRatio against known ratios for fixed
 * colour pairs, and readableBlue and readableLink, which pick a link colour for a background. The
 * blue tests judge by outcome. A chosen colour must reach kReadableContrast on its background. It
 * is then either compared with an exact colour or, where the data gives an invalid one, only
 * checked to be a blue that differs from the link it was given.
 */
#include "ui/TextContrast.h"

#include <QTest>

using namespace Quorvane;

Q_DECLARE_METATYPE(QColor)

class TestTextContrast : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data();
    void contrastRatio();
    void readableBlue_data();
    void readableBlue();
    void readableLinkKeepsAReadableLink();
};

void TestTextContrast::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The ratio does not depend on which colour is the text: both orders of black and white give
    // 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(80, 120, 160) << QColor(80, 120, 160) << 1.0;
    QTest::newRow("pure blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("pure blue on a dark grey") << QColor(0, 0, 255) << QColor(0x35, 0x35, 0x35) << 1.43;
    QTest::newRow("grey 767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void TestTextContrast::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The tolerance is 1% of the expected value, so 8.59 accepts about 8.50 to 8.68; the failure
    // message prints the ratio actually computed.
    QVERIFY2(qAbs(Quorvane::contrastRatio(a, b) - ratio) < 0.01 * ratio,
             qPrintable(QString::number(Quorvane::contrastRatio(a, b))));
}

void TestTextContrast::readableBlue_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("link");
    QTest::addColumn<QColor>("expected"); // invalid: a mixed blue, checked by its contrast alone
    const QColor classic(0, 0, 255);
    QTest::newRow("light background keeps the classic blue") << QColor(Qt::white) << QColor(0, 0, 255) << classic;
    QTest::newRow("light grey keeps it too") << QColor(0xef, 0xef, 0xef) << QColor(0x30, 0x8c, 0xc6) << classic;
    QTest::newRow("dark background with a light link")
        << QColor(0x2a, 0x2a, 0x2a) << QColor(0x8a, 0xb4, 0xf8) << QColor(0x8a, 0xb4, 0xf8);
    QTest::newRow("dark background with a dark link")
        << QColor(0x35, 0x35, 0x35) << QColor(0x2a, 0x82, 0xda) << QColor();
    // The link here is an invalid colour, so the chosen != link check below holds for any valid
    // result.
    QTest::newRow("black background, no link") << QColor(Qt::black) << QColor() << QColor();
    QTest::newRow("mid grey: darker blue") << QColor(0x90, 0x90, 0x90) << QColor(0, 0, 255) << QColor();
}

void TestTextContrast::readableBlue()
{
    QFETCH(QColor, background);
    QFETCH(QColor, link);
    QFETCH(QColor, expected);
    const QColor chosen = Quorvane::readableBlue(background, link);
    // Every row must pass this before the exact-colour or blue-ness check below.
    QVERIFY2(Quorvane::contrastRatio(chosen, background) >= kReadableContrast, qPrintable(chosen.name()));
    if (expected.isValid()) {
        QCOMPARE(chosen, expected);
    } else {
        // Still a blue: more blue in it than red or green.
        QVERIFY2(chosen.blue() > chosen.red() && chosen.blue() > chosen.green(), qPrintable(chosen.name()));
        QVERIFY(chosen != link);
    }
}

void TestTextContrast::readableLinkKeepsAReadableLink()
{
    const QColor link(0x8a, 0xb4, 0xf8);
    const QColor dark(0x20, 0x20, 0x20);
    // A link already readable on the dark background comes back unchanged.
    QCOMPARE(readableLink(dark, link), link);
    // On white that light link reaches only 2.1:1: a readable blue takes its place.
    QVERIFY(Quorvane::contrastRatio(link, Qt::white) < kReadableContrast);
    QCOMPARE(readableLink(Qt::white, link), QColor(0, 0, 255));
}

QTEST_GUILESS_MAIN(TestTextContrast)
#include "tst_TextContrast.moc"
