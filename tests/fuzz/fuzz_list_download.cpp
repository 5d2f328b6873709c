// A group list download from the reply on the wire to the cache file, and the cache read back.
//
// Input: the group lines the server lists, separated by LF, then four bytes that choose where the
// reply is cut into reads. The server's reply is "215", the lines dot-stuffed and each ended by CR LF,
// and the "." line; it reaches the session through a fake socket in reads of random length.
// Properties:
// - the download ends with written() and the number of lines sent;
// - read back, the cache gives exactly the groups downloaded: in each status format the names of the
//   lines with that status, and in AllGroups one name for every line that has a name. Lines holding a
//   CR (no group name can) may be left out, all of them, but never split or altered.

#include "FuzzSupport.h"

#include "FakeSocket.h"
#include "groups/GroupCacheReader.h"
#include "nntp/ListDownload.h"
#include "nntp/NntpSession.h"

#include <QEventLoop>
#include <QSet>
#include <QTimer>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;
using QuorvaneTest::FakeSocket;

namespace {

QByteArray listReply(const QByteArrayList &groups)
{
    QByteArray reply = "215 list of newsgroups follows\r\n";
    for (const QByteArray &group : groups) {
        if (group.startsWith('.'))
            reply += '.';
        reply += group + "\r\n";
    }
    return reply + ".\r\n";
}

/** True when two of @p lines start with the same group name (up to the first blank or tab). */
bool repeatsAName(const QByteArrayList &lines)
{
    QSet<QByteArray> names;
    for (const QByteArray &line : lines) {
        qsizetype end = 0;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        const QByteArray name = line.left(end);
        if (names.contains(name))
            return true;
        names.insert(name);
    }
    return false;
}

/** What a download reported at its end. */
struct Outcome
{
    bool ended = false;
    QByteArray text;
    qint64 written = -1;
};

/** Checks that the cache at @p path reads back the downloaded @p groups in every format. */
void checkReadBack(const QString &path, const QByteArrayList &groups, const QByteArray &sent)
{
    // The cache's line rule writes a CR inside a downloaded line as a blank (appendCacheLine()): such a
    // line must never read back as two groups, only as the line with that blank in place of the CR.
    QByteArrayList withoutCr;
    for (QByteArray group : groups)
        withoutCr.append(group.replace('\r', ' '));
    for (const GroupListFormat format : {GroupListFormat::ExcludeModerated, GroupListFormat::ModeratedOnly}) {
        const Result<GroupNames> names = GroupCacheReader::readAll(path, format);
        require(names.ok(), "the cache can be read");
        const QByteArrayList read = QuorvaneFuzz::toList(names.value());
        require(read == QuorvaneFuzz::namesTaken(groups, format) || read == QuorvaneFuzz::namesTaken(withoutCr, format),
                "the cache reads back the groups downloaded", sent);
    }
    // How AllGroups lower-cases is the cache loaders' concern: here only the count matters.
    const GroupListFormat all = GroupListFormat::AllGroups;
    const qsizetype count = GroupCacheReader::readAll(path, all).value_or(GroupNames()).count();
    require(count == QuorvaneFuzz::namesTaken(groups, all).size() ||
                count == QuorvaneFuzz::namesTaken(withoutCr, all).size(),
            "the cache reads back as many groups as were downloaded", sent);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QuorvaneFuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto seed = input.ConsumeIntegral<std::uint32_t>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray body(rest.data(), qsizetype(rest.size()));
    const QByteArrayList groups = body.isEmpty() ? QByteArrayList() : body.split('\n');
    const QString cachePath = QuorvaneFuzz::scratchFolder() + u"/news.example.dat"_s;

    auto *socket = new FakeSocket;
    NntpSession session(socket);
    ConnectionSettings settings;
    settings.host = u"news.example"_s;
    require(session.connectToServer(settings).ok(), "the session starts connecting");
    socket->fakeConnect();
    socket->fakeReading("200 news.example ready\r\n");
    require(session.state() == NntpSession::State::Ready, "the session is ready after the greeting");

    ListDownload download(&session, cachePath);
    Outcome outcome;
    QEventLoop loop;
    auto end = [&](const QByteArray &text) {
        outcome.ended = true;
        outcome.text = text;
        loop.quit();
    };
    QObject::connect(&download, &ListDownload::written, &loop, [&](qint64 lines) {
        outcome.written = lines;
        end("written");
    });
    QObject::connect(&download, &ListDownload::refused, &loop, [&] { end("refused"); });
    QObject::connect(&download, &ListDownload::interrupted, &loop, [&] { end("interrupted"); });
    QObject::connect(&download, &ListDownload::failed, &loop,
                     [&](const QString &error) { end("failed: " + error.toUtf8()); });
    require(download.start().ok(), "the download starts");

    for (const QByteArray &chunk : QuorvaneFuzz::randomChunks(listReply(groups), seed))
        socket->fakeReading(chunk);
    if (!outcome.ended) {
        QTimer::singleShot(20000, &loop, [&] { end("no end within 20 s"); });
        loop.exec();
    }
    // A server never lists a group twice; a list that does is stopped with a message that says so.
    if (outcome.text.contains("twice in its list")) {
        require(repeatsAName(groups), "a list is stopped for a repeated name only when a name repeats", outcome.text);
        return 0;
    }
    require(outcome.written == groups.size(), "the download writes every line it was sent", outcome.text);
    checkReadBack(cachePath, groups, body.left(2000));
    return 0;
}
