/*
 * Table-driven checks of MachineName::fullyQualified, which takes a host name plus the text of a
 * hosts file and of a resolver configuration, and returns the full name or an empty string. Each
 * row supplies one host and the two file contents and states the expected name. Together the rows
 * fix the order of the sources: a dotted host name as given, then a hosts-file line naming the
 * host, then the resolver's domain, then its first search entry.
 */
#include "platform/MachineName.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

class TestMachineName : public QObject
{
    Q_OBJECT

private slots:
    void fullyQualified_data();
    void fullyQualified();
};

void TestMachineName::fullyQualified_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("hosts");
    QTest::addColumn<QByteArray>("resolver");
    QTest::addColumn<QString>("name");

    const QByteArray debianHosts = "127.0.0.1\tlocalhost\n127.0.1.1\tbox.lan.net box\n\n"
                                   "# The following lines are desirable for IPv6 capable hosts\n"
                                   "::1     localhost ip6-localhost ip6-loopback\n";
    QTest::newRow("host name with a dot") << u"box.lan.net"_s << QByteArray() << QByteArray() << u"box.lan.net"_s;
    // The canonical name from the hosts file wins over the resolver's search entry supplied
    // alongside it.
    QTest::newRow("canonical name in the hosts file")
        << u"box"_s << debianHosts << QByteArray("search other.net\n") << u"box.lan.net"_s;
    QTest::newRow("alias with a dot") << u"box"_s << QByteArray("10.0.0.2 box box.lan.net # mine\n") << QByteArray()
                                      << u"box.lan.net"_s;
    QTest::newRow("any case") << u"BOX"_s << QByteArray("10.0.0.2 Box.Lan.Net\n") << QByteArray() << u"Box.Lan.Net"_s;
    QTest::newRow("commented out") << u"box"_s << QByteArray("#10.0.0.2 box.lan.net box\n") << QByteArray()
                                   << QString();
    // Names must match as whole words: 'boxer' on a line does not count as 'box'.
    QTest::newRow("another host's line") << u"box"_s << QByteArray("10.0.0.3 boxer.lan.net boxer\n") << QByteArray()
                                         << QString();
    // 'domain' is taken over 'search' even though the search line comes first.
    QTest::newRow("resolver domain") << u"box"_s << QByteArray("127.0.0.1 localhost\n")
                                     << QByteArray("search a.net b.net\ndomain lan.net\n") << u"box.lan.net"_s;
    QTest::newRow("first search entry") << u"box"_s << QByteArray()
                                        << QByteArray("nameserver 10.0.0.1\nsearch a.net b.net\n") << u"box.a.net"_s;
    // A search list holding only the root domain gives no name.
    QTest::newRow("root domain only") << u"box"_s << QByteArray() << QByteArray("search .\n") << QString();
    QTest::newRow("nothing") << u"box"_s << QByteArray() << QByteArray() << QString();
    // Without a host name nothing is built, even when a hosts file and a domain are at hand.
    QTest::newRow("no host name") << QString() << debianHosts << QByteArray("domain lan.net\n") << QString();
}

void TestMachineName::fullyQualified()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, hosts);
    QFETCH(QByteArray, resolver);
    QFETCH(QString, name);
    QCOMPARE(MachineName::fullyQualified(host, hosts, resolver), name);
}

QTEST_GUILESS_MAIN(TestMachineName)
#include "tst_MachineName.moc"
