// Prints what the run history costs: the size of a history of 1,000 finished runs of 100 groups
// each (as their journals are kept), the time to read it back (RunHistory::runs()), and the time
// "Past Runs…" takes to show it (it reads in the background) and the longest time the window's
// thread was held meanwhile. Not a test.
//
//   QT_QPA_PLATFORM=offscreen bench_history [RUNS [GROUPS]]   (default: 1000 runs of 100 groups)
#include "posting/RunHistory.h"
#include "posting/RunJournal.h"
#include "ui/PastRunsDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

/** The journal of a finished run of @p groups groups, each posted with its own Message-ID. */
QByteArray finishedJournal(int run, int groups)
{
    RunArticle article;
    article.inputs = PostInputs{u"Alice Example"_s, u"alice@example.org"_s, u"A subject of a usual length"_s,
                                u"Twenty lines of body text.\n"_s.repeated(20)};
    article.server = RunServer{u"news.example.org"_s, 119, Security::None};
    article.cancelLock = true;
    QStringList names;
    for (int i = 0; i < groups; ++i)
        names.append(u"de.comp.os.unix.linux.g"_s + QString::number(i));
    QByteArray bytes = RunJournal::header(article, names, {});
    for (int i = 0; i < groups; ++i) {
        const QByteArray id = "<lq" + QByteArray::number(run, 36) + "." + QByteArray::number(i) +
                              ".0123456789abcdef0123456789abcdef@example.org>";
        bytes += "sending " + id + ' ' + names.at(i).toUtf8() + '\n';
        bytes += "verdict " + names.at(i).toUtf8() + " 240 240 article posted ok\n";
    }
    return bytes + "finished\n";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 1000;
    const int groups = args.size() > 2 ? args.at(2).toInt() : 100;

    QTemporaryDir data;
    const QString folder = RunHistory::folderOf(data.path());
    QDir().mkpath(folder);
    qint64 bytes = 0;
    for (int run = 0; run < runs; ++run) {
        QFile file(
            folder +
            u"/run-20261217-%1-%2.journal"_s.arg(run, 6, 10, QLatin1Char('0')).arg(run, 8, 16, QLatin1Char('0')));
        const QByteArray journal = finishedJournal(run, groups);
        if (!file.open(QIODevice::WriteOnly) || file.write(journal) != journal.size())
            return 1;
        bytes += journal.size();
    }
    std::printf("history of %d runs of %d groups: %.1f MB (%.0f bytes per run, %.0f per group)\n", runs, groups,
                double(bytes) / 1e6, double(bytes) / runs, double(bytes) / runs / groups);

    QElapsedTimer timer;
    timer.start();
    const QList<PastRun> read = RunHistory(data.path()).runs();
    std::printf("RunHistory::runs(): %lld ms for %lld runs (page cache warm)\n", timer.elapsed(),
                static_cast<long long>(read.size()));

    // The dialog reads in the background: the time until it shows every row, and the longest time
    // the window's thread went without running its event loop meanwhile (a 1 ms ticker's worst gap).
    timer.restart();
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticker.start();
    PastRunsDialog dialog(data.path());
    longestGap = std::max(longestGap, sinceTick.restart()); // the constructor counts too
    dialog.show();
    QObject::connect(&dialog, &PastRunsDialog::loaded, &dialog, [&] {
        // Measured once the event loop has run again: the rows are laid out and painted by then.
        QTimer::singleShot(0, &dialog, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            std::printf("Past Runs shown: %lld ms for %lld rows; longest wait of the window's thread meanwhile: "
                        "%lld ms\n",
                        timer.elapsed(), static_cast<long long>(dialog.runs().size()),
                        static_cast<long long>(longestGap));
            QCoreApplication::quit();
        });
    });
    QApplication::exec();
    return read.size() == runs ? 0 : 1;
}
