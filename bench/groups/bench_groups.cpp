// Group list benchmark. Generates a realistic group cache (default 1,000,000 groups, names of 10 to
// 60 characters in a dozen hierarchies, statuses y/m/n), then times the three loaders, a find and a
// hide filter pass (and the longest event-loop stall while the list view lays out and paints after
// each), Save List and Open List of a list file of the same size, and reports peak memory with the
// whole list in the model and shown in the group list view. The filter passes, Save List and Open
// List are then run in slices on the event loop, as the window runs them, with the longest gap
// between two turns of the loop for each. A QStringListModel holding the same names is measured last
// as the reference.
//
// Each event-loop gap is given twice: on the wall clock, and in CPU time of the thread (what the
// loop itself spent between two turns), which a loaded machine does not inflate.
//
//   build/bench/bin/bench_groups [groups]

#include "groups/GroupCacheLoader.h"
#include "groups/GroupCacheReader.h"
#include "groups/GroupFilter.h"
#include "groups/GroupFilterRun.h"
#include "groups/GroupListFile.h"
#include "groups/GroupListModel.h"
#include "groups/GroupListOpener.h"
#include "groups/GroupListSaver.h"
#include "groups/SliceRunner.h"
#include "platform/HeapPolicy.h"
#include "ui/GroupListController.h"
#include "ui/GroupsPage.h"

#include "../ProcStatus.h"
#include "ui/GroupListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU time of the last timed() call: on a shared machine wall time includes waiting for a core.
double lastCpuMs = 0;

/** Sets VmHWM back to the current resident size, so the next phase's peak can be read alone. */
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double mb(long kb)
{
    return kb / 1024.0;
}

void line(const char *what, double ms, const QString &extra = {})
{
    std::printf("  %-40s %8.1f ms (cpu %6.1f)  %s\n", what, ms, lastCpuMs, qPrintable(extra));
    std::fflush(stdout);
}

QString generateCache(const QString &path, int groups)
{
    static const char *const hierarchies[] = {"comp", "alt",  "sci",        "rec", "soc", "misc",
                                              "news", "talk", "humanities", "de",  "fr",  "uk"};
    QRandomGenerator random(20240601);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return u"cannot write %1"_s.arg(path);
    QByteArray chunk;
    for (int i = 0; i < groups; ++i) {
        QByteArray name = hierarchies[random.bounded(12)];
        const int length = int(random.bounded(10, 61));
        while (name.size() < length) {
            name += '.';
            const int segment = int(random.bounded(2, 10));
            for (int k = 0; k < segment && name.size() < length; ++k)
                name += char('a' + random.bounded(26));
        }
        name.truncate(length);
        const quint32 roll = random.bounded(100u);
        const char status = roll < 85 ? 'y' : roll < 93 ? 'm' : 'n';
        chunk += name + ' ' + QByteArray::number(random.bounded(1u, 9999999u)).rightJustified(10, '0') + ' ' +
                 QByteArray::number(random.bounded(1u, 9999u)).rightJustified(10, '0') + ' ' + status + "\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return {};
}

struct AsyncLoad
{
    double ms = 0;
    double largestGapMs = 0;      ///< while the file was read
    double largestGapAfterMs = 0; ///< in the 300 ms after the list was put in: view layout and paint
    double largestCpuGapMs = 0;   ///< the same two in CPU time of the thread
    double largestCpuGapAfterMs = 0;
    qsizetype count = 0;
    QString label;
};

/** The News Groups page with its controller, as the main window holds them. */
struct GroupWindow
{
    GroupsPage widget;
    QListView *list;
    GroupListController *controller;

    GroupWindow()
        : list(widget.list())
    {
        widget.resize(480, 640);
        controller = new GroupListController(widget, &widget);
    }
};

/**
 * Runs a job that reports its end through the callback it is given, and measures the longest time
 * the event loop went without a turn: while the job runs, and in the 300 ms after it (the view lays
 * out and paints).
 */
AsyncLoad runMeasured(const std::function<void(std::function<void(qsizetype, const QString &)> done)> &start)
{
    AsyncLoad result;
    QEventLoop loop;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(0);
    bool loaded = false;
    double cpuAtTick = cpuMs();
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        double &gap = loaded ? result.largestGapAfterMs : result.largestGapMs;
        gap = qMax(gap, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        double &cpuGap = loaded ? result.largestCpuGapAfterMs : result.largestCpuGapMs;
        const double now = cpuMs();
        cpuGap = qMax(cpuGap, now - cpuAtTick);
        cpuAtTick = now;
    });
    QElapsedTimer total;
    const double cpu0 = cpuMs();
    total.start();
    sinceTick.start();
    ticker.start();
    start([&](qsizetype count, const QString &label) {
        result.ms = total.nsecsElapsed() / 1e6;
        lastCpuMs = cpuMs() - cpu0;
        result.count = count;
        result.label = label;
        loaded = true;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return result;
}

/** Loads through the controller, as a download does. */
AsyncLoad loadAsync(GroupWindow &window, const QString &path, GroupListFormat format)
{
    return runMeasured([&](auto done) {
        QObject::connect(window.controller, &GroupListController::cacheLoaded, window.controller, done,
                         Qt::SingleShotConnection);
        window.controller->loadCache(path, format);
    });
}

/**
 * Runs the event loop for @p ms and returns the longest time it went without a turn; @p largestCpu
 * (optional) gets the same in CPU time of the thread.
 */
double largestGapWithin(int ms, double *largestCpu = nullptr)
{
    QEventLoop loop;
    QElapsedTimer sinceTick;
    double largest = 0;
    double cpuAtTick = cpuMs();
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        largest = qMax(largest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        const double now = cpuMs();
        if (largestCpu)
            *largestCpu = qMax(*largestCpu, now - cpuAtTick);
        cpuAtTick = now;
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    sinceTick.start();
    ticker.start();
    loop.exec();
    return largest;
}

void settleLine()
{
    double cpu = 0;
    const double wall = largestGapWithin(300, &cpu);
    std::printf("  %-40s longest event-loop gap in the next 300 ms (layout, paint): %.1f ms (cpu %.1f)\n", "  then",
                wall, cpu);
}

QString gaps(const AsyncLoad &r)
{
    return u"\"%1\", longest event-loop gap %2 ms (cpu %3) while reading, %4 ms (cpu %5) after"_s.arg(r.label)
        .arg(r.largestGapMs, 0, 'f', 1)
        .arg(r.largestCpuGapMs, 0, 'f', 1)
        .arg(r.largestGapAfterMs, 0, 'f', 1)
        .arg(r.largestCpuGapAfterMs, 0, 'f', 1);
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    const double cpu0 = cpuMs();
    t.start();
    work();
    lastCpuMs = cpuMs() - cpu0;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program's main() does.
    Quorvane::HeapPolicy::useLargeBlockThreshold();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int groups = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"news.example.com.dat"_s);
    const QString listFile = dir.filePath(u"saved-list.txt"_s);

    std::printf("Group list benchmark: %d groups\n", groups);
    const double genMs = timed([&] {
        const QString error = generateCache(cache, groups);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
    });
    std::printf("  cache generated: %.1f MB in %.0f ms; RSS now %.1f MB\n\n", QFile(cache).size() / 1048576.0, genMs,
                mb(QuorvaneBench::procStatusKiB("VmRSS")));

    // --- Peak memory: the whole list in the model and shown in a list view. ---
    resetPeak();
    const long rssBefore = QuorvaneBench::procStatusKiB("VmRSS");
    GroupWindow window;
    window.widget.show();
    QListView &view = *window.list;
    GroupListModel &model = *window.controller->model();
    std::printf("Loaders (event driven, 1 MiB per turn of the event loop):\n");
    const AsyncLoad all = loadAsync(window, cache, GroupListFormat::AllGroups);
    line("AllGroups, shown in the list view", all.ms, gaps(all));
    line("  repaint of the laid-out list view", timed([&] { view.repaint(); }));
    const long peakShown = QuorvaneBench::procStatusKiB("VmHWM");
    const long rssShown = QuorvaneBench::procStatusKiB("VmRSS");
    const qsizetype arena = model.names().memoryUsed();

    for (GroupListFormat format : {GroupListFormat::ExcludeModerated, GroupListFormat::ModeratedOnly}) {
        GroupWindow other;
        const AsyncLoad r = loadAsync(other, cache, format);
        line(format == GroupListFormat::ExcludeModerated ? "ExcludeModerated (not shown)" : "ModeratedOnly (not shown)",
             r.ms, gaps(r));
    }
    {
        qsizetype n = 0;
        const double ms = timed(
            [&] { n = GroupCacheReader::readAll(cache, GroupListFormat::AllGroups).value_or(GroupNames()).count(); });
        line("AllGroups, one blocking read (reference)", ms, u"%1 names"_s.arg(n));
    }

    // --- Filters: each pass starts from the full list. ---
    std::printf("\nFilter passes (one pass, one model reset):\n");
    const GroupNames full = model.names();
    FilterOutcome outcome;
    double ms = timed([&] { outcome = keepGroupsContaining(model, u"comp."_s); });
    line("find \"comp.\"", ms, u"%1 kept"_s.arg(model.count()));
    settleLine();
    model.replaceAll(full);
    ms = timed([&] { outcome = dropGroupsContaining(model, u"alt."_s); });
    line("hide \"alt.\"", ms, u"%1 removed"_s.arg(outcome.removed));
    settleLine();
    model.replaceAll(full);
    ms = timed([&] { outcome = dropGroupsContaining(model, u"no such text"_s); });
    line("hide, nothing found", ms, u"%1 removed"_s.arg(outcome.removed));

    // --- List files. ---
    std::printf("\nList files:\n");
    model.replaceAll(full);
    Result<void> saved;
    ms = timed([&] { saved = writeGroupListFile(listFile, model.names()); });
    line("Save List", ms, u"%1 MB %2"_s.arg(QFile(listFile).size() / 1048576.0, 0, 'f', 1).arg(saved.errorString()));
    GroupListReadResult opened;
    const double readMs = timed([&] { opened = readGroupListFile(listFile); });
    const double readCpu = lastCpuMs;
    const double resetMs = timed([&] { model.replaceAll(std::move(opened.names)); });
    lastCpuMs += readCpu;
    line("Open List (read + one reset)", readMs + resetMs,
         u"%1 items (read %2 ms, reset %3 ms)"_s.arg(model.count()).arg(readMs, 0, 'f', 1).arg(resetMs, 0, 'f', 1));
    settleLine();

    // --- The same work in slices on the event loop, as the window does it. ---
    std::printf("\nIn slices on the event loop (%d ms per slice), the list shown in the view:\n", SliceRunner::SliceMs);
    const auto gapsOnly = [](const AsyncLoad &r) {
        return u"%1; longest event-loop gap %2 ms (cpu %3) while running, %4 ms (cpu %5) after"_s.arg(r.label)
            .arg(r.largestGapMs, 0, 'f', 1)
            .arg(r.largestCpuGapMs, 0, 'f', 1)
            .arg(r.largestGapAfterMs, 0, 'f', 1)
            .arg(r.largestCpuGapAfterMs, 0, 'f', 1);
    };
    struct Pass
    {
        const char *what;
        QString text;
        FilterMode mode;
    };
    for (const Pass &pass : {Pass{"find \"comp.\"", u"comp."_s, FilterMode::KeepContaining},
                             Pass{"hide \"alt.\"", u"alt."_s, FilterMode::DropContaining},
                             Pass{"hide, nothing found", u"no such text"_s, FilterMode::DropContaining}}) {
        model.replaceAll(full);
        largestGapWithin(300);
        GroupFilterRun run(&model);
        const AsyncLoad r = runMeasured([&](auto done) {
            QObject::connect(&run, &GroupFilterRun::finished, &run, [&, done](const Result<FilterOutcome> &outcome) {
                done(model.count(), u"%1 removed"_s.arg(outcome ? outcome->removed : -1));
            });
            run.start(pass.text, pass.mode);
        });
        line(pass.what, r.ms, gapsOnly(r));
    }
    model.replaceAll(full);
    largestGapWithin(300);
    {
        GroupListSaver saver(&model);
        const AsyncLoad r = runMeasured([&](auto done) {
            QObject::connect(&saver, &GroupListSaver::finished, &saver, [&, done](const Result<void> &outcome) {
                done(model.count(), outcome ? u"saved"_s : outcome.errorString());
            });
            saver.start(listFile);
        });
        line("Save List", r.ms, gapsOnly(r));
    }
    model.clear();
    largestGapWithin(300);
    {
        GroupListOpener opener(&model);
        const AsyncLoad r = runMeasured([&](auto done) {
            QObject::connect(&opener, &GroupListOpener::finished, &opener,
                             [&, done](qsizetype count, const Result<void> &outcome) {
                                 done(count, u"%1 items %2"_s.arg(count).arg(outcome.errorString()));
                             });
            opener.start(listFile);
        });
        line("Open List", r.ms, gapsOnly(r));
    }

    // --- The posting run's step: remove the first group. ---
    const int heads = qMin<int>(100000, int(model.count()));
    ms = timed([&] {
        for (int i = 0; i < heads; ++i)
            model.removeFirst();
    });
    std::printf("\nRemove the first group, %d times: %.1f ms (%.2f us each)\n", heads, ms, ms * 1000.0 / heads);

    std::printf("\nMemory with %lld groups in the model and shown:\n", qlonglong(all.count));
    std::printf("  peak (VmHWM) %.1f MB; resident %.1f MB; before the load %.1f MB; arena in use %.1f MB\n",
                mb(peakShown), mb(rssShown), mb(rssBefore), arena / 1048576.0);

    // --- Reference: the same names as a QStringList in a QStringListModel. ---
    model.clear();
    resetPeak();
    const long rssRefBefore = QuorvaneBench::procStatusKiB("VmRSS");
    {
        QStringListModel reference;
        ms = timed([&] {
            QStringList names;
            names.reserve(full.count());
            for (qsizetype i = 0; i < full.count(); ++i)
                names.append(full.textAt(i));
            reference.setStringList(names);
            view.setModel(&reference);
            view.repaint();
        });
        std::printf("\nReference, QStringListModel: fill + paint %.1f ms; peak %.1f MB (grew %.1f MB from %.1f MB)\n",
                    ms, mb(QuorvaneBench::procStatusKiB("VmHWM")),
                    mb(QuorvaneBench::procStatusKiB("VmHWM") - rssRefBefore), mb(rssRefBefore));
        view.setModel(nullptr);
    }
    return 0;
}
