/*
 * Checks ListDownload, which sends "list" over a ready NntpSession and writes the group lines to a
 * temporary file beside the cache. Once the list is complete, a worker on the global thread pool
 * syncs it and renames it over the cache, and only then is written() reported. Outcome records
 * which of written, refused, interrupted or failed came. Any other ending keeps the earlier cache
 * and leaves no temporary file. When a descriptions path is set, "list newsgroups" follows on the
 * same connection, and its file is replaced only when complete. Limits on size, line count and
 * repeated names stop a server that never ends its list, closing the session.
 */
#include "FakeSocket.h"

#include "app/CacheLines.h"
#include "nntp/ListDownload.h"
#include "nntp/NntpSession.h"

#include "TestFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneTest::FakeSocket;

namespace {

// The cache as it was before a download; every ending other than written must leave it unchanged.
const QByteArray earlierCache = "old.group 7 1 y\r\n";
const QByteArray twoGroupReply = "215 list follows\r\nalt.test 10 1 y\r\nmisc.test 5 1 m\r\n.\r\n";
// What twoGroupReply yields: the group lines without the status line and the end line, each ended
// by CRLF.
const QByteArray twoGroupCache = "alt.test 10 1 y\r\nmisc.test 5 1 m\r\n";

/** A session on a FakeSocket that the server has greeted: ready for LIST. */
struct ReadySession
{
    // Connecting, then the 200 greeting, leaves the session Ready for LIST.
    ReadySession()
        : socket(new FakeSocket)
        , session(socket)
    {
        ConnectionSettings settings;
        settings.host = u"news.example"_s;
        QVERIFY(session.connectToServer(settings).ok());
        socket->fakeConnect();
        socket->fakeReading("200 ready\r\n");
    }
    FakeSocket *socket; ///< owned by the session
    NntpSession session;
};

/**
 * Keeps every thread of the global pool busy until release() (or the end of the scope), so work
 * handed to the pool meanwhile waits; the scope's end also waits for all of it to be done.
 */
class PoolHold
{
public:
    // Starts one task per pool thread, each blocking on the semaphore, so every thread is taken.
    PoolHold()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i)
            QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    ~PoolHold()
    {
        // release() gives each blocked task its permit; waitForDone() then waits for those tasks
        // and for whatever was queued behind them.
        release();
        QThreadPool::globalInstance()->waitForDone();
    }
    void release()
    {
        // m_threads is zeroed so the destructor's second release() adds no more permits.
        m_gate.release(m_threads);
        m_threads = 0;
    }

private:
    QSemaphore m_gate;
    int m_threads;
};

/** What happens while the finished list is being synced and renamed. */
enum class WhileSyncing { Nothing, Cancel, Destroy };

/** How the server's side of a download ends. */
enum class Ending { AsSent, ServerCloses, NetworkError, Cancel };

/** What a finished download reported, as one short text. */
struct Outcome
{
    // Each outcome signal overwrites text, so text holds the last outcome and stays empty if none
    // came. progress collects every line count reported.
    explicit Outcome(ListDownload &download)
    {
        QObject::connect(&download, &ListDownload::written, &download,
                         [this](qint64 lines) { text = u"written %1"_s.arg(lines); });
        QObject::connect(&download, &ListDownload::refused, &download,
                         [this](const Reply &reply) { text = u"refused %1 %2"_s.arg(reply.code).arg(reply.text()); });
        QObject::connect(&download, &ListDownload::interrupted, &download, [this] { text = u"interrupted"_s; });
        QObject::connect(&download, &ListDownload::failed, &download, [this] { text = u"failed"_s; });
        QObject::connect(&download, &ListDownload::progress, &download, [this](qint64 lines) { progress << lines; });
    }
    QString text;
    QList<qint64> progress;
};

} // namespace

class TestListDownload : public QObject
{
    Q_OBJECT

private slots:
    void download_data();
    void download();
    void renameAfterSync_data();
    void renameAfterSync();
    void renameFails();
    void cannotCreateFile();
    void notConnected();
    void endlessListStopsAtTheLimit_data();
    void endlessListStopsAtTheLimit();
    void defaultLimitIsBounded();
    void descriptions_data();
    void descriptions();
    void descriptionsReplacedOnlyWhenComplete();
    void oversizedDescriptionsKeepTheList();
    void floodedListIsStopped_data();
    void floodedListIsStopped();
    void descriptionsAreCutAndBounded();
};

void TestListDownload::download_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QByteArray>("cache"); ///< the file afterwards; the earlier one when untouched

    // The status line is 48 bytes, "alt.test 10 1 y\r\n" ends at byte 65, and the end line is the
    // last 3 bytes.
    const QByteArray twoGroups = "215 Newsgroups in form \"group high low status\"\r\nalt.test 10 1 y\r\n"
                                 "misc.test 5 1 m\r\n.\r\n";
    QTest::newRow("two groups") << twoGroups << int(Ending::AsSent) << u"written 2"_s
                                << QByteArray("alt.test 10 1 y\r\nmisc.test 5 1 m\r\n");
    QTest::newRow("no group line") << QByteArray("215 list follows\r\n.\r\n") << int(Ending::AsSent) << u"written 0"_s
                                   << QByteArray();
    // Dot-stuffing is removed, and lines that ended in a bare LF are written with CRLF.
    QTest::newRow("dot-stuffed line and bare LF")
        << QByteArray("215 list\n..dotted 1 1 n\nx.y 2 1 y\r\n.\n") << int(Ending::AsSent) << u"written 2"_s
        << QByteArray(".dotted 1 1 n\r\nx.y 2 1 y\r\n");
    // A lone CR inside a LIST line is written as a blank: the cache reads back one line, not two.
    QTest::newRow("lone CR inside a line")
        << QByteArray("215 list\r\nevil\rcomp.lang.c 1 1 y\r\nx.y 2 1 m\r\n.\r\n") << int(Ending::AsSent)
        << u"written 2"_s << QByteArray("evil comp.lang.c 1 1 y\r\nx.y 2 1 m\r\n");
    QTest::newRow("480") << QByteArray("480 Authentication required for command\r\n") << int(Ending::AsSent)
                         << u"refused 480 480 Authentication required for command"_s << earlierCache;
    QTest::newRow("other refusal") << QByteArray("502 Permission denied\r\n") << int(Ending::AsSent)
                                   << u"refused 502 502 Permission denied"_s << earlierCache;
    // first(40) stops inside the 48-byte status line.
    QTest::newRow("server closes mid-list")
        << twoGroups.first(40) << int(Ending::ServerCloses) << u"interrupted"_s << earlierCache;
    // chopped(3) drops ".\r\n": every group line came, but the list never ended.
    QTest::newRow("closed before the end line")
        << twoGroups.chopped(3) << int(Ending::ServerCloses) << u"interrupted"_s << earlierCache;
    // first(60) stops inside the first group line.
    QTest::newRow("network error mid-list")
        << twoGroups.first(60) << int(Ending::NetworkError) << u"interrupted"_s << earlierCache;
    // A cancel reports nothing at all, so the expected outcome is empty.
    QTest::newRow("cancelled mid-list") << twoGroups.chopped(3) << int(Ending::Cancel) << QString() << earlierCache;
}

void TestListDownload::download()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, ending);
    QFETCH(QString, outcome);
    QFETCH(QByteArray, cache);

    // Each reply is played whole and one byte at a time: the outcome must not depend on the chunking.
    for (const qsizetype piece : {reply.size(), qsizetype(1)}) {
        // A fresh folder, session and download for each chunking, so the runs share no state.
        QuorvaneTest::TestFolder dir;
        dir.write(u"news.example.dat"_s, earlierCache);
        auto *socket = new FakeSocket;
        NntpSession session(socket);
        ConnectionSettings settings;
        settings.host = u"news.example"_s;
        QVERIFY(session.connectToServer(settings).ok());
        socket->fakeConnect();
        socket->fakeReading("200 ready\r\n");
        QCOMPARE(session.state(), NntpSession::State::Ready);

        ListDownload download(&session, dir.file(u"news.example.dat"_s));
        Outcome seen(download);
        // start() returns an empty error once it has sent the command, and the command goes out in
        // lower case.
        QCOMPARE(download.start().errorString(), QString());
        QCOMPARE(socket->writtenStuff(), QByteArray("list\r\n"));
        // With piece == reply.size() the loop reads once; with 1 it reads byte by byte.
        for (qsizetype at = 0; at < reply.size(); at += piece)
            socket->fakeReading(reply.mid(at, piece));
        switch (Ending(ending)) {
        case Ending::AsSent:
            break;
        case Ending::ServerCloses:
            socket->fakeDisconnect();
            break;
        case Ending::NetworkError:
            socket->fakeError(QAbstractSocket::NetworkError, u"Network unreachable"_s);
            break;
        case Ending::Cancel:
            download.cancel();
            break;
        }
        QTRY_VERIFY(!download.isRunning()); // a finished list is synced and renamed on a worker
        QCOMPARE(seen.text, outcome);
        // Any ending other than written leaves the earlier cache byte for byte.
        QCOMPARE(dir.read(u"news.example.dat"_s), cache);
        // The data folder holds the cache and nothing else: no temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
        if (outcome.startsWith(u"written"))
            QCOMPARE(seen.progress.isEmpty() ? 0 : seen.progress.last(), download.lineCount());
        // Nothing more is sent by the download itself (the caller decides about "quit").
        QCOMPARE(socket->writtenStuff(), QByteArray());
    }
}

void TestListDownload::renameAfterSync_data()
{
    QTest::addColumn<int>("whileSyncing");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QByteArray>("cache");

    // Only when the worker runs undisturbed is the cache replaced.
    QTest::newRow("worker finishes") << int(WhileSyncing::Nothing) << u"written 2"_s << twoGroupCache;
    QTest::newRow("cancelled") << int(WhileSyncing::Cancel) << QString() << earlierCache;
    QTest::newRow("destroyed") << int(WhileSyncing::Destroy) << QString() << earlierCache;
}

void TestListDownload::renameAfterSync()
{
    QFETCH(int, whileSyncing);
    QFETCH(QString, outcome);
    QFETCH(QByteArray, cache);

    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, earlierCache);
    ReadySession server;
    // Held by unique_ptr so the Destroy row can delete it while its worker waits.
    auto download = std::make_unique<ListDownload>(&server.session, dir.file(u"news.example.dat"_s));
    Outcome seen(*download);
    QByteArray cacheWhenWritten;
    // Reads the cache at the moment written() arrives, to show that the rename came first.
    connect(download.get(), &ListDownload::written, this, [&] { cacheWhenWritten = dir.read(u"news.example.dat"_s); });
    QCOMPARE(download->start().errorString(), QString());

    {
        PoolHold hold; // the worker that syncs and renames cannot start yet
        server.socket->fakeReading(twoGroupReply);
        // All lines were framed and counted before the worker could start, yet the download is
        // still running and nothing has been reported.
        QCOMPARE(download->lineCount(), 2);
        QVERIFY(download->isRunning());
        QCOMPARE(seen.text, QString());
        QCOMPARE(dir.read(u"news.example.dat"_s), earlierCache);
        // The complete list waits beside the cache under a name that does not end like a cache's.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QCOMPARE(files.size(), 2);
        // Sorted by name, the cache comes first because its name is a prefix of the temporary
        // name.
        QCOMPARE(files.first(), u"news.example.dat"_s);
        QVERIFY(QRegularExpression(u"^news\\.example\\.dat\\.[A-Za-z0-9]{6}$"_s).match(files.last()).hasMatch());
        QCOMPARE(dir.read(files.last()), twoGroupCache);

        switch (WhileSyncing(whileSyncing)) {
        case WhileSyncing::Nothing:
            break;
        case WhileSyncing::Cancel:
            // A cancel takes effect at once: isRunning() is false before the held worker has run.
            download->cancel();
            QVERIFY(!download->isRunning());
            break;
        case WhileSyncing::Destroy:
            // Deletes the download while its worker is still queued. After release, nothing may be
            // reported, and the cache and the folder must be as before.
            download.reset();
            break;
        }
        hold.release();
        // After reset() there is no download left to wait for.
        if (download)
            QTRY_VERIFY(!download->isRunning());
    }                 // the worker has finished here in every case
    QTest::qWait(20); // anything still queued for the download would arrive now
    QCOMPARE(seen.text, outcome);
    if (!outcome.isEmpty()) {
        QCOMPARE(cacheWhenWritten, cache); // written() came after the rename, not before
        // A user's data: readable by the user alone.
        const QFileDevice::Permissions mode = QFile::permissions(dir.file(u"news.example.dat"_s));
        QVERIFY(mode & QFileDevice::WriteOwner);
        QVERIFY(!(mode & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }
    QCOMPARE(dir.read(u"news.example.dat"_s), cache);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestListDownload::renameFails()
{
    // A folder where the cache should be: the finished file cannot be renamed over it (for root too).
    QuorvaneTest::TestFolder dir;
    // A folder with the cache's name, holding a file that must survive.
    QVERIFY(QDir(dir.path()).mkdir(u"news.example.dat"_s));
    dir.write(u"news.example.dat/keep"_s, earlierCache);
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    QString error;
    // failed() carries a message; Outcome records only that it came.
    connect(&download, &ListDownload::failed, this, [&](const QString &text) { error = text; });
    Outcome seen(download);
    QCOMPARE(download.start().errorString(), QString());
    server.socket->fakeReading(twoGroupReply);
    QTRY_COMPARE(seen.text, u"failed"_s);
    QVERIFY(!download.isRunning());
    // The message names the cache path, then goes on with the reason.
    QVERIFY2(error.startsWith(u"The group list file %1 could not be written: "_s.arg(dir.file(u"news.example.dat"_s))),
             qPrintable(error));
    QCOMPARE(dir.read(u"news.example.dat/keep"_s), earlierCache);
    // AllEntries with NoDotAndDotDot also lists folders: only the folder remains, its file intact,
    // and no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"news.example.dat"_s});
}

void TestListDownload::cannotCreateFile()
{
    QuorvaneTest::TestFolder dir;
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"no-such-folder/news.example.dat"_s));
    // The temporary file cannot be created in a folder that does not exist, so start() fails at
    // once.
    const QString error = download.start().errorString();
    QVERIFY(error.contains(u"cannot be written"));
    QVERIFY(!download.isRunning());
    QCOMPARE(server.socket->writtenStuff(), QByteArray()); // no "list" without somewhere to put it
}

void TestListDownload::notConnected()
{
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, earlierCache);
    // The session was never connected, so start() refuses and touches no file.
    NntpSession session(new FakeSocket);
    ListDownload download(&session, dir.file(u"news.example.dat"_s));
    QVERIFY(!download.start().ok());
    QVERIFY(!download.isRunning());
    QCOMPARE(dir.read(u"news.example.dat"_s), earlierCache);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestListDownload::endlessListStopsAtTheLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("tiny limit") << qint64(1000);
    // A limit of 0 leaves no room for even one group line.
    QTest::newRow("no room at all") << qint64(0);
}

void TestListDownload::endlessListStopsAtTheLimit()
{
    QFETCH(qint64, limit);
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, earlierCache);
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    download.setSizeLimit(limit);
    QString error;
    connect(&download, &ListDownload::failed, this, [&](const QString &text) { error = text; });
    Outcome seen(download);
    QCOMPARE(download.start().errorString(), QString());
    QCOMPARE(server.socket->writtenStuff(), QByteArray("list\r\n"));

    // A server that never ends its list: 100 lines per read, for as long as the session listens.
    server.socket->fakeReading("215 Newsgroups follow\r\n");
    QByteArray read;
    // Each line "alt.endless.N 1 1 y\r\n" is at least 21 bytes, so one read of 100 lines is over
    // 2000 bytes.
    for (int i = 0; i < 100; ++i)
        read += "alt.endless." + QByteArray::number(i) + " 1 1 y\r\n";
    int reads = 0;
    // The 1000-read bound ends the loop if the session never closes; the reads check below then
    // fails.
    while (server.session.state() != NntpSession::State::Closed && reads < 1000) {
        server.socket->fakeReading(read);
        ++reads;
    }
    QCOMPARE(seen.text, u"failed"_s);
    // For both rows limit / read.size() is 0, because one read is larger than 1000, so at most one
    // read of group lines may pass before the session closes.
    QVERIFY2(reads <= limit / read.size() + 1, qPrintable(QString::number(reads)));
    QVERIFY2(
        error.startsWith(u"The group list passed %1 and was stopped there"_s.arg(QLocale().formattedDataSize(limit))),
        qPrintable(error));
    QVERIFY(error.endsWith(u"The earlier list was kept."_s));
    QVERIFY(!download.isRunning());
    QCOMPARE(server.session.state(), NntpSession::State::Closed);
    // The session closes the connection as well.
    QCOMPARE(server.socket->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(dir.read(u"news.example.dat"_s), earlierCache);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestListDownload::defaultLimitIsBounded()
{
    QuorvaneTest::TestFolder dir;
    // The test bounds the default by MaxListBytes and by the free space where the cache lives,
    // less FreeSpaceReserve.
    const qint64 limit = ListDownload::defaultSizeLimit(dir.file(u"news.example.dat"_s));
    QVERIFY(limit >= 0);
    QVERIFY(limit <= ListDownload::MaxListBytes);
    // Other programs write meanwhile: the free space is compared with some slack.
    const qint64 free = QStorageInfo(dir.path()).bytesAvailable();
    // Allows 64 MiB of slack; qMax keeps the bound at 0 when the free space is below the reserve.
    QVERIFY(limit <= qMax(qint64(0), free - ListDownload::FreeSpaceReserve + (qint64(64) << 20)));
    ListDownload download(nullptr, dir.file(u"news.example.dat"_s));
    // A download built without a limit reports -1, even with a null session.
    QCOMPARE(download.sizeLimit(), qint64(-1));
}

void TestListDownload::descriptions_data()
{
    QTest::addColumn<QByteArray>("reply"); ///< the answer to "list newsgroups"
    QTest::addColumn<int>("ending");
    QTest::addColumn<QByteArray>("descriptions"); ///< the file afterwards; the earlier one when untouched
    QTest::addColumn<bool>("written");

    const QByteArray earlier = "old.group\tAn old description\r\n";
    const QByteArray twoDescriptions = "215 Descriptions in form \"group description\"\r\nalt.test\tFor tests\r\n"
                                       "misc.test   Blanks, not a tab\r\n.\r\n";
    QTest::newRow("tab and blanks") << twoDescriptions << int(Ending::AsSent)
                                    << QByteArray("alt.test\tFor tests\r\nmisc.test   Blanks, not a tab\r\n") << true;
    QTest::newRow("no description at all")
        << QByteArray("215 none\r\n.\r\n") << int(Ending::AsSent) << QByteArray() << true;
    QTest::newRow("503: the server keeps none")
        << QByteArray("503 Data item not stored\r\n") << int(Ending::AsSent) << earlier << false;
    QTest::newRow("500: the command is unknown")
        << QByteArray("500 What?\r\n") << int(Ending::AsSent) << earlier << false;
    QTest::newRow("480 after the list") << QByteArray("480 Authentication required\r\n") << int(Ending::AsSent)
                                        << earlier << false;
    QTest::newRow("server closes during the descriptions")
        << twoDescriptions.first(70) << int(Ending::ServerCloses) << earlier << false;
    QTest::newRow("network error during the descriptions")
        << twoDescriptions.chopped(3) << int(Ending::NetworkError) << earlier << false;
}

void TestListDownload::descriptions()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, ending);
    QFETCH(QByteArray, descriptions);
    QFETCH(bool, written);

    for (const qsizetype piece : {reply.size(), qsizetype(1)}) {
        QuorvaneTest::TestFolder dir;
        dir.write(u"news.example.dat"_s, earlierCache);
        dir.write(u"news.example.dsc"_s, "old.group\tAn old description\r\n");
        ReadySession server;
        ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
        download.setDescriptionsPath(dir.file(u"news.example.dsc"_s));
        Outcome seen(download);
        QCOMPARE(download.start().errorString(), QString());
        server.socket->fakeReading(twoGroupReply);
        // The descriptions are asked for once the list is complete, on the same connection.
        QCOMPARE(server.socket->writtenStuff(), QByteArray("list\r\nlist newsgroups\r\n"));
        for (qsizetype at = 0; at < reply.size(); at += piece)
            server.socket->fakeReading(reply.mid(at, piece));
        if (Ending(ending) == Ending::ServerCloses)
            server.socket->fakeDisconnect();
        else if (Ending(ending) == Ending::NetworkError)
            server.socket->fakeError(QAbstractSocket::NetworkError, u"Network unreachable"_s);
        QTRY_VERIFY(!download.isRunning());
        // Whatever became of the descriptions, the list itself is downloaded.
        QCOMPARE(seen.text, u"written 2"_s);
        QCOMPARE(dir.read(u"news.example.dat"_s), twoGroupCache);
        QCOMPARE(dir.read(u"news.example.dsc"_s), descriptions);
        QCOMPARE(download.descriptionsWritten(), written);
        // The line count is the number of CRLF lines in the written file, or 0 when no file was
        // written.
        QCOMPARE(download.descriptionLineCount(), written ? qint64(descriptions.count("\r\n")) : qint64(0));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"news.example.dat"_s, u"news.example.dsc"_s}));
        // Nothing is sent after the descriptions command.
        QCOMPARE(server.socket->writtenStuff(), QByteArray());
    }
}

void TestListDownload::descriptionsReplacedOnlyWhenComplete()
{
    QuorvaneTest::TestFolder dir;
    const QByteArray earlier = "old.group\tAn old description\r\n";
    // No cache exists yet, only the earlier descriptions.
    dir.write(u"news.example.dsc"_s, earlier);
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    download.setDescriptionsPath(dir.file(u"news.example.dsc"_s));
    Outcome seen(download);
    QByteArray descriptionsWhenWritten;
    connect(&download, &ListDownload::written, this,
            [&] { descriptionsWhenWritten = dir.read(u"news.example.dsc"_s); });
    QCOMPARE(download.start().errorString(), QString());
    server.socket->fakeReading(twoGroupReply);
    server.socket->fakeReading("215 follows\r\nalt.test\tFor tests\r\n");
    // The list is renamed into place without waiting for the descriptions.
    QTRY_VERIFY(QFile::exists(dir.file(u"news.example.dat"_s))); // the list is in place meanwhile

    // Half a reply: the new descriptions wait beside the old file under a temporary name.
    QCOMPARE(seen.text, QString());
    QCOMPARE(dir.read(u"news.example.dsc"_s), earlier);
    // Sorted by name, the temporary descriptions file comes last, after news.example.dsc, which is
    // its prefix.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(files.size(), 3);
    QVERIFY(QRegularExpression(u"^news\\.example\\.dsc\\.[A-Za-z0-9]{6}$"_s).match(files.last()).hasMatch());
    QCOMPARE(dir.read(files.last()), QByteArray("alt.test\tFor tests\r\n"));

    // misc.test has no description; its line keeps the name alone.
    server.socket->fakeReading("misc.test\r\n.\r\n");
    QTRY_COMPARE(seen.text, u"written 2"_s);
    // written() comes only once the new descriptions are in place.
    QCOMPARE(descriptionsWhenWritten, QByteArray("alt.test\tFor tests\r\nmisc.test\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{u"news.example.dat"_s, u"news.example.dsc"_s}));
}

void TestListDownload::oversizedDescriptionsKeepTheList()
{
    QuorvaneTest::TestFolder dir;
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    download.setDescriptionsPath(dir.file(u"news.example.dsc"_s));
    // twoGroupCache is 34 bytes, so the limit is 134: the list fits, and the 44-byte description
    // lines soon pass it.
    download.setSizeLimit(twoGroupCache.size() + 100); // the list fits, endless descriptions do not
    Outcome seen(download);
    QCOMPARE(download.start().errorString(), QString());
    server.socket->fakeReading(twoGroupReply);
    server.socket->fakeReading("215 follows\r\n");
    int reads = 0;
    while (server.session.state() != NntpSession::State::Closed && reads < 100) {
        server.socket->fakeReading("alt.endless\tThe same words again and again\r\n");
        ++reads;
    }
    // The descriptions were stopped well before the 100-read guard.
    QVERIFY(reads < 100);
    // Oversized descriptions still end with the list written, and with no descriptions file and no
    // temporary file left.
    QTRY_COMPARE(seen.text, u"written 2"_s);
    QVERIFY(!download.descriptionsWritten());
    QCOMPARE(dir.read(u"news.example.dat"_s), twoGroupCache);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestListDownload::floodedListIsStopped_data()
{
    QTest::addColumn<QByteArray>("read"); ///< sent again and again after the 215
    QTest::addColumn<qint64>("lineLimit");
    QTest::addColumn<QString>("error");
    // The line is new in the first read and repeated in the second.
    QTest::newRow("the same line again")
        << QByteArray("alt.same 1 1 y\r\n") << ListDownload::MaxListLines
        << u"The server sent the group \"alt.same\" twice in its list, so the list was stopped there. The earlier "
           "list was kept."_s;
    // alt.one and alt.two are both new in the first read; alt.one repeats in the second.
    QTest::newRow("two names taking turns")
        << QByteArray("alt.one 1 1 y\r\nalt.two 1 1 y\r\n") << ListDownload::MaxListLines
        << u"The server sent the group \"alt.one\" twice in its list, so the list was stopped there. The earlier "
           "list was kept."_s;
    QByteArray tenNames;
    for (int i = 0; i < 10; ++i)
        tenNames += "alt.n" + QByteArray::number(i) + " 1 1 y\r\n";
    // Ten groups in one read against a limit of 5, so the first read already passes the limit.
    QTest::newRow("more groups than the limit")
        << tenNames << qint64(5)
        << u"The group list passed %1 groups and was stopped there: no server has that many. The earlier list was "
           "kept."_s.arg(QLocale().toString(5));
    // The expected message shows the non-ASCII character in the name as a <U+...> code, not as raw
    // text.
    QTest::newRow("a name in disguise") << QByteArray("alt.\xe2\x80\xaelive 1 1 y\r\n") << ListDownload::MaxListLines
                                        << u"The server sent the group \"alt.<U+202E>live\" twice in its list, so the "
                                           "list was stopped there. The earlier list was kept."_s;
}

void TestListDownload::floodedListIsStopped()
{
    QFETCH(QByteArray, read);
    QFETCH(qint64, lineLimit);
    QFETCH(QString, error);
    QuorvaneTest::TestFolder dir;
    dir.write(u"news.example.dat"_s, earlierCache);
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    // Caps the number of group lines accepted.
    download.setLineLimit(lineLimit);
    QString seenError;
    connect(&download, &ListDownload::failed, this, [&](const QString &text) { seenError = text; });
    QCOMPARE(download.start().errorString(), QString());
    server.socket->fakeReading("215 Newsgroups follow\r\n");
    int reads = 0;
    while (server.session.state() != NntpSession::State::Closed && reads < 1000) {
        server.socket->fakeReading(read);
        ++reads;
    }
    // Every row stops within two reads: either a name comes again or the line limit is passed.
    QVERIFY2(reads <= 2, qPrintable(QString::number(reads)));
    QCOMPARE(seenError, error);
    // A flooded list closes the session and keeps the earlier cache.
    QCOMPARE(server.session.state(), NntpSession::State::Closed);
    QCOMPARE(dir.read(u"news.example.dat"_s), earlierCache);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"news.example.dat"_s});
}

void TestListDownload::descriptionsAreCutAndBounded()
{
    QuorvaneTest::TestFolder dir;
    ReadySession server;
    ListDownload download(&server.session, dir.file(u"news.example.dat"_s));
    download.setDescriptionsPath(dir.file(u"news.example.dsc"_s));
    Outcome seen(download);
    QCOMPARE(download.start().errorString(), QString());
    server.socket->fakeReading(twoGroupReply);
    // 60 KB descriptions, the cut falling inside a three-byte character: 170 such characters plus two
    // bytes make 512.
    const QByteArray euros = QByteArray("\xe2\x82\xac").repeated(20000);
    server.socket->fakeReading("215 follows\r\nalt.test\t" + euros + "\r\nmisc.test \t" + QByteArray(60000, 'x') +
                               "\r\n.\r\n");
    QTRY_COMPARE(seen.text, u"written 2"_s);
    QVERIFY(download.descriptionsWritten());
    QCOMPARE(dir.read(u"news.example.dsc"_s),
             "alt.test\t" + euros.first(510) + "\r\nmisc.test \t" + QByteArray(512, 'x') + "\r\n");
}

QTEST_GUILESS_MAIN(TestListDownload)
#include "tst_ListDownload.moc"
