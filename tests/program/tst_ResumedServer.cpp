/*
 * Checks checkResumedServer, which compares the host, port and security recorded in a journal with
 * the stored server for that host. Each row changes one or two of these against a fixed stored
 * server. An empty phrase list means the check passes; otherwise every listed phrase must appear
 * in the error.
 */
#include "program/ResumedServer.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

/** Forged journals against one stored server (TLS on 563, with an account): only the same server resumes. */
class ResumedServerTest : public QObject
{
    Q_OBJECT

private slots:
    // The error names both sides, such as port 10119 against port 563, with advice to remove the
    // journal. When port and security both differ, each side is given as one phrase.
    void journalAgainstStoredServer_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<Security>("security");
        QTest::addColumn<bool>("isStored");
        QTest::addColumn<QStringList>("saying"); // empty: resumed

        QTest::newRow("same server") << u"news.example"_s << 563 << Security::Tls << true << QStringList();
        QTest::newRow("other port") << u"news.example"_s << 10119 << Security::Tls << true
                                    << QStringList{u"port 10119"_s, u"port 563"_s, u"remove its journal"_s};
        QTest::newRow("no encryption") << u"news.example"_s << 563 << Security::None << true
                                       << QStringList{u"security None"_s, u"security TLS"_s};
        QTest::newRow("clear text on another port")
            << u"news.example"_s << 119 << Security::None << true
            << QStringList{u"port 119, security None"_s, u"port 563, security TLS"_s};
        QTest::newRow("STARTTLS for TLS")
            << u"news.example"_s << 563 << Security::StartTls << true << QStringList{u"security STARTTLS"_s};
        // isStored false tells the check that the host has no stored server; the error quotes the
        // host.
        QTest::newRow("unknown server") << u"elsewhere.example"_s << 563 << Security::Tls << false
                                        << QStringList{u"\"elsewhere.example\""_s, u"not in the server list"_s};
    }

    void journalAgainstStoredServer()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(Security, security);
        QFETCH(bool, isStored);
        QFETCH(QStringList, saying);

        ServerProfile stored;
        stored.name = u"news.example"_s;
        stored.security = Security::Tls;
        stored.port = 563;
        stored.user = u"me"_s;
        // The port is narrowed to quint16, and all row values fit.
        const RunServer journal{host, static_cast<quint16>(port), security};

        const Result<void> checked = checkResumedServer(journal, isStored, stored);
        QCOMPARE(checked.ok(), saying.isEmpty());
        for (const QString &part : saying)
            QVERIFY2(checked.errorString().contains(part), qPrintable(checked.errorString()));
    }
};

} // namespace Quorvane

QTEST_GUILESS_MAIN(Quorvane::ResumedServerTest)
#include "tst_ResumedServer.moc"
