// The systemd user units that post a saved posting on a schedule: systemd's own checker accepts them
// (where it is installed), and they say what a run without anyone to answer needs.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readUnit(const QString &name)
{
    QFile file(QStringLiteral(QUORVANE_UNITS_SOURCE) + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The service as installed, naming @p program (the installed quorvane) as the one it runs. */
QByteArray service(const QString &program)
{
    return readUnit(u"quorvane-post@.service.in"_s).replace("@QUORVANE_PROGRAM@", QFile::encodeName(program));
}

} // namespace

class TestTimerUnits : public QObject
{
    Q_OBJECT

private slots:
    void unitsSayWhatARunNeeds()
    {
        const QByteArray unit = service(u"/usr/bin/quorvane"_s);
        QVERIFY(unit.contains("\nType=oneshot\n"));
        // No question may wait: --yes answers the spam-score and large-message questions.
        QVERIFY(unit.contains("\nExecStart=/usr/bin/quorvane post --posting %I --yes\n"));
        const QByteArray timer = readUnit(u"quorvane-post@.timer"_s);
        QVERIFY(timer.contains("\nOnCalendar=monthly\n"));
        QVERIFY(timer.contains("\nPersistent=true\n"));
        QVERIFY(timer.contains("\nWantedBy=timers.target\n"));
    }

    void systemdAcceptsTheUnits_data()
    {
        QTest::addColumn<QByteArray>("timer");
        QTest::addColumn<bool>("accepted");
        const QByteArray shipped = readUnit(u"quorvane-post@.timer"_s);
        QTest::newRow("as shipped") << shipped << true;
        QByteArray broken = shipped;
        QTest::newRow("a schedule systemd cannot read") << broken.replace("=monthly", "=every month") << false;
    }

    void systemdAcceptsTheUnits()
    {
        QFETCH(QByteArray, timer);
        QFETCH(bool, accepted);
        const QString analyze = QStandardPaths::findExecutable(u"systemd-analyze"_s);
        if (analyze.isEmpty())
            QSKIP("systemd-analyze is not installed");
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        // An instance, as "systemctl --user enable quorvane-post@faq.timer" makes one.
        // The checker wants the program to exist: this test's own executable stands in for it.
        QVERIFY(write(u"quorvane-post@faq.service"_s, service(QCoreApplication::applicationFilePath())));
        QVERIFY(write(u"quorvane-post@faq.timer"_s, timer));
        QProcess process;
        process.start(analyze, {u"verify"_s, u"--man=no"_s, dir.filePath(u"quorvane-post@faq.service"_s),
                                dir.filePath(u"quorvane-post@faq.timer"_s)});
        QVERIFY(process.waitForFinished(60000));
        const QByteArray said = process.readAllStandardError() + process.readAllStandardOutput();
        QVERIFY2((process.exitCode() == 0) == accepted, said.constData());
        if (accepted)
            QVERIFY2(said.trimmed().isEmpty(), said.constData());
    }
};

QTEST_GUILESS_MAIN(TestTimerUnits)
#include "tst_TimerUnits.moc"
