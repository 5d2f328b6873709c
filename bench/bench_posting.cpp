// Prints how long the posting code takes for large inputs: composing articles with big bodies, and
// a posting run over many groups driven by fakes (no network, no waiting). Not a test.
#include "posting/ArticleComposer.h"
#include "posting/ArticleSender.h"
#include "posting/GroupQueue.h"
#include "posting/PostingRun.h"
#include "posting/PostingTimer.h"
#include "posting/ReportFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

// Answers every post inside postArticle with 240, so each verdict arrives before the call returns
// and nothing waits on a network. checkArticle always reports 430, and reconnect always fails.
class AcceptingSender : public ArticleSender
{
public:
    void postArticle(const QByteArray &article) override
    {
        bytes += article.size();
        emit verdict(240, QByteArrayLiteral("240 Article posted"));
    }
    void checkArticle(const QByteArray &) override { emit checked(430, QByteArrayLiteral("430 No such article")); }
    bool isConnected() const override { return true; }
    bool reconnect() override { return false; }
    RunServer server() const override { return {}; }
    qint64 bytes = 0;
};

// A deque keeps removeFirst constant-time, so a run over 100,000 groups measures the run rather
// than shifting a list.
class DequeQueue : public GroupQueue
{
public:
    explicit DequeQueue(int n)
    {
        for (int i = 0; i < n; ++i)
            m_names.push_back(u"alt.bench.group%1"_s.arg(i));
    }
    int count() const override { return int(m_names.size()); }
    QString first() const override { return m_names.front(); }
    void removeFirst() override { m_names.pop_front(); }
    QStringList groups() const override { return QStringList(m_names.cbegin(), m_names.cend()); }

private:
    std::deque<QString> m_names;
};

// start() only marks the timer active; each fire() emits timeout at once, so the bench decides
// when every step happens.
class ManualTimer : public PostingTimer
{
public:
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fire() { emit timeout(); }

private:
    bool m_active = false;
};

// Appends whole lines until @p bytes is reached, so the body can pass it by up to one line less
// one character. A 48-character line with @p bytes 1000 gives 21 lines, or 1008 characters; the
// reserve covers that overshoot.
QString bodyOf(qsizetype bytes, const QString &line)
{
    QString body;
    body.reserve(bytes + line.size());
    while (body.size() < bytes)
        body += line;
    return body;
}

void benchCompose(const char *label, const QString &body, int repeats)
{
    const PostInputs inputs{u"Alice"_s, u"alice@example.org"_s, u"Benchmark"_s, body};
    QElapsedTimer clock;
    clock.start();
    qsizetype total = 0;
    for (int i = 0; i < repeats; ++i)
        total += ArticleComposer::compose(inputs, u"alt.test"_s).bytes.size();
    // Bytes per millisecond divided by 1e3 gives MB/s; `total / repeats` is integer division, so
    // the printed size is the mean rounded down.
    const double ms = double(clock.nsecsElapsed()) / 1e6 / repeats;
    std::printf("compose %-34s %8.3f ms/article  %7.1f MB/s  (%lld bytes)\n", label, ms,
                double(total / repeats) / 1e3 / ms, static_cast<long long>(total / repeats));
}

void benchRun(int groups)
{
    QTemporaryDir dir;
    AcceptingSender sender;
    DequeQueue queue(groups);
    ManualTimer timer;
    ReportFile report(dir.filePath(u"log.txt"_s));
    PostingRun run(&sender, &queue, &timer, &report);
    run.setInputsSource([] { return PostInputs{u"Alice"_s, u"a@b.c"_s, u"Subject"_s, u"One line body"_s}; });
    bool done = false;
    QObject::connect(&run, &PostingRun::completed, &run, [&done] { done = true; });

    QElapsedTimer clock;
    clock.start();
    run.start();
    // Each fire() drives one step of the run; the loop ends only when completed is emitted, and
    // us/step divides the total by the group count.
    while (!done)
        timer.fire();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("run over %7d groups (report appended per verdict)  %9.1f ms total  %6.1f us/step\n", groups, ms,
                ms * 1000.0 / groups);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchCompose("1 KB body, 20 lines", bodyOf(1000, u"a line of fifty characters, give or take some.\r\n"_s), 20000);
    benchCompose("1 MB body, CR LF lines", bodyOf(1 << 20, u"a line of fifty characters, give or take some.\r\n"_s),
                 20);
    // Sizes count QString characters, so the UTF-8 body composes to more bytes than 1 << 20; the
    // printed byte count is taken from the composed article.
    benchCompose("1 MB body, bare LF, dot lines", bodyOf(1 << 20, u".dotted line with a bare line feed\n"_s), 20);
    benchCompose("1 MB body, UTF-8", bodyOf(1 << 20, u"Grüße aus Köln, schöne Straße\r\n"_s), 20);
    benchRun(1000);
    benchRun(100000);
    return 0;
}
