#include "GroupListFileReader.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {
// A block reads and is cut in well under a millisecond: one block per step.
constexpr qsizetype ReadBlockSize = 256 << 10;
} // namespace

GroupListFileReader::GroupListFileReader(const QString &path)
    : m_file(path)
{
}

GroupListFileReader::~GroupListFileReader() = default;

bool GroupListFileReader::step()
{
    if (m_done)
        return true;
    if (!m_file.isOpen()) {
        if (!m_file.open(QIODevice::ReadOnly)) {
            finish(Problem{u"%1: %2"_s.arg(m_file.fileName(), m_file.errorString())});
            return true;
        }
        // Room for every byte up front, the blocks read included: growing a large arena step by
        // step costs a copy and fresh pages at every step. The name count is a guess (group names
        // are rarely under 16 bytes); room never touched costs no memory.
        const qint64 size = qMax<qint64>(m_file.size(), 0);
        m_names.reserve(size / 16 + 1, size + ReadBlockSize);
        m_filler.emplace(m_names);
    }
    const qint64 got = m_file.read(m_filler->inputSpace(ReadBlockSize), ReadBlockSize);
    m_filler->inputAdded(qsizetype(qMax<qint64>(got, 0)));
    if (got < 0) {
        finish(Problem{u"%1: %2"_s.arg(m_file.fileName(), m_file.errorString())});
        return true;
    }
    const bool atEnd = got == 0 || m_file.atEnd();
    if (!cutItems(atEnd)) {
        finish(Problem{QCoreApplication::translate("GroupListFileReader",
                                                   "%1: a quoted item is not closed before the end of the file")
                           .arg(m_file.fileName())});
        return true;
    }
    if (atEnd)
        finish(std::nullopt);
    return m_done;
}

bool GroupListFileReader::cutItems(bool atEnd)
{
    GroupNames::Filler &filler = *m_filler;
    const QByteArrayView input(filler.input(), filler.inputSize());
    qsizetype used = 0;
    while (used < input.size()) {
        const ListItemCut cut = cutListItem(input, used, atEnd);
        if (cut.kind == ListItemCut::Kind::More)
            break;
        if (cut.kind == ListItemCut::Kind::Unclosed)
            return false;
        if (cut.kind == ListItemCut::Kind::Item)
            filler.takeName(cut.begin, cut.size);
        used = cut.next;
    }
    filler.consume(used);
    return true;
}

void GroupListFileReader::finish(std::optional<Problem> problem)
{
    m_filler.reset(); // drops input not yet cut
    m_file.close();
    m_problem = std::move(problem);
    m_done = true;
}

GroupNames GroupListFileReader::takeNames()
{
    m_filler.reset();
    return std::move(m_names);
}

Result<void> GroupListFileReader::outcome() const
{
    if (m_problem)
        return *m_problem;
    return {};
}

} // namespace Quorvane
