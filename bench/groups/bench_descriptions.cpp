// Group descriptions benchmark. Generates a group cache and a descriptions file (default 1,000,000
// groups, each with a description of 3 to 9 words; the descriptions in another order than the list, as
// a server's two files may be), loads both as the program does, and prints the resident memory of the
// loaded list with its descriptions, the time of the find and hide filter passes with and without
// "Search descriptions too", and the time of looking descriptions up by name (tooltips, status line).
//
//   build/bench/bench_descriptions [groups]

#include "groups/GroupCacheLoader.h"
#include "groups/GroupCacheReader.h"
#include "groups/GroupDescriptions.h"
#include "groups/GroupFilter.h"
#include "groups/GroupListModel.h"

#include "../ProcStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneBench::procStatusKiB;

namespace {

double mb(long kb)
{
    return kb / 1024.0;
}

void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

const char *const Words[] = {"discussion",  "about",   "the",      "Linux",    "kernel",        "programming",
                             "language",    "C",       "news",     "for",      "and",           "general",
                             "questions",   "answers", "binaries", "pictures", "music",         "recipes",
                             "politics",    "science", "physics",  "history",  "sports",        "football",
                             "(Moderated)", "German",  "French",   "talk",     "announcements", "users"};

QByteArray groupName(QRandomGenerator &random, int i)
{
    static const char *const hierarchies[] = {"comp", "alt",  "sci",        "rec", "soc", "misc",
                                              "news", "talk", "humanities", "de",  "fr",  "uk"};
    QByteArray name = hierarchies[random.bounded(12)];
    const int length = int(random.bounded(10, 40));
    while (name.size() < length) {
        name += '.';
        const int segment = int(random.bounded(2, 10));
        for (int k = 0; k < segment && name.size() < length; ++k)
            name += char('a' + random.bounded(26));
    }
    return name + '.' + QByteArray::number(i); // unique
}

QByteArray description(QRandomGenerator &random)
{
    QByteArray text;
    const int words = int(random.bounded(3, 10));
    for (int w = 0; w < words; ++w) {
        if (w)
            text += ' ';
        text += Words[random.bounded(int(std::size(Words)))];
    }
    return text;
}

bool generate(const QString &cachePath, const QString &descriptionsPath, int groups)
{
    QRandomGenerator random(20241216);
    std::vector<QByteArray> names;
    names.reserve(size_t(groups));
    QFile cache(cachePath);
    if (!cache.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int i = 0; i < groups; ++i) {
        names.push_back(groupName(random, i));
        chunk += names.back() + " 0000230856 0000004790 y\r\n";
        if (chunk.size() > (1 << 20)) {
            cache.write(chunk);
            chunk.clear();
        }
    }
    cache.write(chunk);
    chunk.clear();
    // The descriptions in sorted order, the list in the order generated.
    std::sort(names.begin(), names.end());
    QFile descriptions(descriptionsPath);
    if (!descriptions.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &name : names) {
        chunk += name + '\t' + description(random) + "\r\n";
        if (chunk.size() > (1 << 20)) {
            descriptions.write(chunk);
            chunk.clear();
        }
    }
    descriptions.write(chunk);
    return true;
}

/** One filter pass over the model's names, as the dialog runs it; returns the milliseconds. */
double filterMs(const GroupListModel &model, const QString &text, FilterMode mode, bool descriptions, qsizetype &kept)
{
    QElapsedTimer timer;
    timer.start();
    GroupFilterPass pass(model.names(), text, mode, descriptions ? model.descriptions().get() : nullptr);
    while (!pass.step()) {
    }
    kept = model.count() - pass.outcome().removed;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int groups = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QTemporaryDir dir;
    const QString cachePath = dir.filePath(u"news.dat"_s);
    const QString descriptionsPath = dir.filePath(u"news.dsc"_s);
    if (!generate(cachePath, descriptionsPath, groups)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    std::printf("groups: %d; cache %.1f MB, descriptions file %.1f MB\n", groups, QFile(cachePath).size() / 1048576.0,
                QFile(descriptionsPath).size() / 1048576.0);

    malloc_trim(0); // the generator's memory goes back before anything is measured
    resetPeak();
    const long before = procStatusKiB("VmRSS");
    GroupListModel model;
    GroupCacheLoader loader(&model);
    QEventLoop loop;
    QObject::connect(&loader, &GroupCacheLoader::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    // As the program loads a downloaded list: in slices on the event loop, names, descriptions, tags.
    loader.start(cachePath, GroupListFormat::AllGroups, descriptionsPath);
    loop.exec();
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const long loaded = procStatusKiB("VmRSS");
    if (!model.descriptions()) {
        std::fprintf(stderr, "no descriptions were loaded\n");
        return 1;
    }
    std::printf("load (cache, descriptions, tags; sliced on the event loop): %.0f ms\n", loadMs);
    std::printf("memory: RSS before %.1f MB; with the list and its descriptions %.1f MB (goal <= 250); "
                "peak while loading %.1f MB\n",
                mb(before), mb(loaded), mb(procStatusKiB("VmHWM")));
    std::printf("        names arena %.1f MB, descriptions store %.1f MB (%lld entries)\n",
                model.names().memoryUsed() / 1048576.0, model.descriptions()->memoryUsed() / 1048576.0,
                qlonglong(model.descriptions()->count()));

    struct Case
    {
        const char *what;
        QString text;
        FilterMode mode;
    };
    const Case cases[] = {
        {"find \"Linux\" (a common word)", u"Linux"_s, FilterMode::KeepContaining},
        {"find \"physics history\" (a rare phrase)", u"physics history"_s, FilterMode::KeepContaining},
        {"find \"comp.zz\" (names only)", u"comp.zz"_s, FilterMode::KeepContaining},
        {"find \"e\" (in nearly all)", u"e"_s, FilterMode::KeepContaining},
        {"hide \"binaries\"", u"binaries"_s, FilterMode::DropContaining},
    };
    std::printf("filter passes (best of 3; goal with descriptions <= 100 ms):\n");
    for (const Case &c : cases) {
        for (const bool withDescriptions : {false, true}) {
            double best = 1e9;
            qsizetype kept = 0;
            for (int run = 0; run < 3; ++run)
                best = std::min(best, filterMs(model, c.text, c.mode, withDescriptions, kept));
            std::printf("  %-42s %-22s %8.1f ms  %8lld kept\n", c.what,
                        withDescriptions ? "names + descriptions" : "names only", best, qlonglong(kept));
        }
    }

    // Tooltip and status line: a description looked up by the row's name, as text for the screen.
    QRandomGenerator random(7);
    const int lookups = 100000;
    timer.restart();
    qsizetype chars = 0;
    for (int i = 0; i < lookups; ++i)
        chars += model.description(1 + random.bounded(qsizetype(model.count()))).size();
    std::printf("description of a row (tooltip): %.2f us each over %d random rows (%lld chars)\n",
                double(timer.nsecsElapsed()) / 1e3 / lookups, lookups, qlonglong(chars));
    return 0;
}
