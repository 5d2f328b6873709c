// The fixed multi-line texts: every line, the last included, ends with CR LF.
#include "app/StringResources.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

// Registers the enum with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Quorvane::StringResource)

class StringResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void StringResourcesTest::texts_data()
{
    QTest::addColumn<StringResource>("id");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("101 download notice") << StringResource::DownloadNotice
                                         << QStringList{
                                                u"Downloading the list of newsgroups available on the server."_s,
                                                u"This only needs to be done once, and it may take a few"_s,
                                                u"minutes if you have a slow connection."_s};
    // The empty item is a blank line, which shows as two CR LF in a row.
    QTest::newRow("102 format explanation")
        << StringResource::FormatExplanation
        << QStringList{u"You can either:"_s, u""_s, u"Download full Newsgroup list."_s,
                       u"Download Moderated Groups only."_s, u"Download all Groups \"Excluding Moderated\""_s};
}

void StringResourcesTest::texts()
{
    QFETCH(StringResource, id);
    QFETCH(QStringList, lines);
    // The expected text is the lines joined by CR LF, plus one more CR LF for the last line: two
    // lines a and b give a, CR LF, b, CR LF.
    QCOMPARE(stringResource(id), lines.join(u"\r\n"_s) + u"\r\n"_s);
}

QTEST_GUILESS_MAIN(StringResourcesTest)
#include "tst_StringResources.moc"
