// The saved posting's reader on any bytes.
//
// Input: any bytes, read as a saved posting file; the same bytes are also put in the body and the
// signature of a posting that is written and read back.
// Properties:
// - the reader never crashes, and what it takes it gives back: a posting read from the input is
//   written and read again to the same posting, and written again to the same bytes;
// - any text (any bytes taken as UTF-8) in the body, the signature, the subject and a group name
//   comes back as written.

#include "FuzzSupport.h"

#include "posting/SavedPosting.h"

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;
using QuorvaneFuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const Result<SavedPosting> read = SavedPostingFormat::read(bytes); read) {
        const QByteArray written = SavedPostingFormat::write(*read);
        const Result<SavedPosting> again = SavedPostingFormat::read(written);
        require(again && *again == *read, "a posting read is written and read back unchanged", bytes);
        require(again && SavedPostingFormat::write(*again) == written, "writing is stable", bytes);
    }

    const QString text = QString::fromUtf8(bytes).remove(QChar(0));
    // The first @p count characters, never half a surrogate pair.
    const auto cut = [&text](qsizetype count) {
        QString part = text.left(count);
        if (!part.isEmpty() && part.back().isHighSurrogate())
            part.chop(1);
        return part;
    };
    SavedPosting posting;
    posting.inputs.body = text;
    posting.inputs.headers.signature = cut(1000);
    posting.inputs.subject = cut(200);
    if (!cut(100).isEmpty())
        posting.groups = {cut(100)};
    const Result<SavedPosting> back = SavedPostingFormat::read(SavedPostingFormat::write(posting));
    require(back && *back == posting, "any text comes back as written", bytes);
    return 0;
}
