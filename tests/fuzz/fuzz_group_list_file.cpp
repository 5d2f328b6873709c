// Saved group lists: what Save List writes, Open List reads back.
//
// Input: a list of names (each a run of bytes, as FuzzedDataProvider cuts them), read also as a list
// file of its own.
// Properties:
// - any list of names that the writer accepts (it may refuse a name it cannot store) reads back as
//   the same names in the same order, and the file is read whole;
// - a list opened from any file, saved and opened again, is the same list.

#include "FuzzSupport.h"

#include "groups/GroupListFile.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

namespace {

/** Writes @p names and, when the writer accepts them, checks that they read back unchanged. */
void checkRoundTrip(const GroupNames &names, const char *property)
{
    const QString path = QuorvaneFuzz::scratchFolder() + u"/groups.txt"_s;
    if (!writeGroupListFile(path, names).ok())
        return; // refused: nothing to read back
    const GroupListReadResult read = readGroupListFile(path);
    QByteArrayList written = QuorvaneFuzz::toList(names);
    require(read.complete, "a written list file is read whole", written.join("\\n"));
    require(QuorvaneFuzz::toList(read.names) == written, property, written.join("\\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The list a user opens from a file of any content...
    const GroupNames opened = parseGroupList(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    checkRoundTrip(opened, "an opened list saved and opened again is the same list");

    // ...and any list of names; a group list never holds an empty name.
    FuzzedDataProvider input(data, size);
    GroupNames names;
    while (input.remaining_bytes() > 0) {
        const std::string name = input.ConsumeRandomLengthString(80);
        if (!name.empty())
            names.append(QByteArrayView(name.data(), qsizetype(name.size())));
    }
    checkRoundTrip(names, "the names written are the names read");
    return 0;
}
