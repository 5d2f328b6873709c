#include "posting/RunJournal.h"

#include "InnTestServer.h"
#include "TestFolder.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
namespace Inn = QuorvaneTest::Inn;

namespace {

const QStringList Groups{u"alt.test"_s, u"misc.test"_s, u"comp.lang.c"_s, u"comp.os.linux"_s, u"comp.lang.python"_s,
                         u"de.test"_s,  u"misc.misc"_s, u"sci.math"_s,    u"sci.physics"_s,   u"uk.test"_s};

/** The driver program, started on the INN fixture's anonymous port. */
struct Driver
{
    Driver(const QString &data, const QByteArray &token)
    {
        QStringList args{data, QString::number(Inn::anonymousPort), QString::fromLatin1(token), u"300"_s};
        args += Groups;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(QUORVANE_RUN_DRIVER), args);
    }

    /** Reads lines until @p stop says so or the program ends; false on a time-out. */
    bool readUntil(const std::function<bool(const QByteArray &)> &stop)
    {
        for (;;) {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine().trimmed();
                lines.append(line);
                if (line.startsWith("id ")) {
                    const QList<QByteArray> f = line.split(' ');
                    ids.insert(QString::fromLatin1(f.value(1)), f.value(2));
                }
                if (stop(line))
                    return true;
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            if (!process.waitForReadyRead(20000) && process.state() != QProcess::NotRunning)
                return false;
        }
    }

    QProcess process;
    QByteArrayList lines;
    QHash<QString, QByteArray> ids; ///< the last Message-ID each group's article got
};

/** Lines of the server's answer to @p commands that end in " <text>". */
int linesEndingIn(const QByteArrayList &commands, const QByteArray &text)
{
    int count = 0;
    for (const QByteArray &line : Inn::rawConversation(Inn::anonymousPort, commands).split('\n')) {
        if (line.trimmed().endsWith(QByteArray(" " + text)))
            ++count;
    }
    return count;
}

} // namespace

/**
 * A journaled run killed with SIGKILL in the middle and started again: every group holds exactly one
 * article, under the Message-ID the run gave it, and the report one record per group.
 */
class TestInnResume : public QObject
{
    Q_OBJECT

private slots:
    void init() { QUORVANE_REQUIRE_INN(); }
    void killedAndResumed_data();
    void killedAndResumed();
};

void TestInnResume::killedAndResumed_data()
{
    QTest::addColumn<QByteArray>("killAt");
    QTest::addColumn<int>("occurrence");
    QTest::newRow("between two steps") << QByteArray("verdict") << 3;
    QTest::newRow("article in flight") << QByteArray("posting") << 5;
}

void TestInnResume::killedAndResumed()
{
    QFETCH(QByteArray, killAt);
    QFETCH(int, occurrence);
    const QByteArray token = "quorvane-resume-" + QByteArray(QTest::currentDataTag()).replace(' ', '-') + '-' +
                             QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QuorvaneTest::TestFolder data;

    Driver first(data.path(), token);
    int seen = 0;
    QVERIFY2(first.readUntil([&](const QByteArray &line) { return line.startsWith(killAt) && ++seen == occurrence; }),
             first.lines.join('\n').constData());
    first.process.kill(); // SIGKILL: no shutdown step of any kind
    QVERIFY(first.process.waitForFinished(10000));
    QCOMPARE(first.process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QDir(data.path()).entryList({Quorvane::RunJournal::fileNamePattern()}, QDir::Files).size(), 1);

    Driver second(data.path(), token);
    QVERIFY2(second.readUntil([](const QByteArray &line) { return line == "completed"; }),
             second.lines.join('\n').constData());
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY2(second.lines.first().startsWith("resumed A posting run to 10 groups did not finish ("),
             second.lines.first().constData());

    // What the second start found: the question, and a STAT when an article was in flight.
    qInfo("%s", second.lines.first().constData());
    for (const QByteArray &line : std::as_const(second.lines)) {
        if (line.startsWith("checked"))
            qInfo("%s", line.constData());
    }

    QHash<QString, QByteArray> ids = first.ids;
    ids.insert(second.ids);
    QCOMPARE(ids.size(), Groups.size());
    const QByteArray report = data.read(u"log.txt"_s);
    for (const QString &group : Groups) {
        const QByteArray name = group.toLatin1();
        const QByteArray id = ids.value(group);
        // The article is on the server under its id, and the group holds exactly one with the token.
        QVERIFY2(Inn::rawConversation(Inn::anonymousPort, {"stat " + id}).contains("\r\n223 "), id.constData());
        QCOMPARE(linesEndingIn({"group " + name, "xhdr Subject 1-"}, token), 1);
        QCOMPARE(linesEndingIn({"group " + name, "xhdr Message-ID 1-"}, id), 1);
        QVERIFY2(report.count(QByteArray(" " + name + "   ")) == 1, report.constData());
    }
    QVERIFY2(!report.contains("not posted") && !report.contains("No reply"), report.constData());
    QCOMPARE(QDir(data.path()).entryList({Quorvane::RunJournal::fileNamePattern()}, QDir::Files), QStringList());
}

QTEST_GUILESS_MAIN(TestInnResume)
#include "tst_InnResume.moc"
