// Measures the download of a 1,000,000-group LIST reply (~50 MB) from a trivial news server on
// 127.0.0.1 that runs in a child process and writes the reply as fast as the socket takes it.
// Three readers, each timed from "list" sent to the end of the reply (median of 3 runs, or --runs):
//   raw     a blocking socket that reads to the terminating "." line and throws the bytes away;
//   python  /usr/bin/python3 nntplib.NNTP.list();
//   ours    the Download News Groups button of an offscreen main window: to the cache file written,
//           and to the list shown (format AllGroups).
// For ours it also prints the peak resident memory of the process (VmHWM) and the largest gap
// between the ticks of a 10 ms timer during the downloads, on the wall clock and in CPU time of the
// thread (what the loop itself spent between two ticks, which a loaded machine does not inflate).
// It also prints the CPU time of the process (all threads) of raw and of ours to the list shown, and
// their ratio: on a loaded machine the wall-clock ratio says more about the load than about us. Each
// download's line gives the largest resident size the timer saw and the kernel's peak (VmHWM, set
// back at each phase) while receiving and until shown; the peak memory printed last is the largest.
// Not a test: it prints figures.
//
// Usage: bench_download [groups]   (default 1000000); BENCH_GAPS=1 also prints each gap over 30 ms
//        (and each over 12 ms of CPU time).
//        bench_download --server HOST:PORT [--user NAME] [--runs N] [--only-ours] [--descriptions]
//            the same three readers against a running news server instead of the built-in one
//            (plain NNTP; the password comes from the environment variable QUORVANE_BENCH_PASSWORD).
//            Ours runs twice: with the preference "Compress the connection when the server offers
//            it" off, then on (the rows say whether the server compressed). --runs sets the downloads
//            per reader (median; default 3); --only-ours leaves out the raw and python readers;
//            --descriptions has ours fetch the group descriptions too (the preference "Download
//            group descriptions"; off without it), timed to the end of both files;
//        bench_download --write-active FILE [groups]
//            writes the generated groups as a news server's active file (distinct names) and exits.
#include "app/DataFolder.h"
#include "app/SettingsStore.h"
#include "groups/GroupListFormat.h"
#include "nntp/NntpSession.h"
#include "platform/HeapPolicy.h"
#include "ui/ConnectionController.h"
#include "ui/DownloadController.h"
#include "ui/GroupListController.h"
#include "ui/MainWindow.h"

#include "../ProcStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include <ctime>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

constexpr int DefaultRuns = 3;

/** The largest VmHWM taken so far by takePeakMiB(): the peak of the whole run. */
double g_peakMiB = 0;

/**
 * The peak resident size (VmHWM) since the last call, in MiB; the kernel's mark is then set back to the
 * size now, so the next call sees the next phase's peak alone. g_peakMiB keeps the largest.
 */
double takePeakMiB()
{
    const double peak = QuorvaneBench::procStatusKiB("VmHWM") / 1024.0;
    g_peakMiB = std::max(g_peakMiB, peak);
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5"); // resets the peak resident size
    return peak;
}

/** CPU time of the whole process (every thread) in seconds. */
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/** The server the readers talk to: the built-in one on 127.0.0.1, or one named on the command line. */
struct Target
{
    std::string host = "127.0.0.1";
    quint16 port = 0;
    std::string user;     ///< empty: no logon
    std::string password; ///< never printed
    int runs = DefaultRuns;
    bool onlyOurs = false;
    bool descriptions = false; ///< ours also fetches the group descriptions (LIST NEWSGROUPS)
};

// ---------------------------------------------------------------------------------------------
// The server (child process, plain blocking sockets: it shares nothing with the client's loop)

/** A realistic LIST reply: names of 10 to 60 characters in a dozen hierarchies, statuses y/m/n. */
std::string listReply(int groups)
{
    static const char *const hierarchies[] = {"alt", "comp", "de",  "fr",   "misc", "news",
                                              "rec", "sci",  "soc", "talk", "uk",   "it"};
    static const char *const words[] = {"binaries", "test",  "lang",  "os",      "linux", "discuss",  "answers",
                                        "games",    "music", "sport", "physics", "misc",  "announce", "help",
                                        "d",        "x",     "video", "tv",      "c",     "python",   "cooking"};
    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string reply = "215 Newsgroups in form \"group high low status\"\r\n";
    reply.reserve(size_t(groups) * 52);
    std::string name;
    char marks[40];
    for (int i = 0; i < groups; ++i) {
        // Lengths lean towards the short end, as on real servers: 10 + 50 * u^2.
        const double u = unit(random);
        const size_t length = 10 + size_t(50 * u * u);
        name = hierarchies[random() % 12];
        while (name.size() < length) {
            name += '.';
            name += words[random() % 21];
        }
        name.resize(length);
        if (name.back() == '.')
            name.back() = 'x';
        // The index in base 36 (at most four characters for a million) keeps every name distinct: a
        // server never lists a group twice, and the program stops a download that does.
        for (unsigned n = unsigned(i);; n /= 36) {
            name += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
            if (n < 36)
                break;
        }
        const double s = unit(random);
        const char status = s < 0.85 ? 'y' : (s < 0.95 ? 'm' : 'n');
        const unsigned low = unsigned(random() % 100000);
        std::snprintf(marks, sizeof marks, " %010u %010u %c\r\n", low + unsigned(random() % 1000000), low, status);
        reply += name;
        reply += marks;
    }
    reply += ".\r\n";
    return reply;
}

/**
 * Writes @p groups distinct generated groups as active-file lines ("name high low status", LF ends):
 * the generator repeats some short names, so it runs on until enough distinct ones have come out.
 */
bool writeActiveFile(const char *path, int groups)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::unordered_set<std::string> seen;
    seen.reserve(size_t(groups));
    int batch = groups;
    while (int(seen.size()) < groups) {
        const std::string reply = listReply(batch);
        size_t start = reply.find('\n') + 1; // past the status line
        for (size_t end; int(seen.size()) < groups && (end = reply.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            const std::string line = reply.substr(start, end - start);
            if (line == "." || !seen.insert(line.substr(0, line.find(' '))).second)
                continue;
            std::fputs(line.c_str(), file);
            std::fputc('\n', file);
        }
        batch += groups / 2;
    }
    return std::fclose(file) == 0;
}

bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void serve(int listener, const std::string &reply)
{
    for (;;) {
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        const std::string greeting = "200 bench server ready (posting ok)\r\n";
        sendAll(fd, greeting.data(), greeting.size());
        std::string pending;
        char buffer[4096];
        bool open = true;
        while (open) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.append(buffer, size_t(n));
            size_t end;
            while (open && (end = pending.find('\n')) != std::string::npos) {
                std::string command = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!command.empty() && command.back() == '\r')
                    command.pop_back();
                std::transform(command.begin(), command.end(), command.begin(), ::tolower);
                if (command == "list") {
                    sendAll(fd, reply.data(), reply.size());
                } else if (command == "quit") {
                    sendAll(fd, "205 Bye!\r\n", 10);
                    open = false;
                } else {
                    sendAll(fd, "500 What?\r\n", 11);
                }
            }
        }
        ::close(fd);
    }
}

/** Starts the server in a child process; returns its port and pid. */
std::pair<quint16, pid_t> startServer(int groups, qint64 *replyBytes)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        qFatal("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string reply = listReply(groups);
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(listener, 4) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            ::_exit(1);
        const quint32 message[2] = {ntohs(address.sin_port), quint32(reply.size())};
        if (::write(pipeFds[1], message, sizeof message) != sizeof message)
            ::_exit(1);
        ::close(pipeFds[1]);
        serve(listener, reply);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    quint32 message[2] = {0, 0};
    if (::read(pipeFds[0], message, sizeof message) != sizeof message)
        qFatal("the bench server did not start");
    ::close(pipeFds[0]);
    *replyBytes = message[1];
    return {quint16(message[0]), pid};
}

// ---------------------------------------------------------------------------------------------
// The readers

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

/** A connected TCP socket to @p target, or -1. */
int connectTo(const Target &target)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(target.host.c_str(), std::to_string(target.port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

/** Reads one reply line (the server sends nothing more until the next command); its code, or -1. */
int replyCode(int fd)
{
    std::string line;
    char c;
    while (line.empty() || line.back() != '\n') {
        if (::recv(fd, &c, 1, 0) != 1)
            return -1;
        line += c;
    }
    return std::atoi(line.c_str());
}

/**
 * One raw download: seconds from "list" sent to the "." line read; the bytes are dropped. @p cpuSeconds
 * (optional) gets the CPU time the process spent meanwhile.
 */
double rawDownload(const Target &target, qint64 *replyBytes = nullptr, double *cpuSeconds = nullptr)
{
    const int fd = connectTo(target);
    if (fd < 0)
        return -1;
    std::vector<char> buffer(256 * 1024);
    std::string tail;
    // The greeting and the logon first, then the list.
    if (replyCode(fd) / 100 != 2)
        return -1;
    if (!target.user.empty()) {
        const std::string user = "authinfo user " + target.user + "\r\n";
        const std::string pass = "authinfo pass " + target.password + "\r\n";
        if (!sendAll(fd, user.data(), user.size()) || replyCode(fd) != 381 || !sendAll(fd, pass.data(), pass.size()) ||
            replyCode(fd) != 281)
            return -1;
    }
    qint64 bytes = 0;
    QElapsedTimer clock;
    clock.start();
    const double cpuAtStart = processCpuSeconds();
    sendAll(fd, "list\r\n", 6);
    for (;;) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            return -1;
        bytes += n;
        tail.append(buffer.data(), size_t(n));
        if (tail.size() > 5)
            tail.erase(0, tail.size() - 5);
        if (tail == "\r\n.\r\n")
            break;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (cpuSeconds)
        *cpuSeconds = processCpuSeconds() - cpuAtStart;
    sendAll(fd, "quit\r\n", 6);
    ::close(fd);
    if (replyBytes)
        *replyBytes = bytes;
    return seconds;
}

/** Python's nntplib: the median of target.runs list() calls, each on a fresh connection; -1 when it fails. */
QString pythonDownload(const Target &target, double *seconds)
{
    // Host, port and logon reach the script through its environment, never through its text.
    const QString script = uR"(
import os, sys, time, warnings
warnings.simplefilter('ignore')
import nntplib
host, port = os.environ['BENCH_HOST'], int(os.environ['BENCH_PORT'])
user = os.environ.get('BENCH_USER') or None
password = os.environ.get('QUORVANE_BENCH_PASSWORD') if user else None
times = []
for _ in range(%1):
    s = nntplib.NNTP(host, port, user=user, password=password, readermode=False, usenetrc=False)
    t = time.perf_counter()
    resp, groups = s.list()
    times.append(time.perf_counter() - t)
    s.quit()
times.sort()
print(times[len(times) // 2], len(groups))
)"_s.arg(target.runs);
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BENCH_HOST"_s, QString::fromStdString(target.host));
    environment.insert(u"BENCH_PORT"_s, QString::number(target.port));
    environment.insert(u"BENCH_USER"_s, QString::fromStdString(target.user));
    environment.insert(u"QUORVANE_BENCH_PASSWORD"_s, QString::fromStdString(target.password));
    python.setProcessEnvironment(environment);
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        *seconds = -1;
        return QString::fromLocal8Bit(python.readAllStandardError()).trimmed().section(u'\n', -1);
    }
    const QList<QByteArray> out = python.readAllStandardOutput().trimmed().split(' ');
    *seconds = out.value(0).toDouble();
    return u"%1 groups"_s.arg(QString::fromLatin1(out.value(1)));
}

/** Runs the event loop until @p done is true or @p timeoutMs have passed. */
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start();
    if (!done())
        loop.exec();
    return done();
}

struct OursResult
{
    double written = -1;              ///< seconds to the cache file written
    double shown = -1;                ///< seconds to the list shown
    double shownCpu = -1;             ///< CPU seconds of the process (all threads) to the list shown
    double rssWhileReceivingMiB = 0;  ///< the largest resident size seen until the cache was written
    double rssWhileShowingMiB = 0;    ///< the same from then until the list was shown
    double peakWhileReceivingMiB = 0; ///< the kernel's peak resident size until the cache was written
    double peakWhileShowingMiB = 0;   ///< the same from then until the list was shown
    qint64 rows = 0;
    qint64 fileBytes = 0;
    bool compressed = false; ///< the session ran compressed
};

/** One download through the program's own button on an offscreen main window. */
OursResult oursDownload(MainWindow &window, const Target &target, qint64 *largestGapMs, double *largestCpuGapMs)
{
    OursResult result;
    auto *servers = window.findChild<QComboBox *>(u"cboserver"_s);
    servers->setCurrentIndex(0);
    window.findChild<QLineEdit *>(u"txtport"_s)->setText(QString::number(target.port));
    window.findChild<QCheckBox *>(u"chklogin"_s)->setChecked(!target.user.empty());
    window.findChild<QLineEdit *>(u"txtuser"_s)->setText(QString::fromStdString(target.user));
    window.findChild<QLineEdit *>(u"txtpass"_s)->setText(QString::fromStdString(target.password));
    auto *download = window.findChild<QPushButton *>(u"cmdgetgroups"_s);
    window.findChild<QPushButton *>(u"cmdconnect"_s)->click();
    if (!waitFor([&] { return download->isEnabled() && window.connection().loginAccepted(); }, 10000))
        return result;
    result.compressed = window.connection().session()->isCompressed();

    QElapsedTimer clock;
    double cpuAtStart = 0;
    bool written = false;
    bool shown = false;
    QObject::connect(
        &window.download(), &DownloadController::downloadFinished, &window,
        [&](int r) {
            if (!written && r == 1)
                result.written = clock.nsecsElapsed() / 1e9;
            result.peakWhileReceivingMiB = takePeakMiB();
            written = true;
        },
        Qt::SingleShotConnection);
    QObject::connect(
        &window.groups(), &GroupListController::cacheLoaded, &window,
        [&](qsizetype rows) {
            result.shown = clock.nsecsElapsed() / 1e9;
            result.shownCpu = processCpuSeconds() - cpuAtStart;
            result.peakWhileShowingMiB = takePeakMiB();
            result.rows = rows;
            shown = true;
        },
        Qt::SingleShotConnection);

    // The 10 ms timer whose largest gap shows how long the loop was ever held.
    QTimer ticker;
    ticker.setInterval(10);
    ticker.setTimerType(Qt::PreciseTimer);
    QElapsedTimer sinceTick;
    double cpuAtTick = threadCpuMs();
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        const double cpuNow = threadCpuMs();
        *largestCpuGapMs = std::max(*largestCpuGapMs, cpuNow - cpuAtTick);
        if (qEnvironmentVariableIsSet("BENCH_GAPS") && cpuNow - cpuAtTick > 12)
            std::printf("  cpu gap %.1f ms ending at %.3f s\n", cpuNow - cpuAtTick, clock.nsecsElapsed() / 1e9);
        cpuAtTick = cpuNow;
        double &rss = written ? result.rssWhileShowingMiB : result.rssWhileReceivingMiB;
        rss = std::max(rss, QuorvaneBench::procStatusKiB("VmRSS") / 1024.0);
        const qint64 gap = sinceTick.restart();
        if (qEnvironmentVariableIsSet("BENCH_GAPS") && gap > 30)
            std::printf("  gap %lld ms ending at %.3f s\n", (long long)gap, clock.nsecsElapsed() / 1e9);
        *largestGapMs = std::max(*largestGapMs, gap);
    });
    sinceTick.start();
    ticker.start();
    clock.start();
    cpuAtStart = processCpuSeconds();
    takePeakMiB();     // the peak so far belongs to what came before
    download->click(); // "list" goes out from here
    waitFor([&] { return written && shown; }, 600000);
    ticker.stop();
    waitFor([&] { return window.connection().session()->state() == NntpSession::State::Closed; }, 10000);
    result.fileBytes = QFileInfo(window.dataFolder().filePath(QString::fromStdString(target.host) + u".dat"_s)).size();
    return result;
}

/**
 * Reads "--server HOST:PORT [--user NAME] [--runs N] [--only-ours] [--descriptions]"; false when no
 * server is named.
 */
bool externalServer(int argc, char **argv, Target *target)
{
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--only-ours") {
            target->onlyOurs = true;
            continue;
        }
        if (option == "--descriptions") {
            target->descriptions = true;
            continue;
        }
        if (i + 1 >= argc)
            break;
        const std::string value = argv[++i];
        if (option == "--server" && value.rfind(':') != std::string::npos) {
            target->host = value.substr(0, value.rfind(':'));
            target->port = quint16(std::atoi(value.c_str() + value.rfind(':') + 1));
            named = target->port != 0;
        } else if (option == "--user") {
            target->user = value;
        } else if (option == "--runs") {
            target->runs = std::max(1, std::atoi(value.c_str()));
        }
    }
    if (const char *password = std::getenv("QUORVANE_BENCH_PASSWORD"))
        target->password = password;
    return named;
}

/** The downloads of ours with compression wanted or not: medians, and whether it was compressed. */
struct OursRow
{
    std::vector<double> written, shown, shownCpu;
    qint64 rows = 0;
    qint64 fileBytes = 0;
    bool compressed = false;
};

void printOursRow(const char *label, const OursRow &row, int runs)
{
    const char *how = row.compressed ? "compressed" : "not compressed";
    std::printf("%-56s %10.3f  cache %.1f MB, %s (median of %d)\n", (std::string(label) + ": cache written").c_str(),
                median(row.written), row.fileBytes / 1e6, how, runs);
    std::printf("%-56s %10.3f  %lld rows shown (AllGroups)\n", (std::string(label) + ": list shown").c_str(),
                median(row.shown), (long long)row.rows);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::string(argv[1]) == "--write-active")
        return writeActiveFile(argv[2], argc > 3 ? std::atoi(argv[3]) : 1000000) ? 0 : 1;
    // As the program's main() does.
    HeapPolicy::useLargeBlockThreshold();
    Target target;
    const bool external = externalServer(argc, argv, &target);
    const int groups = !external && argc > 1 ? std::atoi(argv[1]) : 1000000;
    qint64 replyBytes = 0;
    pid_t serverPid = 0;
    if (!external) {
        // The server process is forked before Qt starts: it owns nothing of the client.
        std::tie(target.port, serverPid) = startServer(groups, &replyBytes);
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (external)
        std::printf("LIST reply from the news server at %s:%u\n", target.host.c_str(), unsigned(target.port));
    else
        std::printf("LIST reply: %d groups, %.1f MB, served from 127.0.0.1:%u by a separate process\n", groups,
                    replyBytes / 1e6, unsigned(target.port));

    // Ours first, so the peak memory is ours alone.
    QTemporaryDir dir;
    {
        QFile list(dir.filePath(u"server.txt"_s));
        list.open(QIODevice::WriteOnly);
        list.write(QByteArray::fromStdString(target.host) + "\r\n");
    }
    SettingsStore store(dir.filePath(u"settings.conf"_s));
    store.save(settingAddress(Setting::Format), storedFormatValue(GroupListFormat::AllGroups));
    store.save(settingAddress(Setting::DownloadDescriptions), target.descriptions ? u"1"_s : u"0"_s);
    // Without compression, then (against a server that may offer it) with it.
    const bool tryCompression = external;
    OursRow plainRow, compressedRow;
    qint64 largestGap = 0;
    double largestCpuGap = 0;
    {
        MainWindow window(store, DataFolder(dir.path()));
        window.show();
        for (OursRow *row : {&plainRow, &compressedRow}) {
            const bool compress = row == &compressedRow;
            if (compress && !tryCompression)
                break;
            store.save(settingAddress(Setting::CompressConnection), compress ? u"1"_s : u"0"_s);
            for (int i = 0; i < target.runs; ++i) {
                const OursResult r = oursDownload(window, target, &largestGap, &largestCpuGap);
                std::printf("ours, download %d: largest resident size seen while receiving %.1f MB (peak %.1f MB), "
                            "then until shown %.1f MB (peak %.1f MB)\n",
                            i + 1, r.rssWhileReceivingMiB, r.peakWhileReceivingMiB, r.rssWhileShowingMiB,
                            r.peakWhileShowingMiB);
                row->written.push_back(r.written);
                row->shown.push_back(r.shown);
                row->shownCpu.push_back(r.shownCpu);
                row->rows = r.rows;
                row->fileBytes = r.fileBytes;
                row->compressed = r.compressed;
            }
        }
    }
    const double peakMiB = std::max(g_peakMiB, takePeakMiB());

    std::vector<double> raw, rawCpu;
    double python = -1;
    QString pythonNote;
    if (!target.onlyOurs) {
        for (int i = 0; i < target.runs; ++i) {
            double cpu = -1;
            raw.push_back(rawDownload(target, &replyBytes, &cpu));
            rawCpu.push_back(cpu);
        }
        pythonNote = pythonDownload(target, &python);
    }

    if (serverPid > 0) {
        ::kill(serverPid, SIGTERM);
        ::waitpid(serverPid, nullptr, 0);
    }

    std::printf("\n%-44s %10s  %s\n", "reader (median, from \"list\" sent)", "seconds", "notes");
    if (!target.onlyOurs) {
        std::printf("%-44s %10.3f  %s, %.1f MB\n", "raw socket to /dev/null", median(raw), "256 KiB reads, blocking",
                    replyBytes / 1e6);
        std::printf("%-44s %10.3f  %s\n", "python3 nntplib list()",
                    median(python < 0 ? std::vector<double>{} : std::vector<double>{python}), qPrintable(pythonNote));
    }
    printOursRow(target.descriptions ? "ours, with descriptions" : "ours", plainRow, target.runs);
    if (tryCompression)
        printOursRow(target.descriptions ? "ours, compression on, with descriptions" : "ours, compression on",
                     compressedRow, target.runs);
    std::printf("\nours: peak memory (VmHWM) %.1f MB; largest gap of a 10 ms timer %lld ms (cpu %.1f ms)\n", peakMiB,
                (long long)largestGap, largestCpuGap);
    if (tryCompression && median(plainRow.written) > 0 && median(compressedRow.written) > 0)
        std::printf("ours compressed/uncompressed: cache written %.2f, list shown %.2f\n",
                    median(compressedRow.written) / median(plainRow.written),
                    median(compressedRow.shown) / median(plainRow.shown));
    if (median(raw) > 0 && median(plainRow.written) > 0 && median(plainRow.shown) > 0)
        std::printf("ours/raw: cache written %.2f, list shown %.2f\n", median(plainRow.written) / median(raw),
                    median(plainRow.shown) / median(raw));
    // CPU time is what a loaded machine does not inflate: the process's own work for each reader.
    if (median(rawCpu) > 0 && median(plainRow.shownCpu) > 0)
        std::printf("cpu seconds (median): raw %.3f, ours to the list shown %.3f (all threads); ours/raw %.2f\n",
                    median(rawCpu), median(plainRow.shownCpu), median(plainRow.shownCpu) / median(rawCpu));
    if (external)
        std::printf("targets: ours/raw <= 1.3, <= 150 MB, no gap > 50 ms; compressed/uncompressed <= 0.45 on a "
                    "slow line, <= 1.10 on loopback\n");
    else
        std::printf("targets: ours <= 0.5 s, <= 150 MB, no gap > 50 ms\n");
    return 0;
}
