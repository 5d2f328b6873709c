// The window's start-up beside a minimal Qt window's, in the same run on the same machine.
//
// Each round starts two processes: "quorvane-window --quit-after-start" (the program with a fresh
// data folder and settings: it builds its window, shows it, and runs its normal shutdown at once)
// and this program as a minimal Qt window (one label, shown, then quit the same way). The wall time
// of each whole process is measured; the figures are the median and the fastest of the rounds.
// The platform is the one the environment gives (QT_QPA_PLATFORM=offscreen without a display).
//
//   build/bench/bench_startup [rounds]

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int minimalWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(u"A minimal Qt window"_s);
    label.resize(533, 413);
    label.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

/** Milliseconds from starting @p program with @p arguments to its end; -1 when it failed. */
double timedRun(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(process.errorString()));
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--minimal-window") == 0)
        return minimalWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(u"DISPLAY"_s) && !environment.contains(u"WAYLAND_DISPLAY"_s))
        environment.insert(u"QT_QPA_PLATFORM"_s, environment.value(u"QT_QPA_PLATFORM"_s, u"offscreen"_s));
    // A fresh user: no settings, no data folder, no keyring of the one running the benchmark.
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_CONFIG_HOME"_s, home.path() + u"/config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home.path() + u"/data"_s);
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);

    const QString window = QStringLiteral(QUORVANE_WINDOW_PROGRAM);
    const QStringList windowArguments{u"--quit-after-start"_s, u"--data-dir"_s, home.path() + u"/folder"_s};
    const QString self = QCoreApplication::applicationFilePath();
    // One start of each first, unmeasured: the libraries are then in the page cache for both.
    timedRun(window, windowArguments, environment);
    timedRun(self, {u"--minimal-window"_s}, environment);

    QList<double> windowTimes;
    QList<double> minimalTimes;
    for (int round = 0; round < rounds; ++round) {
        windowTimes << timedRun(window, windowArguments, environment);
        minimalTimes << timedRun(self, {u"--minimal-window"_s}, environment);
    }
    if (windowTimes.contains(-1) || minimalTimes.contains(-1))
        return 1;
    std::printf("start-up to shut-down, %d rounds, platform %s\n", rounds,
                qPrintable(environment.value(u"QT_QPA_PLATFORM"_s, u"(desktop)"_s)));
    std::printf("  quorvane-window:     median %7.1f ms, fastest %7.1f ms\n", median(windowTimes),
                *std::min_element(windowTimes.cbegin(), windowTimes.cend()));
    std::printf("  minimal Qt window:   median %7.1f ms, fastest %7.1f ms\n", median(minimalTimes),
                *std::min_element(minimalTimes.cbegin(), minimalTimes.cend()));
    std::printf("  difference (median): %7.1f ms\n", median(windowTimes) - median(minimalTimes));
    return 0;
}
