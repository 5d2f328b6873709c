// The server list file (server.txt): read at start-up, written back at exit.
//
// Input: the file.
// Properties: what is read and written again holds every line's bytes unchanged, in order, each ended
// by CR LF (the file is 8-bit text: a name need not be UTF-8); and that file reads back as the same list.

#include "FuzzSupport.h"

#include "app/TextLines.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "the written file can be read");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray original(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = QuorvaneFuzz::scratchFolder();
    const QString path = folder + u"/server.txt"_s;
    const QString again = folder + u"/server-again.txt"_s;
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(original) == original.size(),
            "the file can be written");
    file.close();

    const Result<QStringList> read = readTextLines(path);
    require(read.ok(), "the file can be read");
    const QStringList servers = read.value();
    require(writeTextLines(again, servers).ok(), "the list can be written");

    QByteArray expected;
    for (const QByteArray &line : QuorvaneFuzz::linesOf(original))
        expected += line + "\r\n";
    require(contentOf(again) == expected, "read then written, every line keeps its bytes", original);
    require(readTextLines(again).value_or(QStringList()) == servers, "the written list reads back the same", original);
    return 0;
}
