/*
 * Writes a posting run's journal with raw POSIX calls, so that every record is on the disk before
 * the caller moves on, and guards the data folder with the resume lock. create() opens a fresh
 * file and writes the header block, and reopen() takes back an existing journal after an
 * interruption. Every record method goes through append(), which writes the whole block and then
 * syncs. finish() closes the descriptor and hands the file to RunHistory::keep(). RunJournal and
 * ResumeLock each hold an exclusive non-blocking flock on their descriptor while they live, so
 * closing that descriptor is what frees the journal or the folder for others.
 */
#include "posting/RunJournal.h"
#include "app/FileAccess.h"

#include "posting/Crosspost.h"
#include "posting/JournalFormat.h"
#include "posting/RunHistory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** Takes the journal's lock; false when another open journal holds it. */
bool lock(int fd)
{
    // LOCK_NB makes a lock that is already held fail at once with EWOULDBLOCK instead of waiting;
    // only an interrupted call is retried.
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

QString newFileName()
{
    // The name sorts by local start time to the second, and the eight hex digits from the system
    // generator keep two runs started in the same second apart; for example, generate() giving
    // 0x1a2b becomes "00001a2b".
    return u"run-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s) + u'-' +
           QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0') + u".journal"_s;
}

} // namespace

QString RunJournal::fileNamePattern()
{
    return u"run-*.journal"_s;
}

bool RunJournal::isInUse(const QString &path)
{
    // This is a new open file description, and flock conflicts between descriptions even within
    // one process, so a journal this process already has open still counts as in use.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file that cannot be opened, for example one already moved to the history, is reported as
    // not in use.
    if (fd < 0)
        return false;
    // If the probe gets the lock, closing its descriptor just below drops the lock again, so the
    // check leaves nothing held.
    const bool free = lock(fd);
    ::close(fd);
    return !free;
}

QByteArray RunJournal::header(const RunArticle &article, const QStringList &groups, const QString &continues)
{
    const RunServer &server = article.server;
    QByteArray bytes = JournalFormat::magic() + '\n';
    bytes += "server " + JournalFormat::word(server.host) + ' ' + QByteArray::number(server.port) + ' ' +
             JournalFormat::securityName(server.security) + '\n';
    bytes += "interval " + QByteArray::number(article.intervalSeconds) + '\n';
    // The record appears only for crossposts; one group per article is what the reader gets
    // without it.
    if (article.groupsPerArticle != 1)
        bytes += "per-article " + QByteArray::number(article.groupsPerArticle) + '\n';
    bytes += "from " + JournalFormat::text(article.inputs.senderName) + '\n';
    bytes += "email " + JournalFormat::text(article.inputs.senderAddress) + '\n';
    bytes += "subject " + JournalFormat::text(article.inputs.subject) + '\n';
    if (!article.followupTo.isEmpty())
        bytes += "followup-to " + JournalFormat::text(batchName(article.followupTo)) + '\n';
    if (article.cancelLock)
        bytes += "cancel-lock\n";
    if (article.takeBack.isSet()) {
        const bool withdraw = article.takeBack.kind == TakeBack::Kind::Withdraw;
        bytes += (withdraw ? "withdraws " : "supersedes ") + JournalFormat::text(article.takeBack.runId) + '\n';
        for (const EarlierArticle &target : article.takeBack.targets)
            bytes += "target " + target.messageId + ' ' + JournalFormat::text(batchName(target.groups)) + '\n';
    }
    // One record per line of the body; joined with LF they give the body back exactly.
    for (const QStringView line : QStringView(article.inputs.body).split(u'\n'))
        bytes += "body " + JournalFormat::text(line) + '\n';
    for (const QString &group : groups)
        bytes += "group " + JournalFormat::text(group) + '\n';
    if (!continues.isEmpty())
        bytes += "continues " + JournalFormat::text(continues) + '\n';
    // The start record closes the header. A journal cut off before it reads as started false in
    // RunState, so this record must stay last.
    bytes += "start " + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    return bytes;
}

Result<std::unique_ptr<RunJournal>> RunJournal::create(const QString &folder, const RunArticle &article,
                                                       const QStringList &groups, const QString &continues)
{
    const QString path = QDir(folder).filePath(newFileName());
    // O_EXCL refuses an existing name instead of overwriting another run's journal, and O_NOFOLLOW
    // refuses a symbolic link.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(errno))};
    std::unique_ptr<RunJournal> journal(new RunJournal(path, fd));
    // The lock is taken before the first record is written, so from its header on the journal
    // counts as in use.
    if (!lock(fd))
        return journal->problem(u"could not be locked"_s, errno);
    if (Result<void> written = journal->append(header(article, groups, continues)); !written)
        return written.problem();
    // Syncing the folder makes the new directory entry durable, not only the data in the file.
    syncFolder(folder);
    return journal;
}

Result<std::unique_ptr<RunJournal>> RunJournal::reopen(const QString &path)
{
    // O_RDWR is needed because ftruncate below needs a writable descriptor; O_APPEND puts every
    // later record at the end, after the cut.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(errno))};
    std::unique_ptr<RunJournal> journal(new RunJournal(path, fd));
    // Returning here destroys the journal object, which closes the descriptor.
    if (!lock(fd))
        return Problem{
            QCoreApplication::translate("RunJournal", "%1: the journal is in use by a posting run under way.")
                .arg(path)};
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return journal->problem(u"could not be read"_s, errno);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    // Keeps the bytes up to and including the last LF. For "a\nbc", lastIndexOf gives 1 and whole
    // is 2, so the two bytes of the cut-off record are removed. For an empty file, whole is 0,
    // equal to the size, and nothing is done.
    const qsizetype whole = bytes.lastIndexOf('\n') + 1;
    if (whole < bytes.size() && (::ftruncate(fd, whole) != 0 || ::fdatasync(fd) != 0))
        return journal->problem(u"could not be repaired"_s, errno);
    return journal;
}

RunJournal::RunJournal(const QString &path, int fd)
    : m_path(path)
    , m_fd(fd)
{
}

RunJournal::~RunJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Result<void> RunJournal::sending(const QByteArray &messageId, const QString &group)
{
    // Remembered per name and overwritten by each later send, for the confirmed() that takes only
    // the group.
    m_lastSent.insert(group, messageId);
    return append("sending " + messageId + ' ' + JournalFormat::text(group) + '\n');
}

Result<void> RunJournal::verdict(const QString &group, int code, const QString &replyLine)
{
    return append("verdict " + JournalFormat::word(group) + ' ' + QByteArray::number(code) + ' ' +
                  JournalFormat::text(replyLine) + '\n');
}

Result<void> RunJournal::confirmed(const QByteArray &messageId, const QString &group, const QString &replyLine)
{
    return append("found " + messageId + ' ' + JournalFormat::word(group) + ' ' + JournalFormat::text(replyLine) +
                  '\n');
}

Result<void> RunJournal::confirmed(const QString &group, const QString &replyLine)
{
    return confirmed(m_lastSent.value(group), group, replyLine);
}

Result<void> RunJournal::unresolved(const QByteArray &messageId, const QString &group, const QString &reason)
{
    return append("unresolved " + messageId + ' ' + JournalFormat::word(group) + ' ' + JournalFormat::text(reason) +
                  '\n');
}

Result<void> RunJournal::failed(const QString &group, const QString &reason)
{
    return append("failed " + JournalFormat::word(group) + ' ' + JournalFormat::text(reason) + '\n');
}

Result<void> RunJournal::finish()
{
    // When this record cannot be written, the descriptor stays open and the file is not moved.
    if (Result<void> written = append(QByteArrayLiteral("finished\n")); !written)
        return written;
    ::close(m_fd);
    // -1 makes the destructor skip close() and makes any later append() fail with "closed" instead
    // of writing to the descriptor number.
    m_fd = -1;
    // The lock went with the close above, so the file is moved while it is no longer in use.
    return RunHistory::keep(m_path);
}

Result<void> RunJournal::append(const QByteArray &records)
{
    if (m_fd < 0)
        return Problem{u"%1: the journal is closed"_s.arg(m_path)};
    const char *data = records.constData();
    qsizetype left = records.size();
    // write() may take fewer bytes than asked, so the loop moves past what was taken and retries
    // interrupted calls until the whole block is out.
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return problem(u"could not be written"_s, errno);
        }
        data += written;
        left -= written;
    }
    // There is one fdatasync per call, after the whole block, so the caller's next step never runs
    // ahead of its record on the disk.
    if (::fdatasync(m_fd) != 0)
        return problem(u"could not be written"_s, errno);
    return {};
}

Problem RunJournal::problem(const QString &what, int error) const
{
    return Problem{u"%1 %2: %3"_s.arg(m_path, what, qt_error_string(error))};
}

QString ResumeLock::fileName()
{
    return u"resume.lock"_s;
}

Result<std::unique_ptr<ResumeLock>> ResumeLock::take(const QString &folder)
{
    const QString path = QDir(folder).filePath(fileName());
    // There is no O_EXCL here: the lock file is reused from run to run, and each holder rewrites
    // its content.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Problem{u"%1: %2"_s.arg(path, qt_error_string(errno))};
    std::unique_ptr<ResumeLock> held(new ResumeLock(fd));
    if (!lock(fd)) {
        // Only EWOULDBLOCK means another holder has the lock; any other error is reported as it
        // is.
        if (errno != EWOULDBLOCK)
            return Problem{u"%1: could not be locked: %2"_s.arg(path, qt_error_string(errno))};
        // The holder wrote its id when it took the lock; read only a line's worth of it.
        char buffer[32] = {};
        // Reads at offset 0 without moving the file position; a failed read returns -1, which is
        // clamped to 0 below.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
        const QByteArray id = QByteArray(buffer, std::max<ssize_t>(got, 0)).trimmed();
        bool number = false;
        const qint64 pid = id.toLongLong(&number);
        // An id that does not parse or is not positive, for example an empty file before the
        // holder has written, is reported as "another process".
        const QString holder =
            number && pid > 0 ? u"process %1"_s.arg(pid) : QCoreApplication::translate("RunJournal", "another process");
        return Problem{QCoreApplication::translate(
                           "RunJournal", "The unfinished run is being resumed already, by %1: wait until it ends.")
                           .arg(holder)};
    }
    // For example, pid 4711 is written as "4711\n" at offset 0, after truncating whatever the
    // previous holder left.
    const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.constData(), size_t(id.size()), 0) != id.size())
        return Problem{u"%1: could not be written: %2"_s.arg(path, qt_error_string(errno))};
    return held;
}

ResumeLock::ResumeLock(int fd)
    : m_fd(fd)
{
}

// Closing the descriptor releases the flock, which frees the folder for the next process.
ResumeLock::~ResumeLock()
{
    ::close(m_fd);
}

} // namespace Quorvane
