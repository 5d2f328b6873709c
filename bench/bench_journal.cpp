// Prints what the run journal costs: the time of one record (write + fdatasync) on the disk of a
// folder, beside the same write without the sync, and the size of the journal of a 10,000-group
// run (bytes per group), plus the time to read such a journal back at start-up. Not a test.
//
//   bench_journal [FOLDER]   (default: a new folder under the current one, so the disk of the tree)
#include "posting/JournalReader.h"
#include "posting/MessageId.h"
#include "posting/RunJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

RunArticle benchArticle()
{
    RunArticle article;
    article.inputs = PostInputs{u"Alice Example"_s, u"alice@example.org"_s, u"A subject of a usual length"_s,
                                u"Twenty lines of body text.\n"_s.repeated(20)};
    article.server = RunServer{u"news.example.org"_s, 119, Security::None};
    return article;
}

/** Group names of the usual lengths (12 to 40 bytes, about 25 on average). */
QStringList groupNames(int count)
{
    static const QStringList stems{u"alt.test"_s,
                                   u"comp.lang.c"_s,
                                   u"de.comp.os.unix.linux.misc"_s,
                                   u"rec.arts.sf.written"_s,
                                   u"alt.binaries.pictures.misc"_s,
                                   u"sci.math"_s};
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(stems.at(i % stems.size()) + u".g"_s + QString::number(i));
    return names;
}

const char *fileSystem(const QString &folder)
{
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return "?";
    switch (info.f_type) {
    case 0xEF53:
        return "ext2/3/4";
    case 0x01021994:
        return "tmpfs";
    case 0x9123683E:
        return "btrfs";
    case 0x58465342:
        return "xfs";
    case 0x794c7630:
        return "overlayfs";
    default:
        return "other";
    }
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

/** One "sending" and one "verdict" record per group for @p groups groups; times in microseconds. */
std::vector<double> timeRecords(RunJournal &journal, const QStringList &groups)
{
    std::vector<double> times;
    times.reserve(size_t(groups.size()) * 2);
    QElapsedTimer clock;
    for (const QString &group : groups) {
        const QByteArray id = MessageId::create("example.org");
        clock.start();
        if (!journal.sending(id, group))
            qFatal("journal write failed");
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
        clock.start();
        if (!journal.verdict(group, 240, u"240 Article received "_s + QString::fromLatin1(id)))
            qFatal("journal write failed");
        times.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    return times;
}

void benchRecordCost(const QString &folder, int groups)
{
    auto journal = RunJournal::create(folder, benchArticle(), groupNames(groups));
    if (!journal)
        qFatal("%s", qPrintable(journal.errorString()));
    const std::vector<double> times = timeRecords(**journal, groupNames(groups));
    (void)(*journal)->finish();

    // The same bytes without the sync, for comparison.
    const QByteArray record = "verdict alt.test.g1 240 240 Article received <lq2x8k1a.0123456789abcdef@example.org>\n";
    const QString plainPath = QDir(folder).filePath(u"plain-writes.tmp"_s);
    const int fd = ::open(QFile::encodeName(plainPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_TRUNC, 0600);
    std::vector<double> plain;
    QElapsedTimer clock;
    for (size_t i = 0; i < times.size(); ++i) {
        clock.start();
        if (::write(fd, record.constData(), size_t(record.size())) != record.size())
            qFatal("write failed");
        plain.push_back(double(clock.nsecsElapsed()) / 1e3);
    }
    ::close(fd);
    QFile::remove(plainPath);

    std::printf("journal record on %s (%s), %zu records: write+fdatasync median %8.1f us  p99 %8.1f us  "
                "| write alone median %6.1f us\n",
                qPrintable(folder), fileSystem(folder), times.size(), percentile(times, 0.5), percentile(times, 0.99),
                percentile(plain, 0.5));
}

void benchSize(const QString &folder, int groups)
{
    const QStringList names = groupNames(groups);
    auto journal = RunJournal::create(folder, benchArticle(), names);
    if (!journal)
        qFatal("%s", qPrintable(journal.errorString()));
    const qint64 header = QFileInfo((*journal)->path()).size();
    timeRecords(**journal, names);
    const QString path = (*journal)->path();
    const qint64 total = QFileInfo(path).size();
    qint64 nameBytes = 0;
    for (const QString &name : names)
        nameBytes += name.size();

    QElapsedTimer clock;
    clock.start();
    const Result<RunState> state = JournalReader::read(path);
    const double readMs = double(clock.nsecsElapsed()) / 1e6;
    if (!state || state->count(GroupOutcome::State::Posted) != groups)
        qFatal("the journal did not read back");
    (void)(*journal)->finish();

    std::printf("journal of a %d-group run: %lld bytes = %.1f bytes/group (group names average %.1f bytes; "
                "header %lld bytes); read back in %.1f ms\n",
                groups, static_cast<long long>(total), double(total) / groups, double(nameBytes) / groups,
                static_cast<long long>(header), readMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir own(QDir::currentPath() + u"/bench-journal-XXXXXX"_s);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : own.path();
    benchRecordCost(folder, 500);
    // The size does not depend on the disk; a memory file system keeps 20,000 syncs quick.
    const QString sizeFolder = QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm"_s : folder;
    benchSize(sizeFolder, 10000);
    return 0;
}
