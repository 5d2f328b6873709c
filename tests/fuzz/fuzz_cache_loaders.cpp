// The three loaders of a group cache file (AllGroups, ExcludeModerated, ModeratedOnly) on any file.
//
// Input: the cache file, then four bytes that choose the size of the blocks it is read in.
// Properties (besides not crashing): each loader takes, from the file's lines (ended by CR LF, a lone
// CR or a lone LF), the names its format wants: AllGroups every name, with the ASCII letters lower-cased
// and every other byte kept; the status formats the names of status "y" or "m", as they are in the file.
// The block size never changes what is read.

#include "FuzzSupport.h"

#include "groups/GroupCacheReader.h"

#include <QFile>

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto seed = input.ConsumeIntegral<std::uint32_t>();
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray cache(rest.data(), qsizetype(rest.size()));
    // Mostly tiny blocks, so lines and CR LF pairs are cut at every place; sometimes the default.
    const qsizetype blockSize = seed % 4 == 0 ? GroupCacheReader::DefaultBlockSize : qsizetype(1 + seed % 64);

    const QString path = QuorvaneFuzz::scratchFolder() + u"/cache.dat"_s;
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(cache) == cache.size(),
            "the cache file can be written");
    file.close();

    const QByteArrayList lines = QuorvaneFuzz::linesOf(cache);
    for (const GroupListFormat format :
         {GroupListFormat::AllGroups, GroupListFormat::ExcludeModerated, GroupListFormat::ModeratedOnly}) {
        GroupCacheReader reader(path, format, blockSize);
        while (!reader.step()) {
        }
        require(reader.outcome().ok(), "the cache file can be read");
        const QByteArrayList names = QuorvaneFuzz::toList(reader.takeNames());
        const QByteArrayList wanted = QuorvaneFuzz::namesTaken(lines, format);
        require(names == wanted,
                format == GroupListFormat::AllGroups ? "AllGroups gives the cache's names, ASCII lower-cased"
                                                     : "a status format gives the names of that status as they are",
                cache);
    }
    return 0;
}
