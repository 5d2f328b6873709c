// A posting run with a journal over the real session, as a program of its own, so a test can kill
// it in the middle of a run and start it again. No widgets.
//
//   quorvane_run_driver DATA_DIR PORT TOKEN INTERVAL_MS GROUP...
//
// With an unfinished run journal in DATA_DIR it takes that run over (the groups left, its unknown
// verdicts first); otherwise it starts a new run to the GROUPs with TOKEN as the subject. One
// posting interval "second" lasts INTERVAL_MS / 3 milliseconds. It prints one line per event on
// stdout: "resumed <question>", "id <group> <Message-ID>" when an article gets its id, "posting"
// just before an article goes, "verdict <code>", "checked <code>" for a STAT, and at the end "completed" (exit 0),
// "stopped" (exit 2) or "journal <problem>" (exit 3).
#include "nntp/NntpSession.h"
#include "nntp/SslSocketAdapter.h"
#include "posting/MessageId.h"
#include "posting/NameListQueue.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/ReportFile.h"
#include "posting/RunRecovery.h"
#include "posting/SessionArticleSender.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** The posting timer with one "second" of the run lasting a given number of milliseconds. */
class ScaledTimer : public PostingTimer
{
public:
    explicit ScaledTimer(int msPerSecond)
        : m_msPerSecond(msPerSecond)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &PostingTimer::timeout);
    }
    void start(int intervalMs) override { m_timer.start(intervalMs / 1000 * m_msPerSecond); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    int m_msPerSecond;
};

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fputs("usage: quorvane_run_driver DATA_DIR PORT TOKEN INTERVAL_MS GROUP...\n", stderr);
        return 64;
    }
    const QString data = args.at(1);
    const auto port = quint16(args.at(2).toUInt());
    const QString token = args.at(3);
    const int intervalMs = args.at(4).toInt();

    NntpSession session(new SslSocketAdapter);
    SessionArticleSender sender(&session);
    NameListQueue queue;
    ScaledTimer timer(qMax(1, intervalMs / 3));
    ReportFile report(QDir(data).filePath(u"log.txt"_s));
    PostingRun run(&sender, &queue, &timer, &report);
    run.setJournalFolder(data);
    run.setIntervalSource([] { return 3; });

    PostInputs inputs{u"Quorvane Test"_s, u"test@example.invalid"_s, token, u"Body of "_s + token};
    QList<RunState> unfinished;
    for (const Result<RunState> &found : RunRecovery::unfinishedRuns(data)) {
        if (found)
            unfinished.append(*found);
    }
    if (!unfinished.isEmpty()) {
        const RunState &state = unfinished.first();
        say(u"resumed "_s + RunRecovery::resumeQuestion(state));
        inputs = state.article.inputs;
        queue.setNames(state.groupsLeft());
        run.adopt(state);
    } else {
        queue.setNames(args.mid(5));
    }
    run.setInputsSource([inputs] { return inputs; });
    run.setMessageIdSource([&queue](const QString &address) {
        const QByteArray id = MessageId::create(address);
        say(u"id %1 %2"_s.arg(queue.first(), QString::fromLatin1(id)));
        return id;
    });
    QObject::connect(&run, &PostingRun::progressText, &app, [](const QString &text) {
        if (text.endsWith(u"Remaining ..."_s))
            say(u"posting"_s);
    });
    QObject::connect(&sender, &ArticleSender::verdict, &app,
                     [](int code, const QByteArray &) { say(u"verdict "_s + QString::number(code)); });
    QObject::connect(&sender, &ArticleSender::checked, &app,
                     [](int code, const QByteArray &) { say(u"checked "_s + QString::number(code)); });
    QObject::connect(&run, &PostingRun::completed, &app, [] {
        say(u"completed"_s);
        QCoreApplication::exit(0);
    });
    QObject::connect(&run, &PostingRun::stopped, &app, [] {
        say(u"stopped"_s);
        QCoreApplication::exit(2);
    });
    QObject::connect(&run, &PostingRun::journalFailed, &app, [](const QString &message) {
        say(u"journal "_s + message);
        QCoreApplication::exit(3);
    });
    QObject::connect(&session, &NntpSession::ready, &app, [&run] {
        if (!run.isRunning())
            run.start();
    });

    ConnectionSettings settings;
    settings.host = u"127.0.0.1"_s;
    settings.port = port;
    if (const Result<void> started = session.connectToServer(settings); !started) {
        say(u"stopped "_s + started.errorString());
        return 2;
    }
    return app.exec();
}
